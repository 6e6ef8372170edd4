#pragma once
// Frequency-response files laid out as the analyser's file maker writes
// them, for the import tests: the text form in CP932 with its header,
// column heads and rows, and the binary form with its words and doubles.
#include <cmath>
#include <complex>
#include <cstdio>
#include <string>
#include <vector>

#include "common/byte_stream.h"
#include "platform/cp932.h"

namespace zb::test {

struct FrqChannel {
  int number = 1;
  std::vector<std::complex<double>> z;  // one value per point
};

struct FrqFixture {
  double start = 10.0, end = 100000.0;
  bool log_sweep = true;
  bool real_imag = false;  // R/I columns instead of gain and phase
  bool db = true;
  bool digital = false;  // the circuit holds a digital filter (modes 3 and 4)
  std::vector<FrqChannel> channels;

  int Points() const { return channels.empty() ? 0 : static_cast<int>(channels[0].z.size()); }

  std::string Mode() const {
    const int digit = (real_imag ? 2 : 1) + (digital ? 2 : 0);
    return std::string(log_sweep ? "Log" : "Linear") + std::to_string(digit);
  }

  // The text form; `mode` replaces the recording mode when given.
  std::string Text(const std::string& mode = {}) const {
    char buf[200];
    std::string u = "ファイル名   test  の周波数特性データ\n";
    std::snprintf(buf, sizeof buf, "データ開始周波数　　: %gHz\n", start);
    u += buf;
    std::snprintf(buf, sizeof buf, "データ終了周波数　　: %gHz\n", end);
    u += buf;
    u += "データ数／ＣＨ　　　: " + std::to_string(Points()) + "\n";
    u += "記録チャンネル数　　: " + std::to_string(channels.size()) + "CH\n";
    u += "記録方式　　　　　　: " + (mode.empty() ? Mode() : mode) + "\n";
    u += "\n  項\t 周波数[Hz]";
    for (const FrqChannel& ch : channels) {
      if (real_imag) {
        std::snprintf(buf, sizeof buf,
                      db ? "\t CH%d.実部[dB]\t   虚部[dB] " : "\t   CH%d.実部    \t     虚部   ",
                      ch.number);
      } else {
        std::snprintf(buf, sizeof buf,
                      db ? "\t CH%d.ｹﾞｲﾝ[dB]  \t   位相[度] " : "\t   CH%d.ｹﾞｲﾝ    \t   位相[度] ",
                      ch.number);
      }
      u += buf;
    }
    u += "\n";
    for (int j = 0; j < Points(); ++j) {
      std::snprintf(buf, sizeof buf, "%4d\t%12e", j, 1.0 + j);
      u += buf;
      for (const FrqChannel& ch : channels) {
        std::complex<double> z = ch.z[static_cast<std::size_t>(j)];
        // The maker writes a part of exactly 0 as 1e-20 on the dB scale.
        if (db && z.real() == 0.0) z.real(1e-20);
        if (db && real_imag && z.imag() == 0.0) z.imag(1e-20);
        double a, b;
        if (real_imag) {
          a = db ? 20.0 * std::log10(std::fabs(z.real())) : z.real();
          b = db ? 20.0 * std::log10(std::fabs(z.imag())) : z.imag();
        } else {
          a = db ? 20.0 * std::log10(std::abs(z)) : std::abs(z);
          b = std::arg(z) * 57.295779512;
        }
        std::snprintf(buf, sizeof buf, "\t% 13e\t% 13e ", a, b);
        u += buf;
      }
      u += "\n";
    }
    std::string out;
    for (char c : platform::Utf8ToCp932(u)) {
      if (c == '\n') out += '\r';
      out += c;
    }
    return out;
  }

  // The binary form with the first word `magic`.
  std::string Binary(int magic = 4527) const {
    ByteWriter w;
    w.I16(static_cast<std::int16_t>(magic));
    w.F64(start);
    w.F64(end);
    w.I16(static_cast<std::int16_t>(Points()));
    w.I16(static_cast<std::int16_t>(channels.size()));
    if (magic == 4527) {
      w.I16(static_cast<std::int16_t>((log_sweep ? 16 : 32) + 1 + (digital ? 2 : 0)));
    } else {
      w.I16(log_sweep ? 10 : 0);
    }
    for (const FrqChannel& ch : channels) w.I16(static_cast<std::int16_t>(ch.number));
    for (const FrqChannel& ch : channels) {
      for (const auto& z : ch.z) w.F64(z.real());
      for (const auto& z : ch.z) w.F64(z.imag());
    }
    return std::string(w.out().begin(), w.out().end());
  }
};

// A channel of `points` values z(j) = (1 + j / points) e^(i phase j).
inline FrqChannel RampChannel(int number, int points, double phase_step = 0.01) {
  FrqChannel ch;
  ch.number = number;
  for (int j = 0; j < points; ++j) {
    ch.z.push_back(std::polar(1.0 + static_cast<double>(j) / points, phase_step * j));
  }
  return ch;
}

// A one-channel low pass from 10 Hz to 100 kHz at 50 points per decade (203
// points): `dc_gain` up to 1 kHz, then falling by 20 dB per decade.
inline FrqFixture LowPass(double dc_gain = 1.0) {
  FrqFixture f;
  f.start = 10.0;
  f.end = 100000.0;
  FrqChannel ch;
  ch.number = 1;
  const int n = 4 * 50 + 3;
  for (int j = 0; j < n; ++j) {
    const double hz = j == 0 ? 1e-6 : j == n - 1 ? 1e11 : std::pow(10.0, 1.0 + (j - 1) * 0.02);
    ch.z.push_back(dc_gain / std::complex<double>(1.0, hz / 1000.0));
  }
  f.channels.push_back(ch);
  return f;
}

}  // namespace zb::test
