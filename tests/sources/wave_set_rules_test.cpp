/*
 * Tests the sound-conditions rules without widgets. WaveSetRules reads and writes a FakeControls
 * set keyed by control number, updates a WaveFormat, and reports refusals through recorded message
 * boxes. Open fills the controls from the format, and ShowFileSize recomputes the size text. Ok
 * either writes the chosen conditions into the format or refuses and leaves the format as it was.
 * Each table case resets the format and reopens the rules before choosing its conditions.
 */
#include "sources/wave_set_rules.h"

#include <gtest/gtest.h>

#include "platform/message_box_recorder.h"
#include "sources/source_ids.h"
#include "support/fake_controls.h"

namespace zb {
namespace {

namespace id = source_id;

class WaveSetRulesTest : public testing::Test {
 protected:
  // Replaces the rules, so each Open starts from the current format_ and controls.
  void Open() {
    rules_ = std::make_unique<WaveSetRules>(controls_, format_, nullptr);
    rules_->Open();
  }
  // Unchecks every format radio and then checks only the listed ones, so no earlier choice
  // survives.
  void Choose(std::initializer_list<int> radios) {
    for (int r : {id::kWaveMono, id::kWaveStereo, id::kWave8k, id::kWave11k, id::kWave22k,
                  id::kWave44k, id::kWave8Bit, id::kWave16Bit}) {
      controls_.SetChecked(r, false);
    }
    for (int r : radios) controls_.SetChecked(r, true);
  }

  platform::MessageBoxRecorder boxes_;
  test::FakeControls controls_;
  WaveFormat format_;  // the oscilloscope's default: 8-bit mono 22.05 kHz, 0.6 s
  std::unique_ptr<WaveSetRules> rules_;
};

TEST_F(WaveSetRulesTest, OpensOnTheFormatWithItsTimeVoltageAndSize) {
  // The default gives 22050 × 0.6 = 13230 bytes of 8-bit mono data, plus 44, which is 13274.
  Open();
  EXPECT_TRUE(controls_.Checked(id::kWaveMono));
  EXPECT_TRUE(controls_.Checked(id::kWave22k));
  EXPECT_TRUE(controls_.Checked(id::kWave8Bit));
  EXPECT_EQ(controls_.Text(id::kWaveTime), " 0.600");
  EXPECT_EQ(controls_.Text(id::kWaveMaxVoltage), "1");
  EXPECT_EQ(controls_.Text(id::kWaveSize), "13274");

  // Rates it has no radio for open as 22.05 kHz.
  format_.rate = 48000;
  format_.channels = 2;
  format_.bits = 16;
  format_.code = 18;
  Open();
  EXPECT_TRUE(controls_.Checked(id::kWave22k));
  EXPECT_TRUE(controls_.Checked(id::kWaveStereo));
  EXPECT_TRUE(controls_.Checked(id::kWave16Bit));
  EXPECT_EQ(controls_.Text(id::kWaveSize), "13288");
}

TEST_F(WaveSetRulesTest, SizeAndDataCountFollowTheChosenConditions) {
  const struct {
    std::initializer_list<int> radios;
    const char* time;
    std::int32_t data_count;
    const char* size;
  } cases[] = {
      {{id::kWaveStereo, id::kWave44k, id::kWave16Bit}, "2", 352800, "352844"},
      {{id::kWaveMono, id::kWave8k, id::kWave8Bit}, "0.5", 4000, "4044"},
      {{id::kWaveMono, id::kWave11k, id::kWave16Bit}, "100m", 2204, "2249"},
      // A count past 32 bits is held to the field.
      {{id::kWaveStereo, id::kWave44k, id::kWave16Bit}, "1M", 2147483644, "176400000044"},
  };
  // Stereo 44.1 kHz 16 bit for 2 s gives 352800 data bytes, and 8 kHz mono 8 bit for 0.5 s gives
  // 4000. For 1M seconds the size text shows the full 176400000044, but data_count stops at
  // 2147483644. That is 2^31 − 4, a whole number of 4-byte blocks.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    format_ = WaveFormat{};
    Open();
    Choose(c.radios);
    controls_.SetText(id::kWaveTime, c.time);
    controls_.SetText(id::kWaveMaxVoltage, "5");
    rules_->ShowFileSize();
    EXPECT_EQ(controls_.Text(id::kWaveSize), c.size);
    ASSERT_TRUE(rules_->Ok());
    EXPECT_EQ(format_.data_count, c.data_count);
    EXPECT_EQ(format_.block_align, format_.channels * format_.bits / 8);
    // A full-scale voltage of 5 gives a scale of 1/5 = 0.2, and Ok also sets code 16.
    EXPECT_DOUBLE_EQ(format_.scale, 0.2);
    EXPECT_EQ(format_.code, 16);
  }
}

TEST_F(WaveSetRulesTest, NoTimeOrNoFullScaleVoltageIsRefused) {
  const struct {
    const char *time, *voltage, *box;
    int focus;
  } cases[] = {
      {"0", "1", "ﾊﾟﾗﾒｰﾀ名 ： 録音時間", id::kWaveTime},
      {"-1", "1", "ﾊﾟﾗﾒｰﾀ名 ： 録音時間", id::kWaveTime},
      {"1", "0", "ﾊﾟﾗﾒｰﾀ名 ： 最大電圧", id::kWaveMaxVoltage},
      {"1", "volts", "ﾊﾟﾗﾒｰﾀ名 ： 最大電圧", id::kWaveMaxVoltage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    format_ = WaveFormat{};
    Open();
    // The boxes are cleared after Open, so only the box raised by Ok is counted.
    boxes_.Clear();
    controls_.SetText(id::kWaveTime, c.time);
    controls_.SetText(id::kWaveMaxVoltage, c.voltage);
    Choose({id::kWaveStereo, id::kWave44k, id::kWave16Bit});
    // A zero, negative or unreadable value is refused. Focus moves to the edit at fault, and the
    // format stays equal to its default.
    EXPECT_FALSE(rules_->Ok());
    ASSERT_EQ(boxes_.boxes().size(), 1u);
    EXPECT_TRUE(boxes_.boxes()[0].text.starts_with(c.box));
    EXPECT_EQ(controls_.focused, c.focus);
    EXPECT_EQ(format_, WaveFormat{});
  }
}

}  // namespace
}  // namespace zb
