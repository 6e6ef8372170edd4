#include "simulation/source_waveform.h"

#include <cmath>
#include <limits>

#include "common/text_scan.h"
#include "simulation/engine_host.h"

namespace zb {

namespace {

constexpr double kWrapScale = 0.999999999999;
constexpr double kPi = 3.14159265358979323846;

bool IsRampPulseOrTriangle(int32_t code) {
  return code == kWaveRampUp || code == kWavePulse || code == kWaveTriangle ||
         code == kWaveRampDown;
}

// Period of the ramps, the pulse and the triangle.
double SegmentPeriod(const SourceBlock& s) {
  switch (s.WaveCode) {
    case kWaveRampUp:
    case kWaveRampDown:
      return s.P1 + s.P4;
    default:
      return s.P0 + s.P1 + s.P4;
  }
}

void AdvanceClocks(SourceBlock& s, const WaveInputs& in, EngineHost& host, NoiseGenerator& noise) {
  if (in.source_marker == -1.0) {
    s.CycleTime = 0.0;
    s.RunTime = 0.0;
    return;
  }
  if (in.h == kDcStep) return;
  // A whole step takes its advance at once, so a step taken in shorter
  // steps ends on the clock a step of its own would reach.
  const double advance = (in.h - in.source_marker) * in.step_fraction;
  s.CycleTime += advance;
  s.RunTime += advance;

  if (s.WaveCode == kWaveImpulse && s.P0 + in.sample_interval < s.P2) s.Armed = 1;
  const bool repeats = s.WaveCode != kWaveNone;
  if (repeats && s.Armed == 1 && s.RunTime > s.P2 - 0.001 * in.h) {
    s.CycleTime = 0.0;
    s.RunTime = 0.0;
    if (s.WaveCode == kWaveNoise) noise.Seed(host.NoiseSeed());
  }
}

// Wraps the cycle time of the ramps, pulse and triangle. A period that is not
// positive never wraps (the time runs on in its first segment).
double WrapSegments(SourceBlock& s) {
  double t = s.CycleTime;
  const double period = SegmentPeriod(s);
  if (period > 0.0 && t >= kWrapScale * period) {
    const double n = std::trunc(t / (kWrapScale * period));
    const double d = n * period;
    t -= d;
    if (d != 0.0 && std::fabs(t / d) <= 1e-13) t = 0.0;
    s.HeldTime = t;
  }
  return t;
}

double WrapSine(SourceBlock& s, bool cosine) {
  double t = s.CycleTime;
  if ((t - s.P0) * s.P1 >= kWrapScale) {
    const double n = std::trunc(t * s.P1);
    const double d = n / s.P1;
    t -= d;
    const bool snapped = d != 0.0 && (t - s.P0) / d <= 1e-13;
    if (snapped) t = s.P0;
    if (!cosine && d == 0.0 && std::fabs(1.0 / s.P1 - t) < 1e-13) t = 1.0 / s.P1;
    if (cosine && d != 0.0 && !snapped && std::fabs(1.0 / s.P1 - t) < 1e-13) t = 1.0 / s.P1;
    s.HeldTime = t;
  }
  return t;
}

// Wraps the cycle time until it stays: a wrap can land on a time that wraps
// again (just short of a whole period snaps to the period's end, which then
// wraps to its start), and every iteration of a step must see the time the
// last one would, so that a second iteration stamps what the first did.
template <class Wrap>
double WrapToRest(SourceBlock& s, Wrap wrap) {
  for (int i = 0; i < 4; ++i) {
    const double t = wrap();
    const bool moved = !(t == s.CycleTime);
    s.CycleTime = t;
    if (!moved) break;
  }
  return s.CycleTime;
}

double WaveValue(SourceBlock& s, double v, const WaveInputs& in, EngineHost& host,
                 NoiseGenerator& noise) {
  switch (s.WaveCode) {
    case kWaveRampUp:
    case kWavePulse:
    case kWaveTriangle:
    case kWaveRampDown: {
      if (s.P0 + s.P1 == 0.0) return 0.0;
      const double t = WrapToRest(s, [&] { return WrapSegments(s); });
      if (s.WaveCode == kWaveRampUp) {
        if (t < s.P0) return 0.0;
        if (t < s.P1) return v * (t - s.P0) / (s.P1 - s.P0);
        return v;
      }
      if (s.WaveCode == kWaveRampDown) {
        if (t < s.P0) return v;
        if (t < s.P1) return v * (1.0 - (t - s.P0) / (s.P1 - s.P0));
        return 0.0;
      }
      if (s.WaveCode == kWavePulse) {
        return (s.P0 - 1e-13 < t && t < s.P0 + s.P1 - 1e-13) ? v : 0.0;
      }
      // Triangle; a zero rise time starts the wave at its first segment's start.
      if (t <= s.P0) return s.P0 > 0.0 ? v * t / s.P0 : 0.0;
      if (t <= s.P0 + s.P1) return v * (1.0 - (t - s.P0) / s.P1);
      return 0.0;
    }
    case kWaveSine:
    case kWaveCosine: {
      if (s.P1 == 0.0) return 0.0;
      const bool cosine = s.WaveCode == kWaveCosine;
      const double t = WrapToRest(s, [&] { return WrapSine(s, cosine); });
      double e = t - s.P0;
      if (s.P0 != 0.0 && std::fabs(e / s.P0) <= 1e-13) e = 0.0;
      if (e < 0.0) return 0.0;
      const double angle = 2.0 * kPi * s.P1 * (e + s.P4);
      return v * (cosine ? std::cos(angle) : std::sin(angle));
    }
    case kWaveExternal: {
      // Only the program's generators have signal files; a directive naming
      // another one, or a channel number past any int, reads silence.
      if (s.GeneratorSlot < 1 || s.GeneratorSlot > kMaxGenerators) return 0.0;
      // INT_MIN is never a channel TruncatedIntOr gives: it marks a miss.
      constexpr int kNoChannel = std::numeric_limits<int>::min();
      const int channel = TruncatedIntOr(s.P0, kNoChannel);
      if (channel == kNoChannel) return 0.0;
      // The signal file wraps the time into its length.
      double value = 0.0;
      WrapToRest(s, [&] {
        double t = s.CycleTime;
        value = host.SignalValue(s.GeneratorSlot, channel, t);
        return t;
      });
      return v * value;
    }
    case kWaveImpulse: {
      const double t = s.CycleTime;
      const double lead = 0.001 * in.h;
      return (s.P0 - lead <= t && t <= s.P0 + in.h - lead) ? v : 0.0;
    }
    case kWaveNoise: {
      if (s.CycleTime < s.P0 - 0.001 * in.h) return 0.0;
      if (in.iteration == 0) {
        double sum = 0.0;
        for (int i = 0; i < 12; ++i) sum += noise.Next() / 32767.0;
        s.HeldTime = v * (sum - 6.0);
      }
      return s.HeldTime;
    }
    default:
      return v;
  }
}

bool BandLimited(const SourceBlock& s, double h) {
  switch (s.WaveCode) {
    case kWaveSine:
    case kWaveCosine:
      return 0.5 / s.P1 < h;
    default:
      return IsRampPulseOrTriangle(s.WaveCode) && 0.5 * (s.P0 + s.P1) < h;
  }
}

}  // namespace

double EvaluateSource(SourceBlock& s, int k, double amplitude, const WaveInputs& in,
                      EngineHost& host, NoiseGenerator& noise) {
  const bool owns_wave = s.SourceOwner == k;
  if (in.iteration == 0) {
    if (!in.sub_step) {
      s.StepRunTime = s.RunTime;
      s.StepCycleTime = s.CycleTime;
      s.StepHeldTime = s.HeldTime;
      s.StepArmed = s.Armed;
    } else {
      s.RunTime = s.StepRunTime;
      s.CycleTime = s.StepCycleTime;
      s.HeldTime = s.StepHeldTime;
      s.Armed = s.StepArmed;
    }
    AdvanceClocks(s, in, host, noise);
  }

  double v = amplitude;
  if (owns_wave) {
    if (in.h == kDcStep) {
      v = 0.0;
    } else {
      v = WaveValue(s, amplitude, in, host, noise);
      if (BandLimited(s, in.h)) v = 0.0;
    }
  }
  if (std::fabs(v) < std::fabs(amplitude * 1e-14)) v = 0.0;
  if (in.h != kDcStep) v += s.P3;
  s.SourceValue = v;
  return v;
}

}  // namespace zb
