/*
 * Builds the three engine policies. The continuous one is exactly the struct's defaults; the
 * transient and oscilloscope ones start from those defaults and change only the fields in which
 * they differ.
 */
#include "simulation/engine_policy.h"

namespace zb {

EnginePolicy EnginePolicy::Continuous() { return EnginePolicy{}; }

EnginePolicy EnginePolicy::Transient() {
  EnginePolicy p;
  p.Kind = EngineKind::kTransient;
  p.CaseInsensitiveKeywords = false;
  p.GeneratorCache = true;
  p.SchmittThresholdStart = false;
  p.DesignFilters = false;
  p.DelaySetsSampleStep = false;
  // Transient solves end by the iteration and tolerance tables instead of a fixed ladder.
  p.Ladder = LadderKind::kTable;
  return p;
}

EnginePolicy EnginePolicy::Oscilloscope() {
  EnginePolicy p;
  p.Kind = EngineKind::kOscilloscope;
  p.CaseInsensitiveKeywords = false;
  p.Armed = ArmedRule::kByPeriod;
  p.ReadFifthNumber = true;
  p.GeneratorCache = true;
  p.DelayStartValue = true;
  p.ReadProbeLines = true;
  p.Ladder = LadderKind::kOscilloscope;
  return p;
}

// Any kind not matched by a case, like kContinuous, leaves the switch and gets the continuous
// defaults.
EnginePolicy EnginePolicy::Of(EngineKind kind) {
  switch (kind) {
    case EngineKind::kTransient:
      return Transient();
    case EngineKind::kOscilloscope:
      return Oscilloscope();
    case EngineKind::kContinuous:
      break;
  }
  return Continuous();
}

}  // namespace zb
