/*
 * Tests the signal generator's dialog rules against a fixture holding the controls, the model, the
 * generator's waveform lines, a sound object with input slots, and a message box recorder. Each
 * dialog is built and checked with CanOpen before Open, then driven through ChooseWaveform, the
 * step controls, LoadSignalFile, Disconnect, Ok and Cancel. Ok writes the chosen line, with any
 * step tail, as the part's value, and saves the unstepped lines. A refused Ok or file leaves the
 * lines, the value and the input slot as they were; Cancel restores the slot that a file load
 * replaced.
 */
#include "sources/sig_gen_rules.h"

#include <gtest/gtest.h>

#include "source_dialog_fixture.h"
#include "sources/source_ids.h"

namespace zb {
namespace {

namespace id = source_id;

class SigGenRulesTest : public test::SourceDialogTest {
 protected:
  // Open asserts CanOpen first, so a generator the rules refuse fails the test here rather than
  // being opened.
  SigGenRules& Open() {
    rules_ = std::make_unique<SigGenRules>(controls_, *model_, generator_, context_, nullptr);
    EXPECT_TRUE(rules_->CanOpen());
    rules_->Open();
    return *rules_;
  }
  std::string Text(int control) const { return controls_.Text(control); }
  std::string Line(int table) const { return std::string(lines_.Line(table, 0)); }
  // 400 zero bytes of 16-bit stereo make 100 frames of 4 bytes, which at the default 8000 Hz last
  // 12.5 ms.
  std::string StereoFile() {
    test::WavSpec spec;
    spec.channels = 2;
    spec.bits = 16;
    return dir_.Write("st.wav", test::MakeWav(spec, test::Bytes(400, 0)));
  }

  std::unique_ptr<SigGenRules> rules_;
};

// A new generator starts on the sine with the default waveform fields and voltage output; with no
// signal file the rate shows "---" and the channel boxes are disabled.
TEST_F(SigGenRulesTest, ANewGeneratorOpensOnItsSine) {
  Open();
  EXPECT_TRUE(controls_.Checked(id::kRadioSin));
  EXPECT_FALSE(controls_.Checked(id::kRadioCos));
  EXPECT_TRUE(controls_.Checked(id::kBoxSin));
  EXPECT_TRUE(controls_.Checked(id::kBoxPulse));
  EXPECT_TRUE(controls_.Checked(id::kBoxRmpu));
  EXPECT_TRUE(controls_.Checked(id::kVoltageOut));
  EXPECT_EQ(Text(id::kSinFreq), "1k");
  EXPECT_EQ(Text(id::kPulseRise), "1m");
  EXPECT_EQ(Text(id::kRampHold), "0.5m");
  EXPECT_EQ(Text(id::kResistance), "0");
  EXPECT_EQ(Text(id::kFileName), "未指定");
  EXPECT_EQ(Text(id::kRateValue), "---");
  EXPECT_EQ(Text(id::kStepWidth), "0");
  EXPECT_EQ(Text(id::kStepPosition), "0");
  EXPECT_EQ(Text(id::kUnitStatics[0]), "V");
  EXPECT_FALSE(controls_.Enabled(id::kChannelFirst));
}

// The sine line given here is left alone: only the cosine line, still at its default 1k, becomes
// the value, and the ext line is saved padded to seven numbers.
TEST_F(SigGenRulesTest, ChoosingCosineThenOkMakesItTheValueText) {
  lines_.SetLine(kLineSin, 0, "sin 0 0 2k 1 0 0 0");
  Open();
  rules_->ChooseWaveform(id::kRadioCos);
  EXPECT_TRUE(controls_.Checked(id::kBoxCos));
  EXPECT_FALSE(controls_.Checked(id::kBoxSin));
  EXPECT_EQ(Text(id::kSinFreq), "1k");  // the cosine line now shows
  ASSERT_TRUE(rules_->Ok());
  EXPECT_EQ(Value(generator_), "cos 0 0 1k 1 0 0 0");
  EXPECT_EQ(Line(kLineSin), "sin 0 0 2k 1 0 0 0");
  EXPECT_EQ(Line(kLineExt), "ext 0 -1 0 1 0 0 0");
  EXPECT_EQ(model_->Parts[generator_].variant, 0);
}

// Frequency stepping: 1k + 2 x 100 = 1.2k, and the tail "2 100 1" holds the position, the width
// and 1 for frequency mode.
TEST_F(SigGenRulesTest, FrequencyStepsFoldIntoTheValueTextWithTheirTail) {
  Open();
  controls_.SetChecked(id::kStepOutput, false);
  controls_.SetChecked(id::kStepFrequency, true);
  controls_.SetText(id::kStepWidth, "100");
  controls_.SetText(id::kStepPosition, "2");
  rules_->OnStepTimer();
  EXPECT_EQ(Text(id::kStepValue), "1.2k");
  ASSERT_TRUE(rules_->Ok());
  EXPECT_EQ(Value(generator_), "sin 0 0 1.2k 1 0 0 0\t2 100 1");
  EXPECT_EQ(Line(kLineSin), "sin 0 0 1k 1 0 0 0");  // the base stays unstepped

  // Reopened, the tail comes back and the output mode steps the amplitude.
  Open();
  EXPECT_TRUE(controls_.Checked(id::kStepFrequency));
  EXPECT_EQ(Text(id::kStepPosition), "2");
  controls_.SetChecked(id::kStepFrequency, false);
  controls_.SetChecked(id::kStepOutput, true);
  controls_.SetText(id::kStepWidth, "0.5");
  // In output mode the amplitude steps: 1 + 3 x 0.5 = 2.5, and the tail ends in 0.
  rules_->StepPosition(+1);
  EXPECT_EQ(Text(id::kStepPosition), "3");
  EXPECT_EQ(Text(id::kStepValue), "2.5");
  ASSERT_TRUE(rules_->Ok());
  EXPECT_EQ(Value(generator_), "sin 0 0 1k 2.5 0 0 0\t3 0.5 0");
}

// Width 300 at position -3 gives 1k - 900 = 100. Position -4 would give -200, so StepPosition(-1)
// leaves the position at -3; +1 gives 1k - 600 = 400.
TEST_F(SigGenRulesTest, APositionThatWouldTakeTheFrequencyBelowZeroIsRefused) {
  Open();
  controls_.SetChecked(id::kStepFrequency, true);
  controls_.SetChecked(id::kStepOutput, false);
  controls_.SetText(id::kStepWidth, "300");
  controls_.SetText(id::kStepPosition, "-3");
  rules_->StepPosition(-1);
  EXPECT_EQ(Text(id::kStepPosition), "-3");
  EXPECT_EQ(Text(id::kStepValue), "100");
  rules_->StepPosition(+1);
  EXPECT_EQ(Text(id::kStepPosition), "-2");
  EXPECT_EQ(Text(id::kStepValue), "400");
}

TEST_F(SigGenRulesTest, TimedWaveformsStepTheirThreeTimesByTheOneDivisor) {
  lines_.SetLine(kLinePulse, 0, "pulse 0 1m 1m 1 0 0 1m");
  Open();
  rules_->ChooseWaveform(id::kRadioPulse);
  controls_.SetChecked(id::kStepFrequency, true);
  controls_.SetChecked(id::kStepOutput, false);
  controls_.SetText(id::kStepWidth, "1m");
  controls_.SetText(id::kStepPosition, "1");
  rules_->OnStepTimer();
  // Each time grows by its share of one step: 1 + 1m / (1m + 1m).
  EXPECT_EQ(Text(id::kStepValue), "1.5m/1.5m/1.5m");
  ASSERT_TRUE(rules_->Ok());
  // The stepped times go into the value text, and the tail ends in 1 for frequency mode.
  EXPECT_EQ(Value(generator_), "pulse 0 1.5m 1.5m 1 0 0 1.5m\t1 1m 1");

  // Impulse and noise have no times to step; the display says so.
  rules_->ChooseWaveform(id::kRadioImp);
  // For impulse the one-click value is "---"; the bool is a throwaway output argument.
  EXPECT_EQ(rules_->OneClickValue("1", *std::make_unique<bool>()), "---");
  rules_->OnStepTimer();
  // The step timer forces output mode and disables frequency stepping while impulse is chosen.
  EXPECT_TRUE(controls_.Checked(id::kStepOutput));
  EXPECT_FALSE(controls_.Enabled(id::kStepFrequency));
}

// Ok checks every timed line, not just the chosen waveform: cosine is chosen, yet a bad triangle
// or ramp line alone still refuses the Ok.
TEST_F(SigGenRulesTest, OkChecksEveryTimedLineAndStoresNothingOnARefusal) {
  struct Case {
    int line;
    const char* text;
    const char* box;
  };
  const Case cases[] = {
      {kLineCos, "cos 0 0 0 1 0 0 0",
       "ﾊﾟﾗﾒｰﾀ名 ： Cos : "
       "②周波数\nこのﾊﾟﾗﾒｰﾀの値は、0あるいはﾏｲﾅｽの値には設定できません。\n0を越える"
       "値に修正して下さい。"},
      {kLineTria, "tria 0 1m 0 1 0 0 0", "ﾊﾟﾗﾒｰﾀ名 ： Triangle : ②立下時間"},
      {kLineRmpd, "rmpd 0 -1m 4.5m 1 0 0 0", "ﾊﾟﾗﾒｰﾀ名 ： Rmp_dn : ①印加時間"},
      {kLineRmpu, "rmpu 0 2m 2m 1 0 0 0",
       "Rmp_up : 終了時間は、必ず印加時間より大きくしてください。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    GeneratorLines defaults;
    // The lines are reset to their defaults for each case, so only the one bad line can cause the
    // refusal.
    lines_ = defaults;
    lines_.SetLine(c.line, 0, c.text);
    Open();
    rules_->ChooseWaveform(id::kRadioCos);
    boxes_.Clear();
    EXPECT_FALSE(rules_->Ok());
    ASSERT_EQ(boxes_.boxes().size(), 1u);
    // Only the start of the box text is compared, and each case checks that the value and the bad
    // line stayed as they were.
    EXPECT_EQ(boxes_.boxes()[0].text.substr(0, std::string(c.box).size()), c.box);
    EXPECT_EQ(boxes_.boxes()[0].caption, "パラメータ設定エラー");
    EXPECT_EQ(Value(generator_), "sin 0 0 1k 1 0 0 0");
    EXPECT_EQ(Line(c.line), c.text);
  }
}

// Loading a file remembers its folder, sets AnalysisResetBits to -1 and fills the file fields; the
// length is 100 frames / 8000 Hz = 12.5m.
TEST_F(SigGenRulesTest, ATwoChannelFileChannelAndDisconnect) {
  Open();
  const platform::FileChooserRequest request = rules_->SignalFileRequest();
  EXPECT_EQ(request.folder, dir_.path() / "WaveData");
  EXPECT_EQ(request.initial_name, "*.wav");
  EXPECT_TRUE(request.filter.starts_with("ｻｳﾝﾄﾞﾌｧｲﾙ (*.wav)"));
  const std::string file = StereoFile();
  model_->AnalysisResetBits = 0;
  rules_->LoadSignalFile(file);
  EXPECT_EQ(signal_folder_, dir_.path());
  EXPECT_EQ(model_->AnalysisResetBits, -1);
  EXPECT_EQ(Text(id::kFileName), "st.wav");
  EXPECT_EQ(Text(id::kChannelText), "ｽﾃﾚｵ");
  EXPECT_EQ(Text(id::kRateValue), " 8.000");
  EXPECT_EQ(Text(id::kLength), "12.5m");
  EXPECT_EQ(Text(id::kBitLength), "16");
  EXPECT_TRUE(controls_.Enabled(id::kChannelSecond));
  EXPECT_TRUE(controls_.Checked(id::kChannelFirst));
  rules_->ClickChannelBox(id::kChannelSecond);
  EXPECT_FALSE(controls_.Checked(id::kChannelFirst));
  rules_->ChooseWaveform(id::kRadioExt);
  ASSERT_TRUE(rules_->Ok());
  // The second number of the ext line is the chosen channel, 2 here; after Disconnect and Ok it
  // becomes -1.
  EXPECT_EQ(Line(kLineExt), "ext 0 2 0 1 0 0 0");
  EXPECT_EQ(Value(generator_), "ext 0 2 0 1 0 0 0");
  EXPECT_TRUE(sound_.IsSlotOpen(0));

  // Reopened, the file and its channel show again; disconnecting closes
  // the slot only at OK.
  Open();
  EXPECT_EQ(Text(id::kFileName), "st.wav");
  EXPECT_TRUE(controls_.Checked(id::kChannelSecond));
  // Disconnect only marks the change; slot 0 stays open until Ok.
  rules_->Disconnect();
  EXPECT_TRUE(sound_.IsSlotOpen(0));
  ASSERT_TRUE(rules_->Ok());
  EXPECT_FALSE(sound_.IsSlotOpen(0));
  EXPECT_EQ(Line(kLineExt), "ext 0 -1 0 1 0 0 0");
}

// LoadSignalFile puts the text file into slot 0 at once, so Cancel must reopen the earlier file
// there.
TEST_F(SigGenRulesTest, CancelPutsTheInputSlotBackAsItWas) {
  const std::string old_file = StereoFile();
  ASSERT_TRUE(sound_.OpenSignalFile(old_file, 0));
  lines_.SetLine(kLineExt, 0, "ext 0 1 0 1 0 0 0");
  Open();
  const std::string text_file =
      dir_.WriteText("sig.txt", ".Signal: Pulse\n.PulseWidth: 1m\n.Output: 2mA\n0: 0101\n");
  rules_->LoadSignalFile(text_file);
  EXPECT_EQ(sound_.GetFileName(0), text_file);
  EXPECT_TRUE(controls_.Checked(id::kCurrentOut));
  EXPECT_EQ(Text(id::kExtOut), "2m");
  EXPECT_EQ(Text(id::kUnitStatics[3]), "A");
  EXPECT_EQ(Text(id::kRateLabel), "･ｻﾝﾌﾟﾘﾝｸﾞ周期");
  EXPECT_EQ(Text(id::kChannelText), "1CH");
  // Four bits of 1m each give a length of 4m; the 2mA output selects current output, "2m" and the
  // unit A.
  EXPECT_EQ(Text(id::kLength), "4m");
  // Once a text file is loaded, the chooser offers signal text files first.
  EXPECT_TRUE(rules_->SignalFileRequest().filter.starts_with("信号ﾌｧｲﾙ (*.txt)"));
  rules_->Cancel();
  EXPECT_EQ(sound_.GetFileName(0), old_file);
  EXPECT_EQ(Value(generator_), "sin 0 0 1k 1 0 0 0");
}

// A file that cannot be opened closes the slot, but the file name field still shows the earlier
// file, and Ok reopens that file.
TEST_F(SigGenRulesTest, ABadFileIsReportedAndClosesTheSlotButKeepsTheFields) {
  const std::string old_file = StereoFile();
  ASSERT_TRUE(sound_.OpenSignalFile(old_file, 0));
  lines_.SetLine(kLineExt, 0, "ext 0 1 0 1 0 0 0");
  Open();
  const std::string bad = dir_.WriteText("bad.wav", "not a sound");
  rules_->LoadSignalFile(bad);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].text,
            "サウンドファイル名 " + bad + "\nのファイルが異常か開くことができません！");
  EXPECT_EQ(boxes_.boxes()[0].caption, "ﾌｧｲﾙ読み込み ｴﾗｰ情報");
  EXPECT_FALSE(sound_.IsSlotOpen(0));
  EXPECT_EQ(Text(id::kFileName), "st.wav");
  // OK opens the earlier file again.
  ASSERT_TRUE(rules_->Ok());
  EXPECT_EQ(sound_.GetFileName(0), old_file);
}

// A circuit file stores a signal file's name below the documents folder as
// ".\\" and the rest (the rest alone where ".\\" would not fit), in CP932, in
// at most 254 bytes. A file whose name would
// be longer is refused where it is picked, and nothing changes: the slot
// keeps its file, the fields and the remembered folder stay.
TEST_F(SigGenRulesTest, AFileWhoseNameCannotBeStoredIsRefusedWhereItIsPicked) {
  const std::string old_file = StereoFile();
  ASSERT_TRUE(sound_.OpenSignalFile(old_file, 0));
  lines_.SetLine(kLineExt, 0, "ext 0 1 0 1 0 0 0");
  const struct {
    // Bytes of "folder\\name" in CP932, stored after ".\\" where that fits.
    std::size_t stored;
    bool kanji;  // 2 bytes in CP932, 3 in UTF-8
  } cases[] = {{252, false}, {253, false}, {254, false}, {255, false}, {254, true}, {255, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << (c.kanji ? " with kanji" : ""));
    const std::string folder(100, 'd');
    // Example: stored 254 leaves 254 - 100 - 1 - 4 = 149 bytes for the name before ".wav". With
    // kanji, 74 two-byte characters use 148 of them and one 'n' the last.
    std::size_t left = c.stored - folder.size() - 1 - 4;  // "\\", ".wav"
    std::string name;
    for (; c.kanji && left >= 2; left -= 2) name += "音";
    name += std::string(left, 'n') + ".wav";
    std::filesystem::create_directories(dir_.path() / folder);
    const std::string file =
        dir_.Write(folder + "/" + name, test::MakeWav(test::WavSpec{}, test::Bytes(100, 0)));
    // 254 bytes is the limit, so 252, 253 and 254 must load while 255 must be refused, with and
    // without kanji.
    const bool fits = c.stored <= 254;
    Open();
    boxes_.Clear();
    // Known values are set in the folder and the reset bits so that a refusal can be shown to
    // leave them untouched.
    signal_folder_ = "WaveData";
    model_->AnalysisResetBits = 0;
    rules_->LoadSignalFile(file);
    if (fits) {
      EXPECT_TRUE(boxes_.boxes().empty());
      EXPECT_EQ(sound_.GetFileName(0), file);
      EXPECT_EQ(Text(id::kFileName), name);
      // The earlier file is put back into slot 0 so the next case starts from the same state.
      ASSERT_TRUE(sound_.OpenSignalFile(old_file, 0));
      continue;
    }
    ASSERT_EQ(boxes_.boxes().size(), 1u);
    EXPECT_EQ(boxes_.boxes()[0].text.substr(
                  0, std::string("サウンドファイル名 ").size() + file.size() + 1),
              "サウンドファイル名 " + file + "\n");
    // The refusal text must state the 254-byte limit.
    EXPECT_NE(boxes_.boxes()[0].text.find("254"), std::string::npos);
    EXPECT_EQ(boxes_.boxes()[0].caption, "ﾌｧｲﾙ読み込み ｴﾗｰ情報");
    EXPECT_EQ(sound_.GetFileName(0), old_file);
    EXPECT_EQ(Text(id::kFileName), "st.wav");
    EXPECT_EQ(signal_folder_, "WaveData");
    EXPECT_EQ(model_->AnalysisResetBits, 0);
    ASSERT_TRUE(rules_->Ok());
    EXPECT_EQ(sound_.GetFileName(0), old_file);
  }
}

// A short ext line of four numbers is padded to seven on the first Ok and stays the same after
// repeated Oks.
TEST_F(SigGenRulesTest, RepeatedOksKeepSevenNumbersAndOverLongTextsAreRefused) {
  lines_.SetLine(kLineExt, 0, "ext 0 -1 0 1");
  for (int i = 0; i < 3; ++i) {
    Open();
    ASSERT_TRUE(rules_->Ok());
  }
  EXPECT_EQ(Line(kLineExt), "ext 0 -1 0 1 0 0 0");
  EXPECT_EQ(Line(kLineSin), "sin 0 0 1k 1 0 0 0");

  Open();
  const std::string long_number(29, '1');
  controls_.SetText(id::kSinStart, long_number + "999");  // cut to 29 characters
  controls_.SetText(id::kSinFreq, long_number);
  controls_.SetText(id::kSinPhase, long_number);
  // Start and frequency cut to 29 characters plus a 29-character phase make the sine line too
  // long, so Ok is refused with one box and the saved line is kept; a phase of "0" fits.
  EXPECT_FALSE(rules_->Ok());
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(Line(kLineSin), "sin 0 0 1k 1 0 0 0");
  controls_.SetText(id::kSinPhase, "0");
  ASSERT_TRUE(rules_->Ok());
  EXPECT_EQ(Line(kLineSin), "sin 0 " + long_number + " " + long_number + " 1 0 0 0");
}

// Designator 9 is refused with a message box, and a supply part cannot open the generator dialog.
TEST_F(SigGenRulesTest, OnlyGeneratorsOneToEightOpen) {
  model_->Parts[generator_].SetDesignatorNumber(9);
  SigGenRules rules(controls_, *model_, generator_, context_, nullptr);
  EXPECT_FALSE(rules.CanOpen());
  EXPECT_EQ(boxes_.boxes().size(), 1u);
  SigGenRules supply(controls_, *model_, supply_, context_, nullptr);
  EXPECT_FALSE(supply.CanOpen());
}

}  // namespace
}  // namespace zb
