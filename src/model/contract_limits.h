#pragma once
// The facts the circuit model, its netlist and the analysis engines share:
// each side sizes its tables and reads the other's records by these, so they
// are defined here once. Limits of one side only stay in its own limits.h.
#include <cstdint>

namespace zb {

// Netlist text: lines and their size. An engine reads one element per line,
// so its element table has as many records and an element name is cut to a
// line.
inline constexpr int kNetlistLines = 2650;
inline constexpr int kNetlistLineSize = 80;

// Terminal slots of a part, and so node slots of an analysis element.
inline constexpr int kPartTerminalSlots = 10;

// Records per parameter table (index designator number - 1).
inline constexpr int kParamRecordsPerTable = 700;

// Signal generators (numbers 1..8) and digital filters (numbers 1..5).
inline constexpr int kMaxGenerators = 8;
inline constexpr int kMaxFilters = 5;

// Net codes that reach the engines as node numbers: ground, a slot without a
// terminal (it also ends a terminal list), an op-amp's absent supply pin.
inline constexpr std::int32_t kNetGround = 0;
inline constexpr std::int32_t kNetNoTerminal = -2;
inline constexpr std::int32_t kNetUnconnectedSupply = -5;

}  // namespace zb
