#pragma once
// What the printed page needs of an oscilloscope or analyser window: the
// window base's layout and panels with the face drawing of the instrument
// windows, seen as one. In the instrument row a face drawn at scale s has
// room for 277 s x 165 s logical units.
#include <QPainter>

namespace zb {

class PrintableInstrument {
 public:
  virtual ~PrintableInstrument() = default;
  virtual bool IsShownForPrint() const = 0;
  // Pens, brushes, fonts and colours taken again from the program palette
  // (before a page, for the print colours, and after it).
  virtual void TakeDrawingObjects() = 0;
  // Lays the face out for `scale`; returns the previous scale.
  virtual double SetZoom(double scale, bool a, bool b) = 0;
  // The window lays itself out without its two floating panels, and back.
  virtual void DetachPanels() = 0;
  virtual void AttachPanels() = 0;
  // Tells the drawing routines that they draw on paper.
  virtual void SetPrinting(bool printing) = 0;
  // The face at the present scale, with the painter's origin at its corner.
  virtual void DrawPanel(QPainter& painter, int how) = 0;
  // Oscilloscope: the traces and the progress bar.
  virtual void DrawTraces(QPainter& painter, int how) { (void)painter, (void)how; }
  virtual void DrawProgressBar(QPainter& painter, int how) { (void)painter, (void)how; }
  // Analyser: the curves and markers.
  virtual void DrawGraph(QPainter& painter, int how) { (void)painter, (void)how; }
  // The screen shows the window anew.
  virtual void InvalidateWindow() {}
};

// The circuit page's sources: the schematic and its instrument slots.
class PrintableCircuit {
 public:
  virtual ~PrintableCircuit() = default;
  // The schematic at zoom 10 with the sheet origin at the painter's origin,
  // covering `logical_rect`; `grey` for black and white printing.
  virtual void PaintCircuitForPrint(QPainter& painter, const QRect& logical_rect, bool grey) = 0;
  virtual bool InstrumentExists(bool analyser, int slot) const = 0;
  // Null when the slot is empty or its window cannot print.
  virtual PrintableInstrument* Instrument(bool analyser, int slot) const = 0;
  // The visible instruments over the sheet where they stand on the screen,
  // each with its floating panels, in their stacking order; at zoom 10 with
  // the sheet origin at the painter's origin.
  virtual void DrawInstrumentsInPlace(QPainter& painter) = 0;
};

}  // namespace zb
