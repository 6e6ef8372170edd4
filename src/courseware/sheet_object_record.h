#pragma once
// The stored form of one sheet object: a fixed 304-byte record (rectangle,
// text slot, the object's unzoomed font) that the kind's text follows.
#include <array>
#include <cstddef>
#include <cstdint>

#include "common/byte_stream.h"
#include "common/int_rect.h"
#include "common/record_copy.h"
#include "model/circuit_model.h"

namespace zb {

// The strike-out byte's bit that carries a text object's transient flag.
inline constexpr std::uint8_t kTransientFontBit = 0x10;
// Weight of a normal font; family bits of the modern family.
inline constexpr std::int32_t kFontWeightNormal = 400;
inline constexpr std::uint8_t kFontFamilyModern = 0x30;
inline constexpr std::uint8_t kShiftJisCharset = 128;
// Fonts read from files are held to these heights (sheet units at zoom 10).
inline constexpr std::int32_t kMinFontHeight = 4;
inline constexpr std::int32_t kMaxFontHeight = 200;

// Default fonts of the text objects and of the buttons (face in CP932).
FontRecord DefaultTextFont();
FontRecord DefaultButtonFont();
// A font from a file with height, weight and face made usable: the height
// (its magnitude) held to its range, a missing face the default's.
FontRecord SanitisedFont(const FontRecord& font);

struct SheetObjectRecord {
  static constexpr std::size_t kByteSize = 304;
  static constexpr std::size_t kFontOffset = 20;
  static constexpr std::size_t kReservedSize = 224;

  IntRect rect;
  // The in-memory text reference: readers ignore it, writers store 0.
  std::uint32_t text_slot = 0;
  FontRecord font;

  void Write(ByteWriter& out) const;
  // The rectangle comes back held to the sheet: its left and top on it, its
  // width and height at most the sheet's.
  static bool Read(ByteReader& in, SheetObjectRecord& record);

  // The same through the model's record image.
  SheetObjectImage ToImage() const;
  static SheetObjectRecord FromImage(const SheetObjectImage& image);
};

}  // namespace zb
