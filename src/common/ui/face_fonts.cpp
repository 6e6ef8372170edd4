#include "common/ui/face_fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>
#include <cmath>

namespace zb {

namespace {

// How far (whole pixels) a span [low, high) must move to lie within
// [first, end): 0 when it does or cannot.
int ShiftInto(double low, double high, int first, int end) {
  if (high - low > end - first) return 0;
  if (low < first) return static_cast<int>(std::ceil(first - low));
  if (high > end) return -static_cast<int>(std::ceil(high - end));
  return 0;
}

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

PlacedCaption PlaceCaption(const QFont& font, const QString& text, const QRect& box, int centre_x,
                           int baseline) {
  PlacedCaption placed{font, {}};
  // A clear column on either side and a clear row above keep the strokes
  // apart from the edges (a light stroke against a light bevel reads as
  // part of it); they are given up before the caption is written smaller
  // than legible.
  auto fits = [&](int margin) {
    const QRectF ink = QFontMetricsF(placed.font).tightBoundingRect(text);
    return ink.width() <= box.width() - 2 * margin && ink.height() <= box.height() - margin;
  };
  int size = font.pixelSize();
  if (size > 0) {
    while (size > kSmallestFittedPixels && !fits(1) && !(size <= kLegibleFacePixels && fits(0))) {
      placed.font.setPixelSize(--size);
    }
  }
  const QFontMetricsF metrics(placed.font);
  placed.at = {centre_x - static_cast<int>(metrics.horizontalAdvance(text)) / 2, baseline};
  const QRectF ink = metrics.tightBoundingRect(text).translated(placed.at);
  const int margin = fits(1) ? 1 : 0;
  placed.at.rx() +=
      ShiftInto(ink.left(), ink.right(), box.left() + margin, box.left() + box.width() - margin);
  placed.at.ry() +=
      ShiftInto(ink.top(), ink.bottom(), box.top() + margin, box.top() + box.height());
  return placed;
}

}  // namespace zb
