#pragma once
// The fonts the instrument faces and dialogs name ("Arial", "Microsoft Sans
// Serif") resolved to installed fonts of the same proportions (Liberation
// Sans has Arial's widths), at a pixel height. Layout never depends on the
// font; only the captions' look does.
#include <QFont>
#include <QString>

namespace zb {

// The installed family that stands for `family`: itself when installed,
// else the first of the metric-compatible stand-ins, else the system font.
QString FaceFamily(const QString& family);

// `family` whose character cell (ascent and descent) is `pixel_height` high.
QFont FaceFont(const QString& family, int pixel_height, int weight = QFont::Normal);

// `font` a pixel smaller at a time until `text` is at most `width` pixels
// wide, so that a caption stays inside its control; `font` itself when it
// fits already or is not sized in pixels.
QFont FittedFont(const QFont& font, const QString& text, int width);

}  // namespace zb
