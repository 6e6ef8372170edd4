/*
 * Lets the print code draw the schematic and its scope and analyser windows. The circuit is
 * painted at the default zoom, and the window's previous zoom is put back afterwards. Each
 * instrument window that has a face drawing is reached through one of four reused FaceWindow
 * adapters, which forward the print interface's calls to that window and its face.
 */
#include "app/ui/circuit_win_printable.h"

#include "schematic/ui/base_zolvery_window.h"
#include "schematic/ui/instrument_face_drawing.h"

namespace zb {

void CircuitWinPrintable::PaintCircuitForPrint(QPainter& painter, const QRect& logical_rect,
                                               bool grey) {
  const int zoom = window_.SetZoom(kDefaultZoom);
  window_.SetPrintGrey(grey);
  // The rectangle is passed as left, top, right, bottom: for example, left 10 and width 100 give a
  // right edge of 110.
  window_.PaintCircuit(
      painter, PaintMode::kPrint,
      {logical_rect.left(), logical_rect.top(), logical_rect.left() + logical_rect.width(),
       logical_rect.top() + logical_rect.height()});
  window_.SetZoom(zoom);
}

TBaseZolveryWindow* CircuitWinPrintable::Window(bool analyser, int slot) const {
  // Only slots 0 and 1 exist for either kind, and any other slot gives null.
  if (slot < 0 || slot >= 2) return nullptr;
  return window_.InstrumentWindow(analyser ? InstrumentKind::kAnalyzer : InstrumentKind::kScope,
                                  slot);
}

bool CircuitWinPrintable::InstrumentExists(bool analyser, int slot) const {
  return Window(analyser, slot) != nullptr;
}

PrintableInstrument* CircuitWinPrintable::Instrument(bool analyser, int slot) const {
  TBaseZolveryWindow* w = Window(analyser, slot);
  auto* face = dynamic_cast<InstrumentFaceDrawing*>(w);
  if (!face) return nullptr;
  // Scopes use adapters 0–1 and analysers use 2–3, so analyser slot 1 uses faces_[3]. The adapter
  // is refilled on every call, so an earlier pointer to it then refers to the latest window.
  FaceWindow& f = faces_[static_cast<std::size_t>((analyser ? 2 : 0) + slot)];
  f.window = w;
  f.face = face;
  return &f;
}

void CircuitWinPrintable::DrawInstrumentsInPlace(QPainter& painter) {
  window_.DrawInstruments(painter, true);
}

// These methods dereference window or face without checks, which relies on Instrument having
// filled both pointers before handing the adapter out.
bool CircuitWinPrintable::FaceWindow::IsShownForPrint() const { return window->isVisible(); }
void CircuitWinPrintable::FaceWindow::TakeDrawingObjects() { window->TakeDrawingObjects(); }
double CircuitWinPrintable::FaceWindow::SetZoom(double scale, bool a, bool b) {
  return window->SetZoom(scale, a, b);
}
void CircuitWinPrintable::FaceWindow::DetachPanels() { window->DetachPanels(); }
void CircuitWinPrintable::FaceWindow::AttachPanels() { window->AttachPanels(); }
void CircuitWinPrintable::FaceWindow::SetPrinting(bool printing) { face->SetPrinting(printing); }
void CircuitWinPrintable::FaceWindow::DrawPanel(QPainter& p, int how) { face->DrawPanel(p, how); }
void CircuitWinPrintable::FaceWindow::DrawTraces(QPainter& p, int how) { face->DrawTraces(p, how); }
void CircuitWinPrintable::FaceWindow::DrawProgressBar(QPainter& p, int how) {
  face->DrawProgressBar(p, how);
}
void CircuitWinPrintable::FaceWindow::DrawGraph(QPainter& p, int how) { face->DrawGraph(p, how); }
void CircuitWinPrintable::FaceWindow::InvalidateWindow() { window->update(); }

}  // namespace zb
