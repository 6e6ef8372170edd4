#pragma once
// The fonts the instrument faces name ("Arial", "Microsoft Sans Serif")
// resolved to installed fonts of the same proportions, at a pixel height.
// Layout never depends on the font; only the captions' look does.
#include <QFont>
#include <QString>

namespace zb {

QFont FaceFont(const QString& family, int pixel_height, int weight = QFont::Normal);

}  // namespace zb
