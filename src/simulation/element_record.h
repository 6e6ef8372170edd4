#pragma once
// One analysis element, built from one netlist line.
#include <array>
#include <cstdint>
#include <string_view>

#include "simulation/limits.h"

namespace zb {

// What the element routines read in every iteration (nodes, parameter word,
// value and the first letters of the name) fills the first cache line of an
// aligned record, so a pass over the table touches one line an element.
struct alignas(64) ElementRecord {
  std::array<int32_t, kPartTerminalSlots> Nodes{
      kNetNoTerminal, kNetNoTerminal, kNetNoTerminal, kNetNoTerminal, kNetNoTerminal,
      kNetNoTerminal, kNetNoTerminal, kNetNoTerminal, kNetNoTerminal, kNetNoTerminal};
  int32_t Param = 0;
  double Value = 0.0;
  std::array<char, kNetlistLineSize> Name{};  // NUL-terminated first token

  // Letter 0 of the name selects the element routine, letter 1 refines it.
  char Letter() const { return Name[0]; }
  char SubLetter() const { return Name[0] == '\0' ? '\0' : Name[1]; }
  std::string_view NameText() const;
  bool NameEquals(std::string_view other) const { return NameText() == other; }
  void SetName(std::string_view text);  // cut to 79 bytes

  // The decimal number after the netlist prefix (letter 2; letter 4 for the
  // FET prefixes), or -1 when the name carries none.
  int DesignatorNumber() const;
  // Designator number - 1 when it indexes a table of `size` entries, else -1.
  int TableIndex(int size) const;
};

}  // namespace zb
