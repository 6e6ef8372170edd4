#pragma once
// The schematic window as the printed page's source.
#include "app/ui/printable_instrument.h"
#include "schematic/ui/circuit_win.h"

namespace zb {

class CircuitWinPrintable : public PrintableCircuit {
 public:
  explicit CircuitWinPrintable(TCircuitWin& window) : window_(window) {}
  void PaintCircuitForPrint(QPainter& painter, const QRect& logical_rect, bool grey) override;
  bool InstrumentExists(bool analyser, int slot) const override;
  PrintableInstrument* Instrument(bool analyser, int slot) const override;
  QPoint InstrumentPlace(bool analyser, int slot) const override;

 private:
  TBaseZolveryWindow* Window(bool analyser, int slot) const;
  TCircuitWin& window_;
};

}  // namespace zb
