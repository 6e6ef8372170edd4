#pragma once
// Source elements ('e'): the per-element waveform record and its value rule.
#include <cstdint>

#include "simulation/limits.h"

namespace zb {

class EngineHost;

enum WaveCode : int32_t {
  kWaveNone = 0,
  kWaveRampUp = 1,
  kWaveSine = 2,
  kWavePulse = 3,
  kWaveExternal = 4,
  kWaveCosine = 5,
  kWaveTriangle = 6,
  kWaveRampDown = 7,
  kWaveImpulse = 8,
  kWaveNoise = 9,
};

struct SourceBlock {
  int32_t WaveCode = kWaveNone;
  int32_t SourceOwner = kNoWaveOwner;
  double P0 = 0.0, P1 = 0.0, P2 = 0.0, P3 = 0.0;
  double P4 = 0.0;  // fifth directive number (start phase as a time, hold time)
  double RunTime = 0.0;
  double CycleTime = 0.0;
  double HeldTime = 0.0;
  int32_t GeneratorSlot = 0;
  double SourceValue = 0.0;
  int32_t SourceBranch = 0;
  int32_t Armed = 0;
  // The clocks as the whole time step found them: a shorter step inside it
  // takes its time from there.
  double StepRunTime = 0.0;
  double StepCycleTime = 0.0;
  double StepHeldTime = 0.0;
  int32_t StepArmed = 0;
};

// The noise waveform's random source: integers 0..32767 from a seed.
class NoiseGenerator {
 public:
  void Seed(uint32_t seed) { state_ = seed; }
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7fffu);
  }

 private:
  uint32_t state_ = 1;
};

// Inputs of one evaluation of a waveform.
struct WaveInputs {
  double h = 0.0;                // time step; kDcStep at the operating point
  int iteration = 0;             // 0 = first iteration of a solve
  double sample_interval = 0.0;  // the engine's sampling period (impulse rule)
  double source_marker = 0.0;    // step length to take back; -1 restarts from 0
  // A shorter step inside the time step h: it ends at this share of h, and
  // its clocks are taken from where the whole step found them.
  bool sub_step = false;
  double step_fraction = 1.0;
};

// Advances the clocks (iteration 0 only) and returns the source's value for
// element k with amplitude `amplitude`; also stores SourceValue. External
// signal samples and the noise seed at each restart come from `host`.
double EvaluateSource(SourceBlock& s, int k, double amplitude, const WaveInputs& in,
                      EngineHost& host, NoiseGenerator& noise);

}  // namespace zb
