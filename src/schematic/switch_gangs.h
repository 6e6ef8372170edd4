#pragma once
// Gangs of switches: a switch's value text holds its two position
// parameters and, optionally, a gang code 0..7 as a third token; switches
// with one code toggle together.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/circuit_model.h"

namespace zb {

inline constexpr int kGangCodes = 8;
inline constexpr int kMaxGangMembers = 16;

// The third token as a gang code; -1 when the text has fewer than three
// tokens or the third is no number from 0 to 7 (texts come from files).
int GangCodeOf(std::string_view value_text);

// The text cut to its first two tokens, then " code" when code >= 0 (-1
// releases the gang). False, text unchanged, for a code of 8 or more and
// for a text with fewer than two tokens.
bool SetGangCode(std::string& text, int code);

// The lowest code no switch of the circuit carries, -1 when all eight are
// taken.
int FreeGangCode(const CircuitModel& model);

// The switches carrying the code, in table order, at most 16.
std::vector<int> CollectGang(const CircuitModel& model, int code);

}  // namespace zb
