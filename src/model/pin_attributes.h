#pragma once
// The pin codes of every part kind 30..99, one per terminal slot, read from
// "PtsAcDef.txt". The netlist preparation asks whether a pin must be driven
// (code 0: an input that counts as unconnected unless something drives its
// net), the sampled-signal chain walk looks for the output pin (code 3), and
// the parts library reads the same table.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "model/limits.h"
#include "model/part_kind.h"

namespace zb {

inline constexpr std::int32_t kPinCodeInput = 0;     // undriven alone: unconnected
inline constexpr std::int32_t kPinCodeTerminal = 1;  // an ordinary connection
inline constexpr std::int32_t kPinCodeOutput = 3;    // also the code the file leaves unsaid
inline constexpr std::string_view kPinAttributeFileName = "PtsAcDef.txt";

class PinAttributeTable {
 public:
  PinAttributeTable() { Reset(); }

  // Every code back to 3.
  void Reset();
  // The code of a terminal slot; 3 for a kind or slot outside the table.
  std::int32_t Code(PartKind kind, int slot) const;
  void SetCode(PartKind kind, int slot, std::int32_t code);

  // Applies the lines of a pin-code text: a line that begins with a digit is
  // split at TABs into the row (kind - 30, 0..69) and up to ten decimal
  // codes for terminals 0, 1, ...; other lines, rows outside 0..69 and fields
  // that are no number are passed over. Returns the number of rows applied.
  int Parse(std::string_view text);
  // Resets the table and reads "PtsAcDef.txt" from `folder` (name compared
  // case-insensitively). False when the file cannot be read; the codes then
  // all stay 3.
  bool ReadFile(const std::filesystem::path& folder);

 private:
  std::array<std::array<std::int32_t, kPartTerminalSlots>, kPartKindRows> codes_{};
};

}  // namespace zb
