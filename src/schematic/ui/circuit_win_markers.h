#pragma once
// The schematic window as the probe markers' host: its zoom, scroll origin
// and background colour, and the marker info from its probe slots.
#include "schematic/probe_marker_geometry.h"
#include "schematic/ui/indicate_window.h"

namespace zb {

class TCircuitWin;

class CircuitWinMarkerHost : public IndicateWindowHost {
 public:
  explicit CircuitWinMarkerHost(TCircuitWin& window) : window_(window) {}

  int MarkerZoom() const override;
  IntPoint MarkerScrollOrigin() const override;
  ColorRef MarkerBackColor() const override;
  bool ProbeMarkerInfo(const ProbeMarkerInstrument* instrument, int marker, SheetPoint& point,
                       std::int32_t& o, std::int32_t& d) const override;

  // The probes the mouse is moving; the editing code keeps it current.
  ProbeDragState drag;

 private:
  TCircuitWin& window_;
};

}  // namespace zb
