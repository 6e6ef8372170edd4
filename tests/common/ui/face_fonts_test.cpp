// The faces' fonts: the named "Arial" is found in a font of its widths (the
// set-up installs Liberation Sans), a named height is the whole character
// cell, and a caption is placed whole inside its control.
#include "common/ui/face_fonts.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <cmath>

namespace zb {
namespace {

TEST(FaceFonts, ArialIsFoundInAFontOfItsWidths) {
  const QString family = FaceFamily(QStringLiteral("Arial"));
  EXPECT_TRUE(family == QStringLiteral("Arial") || family == QStringLiteral("Liberation Sans") ||
              family == QStringLiteral("Arimo"))
      << family.toStdString();
  EXPECT_EQ(QFontInfo(FaceFont(QStringLiteral("Arial"), 12)).family(), family);
}

TEST(FaceFonts, TheNamedHeightIsTheWholeCell) {
  for (int cell : {9, 12, 13, 19, 26}) {
    SCOPED_TRACE(cell);
    const QFont font = FaceFont(QStringLiteral("Arial"), cell);
    EXPECT_LE(QFontMetrics(font).height(), cell);
    // One pixel more of em would not fit the cell.
    QFont larger = font;
    larger.setPixelSize(font.pixelSize() + 1);
    EXPECT_GT(QFontMetrics(larger).height(), cell);
  }
}

// A caption placed in a box: its ink inside (moved off an edge the placement
// put it on), written smaller only as far as the box asks, keeping a clear
// column at each side and a clear row on top while that leaves it legible,
// and at the smallest size clipped rather than smaller still.
TEST(FaceFonts, ACaptionStandsInsideItsBoxAsLargeAsItFits) {
  const QFont font = FaceFont(QStringLiteral("Arial"), 12);
  const QString caption = QStringLiteral("dB");
  auto ink_of = [&caption](const QFont& f) { return QFontMetricsF(f).tightBoundingRect(caption); };
  const QRectF ink = ink_of(font);
  const int w = static_cast<int>(std::ceil(ink.width()));
  const int h = static_cast<int>(std::ceil(ink.height()));
  QFont legible = font;
  legible.setPixelSize(kLegibleFacePixels);
  const int w8 = static_cast<int>(std::ceil(ink_of(legible).width()));
  const struct {
    const char* name;
    QRect box;
    int pixels;  // expected size; 0: smaller than the font's
    bool inside;
  } cases[] = {
      {"room to spare", QRect(10, 10, w + 6, h + 6), font.pixelSize(), true},
      {"a clear column each side, a clear row on top", QRect(10, 10, w + 2, h + 1),
       font.pixelSize(), true},
      {"no room for the clear columns", QRect(10, 10, w, h + 1), 0, true},
      {"no room for the clear row", QRect(10, 10, w + 2, h), 0, true},
      {"legible only without them", QRect(10, 10, w8, 40), kLegibleFacePixels, true},
      {"no room at all", QRect(10, 10, 0, 0), 6, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Centred on the box, its baseline on the box's top edge: the ink
    // stands above the box until it is moved.
    const PlacedCaption placed =
        PlaceCaption(font, caption, c.box, c.box.center().x(), c.box.top());
    if (c.pixels) {
      EXPECT_EQ(placed.font.pixelSize(), c.pixels);
    } else {
      EXPECT_LT(placed.font.pixelSize(), font.pixelSize());
      EXPECT_GE(placed.font.pixelSize(), kLegibleFacePixels);
    }
    if (!c.inside) continue;
    const QRectF at = ink_of(placed.font).translated(placed.at);
    EXPECT_TRUE(QRectF(c.box).contains(at))
        << at.left() << "," << at.top() << " " << at.right() << "," << at.bottom();
  }
}

}  // namespace
}  // namespace zb
