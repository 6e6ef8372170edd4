/*
 * Implements the probe markers as small child widgets of the drawing area, plus the set that
 * creates and deletes them. Each marker asks its host for its probe's point and words. Its
 * ProbeMarkerState then decides whether to show, move or repaint it, and MarkerWindowRect places
 * it at the host's zoom and scroll. Each marker remembers the last zoom it saw, so a zoom change
 * repositions it at the next update or paint. DrawInto draws a shown marker's strokes at sheet
 * positions into a printed or copied picture instead of the widget.
 */
#include "schematic/ui/indicate_window.h"

#include <QPainter>
#include <QPalette>
#include <QPen>

#include "common/ui/zoomed_drawing.h"

namespace zb {

namespace {

// Red is the low byte, then green, then blue; for example 0x0000FF gives pure red.
QColor ToColor(ColorRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

std::int32_t IndicateWindow::shared_orientation = 0;

IndicateWindow::IndicateWindow(IndicateWindowHost& host, int index, QWidget* parent)
    : QWidget(parent), host_(host), index_(index) {
  setObjectName(QStringLiteral("IndicateWindow%1").arg(index));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAutoFillBackground(true);
  setGeometry(kMarkerParkedPoint.x, kMarkerParkedPoint.y, kMarkerLongSide, kMarkerShortSide);
  UpdateBrush();
  // Starts hidden and disabled; only ShowMarker makes it visible.
  hide();
  setEnabled(false);
}

void IndicateWindow::UpdateFromProbe(const ProbeMarkerInstrument* instrument) {
  // Runs first, so a zoom change moves the marker even when the state decides on no move below.
  CheckZoom();
  SheetPoint point;
  std::int32_t o = 0;
  std::int32_t d = 0;
  // Without probe info the marker hides and its state is left unchanged.
  if (!host_.ProbeMarkerInfo(instrument, index_, point, o, d)) {
    HideMarker();
    return;
  }
  // The state answers three separate questions (show, move, repaint), and each is applied on its
  // own below.
  const MarkerUpdate u = state_.Update(true, point, o, d, shared_orientation);
  if (u.show) {
    ShowMarker();
  } else {
    HideMarker();
  }
  if (u.move) MoveToProbe();
  if (u.repaint) update();
}

void IndicateWindow::ShowMarker() {
  show();
  shown_ = true;
  // The brush is refreshed on every show, so a colour change made while the marker was hidden
  // takes effect.
  UpdateBrush();
}

void IndicateWindow::HideMarker() {
  hide();
  shown_ = false;
}

void IndicateWindow::MoveToProbe() {
  const IntRect r = MarkerWindowRect(state_.Origin(),
                                     {host_.MarkerScrollOrigin().x, host_.MarkerScrollOrigin().y},
                                     state_.orientation(), host_.MarkerZoom());
  // The rectangle is recomputed from the sheet origin each time, so after scrolling the marker
  // stays where it was until MoveToProbe runs again.
  setGeometry(r.left, r.top, r.right, r.bottom);
  update();
}

void IndicateWindow::CheckZoom() {
  const int zoom = host_.MarkerZoom();
  // last_zoom_ starts at 0, so the first check moves the marker unless the host reports zoom 0.
  if (zoom == last_zoom_) return;
  last_zoom_ = zoom;
  MoveToProbe();
}

void IndicateWindow::UpdateBrush() {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ToColor(host_.MarkerBackColor()));
  setPalette(pal);
  update();
}

void IndicateWindow::paintEvent(QPaintEvent*) {
  CheckZoom();
  QPainter p(this);
  p.setPen(QPen(Qt::black, 1));
  // The strokes are drawn at the widget's own top-left {0,0}; the DrawInto versions use the
  // marker's sheet origin instead.
  for (const MarkerStroke& s : MarkerStrokes(state_.shape(), {0, 0}, host_.MarkerZoom())) {
    DrawLine(p, s.from.x, s.from.y, s.to.x, s.to.y);
  }
}

void IndicateWindow::DrawInto(CircuitPainter& painter, int zoom) const {
  if (!shown_) return;
  painter.SetPen({kColorBlack, 1});
  for (const MarkerStroke& s : MarkerStrokes(state_.shape(), state_.Origin(), zoom)) {
    // Zero-length strokes are skipped for the CircuitPainter; the QPainter version draws them all.
    if (s.from == s.to) continue;
    const IntPoint pts[2] = {s.from, s.to};
    painter.Polyline(pts);
  }
}

void IndicateWindow::DrawInto(QPainter& painter, int zoom) const {
  if (!shown_) return;
  // The caller's pen is saved and restored so the rest of its picture keeps that pen.
  const QPen saved = painter.pen();
  painter.setPen(QPen(Qt::black, 1));
  for (const MarkerStroke& s : MarkerStrokes(state_.shape(), state_.Origin(), zoom)) {
    DrawLine(painter, s.from.x, s.from.y, s.to.x, s.to.y);
  }
  painter.setPen(saved);
}

ProbeMarkerSet::ProbeMarkerSet(IndicateWindowHost& host, QWidget* parent) {
  for (int i = 0; i < kMarkerCount; ++i) {
    // The markers are parented to the drawing area but created here and deleted by the set's
    // destructor.
    markers_[static_cast<std::size_t>(i)] = new IndicateWindow(host, i, parent);
  }
}

ProbeMarkerSet::~ProbeMarkerSet() {
  for (IndicateWindow* m : markers_) delete m;
}

void ProbeMarkerSet::UpdateBrushes() {
  for (IndicateWindow* m : markers_) m->UpdateBrush();
}

void ProbeMarkerSet::Reposition() {
  for (IndicateWindow* m : markers_) {
    // Hidden markers keep their old geometry.
    if (m->Shown()) m->MoveToProbe();
  }
}

void ProbeMarkerSet::HideAll() {
  for (IndicateWindow* m : markers_) m->HideMarker();
}

void ProbeMarkerSet::DrawInto(CircuitPainter& painter, int zoom) const {
  for (const IndicateWindow* m : markers_) m->DrawInto(painter, zoom);
}

}  // namespace zb
