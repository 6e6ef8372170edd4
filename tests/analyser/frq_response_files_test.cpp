// The frequency-characteristic files: the text table in its every mode and
// the binary form, written from a few hand-set points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyser/frq_response_file.h"
#include "analyser/frq_response_text.h"
#include "model/stored_records.h"
#include "platform/cp932.h"

namespace zb {
namespace {

// Three points, two channels: channel 1 at 1 + 1j, 0 and 10; channel 3 at
// -1, 0.5j and 0.
struct Points {
  std::vector<double> re1 = {1.0, 0.0, 10.0};
  std::vector<double> im1 = {1.0, 0.0, 0.0};
  std::vector<double> re3 = {-1.0, 0.0, 0.0};
  std::vector<double> im3 = {0.0, 0.5, 0.0};

  FrqResponseData Data() {
    FrqResponseData d;
    d.PointCount = 3;
    // Rows print these frequencies, while the header's start and end come from StartHz and EndHz;
    // the two need not agree.
    d.Frequencies = {1e-6, 1000.0, 1e11};
    d.StartHz = 10.0;
    d.EndHz = 100000.0;
    d.CircuitName = " amp.zvm";
    // The channel numbers 1 and 3 name the column heads CH1 and CH3 and become the binary form's
    // channel words.
    d.Channels = {{1, re1, im1}, {3, re3, im3}};
    return d;
  }
};

// The writer's text is compared byte for byte with these UTF-8 literals converted to CP932, so the
// table must come out in that encoding.
std::string Cp(const std::string& utf8) { return platform::Utf8ToCp932(utf8); }

// Builds the expected header: the kind line with the circuit name, the frequency range, the point
// and channel counts, the mode word, a blank line and the column heads, each line ended by CRLF.
std::string Header(const std::string& kind, const std::string& mode, const std::string& heads) {
  return Cp("ファイル名   amp.zvm  の" + kind + "\r\n" + "データ開始周波数　　: 10Hz\r\n" +
            "データ終了周波数　　: 100kHz\r\n" + "データ数／ＣＨ　　　: 3\r\n" +
            "記録チャンネル数　　: 2CH\r\n" + "記録方式　　　　　　: " + mode +
            "\r\n\r\n  項\t 周波数[Hz]" + heads + "\r\n");
}

// The row number right-aligned in four places, a tab, then the frequency in six-digit exponent
// form.
const std::string kFrequencies[] = {"   0\t1.000000e-06", "   1\t1.000000e+03",
                                    "   2\t1.000000e+11"};

// values holds two strings per row, channel 1's then channel 3's, so six entries fill the three
// rows.
std::string Rows(const std::vector<std::string>& values) {
  std::string out;
  for (int j = 0; j < 3; ++j) {
    out += kFrequencies[j] + values[2 * j] + values[2 * j + 1] + "\r\n";
  }
  return out;
}

// Each channel's pair is a tab, the first value, a tab, the second value, then a trailing space.
// Non-negative values carry a space where the sign would go.
std::string V(const std::string& a, const std::string& b) { return "\t" + a + "\t" + b + " "; }

TEST(FrqResponseFilesTest, TheTextTableInEachMode) {
  struct Case {
    const char* name;
    bool impedance, real_imag, filter, log;
    int scale;
    std::string kind, mode, heads;
    std::vector<std::string> rows;
  };
  // 20 log10 sqrt 2 = 3.0103; a solution of exactly 0 reads -400 dB and 0
  // degrees.
  const std::string gain_db_rows[] = {
      V(" 3.010300e+00", " 4.500000e+01"), V("-4.000000e+02", " 0.000000e+00"),
      V("-4.000000e+02", " 0.000000e+00"), V(" 6.000000e+00", " 9.000000e+01"),
      V(" 2.000000e+01", " 0.000000e+00"), V("-4.000000e+02", " 0.000000e+00")};
  // Across the cases the mode word reads Linear or Log by the sweep, then 1 for gain or 2 for real
  // and imaginary parts, or 3 and 4 with a digital filter. Impedance tables carry no digit.
  const Case cases[] = {
      {"gain, dB",
       false,
       false,
       false,
       true,
       0,
       "周波数特性データ",
       "Log1",
       "\t CH1.ｹﾞｲﾝ[dB]  \t   位相[度] \t CH3.ｹﾞｲﾝ[dB]  \t   位相[度] ",
       {gain_db_rows[0], V(" 0.000000e+00", " 1.800000e+02"), gain_db_rows[1],
        V("-6.020600e+00", " 9.000000e+01"), gain_db_rows[4], gain_db_rows[2]}},
      {"gain, linear, linear sweep",
       false,
       false,
       false,
       false,
       1,
       "周波数特性データ",
       "Linear1",
       "\t   CH1.ｹﾞｲﾝ    \t   位相[度] \t   CH3.ｹﾞｲﾝ    \t   位相[度] ",
       {V(" 1.414214e+00", " 4.500000e+01"), V(" 1.000000e+00", " 1.800000e+02"),
        V(" 0.000000e+00", " 0.000000e+00"), V(" 5.000000e-01", " 9.000000e+01"),
        V(" 1.000000e+01", " 0.000000e+00"), V(" 0.000000e+00", " 0.000000e+00")}},
      {"impedance, dB",
       true,
       false,
       false,
       true,
       0,
       "インピーダンス特性データ",
       "Log",
       "\tCH1.|Z|[dBohm] \t    角[度] \tCH3.|Z|[dBohm] \t    角[度] ",
       {gain_db_rows[0], V(" 0.000000e+00", " 1.800000e+02"), gain_db_rows[1],
        V("-6.020600e+00", " 9.000000e+01"), gain_db_rows[4], gain_db_rows[2]}},
      {"impedance, linear",
       true,
       false,
       false,
       true,
       2,
       "インピーダンス特性データ",
       "Log",
       "\t CH1.|Z|[ohm] \t    角[度] \t CH3.|Z|[ohm] \t    角[度] ",
       {V(" 1.414214e+00", " 4.500000e+01"), V(" 1.000000e+00", " 1.800000e+02"),
        V(" 0.000000e+00", " 0.000000e+00"), V(" 5.000000e-01", " 9.000000e+01"),
        V(" 1.000000e+01", " 0.000000e+00"), V(" 0.000000e+00", " 0.000000e+00")}},
      {"real and imaginary parts, dB",
       false,
       true,
       false,
       true,
       0,
       "周波数特性データ",
       "Log2",
       "\t CH1.実部[dB]\t   虚部[dB] \t CH3.実部[dB]\t   虚部[dB] ",
       {V(" 0.000000e+00", " 0.000000e+00"), V(" 0.000000e+00", "-4.000000e+02"),
        V("-4.000000e+02", "-4.000000e+02"), V("-4.000000e+02", "-6.020600e+00"),
        V(" 2.000000e+01", "-4.000000e+02"), V("-4.000000e+02", "-4.000000e+02")}},
      {"real and imaginary parts, linear, with a digital filter",
       false,
       true,
       true,
       true,
       1,
       "周波数特性データ",
       "Log4",
       "\t   CH1.実部    \t     虚部   \t   CH3.実部    \t     虚部   ",
       {V(" 1.000000e+00", " 1.000000e+00"), V("-1.000000e+00", " 0.000000e+00"),
        V(" 0.000000e+00", " 0.000000e+00"), V(" 0.000000e+00", " 5.000000e-01"),
        V(" 1.000000e+01", " 0.000000e+00"), V(" 0.000000e+00", " 0.000000e+00")}},
      {"gain, dB, with a digital filter",
       false,
       false,
       true,
       true,
       0,
       "周波数特性データ",
       "Log3",
       "\t CH1.ｹﾞｲﾝ[dB]  \t   位相[度] \t CH3.ｹﾞｲﾝ[dB]  \t   位相[度] ",
       {gain_db_rows[0], V(" 0.000000e+00", " 1.800000e+02"), gain_db_rows[1],
        V("-6.020600e+00", " 9.000000e+01"), gain_db_rows[4], gain_db_rows[2]}},
  };
  // Each case starts from fresh points and sets only the five flags that select the table.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Points p;
    FrqResponseData d = p.Data();
    d.Impedance = c.impedance;
    d.RealImag = c.real_imag;
    d.DigitalFilter = c.filter;
    d.LogSweep = c.log;
    d.MagnitudeScale = c.scale;
    // The linear magnitude of 1 + 1j is sqrt 2 = 1.414214, at 45 degrees. In the real and
    // imaginary dB mode each part is converted alone, so channel 3's -1 reads 0 dB real and -400
    // dB imaginary.
    EXPECT_EQ(FrqResponseText(d), Header(c.kind, c.mode, c.heads) + Rows(c.rows));
  }
}

// Channels 1 and 3 of a linear sweep: magic, the text header's frequencies,
// N and nc, mode 32 + 1 + 2 with a filter, the channel words, then each
// channel's real parts and imaginary parts as solved.
TEST(FrqResponseFilesTest, TheBinaryFormHoldsTheRawParts) {
  Points p;
  FrqResponseData d = p.Data();
  d.LogSweep = false;
  d.DigitalFilter = true;
  d.StartHz = 1e-6;
  d.EndHz = 5000.0;
  // A 24-byte header, one int16 word per channel, then three doubles each of real and imaginary
  // parts for two channels: 24 + 4 + 96 = 124 bytes.
  std::vector<uint8_t> expected(24 + 2 * 2 + 16 * 3 * 2);
  SetI16(expected, 0, 4527);
  SetF64(expected, 2, 1e-6);
  SetF64(expected, 10, 5000.0);
  SetI16(expected, 18, 3);
  SetI16(expected, 20, 2);
  SetI16(expected, 22, 35);
  SetI16(expected, 24, 1);
  SetI16(expected, 26, 3);
  // The raw solution in order: channel 1 real, channel 1 imaginary, channel 3 real, channel 3
  // imaginary. There is no dB or polar conversion, so 10 stays 10.
  const std::vector<double> values = {1.0, 0.0, 10.0, 1.0, 0.0, 0.0, -1.0, 0.0, 0.0, 0.0, 0.5, 0.0};
  for (size_t i = 0; i < values.size(); ++i) SetF64(expected, 28 + 8 * i, values[i]);
  EXPECT_EQ(FrqResponseFile(d), expected);
  // A log sweep without a filter changes the mode word to 17; only the first byte of that word, at
  // 22, is checked.
  d.LogSweep = true;
  d.DigitalFilter = false;
  EXPECT_EQ(FrqResponseFile(d)[22], 17);
}

}  // namespace
}  // namespace zb
