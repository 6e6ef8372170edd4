/*
 * Paints a PramPaintPlan: lines first, then texts. The painter's state is saved and restored
 * around the whole pass, so the caller's font, pen and background mode come back unchanged.
 */
#include "partlib/ui/pram_painter.h"

#include <QFontMetrics>

#include "partlib/ui/qt_pram_fields.h"
#include "platform/cp932.h"

namespace zb {

namespace {

QString FromCp932(std::string_view text) {
  return QString::fromStdString(platform::Cp932ToUtf8(text));
}

// A CP932 text one character at a time on the table's grid.
void DrawOnGrid(QPainter& painter, int x, int y, int height, std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    // A lead byte counts as a two-byte full-width character only if its trail byte exists. For
    // example, "A" followed by a two-byte kanji takes 7 and then 14 pixels, while a lone lead byte
    // at the end takes one half-width cell.
    const bool wide =
        platform::IsCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size();
    const std::size_t n = wide ? 2 : 1;
    const int width = kPramCharWidth * static_cast<int>(n);
    // A space only advances x.
    if (text[i] != ' ') {
      painter.drawText(QRect(x, y, width, height), Qt::AlignHCenter | Qt::AlignTop,
                       FromCp932(text.substr(i, n)));
    }
    x += width;
    i += n;
  }
}

}  // namespace

void PaintPramTable(QPainter& painter, const PramPaintPlan& plan) {
  painter.save();
  painter.setFont(PramTableFont());
  painter.setBackgroundMode(Qt::TransparentMode);
  for (const auto& l : plan.lines) {
    painter.setPen(l.grey ? QColor(128, 128, 128) : QColor(Qt::black));
    painter.drawLine(l.x1, l.y1, l.x2, l.y2);
  }
  painter.setPen(Qt::black);
  for (const auto& t : plan.texts) {
    // A positive centre_width centres the text in its own box; otherwise the text goes cell by
    // cell on the grid.
    if (t.centre_width > 0) {
      painter.drawText(QRect(t.x, t.y, t.centre_width, plan.text_height),
                       Qt::AlignHCenter | Qt::AlignTop, FromCp932(t.text));
    } else {
      DrawOnGrid(painter, t.x, t.y, plan.text_height, t.text);
    }
  }
  painter.restore();
}

}  // namespace zb
