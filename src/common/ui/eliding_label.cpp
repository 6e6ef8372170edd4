/*
 * Keeps an ElidingLabel's size independent of its text and paints the text cut in the middle to
 * the contents width, while text() keeps the whole string.
 */
#include "common/ui/eliding_label.h"

#include <QPainter>
#include <QStyle>

namespace zb {

namespace {

// The width a label asks for: enough for a short name whole.
constexpr int kHintCharacters = 12;

}  // namespace

QSize ElidingLabel::sizeHint() const { return minimumSizeHint(); }

QSize ElidingLabel::minimumSizeHint() const {
  const QMargins m = contentsMargins();
  // For example, an average character width of 7 gives 84 pixels plus the side margins, and one
  // line height plus the top and bottom margins.
  return {fontMetrics().averageCharWidth() * kHintCharacters + m.left() + m.right(),
          fontMetrics().height() + m.top() + m.bottom()};
}

QString ElidingLabel::ShownText() const {
  // elidedText returns the text unchanged when it already fits.
  return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

void ElidingLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  drawFrame(&painter);
  // Replaces QLabel's own painting; the alignment is mirrored for right-to-left layouts.
  style()->drawItemText(&painter, contentsRect(),
                        QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                        isEnabled(), ShownText(), foregroundRole());
}

}  // namespace zb
