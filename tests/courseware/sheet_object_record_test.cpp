#include "courseware/sheet_object_record.h"

#include <gtest/gtest.h>

namespace zb {
namespace {

TEST(SheetObjectRecord, FieldsSitAtTheirOffsets) {
  SheetObjectRecord r;
  r.rect = {1, -2, 300, 400};
  r.text_slot = 0xDEADBEEF;
  r.font = DefaultTextFont();
  r.font.strike_out = kTransientFontBit;
  const SheetObjectImage image = r.ToImage();
  EXPECT_EQ(image[0], 1);
  EXPECT_EQ(image[4], 0xFE);  // -2, little-endian
  EXPECT_EQ(image[8], 44);    // 300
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
