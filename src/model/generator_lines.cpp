/*
 * Keeps nine per-waveform tables of generator source lines, each line a fixed 80-byte text. It can
 * restore, copy or snapshot one generator's lines across all the tables. Construction fills
 * generators 0..7 with the defaults, while slots 8..15 start zeroed. ResetSourceDefs closes a
 * generator's sound slot right after rewriting its ext line.
 */
#include "model/generator_lines.h"

#include "model/record_text.h"
#include "model/signal_file_slots.h"

namespace zb {

namespace {

// An ext line with sound channel -1 has no sound file behind it.
constexpr std::array<std::string_view, kGeneratorTables> kDefaultLines = {
    "sin 0 0 1k 1 0 0 0",   "cos 0 0 1k 1 0 0 0",          "pulse 0 1m 1m 1 0 0 0",
    "tria 0 1m 1m 1 0 0 0", "rmpu 0 0.5m 4.5m 1 0 0 0.5m", "rmpd 0 0.5m 4.5m 1 0 0 0.5m",
    "ext 0 -1 0 1 0 0 0",   "imp 0 0 0 1 0 0 0",           "noise 0 0 0 1 0 0 0"};

}  // namespace

std::string_view DefaultGeneratorLine(int table) {
  // Outside 0..8 the view is empty, so any table number can be looked up without a separate check.
  return table >= 0 && table < kGeneratorTables ? kDefaultLines[table] : std::string_view{};
}

int FindGeneratorTable(std::string_view word) {
  for (int t = 0; t < kGeneratorTables; ++t) {
    if (kGeneratorWaveforms[t] == word) return t;
  }
  return -1;
}

GeneratorLines::GeneratorLines() { ResetSourceDefs(-1, nullptr); }

std::string_view GeneratorLines::Line(int table, int generator) const {
  if (!IsSlot(table, generator)) return {};
  return RecordText(lines_[table][generator]);
}

bool GeneratorLines::SetLine(int table, int generator, std::string_view text) {
  // A text of 80 bytes or more is refused rather than cut.
  if (!IsSlot(table, generator) || text.size() >= kGeneratorLineSize) return false;
  SetRecordText(lines_[table][generator], text);
  return true;
}

void GeneratorLines::ResetSourceDefs(int generator, SignalFileSlots* sound) {
  int first = generator;
  int last = generator;
  // A negative generator resets the placed generators 0..7, never the pasted set; a single index
  // in 8..15 is reset alone.
  if (generator < 0) {
    first = 0;
    last = kMaxGenerators - 1;
  } else if (generator >= kGeneratorLineSlots) {
    return;
  }
  for (int g = first; g <= last; ++g) {
    for (int t = 0; t < kGeneratorTables; ++t) {
      SetRecordText(lines_[t][g], kDefaultLines[t]);
      if (t == kGeneratorTableExt && sound) sound->CloseFile(g);
    }
  }
}

void GeneratorLines::CopyGenerator(int from, int to) {
  // Table 0 serves for the index check because every table has the same slots; copying onto itself
  // is skipped.
  if (!IsSlot(0, from) || !IsSlot(0, to) || from == to) return;
  for (auto& table : lines_) table[to] = table[from];
}

std::array<GeneratorLine, kGeneratorTables> GeneratorLines::Snapshot(int generator) const {
  std::array<GeneratorLine, kGeneratorTables> out{};
  // Outside the slots an all-zero set is returned.
  if (!IsSlot(0, generator)) return out;
  for (int t = 0; t < kGeneratorTables; ++t) out[t] = lines_[t][generator];
  return out;
}

void GeneratorLines::Restore(int generator,
                             const std::array<GeneratorLine, kGeneratorTables>& lines) {
  if (!IsSlot(0, generator)) return;
  for (int t = 0; t < kGeneratorTables; ++t) lines_[t][generator] = lines[t];
}

}  // namespace zb
