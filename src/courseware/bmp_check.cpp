/*
 * Accepts a byte buffer as a BMP only after parsing its 14-byte file header and either a 12-byte
 * core header or a 40..124-byte info header. It then checks side lengths, bit depth, palette
 * count, compression and that the palette and uncompressed pixels lie within the buffer. `info` is
 * written only on success.
 */
#include "courseware/bmp_check.h"

#include "common/byte_stream.h"

namespace zb {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;

}  // namespace

bool CheckBmp(std::span<const std::uint8_t> bytes, BmpInfo& info) {
  // The size cap is checked before any parsing.
  if (bytes.size() > kMaxPictureBytes) return false;
  ByteReader in(bytes);
  std::uint8_t b = 0, m = 0;
  std::uint32_t file_size = 0, reserved = 0, offset = 0, header = 0;
  if (!in.U8(b) || !in.U8(m) || b != 'B' || m != 'M') return false;
  if (!in.U32(file_size) || !in.U32(reserved) || !in.U32(offset) || !in.U32(header)) return false;
  BmpInfo i;
  std::uint32_t compression = kRgb, colours_used = 0;
  std::uint32_t entry_size = 4;
  if (header == kCoreHeaderSize) {
    std::uint16_t w = 0, h = 0, planes = 0, bits = 0;
    if (!in.U16(w) || !in.U16(h) || !in.U16(planes) || !in.U16(bits)) return false;
    i.width = w;
    i.height = h;
    i.bits = bits;
    // Core-header palette entries are 3-byte RGB triples, against 4 bytes for info headers.
    entry_size = 3;
  } else if (header >= kInfoHeaderSize && header <= 124) {
    std::int32_t w = 0, h = 0;
    std::uint16_t planes = 0, bits = 0;
    std::uint32_t image_size = 0, xppm = 0, yppm = 0;
    if (!in.I32(w) || !in.I32(h) || !in.U16(planes) || !in.U16(bits) || !in.U32(compression) ||
        !in.U32(image_size) || !in.U32(xppm) || !in.U32(yppm) || !in.U32(colours_used)) {
      return false;
    }
    // INT32_MIN has no positive counterpart. A negative height marks top-down rows, so its
    // absolute value is kept.
    if (h == INT32_MIN) return false;
    i.width = w;
    i.height = h < 0 ? -h : h;
    i.bits = bits;
  } else {
    return false;
  }
  if (i.width <= 0 || i.height <= 0 || i.width > kMaxPictureSide || i.height > kMaxPictureSide) {
    return false;
  }
  switch (i.bits) {
    case 1:
    case 4:
    case 8: {
      // The count is compared while still unsigned: as an int, a count near
      // 2^32 turned negative and its palette's end wrapped round.
      const std::uint32_t entries = colours_used ? colours_used : 1u << i.bits;
      if (entries > (1u << i.bits)) return false;
      i.palette_entries = static_cast<std::int32_t>(entries);
      break;
    }
    case 16:
    case 24:
    case 32:
      // Deeper pixels keep palette_entries at 0, so no palette is counted.
      break;
    default:
      return false;
  }
  const bool rle = compression == kRle8 || compression == kRle4;
  if (compression == kRle8 && i.bits != 8) return false;
  if (compression == kRle4 && i.bits != 4) return false;
  if (compression == kBitFields && i.bits != 16 && i.bits != 32) return false;
  // RLE8 needs 8 bits, RLE4 needs 4 bits, and bit fields need 16 or 32 bits; any code above bit
  // fields is refused.
  if (compression > kBitFields) return false;
  // The palette lies between the headers and the pixels, and the pixels
  // (uncompressed) fit in the file.
  const std::uint64_t palette_end = kFileHeaderSize + static_cast<std::uint64_t>(header) +
                                    static_cast<std::uint64_t>(i.palette_entries) * entry_size;
  if (palette_end > offset || offset > bytes.size()) return false;
  // RLE data has no fixed length, so only its offset is checked.
  if (!rle) {
    // Rows are padded to 4 bytes: width 10 at 24 bits gives (240+31)/32 = 8 words, or 32 bytes per
    // row.
    const std::uint64_t row = ((static_cast<std::uint64_t>(i.width) * i.bits + 31) / 32) * 4;
    if (offset + row * static_cast<std::uint64_t>(i.height) > bytes.size()) return false;
  }
  info = i;
  return true;
}

}  // namespace zb
