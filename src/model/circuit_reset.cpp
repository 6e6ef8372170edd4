/*
 * Puts a circuit model back to its new-circuit state and lays its probe slots out on a fixed grid.
 * The reset frees every filter set and zeroes the counts and flags. Through the optional line and
 * sound objects, it also restores each generator's ext line and closes that generator's signal
 * file.
 */
#include "model/circuit_reset.h"

#include "model/generator_lines.h"
#include "model/signal_file_slots.h"

namespace zb {

namespace {

void Place(ProbeSlot& slot, int x, int y) {
  slot.x = x;
  slot.y = y;
  // A slot marked unused keeps its marker, so the reset never switches it on; any other slot is
  // tied to ground and loses its text.
  if (slot.net != kNetProbeUnused) slot.net = kNetGround;
  slot.text.fill(0);
}

}  // namespace

void SetDefaultProbePlaces(CircuitModel& model) {
  // Each instrument owns a consecutive block of the flat slot array; with 4 probes each, scope 1's
  // probe 3 is slot 7, placed at x 30, y 50 + 10 + 40 = 100.
  constexpr int kScopeProbesEach = kScopeProbeSlots / kScopes;
  constexpr int kAnalyzerProbesEach = kAnalyzerProbeSlots / kAnalyzers;
  constexpr int kTesterProbesEach = kTesterProbeSlots / kTesters;
  for (int k = 0; k < kScopes; ++k) {
    for (int j = 0; j < kScopeProbesEach; ++j) {
      Place(model.ScopeProbesPrimary[k * kScopeProbesEach + j], j % 2 == 0 ? 10 : 30,
            50 * k + 10 * (j / 2) + 40);
    }
  }
  for (int k = 0; k < kAnalyzers; ++k) {
    for (int j = 0; j < kAnalyzerProbesEach; ++j) {
      Place(model.AnalyzerProbesPrimary[k * kAnalyzerProbesEach + j], 20 * k + 10, 10 * j + 150);
    }
  }
  for (int i = 0; i < kTesters; ++i) {
    for (int j = 0; j < kTesterProbesEach; ++j) {
      Place(model.TesterProbesPrimary[i * kTesterProbesEach + j], 10, 30 * i + 10 * j + 220);
    }
  }
}

void ResetCircuitModel(CircuitModel& model, GeneratorLines* lines, SignalFileSlots* sound) {
  for (int k = 0; k < kMaxFilters; ++k) {
    // FreeArrays also zeroes tap_count, so every filter reads as not in use afterwards.
    model.FilterCoefs[k].FreeArrays();
    model.FilterNames[k].fill(0);
  }
  model.PartCount = 0;
  model.WireCount = 0;
  model.JunctionCount = 0;
  model.GeneratorCount = 0;
  model.FilterCount = 0;
  // Only the ext table is rewritten per generator; the other eight tables keep their lines.
  for (int g = 0; g < kMaxGenerators; ++g) {
    if (lines) {
      lines->SetLine(kGeneratorTableExt, g, DefaultGeneratorLine(kGeneratorTableExt));
    }
    if (sound) sound->CloseFile(g);
  }
  model.PartsNum.ClearAll();
  model.Modified = 0;
  model.AnalysisInterval = 0;
  model.CircuitChanged = 1;
}

}  // namespace zb
