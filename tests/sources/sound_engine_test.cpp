// A generator playing a recorded sound file drives the continuous analysis.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "simulation/device_models.h"
#include "simulation/element_dispatch.h"
#include "simulation/engine_core.h"
#include "simulation/engine_host.h"
#include "sound_fixture.h"
#include "sources/sound.h"

namespace zb {
namespace {

// The schematic window's part of the engine host that the generators need:
// their signal files come from the application's sound-file window.
class SoundEngineHost : public EngineHost {
 public:
  explicit SoundEngineHost(TSound& sound) : sound_(sound) {}
  double SignalValue(int generator, int channel, double& time) override {
    return sound_.SignalValue(generator, channel, time);
  }
  int32_t SignalDataLength(int generator) override { return sound_.SignalDataLength(generator); }

 private:
  TSound& sound_;
};

TEST(SoundEngineTest, ARecordedStereoFileDrivesTheContinuousAnalysisSampleForSample) {
  test::TempFolder dir;
  TSound sound(dir.path());
  WaveFormat f;
  f.channels = 2;
  f.bits = 16;
  f.rate = 8000;
  f.block_align = 4;
  f.data_count = 4 * 200;
  f.scale = 1.0;
  const auto file = dir.path() / "rec.wav";
  ASSERT_TRUE(sound.BeginWaveFile(file, 0, f));
  for (int i = 0; i < 200; ++i) {
    sound.PutSample(0, 0.0);
    sound.PutSample(0, (i + 0.5) / 32768.0);  // right: sample value i
  }
  ASSERT_TRUE(sound.CloseFile(0, kSoundOutput));
  ASSERT_TRUE(sound.OpenSignalFile(file.string(), 2));

  // Generator 3, amplitude 2, playing the right channel into 1 kohm.
  ElementDispatch dispatch;
  RegisterAllElementRoutines(dispatch);
  SoundEngineHost host(sound);
  EngineCore engine(EnginePolicy::Continuous(), dispatch, host);
  const std::vector<std::string> lines = {"ee3 1 0 0 2", ".ext ee3 2 0 0 0", "rr1 1 0 0 1000"};
  const std::vector<std::string_view> views(lines.begin(), lines.end());
  engine.Build({views, {}}, BuildMode::kFreshStart);
  const double h = 1.0 / 8000;
  OperatingPointSchedule schedule;
  schedule.FreshStart();
  ASSERT_EQ(engine.SolveContinuous(kDcStep, h, schedule), SolveStatus::kConverged);
  std::vector<int> played;
  for (int step = 0; step < 150; ++step) {
    ASSERT_EQ(engine.SolveContinuous(h, h, schedule), SolveStatus::kConverged);
    // Node 1 is 2 x the sample; the recorded sample i read back is i / 32768.
    played.push_back(static_cast<int>(std::lround(engine.PrevStep()[1] / 2.0 * 32768.0)));
  }
  // Every step plays the next frame of the file.
  for (std::size_t k = 1; k < played.size(); ++k) {
    EXPECT_EQ(played[k], played[k - 1] + 1) << k;
  }
  EXPECT_GE(played.front(), 0);
  EXPECT_LE(played.front(), 1);
}

}  // namespace
}  // namespace zb
