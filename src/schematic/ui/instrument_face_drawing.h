#pragma once
// What printing, the circuit picture and the view commands need of an
// instrument window with a face (oscilloscopes and analysers). The face is
// laid out for a print through TBaseZolveryWindow::SetZoom and drawn here;
// showing and hiding the instruments are the windows' own show() and
// hide().
#include <QPainter>
#include <QPoint>

namespace zb {

class InstrumentFaceDrawing {
 public:
  virtual ~InstrumentFaceDrawing() = default;
  // The face's layout scale (pixels per layout unit): the scale to restore
  // after a print laid the face out at its own.
  virtual double FaceZoom() const = 0;
  // Set around drawing into a printer or picture: XOR marks are copied
  // instead, and a layout for the print leaves the running sweep alone.
  // Restore the face's scale before clearing it.
  virtual void SetPrinting(bool printing) = 0;
  virtual bool Printing() const = 0;
  // Where the face's origin lies in the window (panel mode), else (0, 0).
  virtual QPoint PanelOffset() const { return {}; }

  // Into a painter whose origin is the face's top-left: the face (parts -1
  // everything), an oscilloscope's traces from its sweep (0) and progress
  // bar with its stored value (-2), an analyser's graph (0).
  virtual void DrawPanel(QPainter& painter, int parts) = 0;
  virtual void DrawTraces(QPainter& /*painter*/, int /*from_ring*/) {}
  virtual void DrawProgressBar(QPainter& /*painter*/, int /*value*/) {}
  virtual void DrawGraph(QPainter& /*painter*/, int /*mode*/) {}
  // Everything a printed face shows, in that order.
  virtual void DrawFace(QPainter& painter) {
    DrawPanel(painter, -1);
    DrawTraces(painter, 0);
    DrawProgressBar(painter, -2);
    DrawGraph(painter, 0);
  }
  // The floating panels into a print or preview at `ratio` (tenths), beside
  // the face as they stand beside the window.
  virtual void DrawPanelsForPrint(QPainter& /*painter*/, int /*ratio*/) {}
};

}  // namespace zb
