#include "app/ui/circuit_win_printable.h"

#include <algorithm>

#include "schematic/ui/base_zolvery_window.h"

namespace zb {

void CircuitWinPrintable::PaintCircuitForPrint(QPainter& painter, const QRect& logical_rect,
                                               bool grey) {
  const int zoom = window_.SetZoom(kDefaultZoom);
  window_.SetPrintGrey(grey);
  window_.PaintCircuit(
      painter, PaintMode::kPrint,
      {logical_rect.left(), logical_rect.top(), logical_rect.left() + logical_rect.width(),
       logical_rect.top() + logical_rect.height()});
  window_.SetZoom(zoom);
}

TBaseZolveryWindow* CircuitWinPrintable::Window(bool analyser, int slot) const {
  if (slot < 0 || slot >= 2) return nullptr;
  return analyser ? window_.AnalyzerWindows[static_cast<std::size_t>(slot)]
                  : window_.ScopeWindows[static_cast<std::size_t>(slot)];
}

bool CircuitWinPrintable::InstrumentExists(bool analyser, int slot) const {
  return Window(analyser, slot) != nullptr;
}

PrintableInstrument* CircuitWinPrintable::Instrument(bool analyser, int slot) const {
  return dynamic_cast<PrintableInstrument*>(Window(analyser, slot));
}

QPoint CircuitWinPrintable::InstrumentPlace(bool analyser, int slot) const {
  const TBaseZolveryWindow* w = Window(analyser, slot);
  if (!w) return {};
  const IntPoint scroll = window_.GetScrollOrigin(true);
  const int zoom = std::max(1, window_.ZoomValue());
  return {(w->x() + scroll.x) * kDefaultZoom / zoom, (w->y() + scroll.y) * kDefaultZoom / zoom};
}

}  // namespace zb
