// The response-file maker: its points and sweep over the analyser's model,
// the texts its dialog shows, and OK from the checks to the opened file.
#include "analyser/frq_file_maker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "analyser/frq_file_messages.h"
#include "frq_bench.h"
#include "platform/cp932.h"
#include "platform/file_chooser.h"
#include "platform/message_box_recorder.h"
#include "platform/open_document.h"

namespace zb {
namespace {

namespace text = frq_file_text;
using test::FrqBench;

constexpr const char* kCaption = "Zolvemberanth  Version 1.0  < rc.zvm >";

// A generator driving an RC low pass (1k, 1u); the input probe on the
// generator, channels 2 and 4 on the capacitor and the resistor's input.
struct MakerBench {
  MakerBench() {
    const int gen = f.b.AddPart(kKindGenerator, 1, {1, 0}, "sin 0 0 1k 1");
    const int r = f.b.AddPart(kKindResistor, 1, {1, 2}, "1k");
    const int c = f.b.AddPart(kKindCapacitor, 1, {2, 0}, "1u");
    f.b.AddGround();
    f.Probe(0, gen, 0);
    f.Probe(2, c, 0);
    f.Probe(4, r, 0);
    std::filesystem::create_directories(folder);
  }
  FrqFileMaker Maker() {
    EXPECT_TRUE(f.Rebuild());
    FrqFileContext context;
    context.MainCaption = kCaption;
    context.DocumentFolder = folder;
    return FrqFileMaker(f.frq, MakeFrqFileRequest(f.settings, f.frq), context);
  }
  ~MakerBench() { std::filesystem::remove_all(folder); }

  FrqBench f;
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("zb_frq_maker_" + std::to_string(::getpid()) + "_" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST(FrqFileMakerTest, PointsOfALogAndOfALinearSweep) {
  MakerBench m;
  m.f.settings.StartExponent = 2;
  m.f.settings.StopExponent = 3;
  FrqFileMaker log = m.Maker();
  ASSERT_EQ(log.PointCount(), 53);
  EXPECT_EQ(log.Frequency(0), 1e-6);
  EXPECT_DOUBLE_EQ(log.Frequency(1), 100.0);
  EXPECT_NEAR(log.Frequency(2) / log.Frequency(1), std::pow(10.0, 0.02), 1e-12);
  EXPECT_NEAR(log.Frequency(51), 1000.0, 1e-9);
  EXPECT_EQ(log.Frequency(52), 1e11);

  m.f.settings.StartExponent = -3;
  m.f.settings.StopExponent = 7;
  EXPECT_EQ(m.Maker().PointCount(), 503);

  m.f.settings.LogSweep = false;
  m.f.settings.LinearStart = 0.0;
  m.f.settings.LinearStop = 5000.0;
  FrqFileMaker linear = m.Maker();
  ASSERT_EQ(linear.PointCount(), 503);
  EXPECT_EQ(linear.Frequency(1), 1e-6);
  EXPECT_DOUBLE_EQ(linear.Frequency(2), 10.0);
  EXPECT_DOUBLE_EQ(linear.Frequency(501), 5000.0);
  EXPECT_EQ(linear.StartHz(), 1e-6);
  EXPECT_EQ(linear.EndHz(), 5000.0);
}

// One decade: the status shows the measuring text, then every fifth point
// its share of the sweep, the last 100 %; the channels with probes become
// measurable and hold the response of their nodes.
TEST(FrqFileMakerTest, TheSweepReportsItsProgressAndFillsTheChannels) {
  MakerBench m;
  m.f.settings.StartExponent = 2;
  m.f.settings.StopExponent = 3;
  FrqFileMaker maker = m.Maker();
  std::vector<std::string> statuses;
  maker.Sweep([&](const FrqFileMaker::Texts& t) { statuses.push_back(t.Status); });
  ASSERT_EQ(statuses.size(), 12u);
  EXPECT_EQ(statuses[0], text::kMeasuring);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(statuses[i], "周波数特性を計測中...  " + std::to_string(10 * i) + " % 終了");
  }
  EXPECT_TRUE(maker.SweepDone());
  EXPECT_EQ(maker.texts().Range, "100Hz - 1kHz");
  EXPECT_EQ(maker.texts().Count, "53");
  EXPECT_EQ(maker.texts().Instruction, text::kReady);
  EXPECT_FALSE(maker.Measurable(1));
  EXPECT_TRUE(maker.Measurable(2));
  EXPECT_FALSE(maker.Measurable(3));
  EXPECT_TRUE(maker.Measurable(4));
  // Channel 2 at 1 / (1 + jwRC), channel 4 on the input.
  for (int j : {0, 1, 26, 51, 52}) {
    const double w = 2 * std::numbers::pi * maker.Frequency(j);
    const std::complex<double> h = 1.0 / std::complex<double>(1.0, w * 1e-3);
    EXPECT_NEAR(maker.Re(2)[j], h.real(), 1e-12) << j;
    EXPECT_NEAR(maker.Im(2)[j], h.imag(), 1e-12) << j;
    EXPECT_EQ(maker.Re(4)[j], 1.0);
  }
}

TEST(FrqFileMakerTest, WithoutProbeNothingIsMeasuredAndOkCloses) {
  FrqBench f;
  f.b.AddPart(kKindGenerator, 1, {1, 0}, "sin 0 0 1k 1");
  f.b.AddPart(kKindResistor, 1, {1, 0}, "1k");
  f.b.AddGround();
  ASSERT_TRUE(f.Rebuild());
  FrqFileMaker maker(f.frq, MakeFrqFileRequest(f.settings, f.frq), {});
  maker.Sweep();
  EXPECT_FALSE(maker.SweepDone());
  EXPECT_EQ(maker.texts().Status, text::kNotMeasurable);
  EXPECT_EQ(maker.texts().Range, " ------");
  EXPECT_EQ(maker.texts().Count, " ------");
  EXPECT_EQ(maker.texts().Instruction, text::kPressCancel);
  for (int k = 1; k <= 4; ++k) EXPECT_FALSE(maker.Measurable(k));
  platform::MessageBoxRecorder boxes;
  EXPECT_EQ(maker.Ok({true, true, true, true}, nullptr), FrqFileMaker::OkOutcome::kCancelled);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text, text::kNotFinished);
  EXPECT_EQ(boxes.boxes()[0].caption, text::kWriteErrorCaption);
}

// A model too large for the analyser is not swept: the status says so and
// OK gives the not-finished message.
TEST(FrqFileMakerTest, AModelTooLargeIsNotSwept) {
  FrqBench f;
  std::vector<std::string> lines = {"ee1 1 0 0 1", ".fout 1 0", ".fout 2 1"};
  for (int k = 1; k < 300; ++k) {
    lines.push_back("rr" + std::to_string(k) + " " + std::to_string(k) + " " +
                    std::to_string(k + 1) + " 0 1000");
  }
  test::RawCircuit raw(lines);
  f.frq.Rebuild(raw.Circuit(&f.host), f.settings, true);
  ASSERT_TRUE(f.frq.TooLarge());
  FrqFileMaker maker(f.frq, MakeFrqFileRequest(f.settings, f.frq), {});
  maker.Sweep();
  EXPECT_FALSE(maker.SweepDone());
  EXPECT_EQ(maker.texts().Status, text::kNotFinished);
}

TEST(FrqFileMakerTest, TheOfferedNameComesFromTheTitle) {
  const struct {
    const char* caption;
    const char* name;
    const char* shown;
  } cases[] = {
      {kCaption, "rc.txt", " rc.zvm"},
      {"Zolvemberanth  Version 1.0  < a.b.zvm >", "a.b.txt", " a.b.zvm"},
      {"Zolvemberanth  Version 1.0  < noname >", "noname.txt", " noname"},
      {"Zolvemberanth  Version 1.0", "*.txt", "------.---"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    FrqBench f;
    FrqFileContext context;
    context.MainCaption = c.caption;
    FrqFileMaker maker(f.frq, MakeFrqFileRequest(f.settings, f.frq), context);
    EXPECT_EQ(maker.DefaultFileName(), c.name);
    EXPECT_EQ(maker.CaptionCircuitName(), c.shown);
  }
}

std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FrqFileMakerOkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = platform::SetDocumentLauncher([this](const platform::DocumentTarget& t) {
      opened.push_back(t.target);
      return true;
    });
  }
  void TearDown() override { platform::SetDocumentLauncher(std::move(previous_)); }

  std::vector<std::string> opened;
  platform::MessageBoxRecorder boxes;
  platform::ScriptedFileChooser chooser;

 private:
  platform::DocumentLauncher previous_;
};

// The refusals: nothing checked, the save dialog cancelled, a name without
// or with another extension, an overwrite declined, a folder that cannot
// take the file. Each leaves the dialog open and writes and opens nothing.
TEST_F(FrqFileMakerOkTest, RefusedOksLeaveTheDialogOpen) {
  MakerBench m;
  FrqFileMaker maker = m.Maker();
  maker.Sweep();
  using Outcome = FrqFileMaker::OkOutcome;
  EXPECT_EQ(maker.Ok({false, false, false, false}, nullptr), Outcome::kStay);
  // A channel without probe cannot be saved.
  EXPECT_EQ(maker.Ok({true, false, true, false}, nullptr), Outcome::kStay);
  ASSERT_EQ(boxes.boxes().size(), 2u);
  EXPECT_EQ(boxes.boxes()[1].text, text::kNoChannel);
  EXPECT_TRUE(chooser.requests().empty());

  // The dialog proposes a folder that exists, the documents folder made too.
  std::filesystem::remove_all(m.folder);
  chooser.Answer(std::nullopt);
  EXPECT_EQ(maker.Ok({false, true, false, false}, nullptr), Outcome::kStay);
  ASSERT_EQ(chooser.requests().size(), 1u);
  const platform::FileChooserRequest& ask = chooser.requests()[0];
  EXPECT_TRUE(ask.save);
  EXPECT_EQ(ask.filter, text::kFileFilter);
  EXPECT_EQ(ask.initial_name, "rc.txt");
  EXPECT_EQ(ask.folder, m.folder / "FrqData");
  EXPECT_TRUE(std::filesystem::is_directory(m.folder / "FrqData"));

  boxes.Clear();
  for (const char* name : {"response", "response.dat"}) {
    chooser.Answer(m.folder / name);
    EXPECT_EQ(maker.Ok({false, true, false, false}, nullptr), Outcome::kStay);
  }
  ASSERT_EQ(boxes.boxes().size(), 2u);
  EXPECT_EQ(boxes.boxes()[1].text, "ファイル名 " + (m.folder / "response.dat").string() +
                                       "\nファイル名の拡張子が違っています！");
  EXPECT_EQ(boxes.boxes()[1].caption, text::kNameErrorCaption);

  const std::filesystem::path existing = m.folder / "old.txt";
  std::ofstream(existing) << "keep";
  boxes.Clear();
  boxes.Answer(platform::kIdNo);
  chooser.Answer(existing);
  EXPECT_EQ(maker.Ok({false, true, false, false}, nullptr), Outcome::kStay);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text,
            "ファイル名 " + existing.string() +
                "\nこのファイルは既にありますが\n上書きしてもよろしいですか？");
  EXPECT_EQ(boxes.boxes()[0].caption, text::kOverwriteCaption);
  EXPECT_EQ(Contents(existing), "keep");

  boxes.Clear();
  const std::filesystem::path nowhere = m.folder / "missing" / "a.txt";
  chooser.Answer(nowhere);
  EXPECT_EQ(maker.Ok({false, true, false, false}, nullptr), Outcome::kStay);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text,
            "ファイル名 " + nowhere.string() + "\nファイルへの書き込みができません！");
  EXPECT_EQ(boxes.boxes()[0].caption, text::kWriteErrorCaption);
  EXPECT_TRUE(opened.empty());
}

// A text name in any letter case writes the table, a ".frq" name the binary
// form; an existing file is replaced after Yes. The file is then opened.
TEST_F(FrqFileMakerOkTest, OkWritesTheFormOfTheExtensionAndOpensIt) {
  MakerBench m;
  m.f.settings.StartExponent = 2;
  m.f.settings.StopExponent = 3;
  FrqFileMaker maker = m.Maker();
  maker.Sweep();
  const std::filesystem::path text_file = m.folder / "rc.TxT";
  chooser.Answer(text_file);
  EXPECT_EQ(maker.Ok({false, true, false, true}, nullptr), FrqFileMaker::OkOutcome::kClosed);
  const std::string table = Contents(text_file);
  EXPECT_EQ(table.rfind(platform::Utf8ToCp932("ファイル名   rc.zvm  の周波数特性データ\r\n"), 0),
            0u);
  EXPECT_NE(table.find(platform::Utf8ToCp932("記録チャンネル数　　: 2CH\r\n")), std::string::npos);
  EXPECT_NE(table.find("  52\t1.000000e+11"), std::string::npos);

  const std::filesystem::path binary = m.folder / "rc.frq";
  std::ofstream(binary) << "old";
  boxes.Answer(platform::kIdYes);
  chooser.Answer(binary);
  EXPECT_EQ(maker.Ok({false, true, false, true}, nullptr), FrqFileMaker::OkOutcome::kClosed);
  const std::string bytes = Contents(binary);
  ASSERT_EQ(bytes.size(), 24u + 2 * 2 + 16 * 53 * 2);
  EXPECT_EQ(static_cast<uint8_t>(bytes[0]) | (static_cast<uint8_t>(bytes[1]) << 8), 4527);
  EXPECT_EQ(bytes[20], 2);  // nc
  EXPECT_EQ(bytes[24], 2);  // channels 2 and 4
  EXPECT_EQ(bytes[26], 4);
  EXPECT_EQ(opened, (std::vector<std::string>{text_file.string(), binary.string()}));
}

// Real and imaginary parts on the dB scale keep only magnitudes: before a
// text table of that form is written the maker says the signs are lost, and
// No leaves the dialog open with nothing written. Yes writes the table; the
// binary form, which keeps the parts as solved, and the other scales ask
// nothing.
TEST_F(FrqFileMakerOkTest, RealAndImaginaryPartsInDecibelsSayTheSignsAreLost) {
  struct Case {
    bool real_imag;
    int scale;
    const char* name;
    bool asked;
  } cases[] = {
      {true, 0, "ri.txt", true},   {true, 0, "ri.frq", false}, {true, 1, "ri.txt", false},
      {false, 0, "gp.txt", false}, {true, 2, "ri.txt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " scale " << c.scale << " R/I " << c.real_imag);
    MakerBench m;
    m.f.settings.RealImagDisplay = c.real_imag;
    EXPECT_TRUE(m.f.Rebuild());
    FrqFileContext context;
    context.MainCaption = kCaption;
    context.DocumentFolder = m.folder;
    context.MagnitudeScale = c.scale;
    FrqFileMaker maker(m.f.frq, MakeFrqFileRequest(m.f.settings, m.f.frq), context);
    maker.Sweep();
    const std::filesystem::path file = m.folder / c.name;
    boxes.Clear();
    opened.clear();
    if (c.asked) {
      boxes.Answer(platform::kIdNo);
      chooser.Answer(file);
      EXPECT_EQ(maker.Ok({false, true, false, false}, nullptr), FrqFileMaker::OkOutcome::kStay);
      ASSERT_EQ(boxes.boxes().size(), 1u);
      EXPECT_EQ(boxes.boxes()[0].text, text::kSignsLost);
      EXPECT_EQ(boxes.boxes()[0].caption, text::kCaption);
      EXPECT_EQ(boxes.boxes()[0].flags, platform::kMbYesNo | platform::kMbIconExclamation);
      EXPECT_FALSE(std::filesystem::exists(file));
      boxes.Clear();
      boxes.Answer(platform::kIdYes);
    }
    chooser.Answer(file);
    EXPECT_EQ(maker.Ok({false, true, false, false}, nullptr), FrqFileMaker::OkOutcome::kClosed);
    EXPECT_EQ(boxes.boxes().size(), c.asked ? 1u : 0u);
    EXPECT_TRUE(std::filesystem::exists(file));
  }
}

}  // namespace
}  // namespace zb
