/*
 * Paints a bar separator or drag grip from the palette's face, light and dark colours. SetAcross
 * picks the direction of the lines, and a rectangular bar gets only the face. Positions are
 * measured along the bar, and the lines span its depth.
 */
#include "app/ui/tool_separator.h"

#include <QMouseEvent>
#include <QPainter>

namespace zb {

ToolSeparator::ToolSeparator(int size, bool grip, QWidget* parent)
    : QWidget(parent), size_(size), grip_(grip) {
  // A plain separator lets clicks through to what lies under it; a grip receives them, and
  // mousePressEvent ignores them.
  setAttribute(Qt::WA_TransparentForMouseEvents, !grip);
}

void ToolSeparator::SetAcross(Across across) {
  across_ = across;
  update();
}

void ToolSeparator::mousePressEvent(QMouseEvent* event) { event->ignore(); }

void ToolSeparator::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  const QColor face = pal.color(QPalette::Button);
  p.fillRect(rect(), face);
  if (across_ == Across::kRectangular) return;
  const QColor light = pal.color(QPalette::Light);
  const QColor shadow = pal.color(QPalette::Dark);
  const bool vertical_lines = across_ == Across::kHorizontalBar;
  const int w = vertical_lines ? width() : height();  // along the bar
  const int h = vertical_lines ? height() : width();  // across the bar
  // Example: 8 pixels along gives m = 3, so a separator draws shadow at 3 and light at 4, and a
  // grip's ribs fill pixels 1 to 3 and 4 to 6.
  const int m = w / 2 - 1;
  // Lines run across the whole bar.
  auto line = [&](const QColor& c, int at, int from, int to) {
    p.setPen(c);
    if (vertical_lines) {
      p.drawLine(at, from, at, to);
    } else {
      p.drawLine(from, at, to, at);
    }
  };
  if (!grip_) {
    line(light, m + 1, 0, h - 1);
    line(shadow, m, 0, h - 1);
    return;
  }
  // Two raised ribs, each highlight, face and shadow.
  for (int rib : {m - 2, m + 1}) {
    line(light, rib, 1, h - 2);
    line(face, rib + 1, 1, h - 2);
    line(shadow, rib + 2, 1, h - 2);
  }
}

}  // namespace zb
