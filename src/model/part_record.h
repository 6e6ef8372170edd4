#pragma once
// One placed part, as the part table holds it and as it is copied byte for
// byte into circuit files, clipboard blocks and undo snapshots (218 bytes).
#include <array>
#include <cstddef>
#include <cstdint>

#include "common/byte_stream.h"
#include "model/limits.h"
#include "model/part_kind.h"

namespace zb {

struct PartRecord {
  static constexpr std::size_t kByteSize = 218;

  // Attribute word: bits 0-1 quarter turns, bit 2 mirror, bit 3 the second
  // flip (supply pins of kind 38), bits 4-13 designator number, bits 14-15
  // kept as stored.
  static constexpr std::uint16_t kRotationMask = 0x0003;
  static constexpr std::uint16_t kMirrorBit = 0x0004;
  static constexpr std::uint16_t kSecondFlipBit = 0x0008;
  static constexpr int kNumberShift = 4;
  static constexpr std::uint16_t kNumberMask = 0x3FF0;

  PartKind kind = 0;
  std::uint16_t attribute = 0;
  std::int32_t variant = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  // -2 no terminal in this slot, -1 not on a net yet, 0.. net number. Slot 9
  // of kinds 44, 61, 62 and 63 holds the index of the driving sample-and-hold.
  std::array<std::int32_t, kPartTerminalSlots> nets{};
  std::array<char, kRecordTextSize> value_text{};
  std::array<char, kRecordTextSize> label_text{};

  int Rotation() const { return attribute & kRotationMask; }
  void SetRotation(int quarter_turns) {
    attribute = static_cast<std::uint16_t>((attribute & ~kRotationMask) | (quarter_turns & 3));
  }
  bool Mirrored() const { return (attribute & kMirrorBit) != 0; }
  bool SecondFlip() const { return (attribute & kSecondFlipBit) != 0; }
  int DesignatorNumber() const { return (attribute & kNumberMask) >> kNumberShift; }
  // Only the low 10 bits of `number` fit the field.
  void SetDesignatorNumber(int number) {
    attribute = static_cast<std::uint16_t>((attribute & ~kNumberMask) |
                                           ((number << kNumberShift) & kNumberMask));
  }

  void Write(ByteWriter& out) const;
  // Reads the 218-byte image. Refuses (false, `rec` unchanged) a short image,
  // which consumes nothing, and a part that may not enter the tables (see
  // IsAcceptedStoredPart), whose bytes are consumed so that a reader can go on
  // with the next item.
  static bool Read(ByteReader& in, PartRecord& rec);
  // The image alone, without the acceptance test; texts are still ended
  // inside their fields.
  static bool ReadImage(ByteReader& in, PartRecord& rec);
  // The image only when both texts end inside their fields; a text without
  // its NUL refuses the record (its bytes consumed, `rec` unchanged). A short
  // image consumes nothing.
  static bool ReadStrict(ByteReader& in, PartRecord& rec);

  friend bool operator==(const PartRecord&, const PartRecord&) = default;

 private:
  static bool ReadRaw(ByteReader& in, PartRecord& rec);
};

// A part taken from outside (file, clipboard, undo data) must be of a kind
// with a row in the per-kind tables (30..99) and carry a designator number
// that can index the 700-record parameter tables.
inline bool IsAcceptedStoredPart(PartKind kind, int designator_number) {
  return IsTablePartKind(kind) && designator_number >= kMinDesignatorNumber &&
         designator_number <= kMaxDesignatorNumber;
}

}  // namespace zb
