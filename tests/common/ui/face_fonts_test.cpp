// The faces' fonts: the named "Arial" is found in a font of its widths (the
// set-up installs Liberation Sans), a named height is the whole character
// cell, and a caption too wide for its control is written smaller.
#include "common/ui/face_fonts.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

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

TEST(FaceFonts, AWideCaptionIsWrittenSmallerUntilItFits) {
  const QFont font = FaceFont(QStringLiteral("Arial"), 12);
  const QString caption = QStringLiteral("FREEZE");
  const int natural = QFontMetrics(font).horizontalAdvance(caption);
  // Room enough: the font as it is.
  EXPECT_EQ(FittedFont(font, caption, natural), font);
  // Less room: the largest size that fits.
  const QFont fitted = FittedFont(font, caption, natural - 4);
  EXPECT_LT(fitted.pixelSize(), font.pixelSize());
  EXPECT_LE(QFontMetrics(fitted).horizontalAdvance(caption), natural - 4);
  QFont one_larger = fitted;
  one_larger.setPixelSize(fitted.pixelSize() + 1);
  EXPECT_GT(QFontMetrics(one_larger).horizontalAdvance(caption), natural - 4);
  // No room at all: the smallest legible size, clipped by the control.
  EXPECT_EQ(FittedFont(font, caption, 0).pixelSize(), 6);
}

}  // namespace
}  // namespace zb
