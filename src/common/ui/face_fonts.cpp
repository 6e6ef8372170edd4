#include "common/ui/face_fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QStringList>

namespace zb {

namespace {

// Below this a caption is no longer legible; it is clipped instead.
constexpr int kSmallestFittedPixels = 6;

}  // namespace

QString FaceFamily(const QString& family) {
  static QHash<QString, QString> resolved;
  const auto it = resolved.constFind(family);
  if (it != resolved.constEnd()) return *it;
  const QStringList installed = QFontDatabase::families();
  // Installed families with the widths of the named ones, best first.
  const QStringList candidates{family, QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                               QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")};
  QString found;
  for (const QString& name : candidates) {
    if (installed.contains(name, Qt::CaseInsensitive)) {
      found = name;
      break;
    }
  }
  if (found.isEmpty()) found = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  resolved.insert(family, found);
  return found;
}

QFont FaceFont(const QString& family, int pixel_height, int weight) {
  // The height the faces name is the character cell's (ascent and
  // descent), as the window system measures a font; Qt sizes the em.
  const int cell = pixel_height > 0 ? pixel_height : 1;
  static QHash<QString, int> sizes;
  const QString key = family + QLatin1Char('/') + QString::number(cell) + QLatin1Char('/') +
                      QString::number(weight);
  QFont font(FaceFamily(family));
  font.setWeight(static_cast<QFont::Weight>(weight));
  auto it = sizes.constFind(key);
  if (it == sizes.constEnd()) {
    int size = cell;
    for (; size > 1; --size) {
      font.setPixelSize(size);
      if (QFontMetrics(font).height() <= cell) break;
    }
    it = sizes.insert(key, size);
  }
  font.setPixelSize(*it);
  return font;
}

QFont FittedFont(const QFont& font, const QString& text, int width) {
  QFont fitted = font;
  int size = font.pixelSize();
  if (size <= 0) return fitted;
  while (size > kSmallestFittedPixels && QFontMetrics(fitted).horizontalAdvance(text) > width) {
    fitted.setPixelSize(--size);
  }
  return fitted;
}

}  // namespace zb
