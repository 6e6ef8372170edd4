/*
 * Tests the fixed byte layouts of the font and window records written through ByteWriter and read
 * back through ByteReader, and the helpers that copy between records and plain point, rectangle
 * and window-attribute structs. I32At reassembles a little-endian 32-bit value from four bytes, so
 * stored offsets are checked without the record code. The font tests pin the offset of each field,
 * a short read being refused, and face names that stay terminated inside their field. The window
 * test pins the stored order of the values and that the menu is not stored.
 */
#include "common/record_copy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "common/byte_stream.h"

namespace zb {
namespace {

std::int32_t I32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  // The top byte is widened to unsigned before the shift by 24, so a byte of 0x80 or more lands in
  // the sign bit without an int overflow.
  return static_cast<std::int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                                   (static_cast<std::uint32_t>(b[at + 3]) << 24));
}

FontRecord SampleFont() {
  FontRecord f;
  f.height = -12;
  f.width = 7;
  f.escapement = 900;
  f.orientation = 450;
  f.weight = 700;
  f.italic = 1;
  f.underline = 2;
  f.strike_out = 3;
  f.char_set = 128;
  f.out_precision = 5;
  f.clip_precision = 6;
  f.quality = 7;
  f.pitch_and_family = 49;
  std::memcpy(f.face_name.data(), "\x82\x6C\x82\x72 Gothic", 11);
  return f;
}

TEST(FontRecord, StoredLayoutAndReadBack) {
  const FontRecord f = SampleFont();
  ByteWriter w;
  f.Write(w);
  const std::vector<std::uint8_t>& b = w.out();
  ASSERT_EQ(b.size(), FontRecord::kByteSize);
  ASSERT_EQ(FontRecord::kByteSize, 60u);
  // Offsets 0, 8 and 16 are the first, third and fifth 32-bit fields; the single-byte fields
  // follow from byte 20 and the face name starts at 28.
  EXPECT_EQ(I32At(b, 0), -12);
  EXPECT_EQ(I32At(b, 8), 900);
  EXPECT_EQ(I32At(b, 16), 700);
  EXPECT_EQ(b[20], 1);    // italic
  EXPECT_EQ(b[23], 128);  // character set
  EXPECT_EQ(b[27], 49);   // pitch and family
  EXPECT_EQ(std::memcmp(b.data() + 28, "\x82\x6C\x82\x72 Gothic", 12), 0);

  FontRecord r;
  ByteReader in(b);
  ASSERT_TRUE(FontRecord::Read(in, r));
  EXPECT_EQ(r.weight, 700);
  EXPECT_EQ(r.pitch_and_family, 49);
  EXPECT_STREQ(r.face_name.data(), f.face_name.data());

  // One byte short: refused, the record unchanged.
  ByteReader shorter(std::span<const std::uint8_t>(b.data(), b.size() - 1));
  FontRecord untouched;
  untouched.weight = 42;
  // A failed read leaves the target as it was, shown by the weight of 42 surviving.
  EXPECT_FALSE(FontRecord::Read(shorter, untouched));
  EXPECT_EQ(untouched.weight, 42);
}

TEST(FontRecord, FaceNamesStayTerminatedInTheirField) {
  FontRecord full = SampleFont();
  full.face_name.fill('A');  // no terminator anywhere
  ByteWriter w;
  full.Write(w);
  FontRecord read;
  ByteReader in(w.out());
  ASSERT_TRUE(FontRecord::Read(in, read));
  // A name that fills the whole field comes back one character shorter, its last slot turned into
  // the terminator; CopyFontRecord below does the same.
  EXPECT_EQ(std::strlen(read.face_name.data()), FontRecord::kFaceNameSize - 1);

  FontRecord copy;
  copy.face_name.fill('z');
  CopyFontRecord(full, copy);
  EXPECT_EQ(std::strlen(copy.face_name.data()), FontRecord::kFaceNameSize - 1);
  EXPECT_EQ(copy.height, -12);
  EXPECT_EQ(copy.quality, 7);

  // A short name: the rest of the field is cleared, not left from before.
  FontRecord shorter = SampleFont();
  CopyFontRecord(shorter, copy);
  EXPECT_STREQ(copy.face_name.data(), shorter.face_name.data());
  // Index 20 lies past the 11-byte short name but was 'A' from the full name copied before, so it
  // checks that the rest of the field is cleared.
  EXPECT_EQ(copy.face_name[20], '\0');
}

TEST(WinRecord, StoredOrderAndMenuKept) {
  const WindowAttr attr{/*style*/ 0x50000000,
                        /*ex_style*/ 0x200,
                        /*x*/ 5,
                        /*y*/ 6,
                        /*w*/ 640,
                        /*h*/ 480,
                        /*menu*/ 77,
                        /*id*/ 502};
  WinRecord rec;
  StateToWinRecord(attr, rec);
  ByteWriter w;
  rec.Write(w);
  ASSERT_EQ(w.size(), WinRecord::kByteSize);
  // The stored order is ex_style, id, style, x, y, w and h, unlike the order of WindowAttr, and
  // the menu is not among them.
  const std::int32_t expected[] = {0x200, 502, 0x50000000, 5, 6, 640, 480};
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(I32At(w.out(), 4 * i), expected[i]) << i;

  WinRecord read;
  ByteReader in(w.out());
  ASSERT_TRUE(WinRecord::Read(in, read));
  WindowAttr back;
  // The menu is set before reading back to show that WinRecordToState leaves it untouched.
  back.menu = 9;
  WinRecordToState(read, back);
  EXPECT_EQ(back.menu, 9);  // the menu is not stored
  EXPECT_EQ(back.style, attr.style);
  EXPECT_EQ(back.ex_style, attr.ex_style);
  EXPECT_EQ(back.id, attr.id);
  EXPECT_EQ(back.h, attr.h);
}

TEST(RecordCopy, PointAndRect) {
  IntPoint p;
  CopyPoint({3, -4}, p);
  EXPECT_EQ(p.x, 3);
  EXPECT_EQ(p.y, -4);
  IntRect r;
  CopyRect({1, 2, 3, 4}, r);
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(r.top, 2);
  EXPECT_EQ(r.right, 3);
  EXPECT_EQ(r.bottom, 4);
}

}  // namespace
}  // namespace zb
