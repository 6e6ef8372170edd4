/*
 * Builds the analysis text in UTF-8, which OscAnalysisText then converts to CP932. It holds a
 * header of channel count, divisions, time step and row counts, an FFT section when the FFT view
 * is on, a tab-separated title line, and one row per sweep-history dot. Channels run from 0 to the
 * clamped LastChannel, and a missing sample or spectrum bin prints as 0.
 */
#include "scope/scope_export.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/si_value.h"
#include "platform/cp932.h"

namespace zb {

namespace {

constexpr int kSecondsKind = 34;
constexpr const char* kEol = "\r\n";

std::string Si(double v, int digits) { return FormatSiValue(v, kSecondsKind, digits); }

std::size_t U(int i) { return static_cast<std::size_t>(i); }

const char* Unit(const ScopeState& s, int c) {
  return s.ChannelKind[U(c)] == kChannelCurrent ? "A" : "V";
}

}  // namespace

ExportNames ExportNamesFromTitle(std::string_view title) {
  // The name follows the last '<'. One character after it (the space in "< demo.zvm >") is
  // skipped, then everything from the last '.' is dropped.
  const std::size_t open = title.rfind('<');
  if (open == std::string_view::npos) return {"*.txt", "------.---"};
  std::string_view name = title.substr(open + 1);
  if (!name.empty()) name.remove_prefix(1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  return {std::string(name) + ".txt", std::string(name) + ".zvm"};
}

std::string ExportNumber(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 6);
  std::string text(buf, r.ptr);
  // to_chars writes no sign for a non-negative value, so a leading space takes its place; then the
  // field is padded to 13. Example: 1.5 → "1.500000e+00" (12 chars) → " 1.500000e+00".
  if (!std::signbit(v)) text.insert(text.begin(), ' ');
  if (text.size() < 13) text.insert(0, 13 - text.size(), ' ');
  return text;
}

std::string OscAnalysisTextUtf8(const ScopeState& s, const ScopeBuffers& b,
                                const ScopeSpectra& spectra, std::string_view circuit_name) {
  const bool fft = s.FftMode != 0;
  const int last = std::clamp(s.LastChannel, 0, kScopeChannels - 1);
  const double span = fft ? s.FftRecordTime : s.SweepTime;
  const double h = s.FixStep && !fft ? s.FixStepTime : s.TimePerDot;
  // Rows are limited to what the sweep-history ring can hold.
  const int rows = std::clamp(s.SweepHistoryCount, 0, kRingSize);
  const int n = std::clamp(s.FftSize, 2, kMaxFftSize);
  // Frequency step is half the sample rate over n/2 bins, which is rate/n; 44100 Hz and n = 1024
  // give about 43.07 Hz.
  const double g = s.FftSampleRate * 0.5 / (n / 2);
  std::string t;
  t +=
      "回路ファイル名  " + std::string(circuit_name) + "  のオシロスコープ解析データ" + kEol + kEol;
  t += std::string("＜オシロスコープ部＞") + kEol;
  t += "有効チャンネル数　　　　 : " + std::to_string(last + 1) + "ch" + kEol;
  // T/DIV is a tenth of the time span; V/DIV or A/DIV below is an eighth of each channel's range.
  t += "Ｔ／ＤＩＶ　　　　　　　 : " + Si(span * 0.1, 3) + "s" + kEol;
  t += "Ｖ／ＤＩＶ or Ａ／ＤＩＶ : ";
  for (int c = 0; c <= last; ++c) {
    t += "CH" + std::to_string(c + 1) + "=" +
         Si((s.RangeTop[U(c)] - s.RangeBottom[U(c)]) * 0.125, 3) + Unit(s, c) +
         (c == last ? kEol : ",");
  }
  t += "解析データの時間範囲　　 : 0s - " + Si(span, 3) + "s" + kEol;
  t += "１ステップの時間　　　　 : " + Si(h, 7) + "s" + kEol;
  t += "解析データの数　　　　　 : " + std::to_string(fft ? n + 1 : rows) + kEol;
  if (fft) {
    t += kEol;
    t += std::string("＜ＦＦＴ部＞") + kEol;
    t += "サンプリング周波数　　　 : " + Si(s.FftSampleRate, 7) + "Hz" + kEol;
    t += "解析データの周波数範囲　 : 0Hz - " + Si(s.FftSampleRate * 0.5, 3) + "Hz" + kEol;
    t += "１ステップの周波数　　　 : " + Si(g, 7) + "Hz" + kEol;
    t += "解析データの数　　　　　 : " + std::to_string(n / 2 + 1) + kEol;
  }
  t += kEol;
  t += "  項\t    時間[s] ";
  for (int c = 0; c <= last; ++c) t += "\t    CH" + std::to_string(c + 1) + "[" + Unit(s, c) + "] ";
  if (fft) {
    t += "\t   周波数[Hz]";
    for (int c = 0; c <= last; ++c) t += "\t    CH" + std::to_string(c + 1) + "[dB]";
  }
  t += kEol;
  for (int j = 0; j < rows; ++j) {
    std::string index = std::to_string(j);
    if (index.size() < 4) index.insert(0, 4 - index.size(), ' ');
    t += index + "\t" + ExportNumber(j * h);
    for (int c = 0; c <= last; ++c) {
      const std::vector<double>& values = b.SweepHistory[U(c)];
      t += "\t" + ExportNumber(U(j) < values.size() ? values[U(j)] : 0.0);
    }
    // Frequency columns fill only the first n/2 + 1 rows; later rows carry time data alone.
    if (fft && j <= n / 2) {
      t += "\t" + ExportNumber(j * g);
      for (int c = 0; c <= last; ++c) {
        const bool have = U(j) < spectra.Re[U(c)].size() && U(j) < spectra.Im[U(c)].size();
        const double re = have ? spectra.Re[U(c)][U(j)] : 0.0;
        const double im = have ? spectra.Im[U(c)][U(j)] : 0.0;
        // Zero power prints −400 instead of taking log10(0). Otherwise the level is 10·(log10
        // power − PeakRef), and any level within 1e−10 of zero prints as 0.
        double level = re * re + im * im == 0.0
                           ? -400.0
                           : (std::log10(re * re + im * im) - spectra.PeakRef) * 10;
        if (std::fabs(level) * 1e10 < 1) level = 0.0;
        t += "\t" + ExportNumber(level);
      }
    }
    t += kEol;
  }
  return t;
}

std::string OscAnalysisText(const ScopeState& s, const ScopeBuffers& b, const ScopeSpectra& spectra,
                            std::string_view circuit_name) {
  return platform::Utf8ToCp932(OscAnalysisTextUtf8(s, b, spectra, circuit_name));
}

}  // namespace zb
