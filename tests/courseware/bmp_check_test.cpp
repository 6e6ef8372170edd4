/*
 * Checks that CheckBmp accepts a well-formed 8-bit BMP and reports its width, height and palette
 * count. It also checks that copies damaged in one field each are refused; Bmp8 builds those files
 * byte by byte, with the palette and pixels zeroed.
 */
#include "courseware/bmp_check.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/byte_stream.h"

namespace zb {
namespace {

// An 8-bit BMP of `w` x `h` with `palette` entries, rows padded to 4 bytes.
std::vector<std::uint8_t> Bmp8(int w, int h, int palette) {
  // Rows round up to a multiple of four bytes: width 3 gives (3 + 3) / 4 * 4 = 4.
  const int row = (w + 3) / 4 * 4;
  // The file header is 14 bytes, the info header 40, and each palette entry four: 16 entries put
  // the pixels at 118.
  const std::uint32_t offset = 14 + 40 + 4 * palette;
  ByteWriter out;
  out.U8('B');
  out.U8('M');
  out.U32(offset + row * h);
  out.U32(0);
  out.U32(offset);
  out.U32(40);
  out.I32(w);
  out.I32(h);
  out.U16(1);
  out.U16(8);
  out.U32(0);
  out.U32(row * h);
  out.U32(0);
  out.U32(0);
  // The colours-used field lies at bytes 46 to 49, the bytes the refused cases below overwrite.
  out.U32(palette);
  out.U32(0);
  out.Zeros(4 * palette + row * h);
  return out.out();
}

TEST(BmpCheck, AcceptsSoundFilesAndRefusesDamagedOnes) {
  BmpInfo info;
  ASSERT_TRUE(CheckBmp(Bmp8(3, 2, 16), info));
  EXPECT_EQ(info.width, 3);
  EXPECT_EQ(info.height, 2);
  EXPECT_EQ(info.palette_entries, 16);

  std::vector<std::uint8_t> short_pixels = Bmp8(3, 2, 16);
  short_pixels.resize(short_pixels.size() - 1);
  std::vector<std::uint8_t> big_palette = Bmp8(3, 2, 16);
  big_palette[46] = 0x01;  // colours used 257
  big_palette[47] = 0x01;
  // A count near 2^32 turned the palette's end round to a small number.
  std::vector<std::uint8_t> wrapped_palette = Bmp8(3, 2, 16);
  for (std::size_t i = 46; i < 50; ++i) wrapped_palette[i] = 0xFF;
  wrapped_palette[46] = 0xF3;  // colours used 0xFFFFFFF3
  std::vector<std::uint8_t> not_bmp = Bmp8(3, 2, 16);
  not_bmp[0] = 'P';
  std::vector<std::uint8_t> header_only = Bmp8(1, 1, 2);
  // Twenty bytes: the 14-byte file header and only the first six bytes of the info header.
  header_only.resize(20);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  const Case refused[] = {
      {"pixels cut short", short_pixels},
      {"palette longer than the bits allow", big_palette},
      {"palette count past 2^32 - 14", wrapped_palette},
      {"not a BMP", not_bmp},
      {"wider than the cap", Bmp8(kMaxPictureSide + 1, 1, 2)},
      {"zero height", Bmp8(3, 0, 2)},
      {"header only", header_only},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(CheckBmp(c.bytes, info));
  }
}

}  // namespace
}  // namespace zb
