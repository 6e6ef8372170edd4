#pragma once
// The small points in which the three engines that share the core differ:
// the continuous analysis, the transient engine of the dialogs and the
// analyser, and each oscilloscope's own run.
namespace zb {

enum class EngineKind { kContinuous, kTransient, kOscilloscope };

// How a directive decides that its waveform repeats.
enum class ArmedRule {
  kByWaveLength,  // repeat when the wave's own length is shorter than the period
  kByPeriod,      // repeat whenever the period is not 0
};

// Which convergence rule ends a Newton solve.
enum class LadderKind {
  kContinuous,    // fixed ladder, last rung c > 100
  kOscilloscope,  // fixed ladder, last rung c > 200
  kTable,         // iteration and tolerance tables (SetCondition)
};

struct EnginePolicy {
  EngineKind Kind = EngineKind::kContinuous;
  // Line keywords ("/", "*", ".vout", directives...) compared without regard to case.
  bool CaseInsensitiveKeywords = true;
  ArmedRule Armed = ArmedRule::kByWaveLength;
  // Directives carry a fifth number (start phase / hold time) with the
  // oscilloscope's adjustments of the wave numbers.
  bool ReadFifthNumber = false;
  // A directive keeps the source clocks when its generator's numbers are
  // unchanged since the last build; otherwise every directive clears them.
  bool GeneratorCache = false;
  // NOT/BUFFER with a Schmitt input starts at threshold + 0.1 Vmax on a full reset.
  bool SchmittThresholdStart = true;
  // The build designs the filters and a sampled part sets the sample step.
  bool DesignFilters = true;
  bool DelaySetsSampleStep = true;
  // A delay element's ring starts from its value text's third token.
  bool DelayStartValue = false;
  // ".vout" lines are read as this engine's probe lines.
  bool ReadProbeLines = false;
  LadderKind Ladder = LadderKind::kContinuous;

  static EnginePolicy Continuous();
  static EnginePolicy Transient();
  static EnginePolicy Oscilloscope();
  static EnginePolicy Of(EngineKind kind);
};

}  // namespace zb
