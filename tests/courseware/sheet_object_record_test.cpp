#include "courseware/sheet_object_record.h"

#include <gtest/gtest.h>

#include "model/limits.h"

namespace zb {
namespace {

TEST(SheetObjectRecord, FieldsSitAtTheirOffsets) {
  SheetObjectRecord r;
  r.rect = {1, 2, 300, 400};
  r.text_slot = 0xDEADBEEF;
  r.font = DefaultTextFont();
  r.font.strike_out = kTransientFontBit;
  const SheetObjectImage image = r.ToImage();
  EXPECT_EQ(image[0], 1);
  EXPECT_EQ(image[4], 2);
  EXPECT_EQ(image[8], 44);  // 300
  EXPECT_EQ(image[9], 1);
  // The text slot is written 0.
  EXPECT_EQ(image[16] | image[17] | image[18] | image[19], 0);
  EXPECT_EQ(image[20], 12);  // font height
  EXPECT_EQ(image[36], 400 & 0xFF);
  EXPECT_EQ(image[42], kTransientFontBit);
  EXPECT_EQ(image[43], kShiftJisCharset);
  EXPECT_EQ(image[47], kFontFamilyModern);
  EXPECT_EQ(image[48], 0x82);  // face
  for (std::size_t i = 80; i < image.size(); ++i) ASSERT_EQ(image[i], 0) << i;

  // Bytes 16-19 read the same whatever they hold.
  SheetObjectImage other = image;
  other[16] = 0x12;
  other[19] = 0x99;
  const SheetObjectRecord back = SheetObjectRecord::FromImage(other);
  EXPECT_EQ(back.rect, r.rect);
  EXPECT_EQ(back.ToImage(), image);
}

// A rectangle from a file starts on the sheet and is no larger than the
// sheet; beyond, the placement at the zoom, the text-box layout and the
// button faces would leave the int range.
TEST(SheetObjectRecord, RectanglesFromFilesAreHeldToTheSheet) {
  constexpr int kW = kSheetWidth, kH = kSheetHeight;
  const struct {
    const char* what;
    IntRect stored, read;
  } cases[] = {
      {"an answer box over the whole int range",
       {-2147483647, -2147483647, 2147483647, 2147483647},
       {0, 0, kW, kH}},
      {"a text box far to the right", {2147483600, 10, 2147483647, 22}, {kW, 10, kW + 47, 22}},
      {"a button far below", {100, 2147483000, 156, 2147483026}, {100, kH, 156, kH + 26}},
      {"a box as the writer stores it", {100, 200, 150, 216}, {100, 200, 150, 216}},
      {"a picture over the sheet's corner",
       {kW - 20, kH - 20, kW + 4076, kH + 30},
       {kW - 20, kH - 20, kW + 4076, kH + 30}},
      {"a rectangle turned inside out", {300, 300, 200, 100}, {300, 300, 300, 300}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SheetObjectRecord r;
    r.rect = c.stored;
    EXPECT_EQ(SheetObjectRecord::FromImage(r.ToImage()).rect, c.read);
  }
}

TEST(SheetObjectRecord, FontsFromFilesAreHeldToTheirRanges) {
  FontRecord f;
  f.height = -1000000;
  f.weight = 5000;
  f.face_name.fill('x');
  const FontRecord s = SanitisedFont(f);
  EXPECT_EQ(s.height, kMaxFontHeight);
  EXPECT_EQ(s.weight, 1000);
  EXPECT_EQ(s.face_name.back(), 0);
  f = {};
  EXPECT_EQ(SanitisedFont(f).height, 12);
  EXPECT_EQ(SanitisedFont(f).face_name, DefaultTextFont().face_name);
}

}  // namespace
}  // namespace zb
