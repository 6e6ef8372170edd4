/*
 * Shows a button's picture as a dissolve reveals it. The picture is kept as RGB32, the dissolve
 * mask advances on each tick of the pane's timer, and each paint ORs the mask over the picture:
 * white mask bits show white, black ones let the picture through. SetPicture resets first, Begin
 * starts the run, and Tick starts or stops the timer as the dissolve asks and places and raises
 * the pane once a mask exists.
 */
#include "courseware/ui/display_picture.h"

#include <QPainter>

namespace zb {

DisplayPicture::DisplayPicture(QWidget* drawing_area) : QWidget(drawing_area) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
  timer_.setInterval(kDissolveTickMs);
  connect(&timer_, &QTimer::timeout, this, &DisplayPicture::Tick);
}

void DisplayPicture::SetPicture(const QImage& picture) {
  Reset();
  picture_ = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
  dissolve_.SetPicture(picture_.width(), picture_.height());
}

void DisplayPicture::Begin() {
  if (dissolve_.Start()) Tick();
}

void DisplayPicture::Tick() {
  switch (dissolve_.Tick()) {
    case ButtonDissolve::Timer::kStart:
      timer_.start();
      break;
    case ButtonDissolve::Timer::kStop:
      timer_.stop();
      break;
    case ButtonDissolve::Timer::kKeep:
      break;
  }
  // Until the dissolve has a mask the pane stays hidden.
  if (!dissolve_.HasMask()) return;
  if (placer_) setGeometry(placer_());
  raise();
  show();
  update();
}

void DisplayPicture::Reset() {
  timer_.stop();
  dissolve_.Reset();
  hide();
}

void DisplayPicture::Follow() {
  if (isVisible() && placer_) setGeometry(placer_());
}

QImage DisplayPicture::Composed() const {
  const DissolveMask& mask = dissolve_.Mask();
  if (picture_.isNull() || mask.Empty()) return {};
  // This QImage wraps the mask's bytes without copying them, so the mask must stay alive until the
  // conversion below.
  QImage bits(mask.Bytes().data(), mask.Width(), mask.Height(), mask.Stride(), QImage::Format_Mono);
  bits.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  QImage out = picture_;
  QPainter painter(&out);
  painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
  painter.drawImage(0, 0, bits.convertToFormat(QImage::Format_RGB32));
  return out;
}

void DisplayPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(rect(), Composed());
}

}  // namespace zb
