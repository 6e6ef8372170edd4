/*
 * CircuitWinMarkerHost answers the probe markers from the TCircuitWin: zoom, scroll origin and
 * background colour. Marker geometry comes from GetProbeMarkerInfo on the model together with the
 * public drag state, so markers follow the probes being dragged.
 */
#include "schematic/ui/circuit_win_markers.h"

#include "schematic/ui/circuit_win.h"

namespace zb {

int CircuitWinMarkerHost::MarkerZoom() const { return window_.ZoomValue(); }

IntPoint CircuitWinMarkerHost::MarkerScrollOrigin() const { return window_.GetScrollOrigin(false); }

ColorRef CircuitWinMarkerHost::MarkerBackColor() const { return window_.GetBackColor(false); }

bool CircuitWinMarkerHost::ProbeMarkerInfo(const ProbeMarkerInstrument* instrument, int marker,
                                           SheetPoint& point, std::int32_t& o,
                                           std::int32_t& d) const {
  return GetProbeMarkerInfo(window_.Model(), instrument, marker, drag, point, o, d);
}

}  // namespace zb
