#pragma once
// The small records the program stores for fonts and instrument window
// attributes, and the field-by-field copies between them and the window-side
// structures they are made from. Window placements are one type for both
// sides: common/window_placement.h.
#include <array>
#include <cstddef>
#include <cstdint>

#include "common/byte_stream.h"
#include "common/int_point.h"
#include "common/int_rect.h"

namespace zb {

void CopyPoint(const IntPoint& source, IntPoint& destination);
void CopyRect(const IntRect& source, IntRect& destination);

// A stored font description, laid out as the stored images have it: five
// 32-bit integers, eight bytes, then the face name (zero-terminated, 32 bytes).
struct FontRecord {
  static constexpr std::size_t kFaceNameSize = 32;
  static constexpr std::size_t kByteSize = 5 * 4 + 8 + kFaceNameSize;  // 60

  std::int32_t height = 0;
  std::int32_t width = 0;
  std::int32_t escapement = 0;
  std::int32_t orientation = 0;
  std::int32_t weight = 0;
  std::uint8_t italic = 0;
  std::uint8_t underline = 0;
  std::uint8_t strike_out = 0;
  std::uint8_t char_set = 0;
  std::uint8_t out_precision = 0;
  std::uint8_t clip_precision = 0;
  std::uint8_t quality = 0;
  std::uint8_t pitch_and_family = 0;
  std::array<char, kFaceNameSize> face_name{};  // CP932, zero-terminated

  void Write(ByteWriter& out) const;
  static bool Read(ByteReader& in, FontRecord& record);
};

// Copies every field; the face name as a text, cut to fit and always
// terminated.
void CopyFontRecord(const FontRecord& source, FontRecord& destination);

// The creation attributes of an instrument window as the window keeps them.
struct WindowAttr {
  std::int32_t style = 0;
  std::int32_t ex_style = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t w = 0;
  std::int32_t h = 0;
  std::int32_t menu = 0;
  std::int32_t id = 0;
};

// Seven integers kept inside the instrument records, in the stored order
// extended style, id, style, x, y, width, height (the menu is not stored).
struct WinRecord {
  static constexpr std::size_t kByteSize = 7 * 4;

  std::int32_t ex_style = 0;
  std::int32_t id = 0;
  std::int32_t style = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t w = 0;
  std::int32_t h = 0;

  void Write(ByteWriter& out) const;
  static bool Read(ByteReader& in, WinRecord& record);
};

void StateToWinRecord(const WindowAttr& attr, WinRecord& record);
// Leaves attr.menu untouched.
void WinRecordToState(const WinRecord& record, WindowAttr& attr);

}  // namespace zb
