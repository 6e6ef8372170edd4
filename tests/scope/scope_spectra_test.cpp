// The FFT view's spectra from the display ring: the record length by screen
// width, the windows, GND and AC coupling, the peak bin of a sine and the
// rows of the dB scales.
#include "scope/scope_spectra.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace zb {
namespace {

class ScopeSpectraTest : public ::testing::Test {
 protected:
  ScopeSpectraTest() {
    buffers.Allocate();
    spectra.Allocate();
    s.FftMode = 1;
    s.FftDataReady = true;
    s.LastChannel = 0;
  }
  // Fills channel 0's ring so that the samples read back from the one
  // before the newest are f(0), f(1), ...
  template <class F>
  void Record(int n, F f) {
    s.DisplayRingIndex = n + 1;
    for (int i = 0; i < n; ++i) buffers.DisplayRing[0][static_cast<std::size_t>(n - 1 - i)] = f(i);
  }

  ScopeState s;
  ScopeBuffers buffers;
  ScopeSpectra spectra;
};

TEST(ScopeFftSetup, RecordLengthFollowsTheScreenWidth) {
  for (const auto& [width, n] : {std::pair{300, 1024}, {20, 256}, {19, 64}, {600, 2048}}) {
    ScopeState s;
    s.FftSize = 0;
    SetupFft(s, width);
    EXPECT_EQ(s.FftSize, n) << width;
    EXPECT_DOUBLE_EQ(s.TimePerDot, 1.0 / s.FftSampleRate);
  }
}

TEST(ScopeFftSetup, WindowsAtTheirEndsAndMiddle) {
  EXPECT_DOUBLE_EQ(FftWindowWeight(0, 3, 9), 1.0);
  EXPECT_NEAR(FftWindowWeight(1, 0, 9), 0.0, 1e-15);
  EXPECT_NEAR(FftWindowWeight(1, 4, 9), 1.0, 1e-15);
  EXPECT_NEAR(FftWindowWeight(2, 0, 9), 0.08, 1e-15);
  EXPECT_NEAR(FftWindowWeight(3, 4, 9), 1.0, 1e-15);
}

TEST_F(ScopeSpectraTest, SineAtFullLengthPeaksInItsBin) {
  s.FftSize = 8192;
  s.FftSampleRate = 20000;
  // A frequency on a whole bin: f N / fs = 410.
  const double bin_f = 410 * s.FftSampleRate / s.FftSize;
  Record(8192, [&](int i) { return std::sin(2 * std::numbers::pi * bin_f * i / s.FftSampleRate); });
  ComputeSpectra(spectra, s, buffers);
  int best = 0;
  for (int k = 0; k <= 4096; ++k) {
    if (SpectrumLevel(spectra, 0, k) > SpectrumLevel(spectra, 0, best)) best = k;
  }
  EXPECT_EQ(best, 410);
  EXPECT_NEAR(SpectrumLevel(spectra, 0, 410), 0.0, 1e-12);
  EXPECT_DOUBLE_EQ(spectra.Max[0], 0.0);
  EXPECT_LT(spectra.Min[0], -5.0);
}

TEST_F(ScopeSpectraTest, GroundGivesNoPowerAndAcRemovesTheMean) {
  s.FftSize = 512;
  Record(512, [](int) { return 1.0; });
  s.Coupling[0] = kCouplingGnd;
  ComputeSpectra(spectra, s, buffers);
  EXPECT_EQ(spectra.PeakRef, -400.0);
  EXPECT_EQ(SpectrumLevel(spectra, 0, 0), 0.0);

  s.Coupling[0] = kCouplingDc;
  ComputeSpectra(spectra, s, buffers);
  const double dc = spectra.PeakRef;
  EXPECT_GT(dc, 4.0);  // a strong line at bin 0
  s.Coupling[0] = kCouplingAc;
  s.ChannelMean[0] = 1.0;
  ComputeSpectra(spectra, s, buffers);
  EXPECT_EQ(spectra.PeakRef, -400.0);
}

TEST(ScopeSpectrumRows, FortyDecibelsDownByScale) {
  bool visible = false;
  // -40 dB is -4 in log10 units; the area is 80 pixels high (8 divisions).
  EXPECT_EQ(SpectrumRowOffset(-4.0, 80, 3, visible), 20);
  EXPECT_TRUE(visible);
  EXPECT_EQ(SpectrumRowOffset(-4.0, 80, 2, visible), 40);
  EXPECT_EQ(SpectrumRowOffset(-4.0, 80, 1, visible), 80);
  EXPECT_TRUE(visible);
  EXPECT_EQ(SpectrumRowOffset(-400.0, 80, 3, visible), 80);
  EXPECT_FALSE(visible);
  EXPECT_EQ(SpectrumRowOffset(0.0, 80, 3, visible), 0);
  EXPECT_TRUE(visible);
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

TEST_F(ScopeSpectraTest, DbReadoutsAtTheCursorsAndThePeaks) {
  spectra.PeakRef = 2.0;
  spectra.Re[0][3] = 10.0;  // 0 dB
  spectra.Re[0][5] = 1.0;   // -20 dB
  s.DisplayHeld = true;
  s.CursorPx = {3, 5};
  s.CursorSelected = 0;
  EXPECT_EQ(DbReadoutLevel(spectra, s, 0), 0.0);
  s.CursorSelected = 1;
  EXPECT_DOUBLE_EQ(DbReadoutLevel(spectra, s, 0), -20.0);
  s.CursorSelected = 2;  // second minus first
  EXPECT_DOUBLE_EQ(DbReadoutLevel(spectra, s, 0), -20.0);
  s.CursorPx = {5, 7};  // bin 7 has no power: -400 dB
  EXPECT_EQ(DbReadoutLevel(spectra, s, 0), -380.0);
  s.CursorSelected = 1;
  EXPECT_EQ(DbReadoutLevel(spectra, s, 0), -400.0);

  s.DisplayHeld = false;
  spectra.Max[0] = -0.0004;  // -0.004 dB reads 0
  EXPECT_EQ(DbReadoutLevel(spectra, s, 0), 0.0);
  s.PeakIsMax = false;
  spectra.Min[0] = -50.0;
  EXPECT_EQ(DbReadoutLevel(spectra, s, 0), -400.0);

  s.DisplayedSampleRate = 20000;
  s.FftSize = 512;
  s.CursorPx = {10, 4};
  s.CursorSelected = 2;
  EXPECT_DOUBLE_EQ(CursorFrequency(s), -6 * 20000.0 / 512);
}

}  // namespace
}  // namespace zb
