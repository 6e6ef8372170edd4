#pragma once
// The fonts the instrument faces and dialogs name ("Arial", "Microsoft Sans
// Serif") resolved to installed fonts of the same proportions (Liberation
// Sans has Arial's widths), at a pixel height. Layout never depends on the
// font; only the captions' look does.
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

namespace zb {

// The installed family that stands for `family`: itself when installed,
// else the first of the metric-compatible stand-ins, else the system font.
QString FaceFamily(const QString& family);

// `family` whose character cell (ascent and descent) is `pixel_height` high.
QFont FaceFont(const QString& family, int pixel_height, int weight = QFont::Normal);

// The smallest face text that reads easily; the faces at their default size
// write nothing smaller.
inline constexpr int kLegibleFacePixels = 8;
// Below this a text cannot be read at all: where it does not fit it is
// clipped or left out instead of written smaller still.
inline constexpr int kSmallestFittedPixels = 6;

// A caption placed inside `box` (the control's inside, its edges left
// free): `font` a pixel smaller at a time until the ink of `text` fits the
// box both ways, with a clear column at either side and a clear row above
// (apart from a bright bevel) while that keeps it legible, and the start of
// its baseline moved the least from the one that centres its advance on
// `centre_x` at `baseline` that keeps every stroke inside.
struct PlacedCaption {
  QFont font;
  QPoint at;
};
PlacedCaption PlaceCaption(const QFont& font, const QString& text, const QRect& box, int centre_x,
                           int baseline);

}  // namespace zb
