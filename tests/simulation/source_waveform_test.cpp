#include "simulation/source_waveform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "test_engine_host.h"

namespace zb {
namespace {

constexpr double kPi = 3.14159265358979323846;

class SourceWaveformTest : public ::testing::Test {
 protected:
  // Value at cycle time `t` without advancing the clocks (a later iteration).
  double ValueAt(SourceBlock s, double t, double h = 1e-4, int iteration = 1) {
    s.SourceOwner = 0;
    s.CycleTime = t;
    s.RunTime = t;
    WaveInputs in;
    in.h = h;
    in.iteration = iteration;
    in.sample_interval = h;
    last_ = s;
    const double v = EvaluateSource(last_, 0, 2.0, in, host_, noise_);
    return v;
  }
  static SourceBlock Wave(int32_t code, double p0, double p1, double p4 = 0.0, double p2 = 0.0) {
    SourceBlock s;
    s.WaveCode = code;
    s.P0 = p0;
    s.P1 = p1;
    s.P2 = p2;
    s.P4 = p4;
    return s;
  }

  test::TestEngineHost host_;
  NoiseGenerator noise_;
  SourceBlock last_;
};

TEST_F(SourceWaveformTest, ValueTablePerKindWithWrapEdges) {
  struct Case {
    const char* what;
    SourceBlock wave;
    double t;
    double expected;
    double wrapped_t;  // cycle time after the call
  };
  const SourceBlock ramp_up = Wave(kWaveRampUp, 1e-3, 3e-3, 1e-3);
  const SourceBlock ramp_down = Wave(kWaveRampDown, 1e-3, 3e-3, 1e-3);
  const SourceBlock pulse = Wave(kWavePulse, 1e-3, 2e-3, 1e-3);
  const SourceBlock tria = Wave(kWaveTriangle, 1e-3, 2e-3);
  const SourceBlock sine = Wave(kWaveSine, 0.0, 1000.0);
  const SourceBlock late_sine = Wave(kWaveSine, 1e-3, 1000.0);
  const SourceBlock cosine = Wave(kWaveCosine, 0.0, 1000.0);
  const SourceBlock impulse = Wave(kWaveImpulse, 1e-3, 0.0);
  const Case cases[] = {
      {"ramp up before start", ramp_up, 0.5e-3, 0.0, 0.5e-3},
      {"ramp up middle", ramp_up, 2e-3, 1.0, 2e-3},
      {"ramp up hold", ramp_up, 3.5e-3, 2.0, 3.5e-3},
      {"ramp up wraps after hold", ramp_up, 4.5e-3, 0.0, 0.5e-3},
      {"ramp down before start", ramp_down, 0.5e-3, 2.0, 0.5e-3},
      {"ramp down middle", ramp_down, 2e-3, 1.0, 2e-3},
      {"ramp down end", ramp_down, 3.5e-3, 0.0, 3.5e-3},
      {"pulse low", pulse, 0.5e-3, 0.0, 0.5e-3},
      {"pulse rising edge", pulse, 1e-3, 2.0, 1e-3},
      {"pulse high", pulse, 2.9e-3, 2.0, 2.9e-3},
      {"pulse falling edge", pulse, 3e-3, 0.0, 3e-3},
      {"pulse hold", pulse, 3.5e-3, 0.0, 3.5e-3},
      {"pulse wraps at its period", pulse, 4e-3, 0.0, 0.0},
      {"pulse second cycle", pulse, 5.5e-3, 2.0, 1.5e-3},
      {"triangle rising", tria, 0.5e-3, 1.0, 0.5e-3},
      {"triangle peak", tria, 1e-3, 2.0, 1e-3},
      {"triangle falling", tria, 2e-3, 1.0, 2e-3},
      {"triangle wraps", tria, 3.5e-3, 1.0, 0.5e-3},
      {"triangle rests after its fall", Wave(kWaveTriangle, 1e-3, 2e-3, 1e-3), 3.5e-3, 0.0, 3.5e-3},
      {"ramp down wraps after hold", ramp_down, 4.5e-3, 2.0, 0.5e-3},
      // Just short of a whole period snaps to the period's end, which wraps to
      // the start at once: a later iteration of the step sees the same time.
      {"sine snaps to its period end", sine, 1e-3 - 5e-16, 0.0, 0.0},
      {"sine wraps whole periods", sine, 2e-3, 0.0, 0.0},
      {"sine quarter", sine, 0.25e-3, 2.0, 0.25e-3},
      {"sine wraps a period", sine, 1.25e-3, 2.0, 0.25e-3},
      {"sine eighth", sine, 0.125e-3, 2.0 * std::sin(kPi / 4), 0.125e-3},
      {"sine before its start", late_sine, 0.5e-3, 0.0, 0.5e-3},
      {"cosine start", cosine, 0.0, 2.0, 0.0},
      {"cosine half", cosine, 0.5e-3, -2.0, 0.5e-3},
      {"impulse before", impulse, 0.95e-3, 0.0, 0.95e-3},
      {"impulse at its time", impulse, 1e-3, 2.0, 1e-3},
      {"impulse within the step", impulse, 1.05e-3, 2.0, 1.05e-3},
      {"impulse after", impulse, 1.2e-3, 0.0, 1.2e-3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(ValueAt(c.wave, c.t), c.expected, 1e-9);
    EXPECT_NEAR(last_.CycleTime, c.wrapped_t, 1e-15);
    EXPECT_EQ(last_.SourceValue, ValueAt(c.wave, c.t));
  }
}

TEST_F(SourceWaveformTest, DcPointOffsetAndConstantSources) {
  SourceBlock s = Wave(kWaveSine, 0.0, 1000.0);
  s.P3 = 1.5;
  // At the operating point a waveform source gives 0, offset or not.
  EXPECT_EQ(ValueAt(s, 0.25e-3, kDcStep), 0.0);
  EXPECT_NEAR(ValueAt(s, 0.25e-3), 2.0 + 1.5, 1e-12);

  SourceBlock constant;  // SourceOwner differs from k: no waveform
  WaveInputs in;
  in.h = kDcStep;
  EXPECT_EQ(EvaluateSource(constant, 0, 5.0, in, host_, noise_), 5.0);
  in.h = 1e-3;
  EXPECT_EQ(EvaluateSource(constant, 0, 5.0, in, host_, noise_), 5.0);
}

TEST_F(SourceWaveformTest, BandLimitSuppressesTooCoarseSteps) {
  const SourceBlock sine = Wave(kWaveSine, 0.0, 1000.0);
  EXPECT_EQ(ValueAt(sine, 0.25e-3, 0.6e-3), 0.0);
  EXPECT_NE(ValueAt(sine, 0.25e-3, 0.4e-3), 0.0);
  const SourceBlock pulse = Wave(kWavePulse, 1e-3, 2e-3, 1e-3);
  EXPECT_EQ(ValueAt(pulse, 2e-3, 1.6e-3), 0.0);
  EXPECT_EQ(ValueAt(pulse, 2e-3, 1.4e-3), 2.0);
}

TEST_F(SourceWaveformTest, ClocksAdvanceRestartAndTakeBack) {
  SourceBlock s = Wave(kWavePulse, 1e-3, 2e-3, 0.0, 10e-3);
  s.SourceOwner = 0;
  s.Armed = 1;
  WaveInputs in;
  in.h = 1e-3;
  in.iteration = 0;

  s.RunTime = s.CycleTime = 8e-3;
  EvaluateSource(s, 0, 1.0, in, host_, noise_);
  EXPECT_DOUBLE_EQ(s.RunTime, 9e-3);  // not yet past 10 ms - 0.001 h

  EvaluateSource(s, 0, 1.0, in, host_, noise_);
  EXPECT_EQ(s.RunTime, 0.0);  // passed 10 ms - 0.001 h: both clocks restart
  EXPECT_EQ(s.CycleTime, 0.0);

  in.source_marker = 0.4e-3;  // a rejected step's length is taken back
  EvaluateSource(s, 0, 1.0, in, host_, noise_);
  EXPECT_DOUBLE_EQ(s.RunTime, 0.6e-3);

  in.source_marker = -1.0;
  EvaluateSource(s, 0, 1.0, in, host_, noise_);
  EXPECT_EQ(s.RunTime, 0.0);

  // Later iterations of the same step leave the clocks alone.
  in.source_marker = 0.0;
  in.iteration = 3;
  s.RunTime = s.CycleTime = 1e-3;
  EvaluateSource(s, 0, 1.0, in, host_, noise_);
  EXPECT_EQ(s.RunTime, 1e-3);
}

TEST_F(SourceWaveformTest, ImpulseArmsItselfWhenItFitsThePeriod) {
  SourceBlock s = Wave(kWaveImpulse, 1e-3, 0.0, 0.0, 5e-3);
  s.SourceOwner = 0;
  WaveInputs in;
  in.h = 1e-4;
  in.sample_interval = 1e-4;
  EvaluateSource(s, 0, 1.0, in, host_, noise_);
  EXPECT_EQ(s.Armed, 1);
}

TEST_F(SourceWaveformTest, DegenerateTimesNeverDivideByZero) {
  const SourceBlock cases[] = {
      Wave(kWaveRampUp, 1e-3, 0.0),         // zero period, zero end time
      Wave(kWaveRampDown, 1e-3, 1e-3),      // zero-length ramp
      Wave(kWaveTriangle, 0.0, 1e-3),       // zero rise
      Wave(kWaveTriangle, 1e-3, 0.0),       // zero fall
      Wave(kWavePulse, 1e-3, 1e-3, -2e-3),  // period cancelled to 0
      Wave(kWavePulse, 0.0, 0.0),           // no segments at all
      Wave(kWaveSine, 0.0, 0.0),            // zero frequency
  };
  for (const SourceBlock& w : cases) {
    for (double t : {0.0, 1e-3, 5e-3}) {
      SCOPED_TRACE(w.WaveCode);
      SCOPED_TRACE(t);
      const double v = ValueAt(w, t, 1e-6);
      EXPECT_TRUE(std::isfinite(v));
      EXPECT_TRUE(std::isfinite(last_.CycleTime));
    }
  }
  // A zero-rise triangle starts at the start of its first segment.
  EXPECT_EQ(ValueAt(Wave(kWaveTriangle, 0.0, 1e-3), 0.0, 1e-6), 0.0);
}

TEST_F(SourceWaveformTest, ExternalSignalComesFromTheGenerator) {
  host_.signal_level = 10.0;
  SourceBlock s = Wave(kWaveExternal, 3.7, 0.0);
  s.GeneratorSlot = 4;
  EXPECT_NEAR(ValueAt(s, 0.5), 2.0 * 10.0 * 0.5, 1e-12);
  EXPECT_EQ(host_.last_signal_request, (std::pair<int, int>{4, 3}));

  // A generator the program does not have, or a channel past any int, is
  // never asked for: the source reads silence.
  struct Case {
    int32_t slot;
    double channel;
  };
  const Case refused[] = {{0, 1.0}, {9, 1.0}, {-3, 1.0}, {100000, 1.0}, {2, 1e300}, {2, NAN}};
  for (const Case& c : refused) {
    SCOPED_TRACE(c.slot);
    SourceBlock bad = Wave(kWaveExternal, c.channel, 0.0);
    bad.GeneratorSlot = c.slot;
    host_.last_signal_request = {0, 0};
    EXPECT_EQ(ValueAt(bad, 0.5), 0.0);
    EXPECT_EQ(host_.last_signal_request, (std::pair<int, int>{0, 0}));
  }
}

TEST_F(SourceWaveformTest, NoiseIsReproducibleWithAnInjectedSeed) {
  auto run = [&](uint32_t seed) {
    host_.seed = seed;
    SourceBlock s = Wave(kWaveNoise, 0.0, 0.0, 0.0, 1e-3);
    s.SourceOwner = 0;
    s.Armed = 1;
    NoiseGenerator noise;
    WaveInputs in;
    in.h = 1e-3;  // every step passes the period: every step restarts and reseeds
    std::vector<double> values;
    for (int step = 0; step < 3; ++step) {
      in.iteration = 0;
      values.push_back(EvaluateSource(s, 0, 1.0, in, host_, noise));
      in.iteration = 1;  // later iterations reuse the step's sample
      EXPECT_EQ(EvaluateSource(s, 0, 1.0, in, host_, noise), values.back());
    }
    return values;
  };
  const auto a = run(99);
  const auto b = run(99);
  EXPECT_EQ(a, b);
  for (double v : a) EXPECT_LE(std::fabs(v), 6.0);
  EXPECT_GT(host_.seed_calls, 0);
}

}  // namespace
}  // namespace zb
