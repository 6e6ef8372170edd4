/*
 * Builds the CP932 text table: header lines with the circuit name, the SI-formatted start and end
 * frequency, the counts and a recording-mode code, then a column line and one row per point. Each
 * saved channel adds two columns, showing magnitude and phase in degrees or real and imaginary
 * parts, on the dB or the plain scale. Japanese literals are converted from UTF-8 by Cp.
 */
#include "analyser/frq_response_text.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "common/si_value.h"
#include "platform/cp932.h"

namespace zb {

namespace {

constexpr double kDegreesPerRadian = 57.295779512;
// A part of exactly 0 on the dB scale: -400 dB.
constexpr double kZeroPart = 1e-20;
constexpr int kSiStyle = 34;
constexpr std::string_view kEol = "\r\n";

std::string Cp(std::string_view utf8) { return platform::Utf8ToCp932(utf8); }

// printf's "%<width>e" (and "% <width>e" with `sign_space`) in the C locale.
std::string E(double v, int width, bool sign_space) {
  char buf[64];
  // With precision 6 this matches %e, e.g. 1000.0 gives "1.000000e+03", which is exactly 12
  // characters.
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 6);
  std::string s(buf, r.ptr);
  // The leading blank lines non-negative values up with negative ones, e.g. " 1.000000e+03" is 13
  // wide.
  if (sign_space && s[0] != '-') s.insert(s.begin(), ' ');
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
  return s;
}

// Right-aligns an integer, e.g. 7 at width 4 gives "   7".
std::string D(int v, int width) {
  std::string s = std::to_string(v);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
  return s;
}

std::string Hz(double v) { return FormatSiValue(v, kSiStyle) + "Hz"; }

std::string ColumnHead(const FrqResponseData& d, int channel) {
  const bool db = d.MagnitudeScale == 0;
  const std::string n = std::to_string(channel);
  if (d.RealImag) {
    return db ? Cp("\t CH" + n + ".実部[dB]\t   虚部[dB] ")
              : Cp("\t   CH" + n + ".実部    \t     虚部   ");
  }
  if (d.Impedance) {
    return db ? Cp("\tCH" + n + ".|Z|[dBohm] \t    角[度] ")
              : Cp("\t CH" + n + ".|Z|[ohm] \t    角[度] ");
  }
  return db ? Cp("\t CH" + n + ".ｹﾞｲﾝ[dB]  \t   位相[度] ")
            : Cp("\t   CH" + n + ".ｹﾞｲﾝ    \t   位相[度] ");
}

// Impedance data shows only "Log" or "Linear". Other data adds 1, plus 1 for real/imaginary, plus
// 2 for a digital filter; e.g. a linear real/imaginary sweep with a filter gives "Linear4".
std::string RecordingMode(const FrqResponseData& d) {
  const std::string sweep = d.LogSweep ? "Log" : "Linear";
  if (d.Impedance) return sweep;
  return sweep + std::to_string(1 + (d.RealImag ? 1 : 0) + (d.DigitalFilter ? 2 : 0));
}

}  // namespace

std::string FrqResponseText(const FrqResponseData& d) {
  std::string out;
  out += Cp("ファイル名  ") + d.CircuitName +
         Cp(d.Impedance ? "  のインピーダンス特性データ" : "  の周波数特性データ");
  out += kEol;
  out += Cp("データ開始周波数　　: ") + Hz(d.StartHz);
  out += kEol;
  out += Cp("データ終了周波数　　: ") + Hz(d.EndHz);
  out += kEol;
  out += Cp("データ数／ＣＨ　　　: ") + std::to_string(d.PointCount);
  out += kEol;
  out += Cp("記録チャンネル数　　: ") + std::to_string(d.Channels.size()) + "CH";
  out += kEol;
  out += Cp("記録方式　　　　　　: ") + RecordingMode(d);
  out += kEol;
  out += kEol;
  out += Cp("  項\t 周波数[Hz]");
  for (const FrqResponseChannel& c : d.Channels) out += ColumnHead(d, c.Number);
  out += kEol;

  const bool db = d.MagnitudeScale == 0;
  for (int j = 0; j < d.PointCount; ++j) {
    // A point with no frequency entry prints 0.
    const double f = j < static_cast<int>(d.Frequencies.size()) ? d.Frequencies[j] : 0.0;
    out += D(j, 4) + "\t" + E(f, 12, false);
    for (const FrqResponseChannel& c : d.Channels) {
      // A channel with no sample at j adds no columns to that row.
      if (j >= static_cast<int>(c.Re.size()) || j >= static_cast<int>(c.Im.size())) continue;
      double& re = c.Re[j];
      double& im = c.Im[j];
      double a = re;
      double b = im;
      if (!d.RealImag) {
        // Replacing a zero real part keeps log10 finite: with both parts 0, hypot gives 1e-20,
        // which reads -400 dB, and atan2 gives a phase of 0.
        if (db && re == 0.0) re = kZeroPart;
        const double magnitude = std::hypot(re, im);
        a = db ? 20.0 * std::log10(magnitude) : magnitude;
        b = std::atan2(im, re) * kDegreesPerRadian;
      } else if (db) {
        if (re == 0.0) re = kZeroPart;
        if (im == 0.0) im = kZeroPart;
        a = 20.0 * std::log10(std::abs(re));
        b = 20.0 * std::log10(std::abs(im));
      }
      out += "\t" + E(a, 13, true) + "\t" + E(b, 13, true) + " ";
    }
    out += kEol;
  }
  return out;
}

}  // namespace zb
