#pragma once
// Builds an engine's element table from netlist lines: element lines, source
// directives, probe lines, the set-up of every element letter, the sampling
// master pass and the count of unknowns.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/netlist_text.h"
#include "simulation/element_table.h"
#include "simulation/engine_policy.h"

namespace zb {

class ElementDispatch;
class EngineHost;

struct NetlistInput {
  std::span<const std::string_view> Lines;
  // Part index of each line (empty: -1 for every line).
  std::span<const int32_t> LineParts;
};

// The wave numbers a generator's directive carried at the last build.
struct GeneratorMemory {
  int32_t WaveCode = -1;
  std::array<double, 5> P{-1.0, -1.0, -1.0, -1.0, -1.0};
};
using GeneratorCache = std::array<GeneratorMemory, kMaxGenerators>;

// What the parse reads and writes beside the text.
struct ParseTarget {
  ElementTable* Current = nullptr;
  // The previous table (carried-over rebuild), null on a fresh start. Each
  // element starts from the state row and blocks of its same-named
  // predecessor there.
  ElementTable* Previous = nullptr;
  SampledHistory* History = nullptr;          // rings and filters of this build
  SampledHistory* PreviousHistory = nullptr;  // rings of the last build
  GeneratorCache* Generators = nullptr;       // used with the generator-cache policy
  bool FreshStart = true;
  bool RestartRequest = false;
};

struct ParseOutcome {
  int Count = 0;
  int HighestNode = 0;
  int ExtraUnknowns = 0;
  int Order = 0;  // n = highest node + extra unknowns
  // More elements than the table holds, or a line taking n to 300 or past;
  // reading stops there, so the figures above are those of the lines before.
  bool TooLarge = false;
  // An element line or source directive carried a number that is not finite
  // ("inf", "nan"): it was left out, and the circuit is not to be solved.
  bool NonFinite = false;
  // The first element that takes its model from a parameter table and
  // carries a designator number outside the tables (1..700); empty when
  // none. It would run on a record of zeros: the circuit is not to be solved.
  std::string NumberPastTable;
  double SampleStep = -1.0;  // sampling period of a sample-and-hold part; -1 none
  int SoundInputSource = 0;  // element index + 1 of the lowest ".ext" with a signal file
  int SamplingMaster = -1;
  std::vector<ProbeLine> Probes;  // ".vout" lines (ReadVoutLine), with the probe-line policy

  // The circuit cannot be solved as it stands: too large, a number that is
  // not finite, or an element without its model.
  bool Refused() const { return TooLarge || NonFinite || !NumberPastTable.empty(); }
};

// Reads the lines; each element's row (letter and sub-letter in `dispatch`)
// prepares it and counts its unknowns.
ParseOutcome ParseNetlist(const NetlistInput& input, const EnginePolicy& policy,
                          const ElementDispatch& dispatch, EngineHost& host,
                          const ParseTarget& target);

// Splits one element line into the record (name, at most ten node slots,
// Param and Value); false when the line has fewer than three tokens after the
// name or a Value that is not finite. Node tokens beyond the ten slots are
// dropped. `highest_node` is raised to the highest node before the first -2.
bool ReadElementLine(std::string_view line, ElementRecord& out, int& highest_node);

// One element as the line ReadElementLine reads back: the name, the ten node
// slots, Param and Value ("%g"), a resistor's value as its resistance (1e24
// for a conductance of 0). The AC models keep an engine's elements so.
std::string FormatElementLine(const ElementRecord& e);

// Leaves every node slot a valid unknown index (0..highest_node), -2 (no
// terminal) or -5 (an absent supply pin, slots 3 and 4 of rows that allow
// it); a sampled block's slot 9 holds its master's element index or -2.
// Elements of two-terminal rows always have both terminals.
void SanitizeNodes(ElementTable& table, int highest_node, const ElementDispatch& dispatch);

// The sampling-master pass: moves the first sample-and-hold ahead of the first
// sampled block and ties every later sampled block to it. Returns the master's
// index or -1.
int AttachSamplingMaster(ElementTable& table, const ElementDispatch& dispatch);

}  // namespace zb
