/*
 * Checks the frequency-response import in its text and binary forms. Every reader takes an input
 * stream, an owner for message boxes and a channel chooser, and returns an optional
 * ImportedCharacteristic. Input files come from FrqFixture, so each case changes one header line,
 * word or row and checks what the import does with it. A failure is expected to leave nothing and
 * exactly one box with the read caption, owned by the test object. When a file holds several
 * channels, the chooser callback records what it is offered and answers from choice_.
 */
#include "partdlg/frq_response_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "frq_response_fixture.h"
#include "partdlg/filter_design_messages.h"
#include "platform/message_box_recorder.h"

namespace zb {
namespace {

namespace text = filter_text;

class FrqImportTest : public ::testing::Test {
 protected:
  // The test object is passed as the owner so that Messages can check every box against it.
  std::optional<ImportedCharacteristic> ImportText(const std::string& bytes) {
    std::istringstream in(bytes);
    return ImportFrqResponseText(in, this, chooser_);
  }
  std::optional<ImportedCharacteristic> ImportBinary(const std::string& bytes) {
    std::istringstream in(bytes);
    return ImportFrqResponseFile(in, this, chooser_);
  }
  // Besides collecting the texts, this asserts every box's caption and owner. It does not clear
  // the recorder, so tests call boxes_.Clear() between cases.
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& b : boxes_.boxes()) {
      EXPECT_EQ(b.caption, text::kReadCaption);
      EXPECT_EQ(b.owner, this);
      out.push_back(b.text);
    }
    return out;
  }

  platform::MessageBoxRecorder boxes_;
  std::vector<ChannelList> offered_;
  int choice_ = 0;  // 0: cancel
  // The list is recorded before it is changed. A choice writes the channel number into slot
  // kImportChannels and returns 1; otherwise it returns 2, which the import treats as cancel.
  ChannelChooser chooser_ = [this](ChannelList& list) {
    offered_.push_back(list);
    if (choice_ == 0) return 2;
    list[kImportChannels] = choice_;
    return 1;
  };
};

test::FrqFixture OneChannel(int points = 53) {
  test::FrqFixture f;
  f.channels.push_back(test::RampChannel(1, points));
  return f;
}

// Mode words are matched without regard to case. The digit 1 to 4 gives the kind, and Log or
// Linear gives log_sweep. Plain heads are used because dB real and imaginary parts fail for
// another reason (see kSignsLost below).
TEST_F(FrqImportTest, RecordingModesAndHeaderCounts) {
  const struct {
    const char* mode;
    int kind;  // 0: refused with the mode message
    bool log;
  } modes[] = {
      {"Log1", 1, true},     {"log2", 2, true},     {"LOG3", 3, true},
      {"Log4", 4, true},     {"Linear1", 1, false}, {"linear4", 4, false},
      {"Linear5", 0, false}, {"Log", 0, false},  // an impedance file has no digit
      {"Linear", 0, false},  {"Lin1", 0, false},
  };
  // Plain heads: real and imaginary parts on the dB scale are refused.
  test::FrqFixture plain = OneChannel();
  plain.db = false;
  for (const auto& m : modes) {
    SCOPED_TRACE(m.mode);
    boxes_.Clear();
    const auto c = ImportText(plain.Text(m.mode));
    if (m.kind == 0) {
      EXPECT_FALSE(c);
      EXPECT_EQ(Messages(), std::vector<std::string>{std::string(text::kBadMode)});
    } else {
      ASSERT_TRUE(c);
      EXPECT_EQ(c->kind, m.kind);
      EXPECT_EQ(c->log_sweep, m.log ? 1 : 0);
      EXPECT_TRUE(Messages().empty());
    }
  }

  // Text output is CP932, so both search and replacement text are converted before the replace.
  const std::string good = OneChannel().Text();
  auto replaced = [&](const char* from, const char* to) {
    std::string s = good;
    const std::string f = platform::Utf8ToCp932(from);
    s.replace(s.find(f), f.size(), platform::Utf8ToCp932(to));
    return s;
  };
  const struct {
    const char* note;
    std::string bytes;
  } broken[] = {
      {"no colon in line 2", replaced("データ終了周波数　　:", "データ終了周波数　　")},
      {"no points", replaced("データ数／ＣＨ　　　: 53", "データ数／ＣＨ　　　: 0")},
      {"negative points", replaced("データ数／ＣＨ　　　: 53", "データ数／ＣＨ　　　: -5")},
      {"no channels", replaced("記録チャンネル数　　: 1CH", "記録チャンネル数　　: 0CH")},
      {"ends in the header", good.substr(0, good.find("\r\n", good.find("\r\n") + 2))},
      {"empty", ""},
  };
  // "ends in the header" keeps text only up to the second line break: the file name line and the
  // start line.
  for (const auto& b : broken) {
    SCOPED_TRACE(b.note);
    boxes_.Clear();
    EXPECT_FALSE(ImportText(b.bytes));
    EXPECT_EQ(Messages(), std::vector<std::string>{std::string(text::kBadHeader)});
  }
}

// A linear sweep starting at 0 with point 4 set to (0, 0.5). The fixture writes that zero real
// part as 0 on the plain scale, so the 1e-20 seen for real and imaginary input comes from the
// importer. The tolerance is relative, 1e-5 of |z|.
TEST_F(FrqImportTest, GainAndPhaseOrRealAndImaginaryInDbOrPlain) {
  for (bool real_imag : {false, true}) {
    for (bool db : {true, false}) {
      SCOPED_TRACE(testing::Message() << "real_imag " << real_imag << " db " << db);
      test::FrqFixture f = OneChannel(14);
      f.real_imag = real_imag;
      f.db = db;
      f.log_sweep = false;
      f.start = 0.0;
      f.channels[0].z[4] = {0.0, 0.5};
      boxes_.Clear();
      const auto c = ImportText(f.Text());
      if (real_imag && db) {
        // The dB form keeps magnitudes only: the signs are lost, and the
        // import says so and takes nothing.
        EXPECT_FALSE(c);
        EXPECT_EQ(Messages(), std::vector<std::string>{std::string(text::kSignsLost)});
        continue;
      }
      ASSERT_TRUE(c);
      EXPECT_EQ(c->start, 1e-6);  // a start of 0 has no logarithm
      EXPECT_EQ(c->end, 100000.0);
      EXPECT_EQ(c->kind, real_imag ? 2 : 1);
      for (int j = 0; j < 14; ++j) {
        const std::complex<double> z = f.channels[0].z[static_cast<std::size_t>(j)];
        const double tol = 1e-5 * std::abs(z);
        if (real_imag && j == 4) {
          // A real part of 0 is kept as 1e-20.
          EXPECT_NEAR(c->re[4], 1e-20, 1e-25);
        } else {
          EXPECT_NEAR(c->re[j], z.real(), tol) << j;
        }
        EXPECT_NEAR(c->im[j], z.imag(), tol) << j;
      }
    }
  }
}

// The file itself holds 503 rows. The extra rows, indices 503 and -1 and a blank line, add no
// points. The result is still returned, with the one kItemTooLarge message.
TEST_F(FrqImportTest, RowsOutsideThePointsAreSkippedAndA503FileEndsWith502) {
  test::FrqFixture f = OneChannel(503);
  f.log_sweep = false;
  std::string bytes = f.Text();
  // Rows naming an index equal to the count and a negative one, and a blank line.
  bytes += "503\t1\t0\t0 \r\n-1\t1\t0\t0 \r\n\r\n";
  const auto c = ImportText(bytes);
  ASSERT_TRUE(c);
  EXPECT_EQ(Messages(), std::vector<std::string>{std::string(text::kItemTooLarge)});
  EXPECT_EQ(c->point_count, 502);
  ASSERT_EQ(c->re.size(), 502u);
  // Slot 501 holds the file's final point z[502], while slot 500 still holds z[500].
  const std::complex<double> last = f.channels[0].z[502];
  EXPECT_NEAR(c->re[501], last.real(), 1e-5);
  EXPECT_NEAR(c->im[501], last.imag(), 1e-5);
  EXPECT_NEAR(c->re[500], f.channels[0].z[500].real(), 1e-5);
}

// Channel numbers 1 and 3 are offered, with zeros filling the five slots. Choosing 3 takes the
// second channel's data.
TEST_F(FrqImportTest, SeveralChannelsAskWhichOneToTake) {
  test::FrqFixture f;
  f.channels.push_back(test::RampChannel(1, 53, 0.01));
  f.channels.push_back(test::RampChannel(3, 53, -0.02));
  for (bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "text");
    offered_.clear();
    choice_ = 3;
    auto c = binary ? ImportBinary(f.Binary()) : ImportText(f.Text());
    ASSERT_TRUE(c);
    ASSERT_EQ(offered_.size(), 1u);
    EXPECT_EQ(offered_[0], (ChannelList{1, 3, 0, 0, 0}));
    EXPECT_NEAR(c->im[10], f.channels[1].z[10].imag(), 1e-5);

    choice_ = 0;  // Cancel: nothing, and no message
    EXPECT_FALSE(binary ? ImportBinary(f.Binary()) : ImportText(f.Text()));
    EXPECT_TRUE(Messages().empty());

    choice_ = 2;  // a channel the file does not hold
    EXPECT_FALSE(binary ? ImportBinary(f.Binary()) : ImportText(f.Text()));
    EXPECT_EQ(Messages(), std::vector<std::string>{std::string(text::kNoSuchChannel)});
    // Cleared each round, since Messages keeps earlier boxes.
    boxes_.Clear();
  }
  // One channel never asks.
  offered_.clear();
  EXPECT_TRUE(ImportText(OneChannel().Text()));
  EXPECT_TRUE(ImportBinary(OneChannel().Binary()));
  EXPECT_TRUE(offered_.empty());
}

// 203 points become 202 in both forms, as in the 503-row case. The digital flag yields kind 3 from
// the text mode digit and from the binary mode word alike.
TEST_F(FrqImportTest, TextAndBinaryOfOneSweepImportAlike) {
  for (bool digital : {false, true}) {
    test::FrqFixture f;
    f.channels.push_back(test::RampChannel(2, 203, 0.03));
    f.digital = digital;
    const auto t = ImportText(f.Text());
    const auto b = ImportBinary(f.Binary());
    ASSERT_TRUE(t && b);
    EXPECT_EQ(t->point_count, 202);
    EXPECT_EQ(b->point_count, 202);
    EXPECT_EQ(t->kind, digital ? 3 : 1);
    EXPECT_EQ(b->kind, digital ? 3 : 1);
    EXPECT_EQ(b->log_sweep, 1);
    EXPECT_EQ(b->start, t->start);
    EXPECT_EQ(b->end, t->end);
    for (int j = 0; j < 202; ++j) {
      EXPECT_NEAR(t->re[j], b->re[j], 1e-5) << j;
      EXPECT_NEAR(t->im[j], b->im[j], 1e-5) << j;
    }
  }
}

// For one channel the layout is: magic at 0, start at 2, end at 10, points at 18, channels at 20,
// mode at 22, channel number at 24, then real parts from 26 and imaginary parts after them. The
// older form (3230) gives log_sweep from its mode word 10 and kind 0.
TEST_F(FrqImportTest, BinaryFormsAndBrokenBinaries) {
  test::FrqFixture f = OneChannel(53);
  f.log_sweep = false;
  auto c = ImportBinary(f.Binary());
  ASSERT_TRUE(c);
  EXPECT_EQ(c->log_sweep, 0);
  EXPECT_EQ(c->kind, 1);
  // The older form: 10 is a log sweep; it names no kind.
  f.log_sweep = true;
  c = ImportBinary(f.Binary(3230));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->log_sweep, 1);
  EXPECT_EQ(c->kind, 0);
  EXPECT_TRUE(Messages().empty());

  const std::string good = f.Binary();
  // Writes the 16-bit word low byte first, the order these offsets assume.
  auto with_word = [&](std::size_t at, std::int16_t v) {
    std::string s = good;
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
    return s;
  };
  const struct {
    const char* note;
    std::string bytes;
    std::string_view message;
  } broken[] = {
      {"another first word", with_word(0, 4528), text::kNotBinary},
      {"empty", "", text::kNotBinary},
      {"one byte", good.substr(0, 1), text::kNotBinary},
      {"cut in the frequencies", good.substr(0, 9), text::kBadHeader},
      {"cut in the channel words", good.substr(0, 24), text::kBadHeader},
      {"cut in the real parts", good.substr(0, 26 + 8 * 20), text::kBadHeader},
      {"cut in the imaginary parts", good.substr(0, good.size() - 1), text::kBadHeader},
      {"no points", with_word(18, 0), text::kBadHeader},
      {"negative points", with_word(18, -4), text::kBadHeader},
      {"no channels", with_word(20, 0), text::kBadHeader},
  };
  // A wrong first word or fewer than two bytes reports kNotBinary. Any cut or bad count after the
  // first word reports kBadHeader.
  for (const auto& b : broken) {
    SCOPED_TRACE(b.note);
    boxes_.Clear();
    EXPECT_FALSE(ImportBinary(b.bytes));
    EXPECT_EQ(Messages(), std::vector<std::string>{std::string(b.message)});
  }
}

// Channel numbers 1, 2, 3, 4, 1, 2: only the first four are offered.
TEST_F(FrqImportTest, OversizedBinariesKeepTheirArraysInStep) {
  // 5000 points, six channels: the third is chosen and cut to 4098; the
  // fifth and sixth are not offered.
  test::FrqFixture f;
  for (int n : {1, 2, 3, 4, 1, 2}) f.channels.push_back(test::RampChannel(n, 5000, 0.001 * n));
  // The marker sits in the last kept slot of the chosen channel. It shows the imaginary block was
  // read from its full-length offset even though the arrays were cut.
  f.channels[2].z[4097] = {7.0, -7.0};
  choice_ = 3;
  const auto c = ImportBinary(f.Binary());
  ASSERT_TRUE(c);
  EXPECT_EQ(offered_.back(), (ChannelList{1, 2, 3, 4, 0}));
  EXPECT_EQ(c->point_count, 4098);
  EXPECT_EQ(c->re[100], f.channels[2].z[100].real());
  EXPECT_EQ(c->re[4097], 7.0);
  EXPECT_EQ(c->im[4097], -7.0);
}

TEST_F(FrqImportTest, TheExtensionChoosesTheFormAndAMissingFileIsReported) {
  const struct {
    const char* name;
    bool text;
  } names[] = {{"a.txt", true}, {"a.TxT", true}, {"a.txtx", true},    {"a.frq", false},
               {"a", false},    {"a.tx", false}, {"b.txt.frq", false}};
  // Text is chosen when the final extension starts with ".txt" in any case: "a.txtx" is text,
  // while "a.tx" and "b.txt.frq" are not.
  for (const auto& n : names) EXPECT_EQ(IsTextResponseName(n.name), n.text) << n.name;

  const std::filesystem::path dir = ::testing::TempDir();
  EXPECT_FALSE(ImportFrequencyFile(dir / "none.txt", this, chooser_));
  EXPECT_EQ(Messages(),
            std::vector<std::string>{std::string(text::kFileNamePrefix) +
                                     (dir / "none.txt").string() + std::string(text::kCannotRead)});
  // Written in binary mode so the fixture's CRLF line ends reach the reader unchanged.
  std::ofstream(dir / "one.frq", std::ios::binary) << OneChannel().Binary();
  std::ofstream(dir / "one.TXT", std::ios::binary) << OneChannel().Text();
  EXPECT_TRUE(ImportFrequencyFile(dir / "one.frq", this, chooser_));
  EXPECT_TRUE(ImportFrequencyFile(dir / "one.TXT", this, chooser_));
}

}  // namespace
}  // namespace zb
