#pragma once
// The bits of a circuit's FunctionCodeWord: feature switches a courseware
// author sets per circuit. The reader sets the word, File New clears it, the
// save writes it back; nothing in the program edits it.
#include <cstdint>

namespace zb {

// Double-click opens part-model dialogs; placed parts take their family's
// library model; the part libraries are read.
inline constexpr std::uint32_t kFunctionPartModels = 1u << 0;
// Delete removes neither parts, wires nor junctions; the arrow tool starts
// no wire from a terminal.
inline constexpr std::uint32_t kFunctionKeepCircuit = 1u << 2;
// Delete removes no parts.
inline constexpr std::uint32_t kFunctionKeepParts = 1u << 3;
// In guide mode a learner's edits are kept per page.
inline constexpr std::uint32_t kFunctionPageMemory = 1u << 5;
// The training-board link works.
inline constexpr std::uint32_t kFunctionBoardLink = 1u << 6;

}  // namespace zb
