// The analysis text: the names from the title, the numbers, the header and
// rows of a titled and an untitled export, one channel, and the FFT view's
// columns; the file's bytes are CP932 with CR LF.
#include "scope/scope_export.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/cp932.h"

namespace zb {
namespace {

// The name between "< " and " >" gives both names, with the text after the last dot becoming txt,
// so "a.b.zvm" gives "a.b.txt"; a title without such a name gives the placeholders.
TEST(ScopeExport, NamesFromTheTitle) {
  const struct {
    const char* title;
    const char* file;
    const char* circuit;
  } cases[] = {
      {"Zolvemberanth  Version4.0  < demo.zvm >", "demo.txt", "demo.zvm"},
      {"Zolvemberanth  Version4.0", "*.txt", "------.---"},
      {"Zolvemberanth  Version4.0  < a.b.zvm >", "a.b.txt", "a.b.zvm"},
  };
  for (const auto& c : cases) {
    const ExportNames n = ExportNamesFromTitle(c.title);
    EXPECT_EQ(n.default_name, c.file);
    EXPECT_EQ(n.circuit_name, c.circuit);
  }
}

// Positive numbers get a space where the sign goes, keeping 13 columns; a three-digit exponent
// widens the field to 14.
TEST(ScopeExport, NumbersAreCLocaleExponentsThirteenWide) {
  EXPECT_EQ(ExportNumber(0.0), " 0.000000e+00");
  EXPECT_EQ(ExportNumber(-1.5), "-1.500000e+00");
  EXPECT_EQ(ExportNumber(2.5e-5), " 2.500000e-05");
  EXPECT_EQ(ExportNumber(1e100), " 1.000000e+100");
}

class ScopeExportTest : public ::testing::Test {
 protected:
  ScopeExportTest() {
    buffers.Allocate();
    spectra.Allocate();
    // 100 dots per sweep: 0.005 s / 100 = 50 us per dot, the step the export prints.
    s.SweepTime = 0.005;
    s.TimePerDot = 0.005 / 100;
    s.LastChannel = 1;
    // 8 units over 8 divisions: CH1 at 1 V/div and CH2, a current channel, at 1 A/div.
    s.RangeTop = {4, 2, 1, 1};
    s.RangeBottom = {-4, -6, -1, -1};
    s.ChannelKind[1] = kChannelCurrent;
    s.SweepHistoryCount = 3;
    // Three samples: CH1 reads 0, 0.5 and 1; CH2 reads 0, -0.001 and -0.002.
    for (int j = 0; j < 3; ++j) {
      buffers.SweepHistory[0][j] = j * 0.5;
      buffers.SweepHistory[1][j] = -j * 0.001;
    }
  }
  ScopeState s;
  ScopeBuffers buffers;
  ScopeSpectra spectra;
};

TEST_F(ScopeExportTest, TitledTwoChannels) {
  const std::string text = OscAnalysisTextUtf8(s, buffers, spectra, "demo.zvm");
  // 500us per division is the 5 ms sweep over ten divisions; each row's time is its index times 50
  // us.
  const std::string expected =
      "回路ファイル名  demo.zvm  のオシロスコープ解析データ\r\n\r\n"
      "＜オシロスコープ部＞\r\n"
      "有効チャンネル数　　　　 : 2ch\r\n"
      "Ｔ／ＤＩＶ　　　　　　　 : 500us\r\n"
      "Ｖ／ＤＩＶ or Ａ／ＤＩＶ : CH1=1V,CH2=1A\r\n"
      "解析データの時間範囲　　 : 0s - 5ms\r\n"
      "１ステップの時間　　　　 : 50us\r\n"
      "解析データの数　　　　　 : 3\r\n"
      "\r\n"
      "  項\t    時間[s] \t    CH1[V] \t    CH2[A] \r\n"
      "   0\t 0.000000e+00\t 0.000000e+00\t 0.000000e+00\r\n"
      "   1\t 5.000000e-05\t 5.000000e-01\t-1.000000e-03\r\n"
      "   2\t 1.000000e-04\t 1.000000e+00\t-2.000000e-03\r\n";
  EXPECT_EQ(text, expected);
  // The file's bytes: CP932, the same text.
  const std::string bytes = OscAnalysisText(s, buffers, spectra, "demo.zvm");
  EXPECT_EQ(platform::Cp932ToUtf8(bytes), expected);
  // The bytes must differ from the UTF-8 text, which shows that the conversion took place.
  EXPECT_NE(bytes, expected);
}

TEST_F(ScopeExportTest, UntitledOneChannel) {
  // One channel and one sample drop the CH2 column and every row after row 0.
  s.LastChannel = 0;
  s.SweepHistoryCount = 1;
  const std::string text = OscAnalysisTextUtf8(s, buffers, spectra, "------.---");
  EXPECT_EQ(text.substr(0, text.find("\r\n")),
            "回路ファイル名  ------.---  のオシロスコープ解析データ");
  EXPECT_NE(text.find("Ｖ／ＤＩＶ or Ａ／ＤＩＶ : CH1=1V\r\n"), std::string::npos);
  EXPECT_NE(text.find("  項\t    時間[s] \t    CH1[V] \r\n"
                      "   0\t 0.000000e+00\t 0.000000e+00\r\n"),
            std::string::npos);
}

TEST_F(ScopeExportTest, FftViewAddsFrequencyAndLevelColumns) {
  s.FftMode = 1;
  s.FftSize = 512;
  s.FftSampleRate = 20000;
  // 512 samples at 20000 Hz: bins 20000 / 512 = 39.0625 Hz apart, and 512 / 2 + 1 = 257 of them
  // listed.
  s.FftRecordTime = 512 / 20000.0;
  s.SweepHistoryCount = 300;
  // PeakRef is the log10 of the reference power, so a bin's level is 10 * (log10 power - 2); Re 1
  // gives power 1 and -20 dB.
  spectra.PeakRef = 2.0;
  spectra.Re[0][1] = 10.0;  // log10 100 = 2: the reference, 0 dB
  spectra.Re[1][1] = 1.0;   // -20 dB
  const std::string text = OscAnalysisTextUtf8(s, buffers, spectra, "x.zvm");
  EXPECT_NE(text.find("解析データの数　　　　　 : 513\r\n"), std::string::npos);
  EXPECT_NE(text.find("＜ＦＦＴ部＞\r\n"), std::string::npos);
  EXPECT_NE(text.find("解析データの数　　　　　 : 257\r\n"), std::string::npos);
  EXPECT_NE(text.find("\t   周波数[Hz]\t    CH1[dB]\t    CH2[dB]\r\n"), std::string::npos);
  std::vector<std::string> rows;
  // Rows start at the first index-0 line, and each ends at the next CR LF; the text ends with one,
  // so the loop stops at its end.
  std::size_t at = text.find("   0\t");
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    rows.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(rows.size(), 300u);
  auto tabs = [](const std::string& r) { return std::count(r.begin(), r.end(), '\t'); };
  // The first 257 rows carry a frequency column and two dB columns, six tabs; the rows after them
  // carry only time and channels, three tabs.
  EXPECT_EQ(tabs(rows[0]), 6);
  EXPECT_EQ(tabs(rows[256]), 6);
  EXPECT_EQ(tabs(rows[257]), 3);
  // Bin 0 has no power: -400; bin 1: 0 dB and -20 dB at 39.0625 Hz.
  EXPECT_EQ(rows[0].substr(rows[0].size() - 27), "-4.000000e+02\t-4.000000e+02");
  EXPECT_NE(rows[1].find("\t 3.906250e+01\t 0.000000e+00\t-2.000000e+01"), std::string::npos);
}

}  // namespace
}  // namespace zb
