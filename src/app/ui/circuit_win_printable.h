#pragma once
// The schematic window as the printed page's source: its circuit, and the
// oscilloscope and analyser windows of its slots through their face drawing.
#include <array>

#include "app/ui/printable_instrument.h"
#include "schematic/ui/instrument_owner.h"

namespace zb {

class InstrumentFaceDrawing;

class CircuitWinPrintable : public PrintableCircuit {
 public:
  explicit CircuitWinPrintable(InstrumentOwner& window) : window_(window) {}
  void PaintCircuitForPrint(QPainter& painter, const QRect& logical_rect, bool grey) override;
  bool InstrumentExists(bool analyser, int slot) const override;
  PrintableInstrument* Instrument(bool analyser, int slot) const override;
  void DrawInstrumentsInPlace(QPainter& painter) override;

 private:
  // An instrument window seen through the print interface.
  class FaceWindow : public PrintableInstrument {
   public:
    bool IsShownForPrint() const override;
    void TakeDrawingObjects() override;
    double SetZoom(double scale, bool a, bool b) override;
    void DetachPanels() override;
    void AttachPanels() override;
    void SetPrinting(bool printing) override;
    void DrawPanel(QPainter& painter, int how) override;
    void DrawTraces(QPainter& painter, int how) override;
    void DrawProgressBar(QPainter& painter, int how) override;
    void DrawGraph(QPainter& painter, int how) override;
    void InvalidateWindow() override;
    TBaseZolveryWindow* window = nullptr;
    InstrumentFaceDrawing* face = nullptr;
  };

  TBaseZolveryWindow* Window(bool analyser, int slot) const;
  InstrumentOwner& window_;
  mutable std::array<FaceWindow, 4> faces_;
};

}  // namespace zb
