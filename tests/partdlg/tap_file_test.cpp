/*
 * Tests the tap-coefficient file: TapFileText and WriteTapFile render a header and one row per
 * tap, each row with a Q15 word, in CP932 with CR LF. ParseTapFile and ReadTapFile read the header
 * and rows back into a TapFile. TapFileKind picks a kind from the type line or the set's symmetry,
 * and Q15Word packs one value. FileText builds parser input by hand, so parse tests do not depend
 * on the writer.
 */
#include "partdlg/tap_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/cp932.h"

namespace zb {
namespace {

// A file as the designer writes it, with `rows` "index\treal\tQ15\timag\tQ15"
// and an optional type line; CP932, CR LF unless `lf_only`.
std::string FileText(const std::string& taps, const std::vector<std::string>& rows,
                     const char* type = nullptr, bool lf_only = false) {
  // Written in UTF-8 and converted below; the dashes stand where the characteristic name goes.
  std::string u =
      "周波数特性ファイル名  -----  のフィルタ係数データ\n"
      "サンプリング周波数　　: 20kHz\n"
      "窓関数　　　　　　　　: ハニング\n"
      "フィルタ係数タップ数　: " +
      taps + "\n";
  // The type line is added only when given, so tests can cover files without it.
  if (type) u += std::string("フィルタ係数タイプ　　: ") + type + "\n";
  u += "\n No.\t     実部\t Q15\t     虚部\t Q15\n";
  for (const std::string& r : rows) u += r + "\n";
  std::string out;
  // CR is added after conversion, byte by byte; CP932 trail bytes are never 0x0A, so only real
  // line ends get a CR.
  for (char c : platform::Utf8ToCp932(u)) {
    if (c == '\n' && !lf_only) out += '\r';
    out += c;
  }
  return out;
}

std::vector<std::string> Rows(const std::vector<double>& values) {
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Each row has a zero Q15 word and a zero imaginary part; std::to_string prints six decimals.
    rows.push_back(std::to_string(i) + " \t" + std::to_string(values[i]) + "\t0000\t 0\t0000");
  }
  return rows;
}

TEST(TapFile, WritesTheHeaderAndQ15RowsInCp932WithCrLf) {
  const std::vector<double> re = {-0.5, 1.0, 0.25};
  const std::vector<double> im = {0.0, -1.0, 2.0};
  // Fields in order: name, sampling rate, window 2, tap count, kind 3 (written as Analog), real
  // and imaginary parts.
  TapFileContents c{"lp.txt", 44100.0, 2, 3, 3, re, im};
  const std::string text = platform::Cp932ToUtf8(TapFileText(c));
  // Q15 words are the truncated product with 32767: -0.5 gives -16383 = C001, 1.0 gives 7FFF, and
  // 2.0 gives 65534 = FFFE.
  EXPECT_EQ(text,
            "周波数特性ファイル名  lp.txt  のフィルタ係数データ\r\n"
            "サンプリング周波数　　: 44.1kHz\r\n"
            "窓関数　　　　　　　　: ハミング\r\n"
            "フィルタ係数タップ数　: 3\r\n"
            "フィルタ係数タイプ　　: Analog\r\n"
            "\r\n"
            " No.\t     実部\t Q15\t     虚部\t Q15\r\n"
            "   0 \t-5.000000e-01\tC001\t 0.000000e+00\t0000\r\n"
            "   1 \t 1.000000e+00\t7FFF\t-1.000000e+00\t8001\r\n"
            "   2 \t 2.500000e-01\t1FFF\t 2.000000e+00\tFFFE\r\n");

  // An empty name is written as dashes; window 0 and kind 2 switch the window and type lines.
  c.characteristic_name.clear();
  c.kind = 2;
  c.window = 0;
  const std::string plain = platform::Cp932ToUtf8(TapFileText(c));
  EXPECT_EQ(plain.substr(0, plain.find('\r')), "周波数特性ファイル名  -----  のフィルタ係数データ");
  EXPECT_NE(plain.find("窓関数　　　　　　　　: 矩形\r\n"), std::string::npos);
  EXPECT_NE(plain.find("フィルタ係数タイプ　　: Digital\r\n"), std::string::npos);
}

TEST(TapFile, WhatIsWrittenReadsBack) {
  const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "rt.tap";
  std::vector<double> re(300), im(300);
  for (int i = 0; i < 300; ++i) {
    // 300 distinct values, so a row read into the wrong slot would show.
    re[i] = 0.001 * (i - 150);
    im[i] = -0.5 + i * 1e-5;
  }
  ASSERT_TRUE(WriteTapFile(file, {"x.frq", 48000.0, 1, 300, 2, re, im}));
  TapFile f;
  ASSERT_EQ(ReadTapFile(file, f), TapFileStatus::kRead);
  EXPECT_EQ(f.sampling_frequency, 48000.0);
  EXPECT_EQ(f.window, 0);  // read back as rectangular whatever was written
  EXPECT_EQ(f.tap_count, 300);
  EXPECT_EQ(f.type, TapFileType::kDigital);
  for (int i = 0; i < 300; ++i) {
    // A 1e-9 match shows the rows carry the written real values, not only their Q15 words.
    EXPECT_NEAR(f.re[i], re[i], 1e-9) << i;
    EXPECT_NEAR(f.im[i], im[i], 1e-9) << i;
  }
  // The array is longer than the tap count, and the slot past the last tap stays zero.
  EXPECT_EQ(f.re[300], 0.0);

  EXPECT_EQ(ReadTapFile(file.parent_path() / "missing.tap", f), TapFileStatus::kCannotOpen);
}

// The first line names the characteristic file, whose name may hold a line
// end (a Linux file name may): written as it is, it would push the header
// down a line and the file would not read back. It is named on one line.
TEST(TapFile, ACharacteristicNameWithALineEndStaysOnTheFirstLine) {
  const std::vector<double> re = {0.25, 0.5, 0.25}, im = {0, 0, 0};
  for (const char* name : {"a\nb.txt", "a\rb.txt", "a\r\nb.txt"}) {
    SCOPED_TRACE(name);
    const std::string text = TapFileText({name, 8000.0, 1, 3, 2, re, im});
    const std::string first = platform::Cp932ToUtf8(text.substr(0, text.find("\r\n")));
    // The first line must hold no CR or LF while still keeping part of the name.
    EXPECT_EQ(first.find_first_of("\r\n"), std::string::npos);
    EXPECT_NE(first.find("a"), std::string::npos);
    TapFile f;
    // Parsed straight from the text, so the header after the name must still be found.
    ASSERT_EQ(ParseTapFile(text, f), TapFileStatus::kRead);
    EXPECT_EQ(f.sampling_frequency, 8000.0);
    EXPECT_EQ(f.tap_count, 3);
    EXPECT_EQ(f.re[1], 0.5);
  }
}

TEST(TapFile, TheTypeLineOrTheSymmetryOfTheSetGivesTheKind) {
  // `read_type` is the type as parsed; `kind` is what TapFileKind decides from it and the values.
  const struct {
    const char* note;
    const char* type;
    std::vector<double> values;
    TapFileType read_type;
    int kind;
  } cases[] = {
      {"symmetric odd set", nullptr, {1, 2, 3, 4, 3, 2, 1}, TapFileType::kUndecided, 2},
      {"rising set", nullptr, {1, 2, 3, 4, 5, 6, 7}, TapFileType::kUndecided, 3},
      {"even set: the first stands alone",
       nullptr,
       {9, 1, 2, 5, 2, 1.2},
       TapFileType::kUndecided,
       2},
      // 3 against 1 differs by more than half of 3.
      {"even set out of step", nullptr, {9, 1, 3, 7, 1, 1}, TapFileType::kUndecided, 3},
      {"type line wins", "Analog", {1, 2, 3, 4, 3, 2, 1}, TapFileType::kAnalog, 3},
      {"any case", "analog", {1, 2, 3}, TapFileType::kAnalog, 3},
      {"anything else is digital", "Anlg", {1, 2, 3}, TapFileType::kDigital, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    TapFile f;
    ASSERT_EQ(ParseTapFile(FileText(std::to_string(c.values.size()), Rows(c.values), c.type), f),
              TapFileStatus::kRead);
    EXPECT_EQ(f.type, c.read_type);
    EXPECT_EQ(TapFileKind(f), c.kind);
    EXPECT_EQ(f.re[2], c.values[2]);  // the rows start after the head line either way
  }
}

TEST(TapFile, RowsAndHeadersOutOfBounds) {
  TapFile f;
  // 5000 taps keep the indexes below 4096.
  ASSERT_EQ(ParseTapFile(FileText("5000", {"4095\t0.5", "4096\t0.7", "0\t0.25"}, "Digital"), f),
            TapFileStatus::kRead);
  // The tap count is capped at 4096, the row with index 4096 is dropped, and a later row 0 is
  // still read, so row order does not matter.
  EXPECT_EQ(f.tap_count, 4096);
  EXPECT_EQ(f.re[4095], 0.5);
  EXPECT_EQ(f.re[0], 0.25);
  ASSERT_EQ(f.re.size(), 4096u);

  // Negative indexes, rows past the tap count, empty and short rows.
  ASSERT_EQ(
      ParseTapFile(FileText("4", {"-1\t9", "4\t9", "", "\t", "2", "3\t0.5"}, nullptr, true), f),
      TapFileStatus::kRead);
  // In a 4-tap LF-only file, rows -1 and 4 are ignored, empty and tab-only rows are skipped, and
  // row "2" has no value, so re[2] stays zero.
  EXPECT_EQ(f.re[0], 0.0);
  EXPECT_EQ(f.re[2], 0.0);
  EXPECT_EQ(f.re[3], 0.5);

  // A count of 77 shows whether a failed parse wrote into the TapFile.
  TapFile kept;
  kept.tap_count = 77;
  const char* broken[] = {
      "title\r\nrate 20k\r\nwindow: x\r\ntaps: 4\r\n",  // no colon in line 1
      "title\r\nrate: 20k\r\nwindow: x\r\ntaps 4\r\n",  // no colon in line 3
      "title\r\nrate: 20k\r\nwindow: x\r\n",            // ends before the tap count
      "",
  };
  for (const char* text : broken) {
    SCOPED_TRACE(text);
    // A missing colon, early end or empty text each give kBadHeader and leave the count at 77.
    EXPECT_EQ(ParseTapFile(text, kept), TapFileStatus::kBadHeader);
    EXPECT_EQ(kept.tap_count, 77);
  }
}

TEST(TapFile, Q15WordsAreTheTruncatedProductsLow16Bits) {
  const struct {
    double v;
    std::uint16_t word;
  } cases[] = {{-0.5, 0xC001}, {0.5, 0x3FFF}, {1.0, 0x7FFF}, {-1.0, 0x8001},
               {0.0, 0x0000},  {2.0, 0xFFFE}, {1e30, 0xFFFF}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    // -1.0 gives -32767 = 8001; 1e30 still yields a word, FFFF.
    EXPECT_EQ(Q15Word(c.v), c.word);
  }
}

}  // namespace
}  // namespace zb
