/*
 * Draws a bar button by hand from the current palette. The face is filled first, then the picture
 * is drawn with its background mapped to the face colour, faded when the button is disabled and
 * moved one pixel right and down when sunken. The mouse overrides keep the hover and pressed
 * flags, and SetState brings in the check state. Each change calls update, so paintEvent redraws
 * from these three values and the Look, and chooses a sunken frame, a raised frame or none.
 */
#include "app/ui/tool_button.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/ui/bar_pictures.h"

namespace zb {

ToolButton::ToolButton(const QImage& picture, int command, Look look, QWidget* parent)
    : QAbstractButton(parent), picture_(picture), command_(command), look_(look) {
  // The button never takes keyboard focus, by click or by tab.
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
}

// Example: a 16x16 picture gives 20x20 in the flat look and 19x19 in the plain one.
QSize ToolButton::sizeHint() const {
  // A one-pixel border around the picture and one pixel for the pressed shift.
  const int pad = look_ == Look::kFlat ? 4 : 3;
  return {picture_.width() + pad, picture_.height() + pad};
}

void ToolButton::SetState(int state) {
  // An unchanged state skips the repaint.
  if (state == state_) return;
  state_ = state;
  update();
}

void ToolButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  // The system colours are read at every paint, so a new scheme shows at once.
  const QColor face = pal.color(QPalette::Button);
  const QColor light = pal.color(QPalette::Light);
  const QColor shadow = pal.color(QPalette::Dark);
  const QRect r = rect();
  p.fillRect(r, face);

  QImage picture = MapBackground(picture_, face);
  if (!isEnabled()) picture = FadePicture(picture, face);
  // States 1 and 2 always draw sunken; a press draws sunken only while the mouse is over the
  // button, and leaving clears the press.
  const bool sunken_look = state_ != 0 || (hover_ && pressed_);
  const QPoint at((r.width() - picture.width()) / 2 + (sunken_look ? 1 : 0),
                  (r.height() - picture.height()) / 2 + (sunken_look ? 1 : 0));
  p.drawImage(at, picture);

  // Disabled buttons are flat.
  if (!isEnabled()) return;
  const int right = r.width() - 1, bottom = r.height() - 1;
  auto frame = [&](const QColor& top_left, const QColor& bottom_right) {
    p.setPen(top_left);
    p.drawLine(0, bottom, 0, 0);
    p.drawLine(0, 0, right, 0);
    p.setPen(bottom_right);
    p.drawLine(right, 0, right, bottom);
    p.drawLine(right, bottom, 0, bottom);
  };
  if (sunken_look) {
    frame(shadow, light);
  } else if (hover_ || look_ == Look::kPlain) {
    frame(light, shadow);
  }
}

void ToolButton::enterEvent(QEnterEvent* event) {
  QAbstractButton::enterEvent(event);
  hover_ = true;
  update();
}

void ToolButton::leaveEvent(QEvent* event) {
  QAbstractButton::leaveEvent(event);
  hover_ = false;
  pressed_ = false;
  update();
}

void ToolButton::mousePressEvent(QMouseEvent* event) {
  // Only the left button marks a press, but a release of any button clears it.
  if (event->button() == Qt::LeftButton) pressed_ = true;
  QAbstractButton::mousePressEvent(event);
  update();
}

void ToolButton::mouseReleaseEvent(QMouseEvent* event) {
  pressed_ = false;
  QAbstractButton::mouseReleaseEvent(event);
  update();
}

}  // namespace zb
