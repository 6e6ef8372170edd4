#pragma once
// The source lines of the signal generators: one table per signal shape, one
// 80-byte line per generator (line i belongs to the generator numbered i + 1).
// The generator dialog edits them, the netlist and the circuit file carry
// them, and a generator's value text is stepped from them.
#include <array>
#include <cstdint>
#include <string_view>

#include "model/limits.h"

namespace zb {

class SignalFileSlots;

inline constexpr int kGeneratorTables = 9;
inline constexpr int kGeneratorLineSlots = 16;  // 0..7 placed, 8..15 a pasted set
inline constexpr int kGeneratorLineSize = 80;

// Table order, which is also the order in which a value text's waveform word
// is looked up.
inline constexpr std::array<std::string_view, kGeneratorTables> kGeneratorWaveforms = {
    "sin", "cos", "pulse", "tria", "rmpu", "rmpd", "ext", "imp", "noise"};
inline constexpr int kGeneratorTableExt = 6;
// The section tag of each table's lines in a circuit file.
inline constexpr std::array<int, kGeneratorTables> kGeneratorTableTags = {
    kTagGeneratorSin,  kTagGeneratorCos,    kTagGeneratorPulse,
    kTagGeneratorTria, kTagGeneratorRampUp, kTagGeneratorRampDown,
    kTagGeneratorExt,  kTagGeneratorImp,    kTagGeneratorNoise};
static_assert(kGeneratorTableTags[kGeneratorTableExt] == kTagGeneratorExt);

// Default line of a table (empty outside 0..8).
std::string_view DefaultGeneratorLine(int table);
// Table of a waveform word, -1 when the word is none of the nine.
int FindGeneratorTable(std::string_view word);

using GeneratorLine = std::array<char, kGeneratorLineSize>;

class GeneratorLines {
 public:
  GeneratorLines();

  // Line of `generator` (0-based) in `table`; empty outside the tables.
  std::string_view Line(int table, int generator) const;
  // Stores a line; false (nothing stored) outside the tables or when the text
  // does not fit its 80 bytes.
  bool SetLine(int table, int generator, std::string_view text);

  // Puts the default lines back for one generator (0-based), or for
  // generators 0..7 when `generator` is negative. A generator's sound input
  // slot is closed right after its ext line is written.
  void ResetSourceDefs(int generator, SignalFileSlots* sound);

  // Copies all nine lines of one generator to another (0-based).
  void CopyGenerator(int from, int to);
  // All nine lines of one generator, for undoing a copy.
  std::array<GeneratorLine, kGeneratorTables> Snapshot(int generator) const;
  void Restore(int generator, const std::array<GeneratorLine, kGeneratorTables>& lines);

 private:
  static bool IsSlot(int table, int generator) {
    return table >= 0 && table < kGeneratorTables && generator >= 0 &&
           generator < kGeneratorLineSlots;
  }

  std::array<std::array<GeneratorLine, kGeneratorLineSlots>, kGeneratorTables> lines_{};
};

}  // namespace zb
