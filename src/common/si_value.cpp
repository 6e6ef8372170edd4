#include "common/si_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "common/text_scan.h"
#include "platform/cp932.h"

namespace zb {
namespace {

// ---------------------------------------------------------------------------
// Small fixed text buffer: every append is bounded, so no input can write past
// it, and nothing is allocated on the hot path.
class FixedText {
 public:
  static constexpr std::size_t kCapacity = 64;

  void Append(char c) {
    if (n_ + 1 < kCapacity) s_[n_++] = c;
    s_[n_] = '\0';
  }
  void Append(std::string_view t) {
    for (char c : t) Append(c);
  }
  void Clear() {
    n_ = 0;
    s_[0] = '\0';
  }
  void Truncate(std::size_t n) {
    if (n < n_) n_ = n;
    s_[n_] = '\0';
  }
  const char* c_str() const { return s_; }
  std::string_view view() const { return {s_, n_}; }
  std::size_t size() const { return n_; }
  char operator[](std::size_t i) const { return i < n_ ? s_[i] : '\0'; }
  char* data() { return s_; }
  // After writing into data() directly.
  void SetSize(std::size_t n) {
    n_ = std::min(n, kCapacity - 1);
    s_[n_] = '\0';
  }

 private:
  char s_[kCapacity] = {};
  std::size_t n_ = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// printf's "%.15g", "%1.13e", "%1.15e" and "%g" in the C locale, whatever
// the process locale is.
void AppendGeneral(FixedText& out, double v, int precision) {
  char tmp[48];
  const auto r = std::to_chars(tmp, tmp + sizeof tmp, v, std::chars_format::general, precision);
  out.Append(std::string_view(tmp, static_cast<std::size_t>(r.ptr - tmp)));
}

void AppendScientific(FixedText& out, double v, int precision) {
  char tmp[48];
  const auto r = std::to_chars(tmp, tmp + sizeof tmp, v, std::chars_format::scientific, precision);
  out.Append(std::string_view(tmp, static_cast<std::size_t>(r.ptr - tmp)));
}

// Exact powers of ten used as scale factors (all representable).
double PowerOfTen(int p) {
  static constexpr double kPow[] = {1.0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  return kPow[p];
}

// value x 10^(-power), with one rounding: multiply by an exact power for small
// prefixes, divide by one for large prefixes.
double Scale(double value, int power) {
  return power <= 0 ? value * PowerOfTen(-power) : value / PowerOfTen(power);
}

// ---------------------------------------------------------------------------
// Reading.

// The span of a decimal number at the start of `s`: sign, digits, point,
// digits, exponent. Returns its length (0 when no digit was found) and the
// pieces the exact conversion needs.
struct NumberSpan {
  std::size_t length = 0;
  bool negative = false;
  std::string_view int_digits;
  std::string_view frac_digits;
  long long exponent = 0;
};

NumberSpan ScanNumber(std::string_view s) {
  NumberSpan n;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    n.negative = s[i] == '-';
    ++i;
  }
  const std::size_t int_start = i;
  while (i < s.size() && IsDigit(s[i])) ++i;
  n.int_digits = s.substr(int_start, i - int_start);
  if (i < s.size() && s[i] == '.') {
    const std::size_t frac_start = ++i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    n.frac_digits = s.substr(frac_start, i - frac_start);
  }
  if (n.int_digits.empty() && n.frac_digits.empty()) return NumberSpan{};
  // An exponent counts only with at least one digit ("1e" is 1).
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    bool exp_negative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
      exp_negative = s[j] == '-';
      ++j;
    }
    if (j < s.size() && IsDigit(s[j])) {
      long long e = 0;
      while (j < s.size() && IsDigit(s[j])) {
        // Saturate: anything this large is out of range either way.
        if (e < 1'000'000) e = e * 10 + (s[j] - '0');
        ++j;
      }
      n.exponent = exp_negative ? -e : e;
      i = j;
    }
  }
  n.length = i;
  return n;
}

// The number times 10^extra_power, correctly rounded: the decimal text is
// converted once with the combined exponent, so "4.7u" is the double nearest
// to 4.7e-6 and not 4.7 times an inexact 1e-6.
double ConvertNumber(const NumberSpan& n, int extra_power) {
  // Leading zeros of the integer part carry nothing; dropping them keeps the
  // text short enough for the work buffer.
  std::string_view int_digits = n.int_digits;
  while (int_digits.size() > 1 && int_digits.front() == '0') int_digits.remove_prefix(1);

  char buf[kSiValueTokenMax + 40];
  std::size_t k = 0;
  if (n.negative) buf[k++] = '-';
  if (int_digits.empty()) buf[k++] = '0';
  std::memcpy(buf + k, int_digits.data(), int_digits.size());
  k += int_digits.size();
  if (!n.frac_digits.empty()) {
    buf[k++] = '.';
    std::memcpy(buf + k, n.frac_digits.data(), n.frac_digits.size());
    k += n.frac_digits.size();
  }
  const long long exponent = n.exponent + extra_power;
  buf[k++] = 'e';
  const auto r = std::to_chars(buf + k, buf + sizeof buf, exponent);
  k = static_cast<std::size_t>(r.ptr - buf);

  double value = 0;
  const auto res = std::from_chars(buf, buf + k, value, std::chars_format::scientific);
  if (res.ec == std::errc::result_out_of_range) {
    // Overflow gives infinity as the run-time conversion does; underflow 0.
    // The magnitude is the position of the first significant digit.
    long long magnitude = exponent;
    std::size_t lead = int_digits.find_first_not_of('0');
    if (lead != std::string_view::npos) {
      magnitude += static_cast<long long>(int_digits.size() - lead) - 1;
    } else {
      lead = n.frac_digits.find_first_not_of('0');
      magnitude -= static_cast<long long>(lead == std::string_view::npos ? 0 : lead + 1);
    }
    const double inf = std::numeric_limits<double>::infinity();
    value = magnitude > 0 ? inf : 0.0;
    if (n.negative) value = -value;
  } else if (res.ec != std::errc()) {
    value = 0;
  }
  return value;
}

// The prefix rows in the order the reader searches them.
struct PrefixRow {
  char letter1;
  char letter2;  // 0: only letter1 counts
  int power;
};

constexpr PrefixRow kPrefixRows[] = {
    {'f', 0, -15}, {'p', 'P', -12}, {'n', 'N', -9}, {'u', 'U', -6}, {'m', 0, -3},
    {'k', 'K', 3}, {'M', 0, 6},     {'g', 'G', 9},  {'t', 'T', 12},
};

// Whether the single-byte `c` occurs in `token` (trail bytes of double-byte
// characters are not letters).
bool HasLetter(std::string_view token, char c) {
  return platform::FindCharCp932(token, c) != std::string_view::npos;
}

int PrefixPower(std::string_view token) {
  for (const PrefixRow& row : kPrefixRows) {
    if (HasLetter(token, row.letter1) || (row.letter2 != 0 && HasLetter(token, row.letter2))) {
      return row.power;
    }
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Writing.

constexpr std::int8_t kStyleTable[63] = {
    // 30..39
    3, 2, 5, 1, 3, 4, 3, 3, 3, 0,
    // 40..49
    3, 2, 3, 0, 0, 0, 0, 0, 0, 3,
    // 50..59
    3, 3, 3, 3, 3, 2, 0, 0, 2, 0,
    // 60..69
    0, 0, 0, 2, 0, 0, 0, 0, 0, 0,
    // 70..79
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 80..89
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 90..92
    1, 1, 1};

struct Rung {
  int power;
  char letter;  // 0: none
  double limit;
  bool tiny_test;
};

// Writes "%1.13e" of `scaled`, the letter, trimmed.
void AppendExponentForm(FixedText& out, double scaled, char letter) {
  const std::size_t start = out.size();
  AppendScientific(out, scaled, 13);
  if (letter != 0) out.Append(letter);
  TrimExponentZeros(out.data() + start);
  out.SetSize(std::strlen(out.c_str()));
}

// Writes the first rung that fits; false when none does.
bool WriteLadder(FixedText& out, double value, const Rung* rungs, std::size_t count,
                 double tiny_bound) {
  const double magnitude = std::fabs(value);
  for (std::size_t i = 0; i < count; ++i) {
    const Rung& r = rungs[i];
    const double scaled = Scale(value, r.power);
    if (!(std::fabs(scaled) + 0.5 < r.limit)) continue;
    if (r.power == 0) {
      AppendGeneral(out, value, 15);
    } else if (r.tiny_test && magnitude < tiny_bound) {
      AppendExponentForm(out, scaled, r.letter);
    } else {
      AppendGeneral(out, scaled, 15);
      out.Append(r.letter);
    }
    return true;
  }
  return false;
}

// What styles 1 and 5 write when no rung fits.
void WriteUnitFallback(FixedText& out, double value) {
  if (std::fabs(value) >= 1e4) {
    AppendExponentForm(out, value, 0);
  } else {
    AppendGeneral(out, value, 15);
  }
}

// What styles 2 and 3 write when no rung fits: tera, in exponent form when
// large.
void WriteTeraFallback(FixedText& out, double value) {
  const double scaled = Scale(value, 12);
  if (std::fabs(value) >= 1e15) {
    AppendExponentForm(out, scaled, 'T');
  } else {
    AppendGeneral(out, scaled, 15);
    out.Append('T');
  }
}

void WriteInteger(FixedText& out, double value) {
  // Out-of-range, infinite and NaN values would make the conversion to int
  // undefined; they are held to the range first (NaN counts as 0).
  const std::int32_t n = SaturatedInt(value);
  char tmp[16];
  const auto r = std::to_chars(tmp, tmp + sizeof tmp, n);
  out.Append(std::string_view(tmp, static_cast<std::size_t>(r.ptr - tmp)));
}

// The style text of a non-zero value without a digit count.
void WriteStyleText(FixedText& out, double value, std::int32_t kind) {
  out.Clear();
  switch (SiValueStyle(kind)) {
    case 0:
      WriteInteger(out, value);
      return;
    case 4:
      out.Append('0');
      return;
    case 1: {
      static constexpr Rung kRungs[] = {{-12, 'p', 1000, true},
                                        {-9, 'n', 1000, true},
                                        {-6, 'u', 1000, true},
                                        {-3, 'm', 1000, true},
                                        {0, 0, 1000, true}};
      if (!WriteLadder(out, value, kRungs, std::size(kRungs), 1e-14)) WriteUnitFallback(out, value);
      return;
    }
    case 2: {
      static constexpr Rung kRungs[] = {{-15, 'f', 100, true}, {-12, 'p', 100, true},
                                        {-9, 'n', 100, true},  {-6, 'u', 100, true},
                                        {-3, 'm', 100, true},  {0, 0, 1000, false},
                                        {3, 'k', 1000, false}, {6, 'M', 1000, false},
                                        {9, 'G', 1000, false}, {12, 'T', 1000, false}};
      if (!WriteLadder(out, value, kRungs, std::size(kRungs), 1e-17)) WriteTeraFallback(out, value);
      return;
    }
    case 3: {
      static constexpr Rung kRungs[] = {{-15, 'f', 1000, true}, {-12, 'p', 1000, true},
                                        {-9, 'n', 1000, true},  {-6, 'u', 1000, true},
                                        {-3, 'm', 1000, true},  {0, 0, 1000, true},
                                        {3, 'k', 1000, true},   {6, 'M', 1000, true},
                                        {9, 'G', 1000, true},   {12, 'T', 1000, true}};
      if (!WriteLadder(out, value, kRungs, std::size(kRungs), 1e-17)) WriteTeraFallback(out, value);
      return;
    }
    case 5:
      if (kind >= 0) {
        // Capacitance: nano and milli are never written (1 nF is 0.001u).
        static constexpr Rung kRungs[] = {{-15, 'f', 100, true},
                                          {-12, 'p', 1000, true},
                                          {-6, 'u', 100000, false},
                                          {0, 0, 1000, false}};
        if (!WriteLadder(out, value, kRungs, std::size(kRungs), 1e-17)) {
          WriteUnitFallback(out, value);
        }
      } else {
        const double m = std::fabs(value);
        if (m * 1e-6 >= 1) {
          AppendGeneral(out, Scale(value, 6), 15);
          out.Append('M');
        } else if (m * 1e8 >= 1) {
          AppendGeneral(out, Scale(value, -6), 15);
          out.Append('u');
        } else if (m * 1e13 >= 1) {
          AppendGeneral(out, Scale(value, -12), 15);
          out.Append('p');
        } else if (m >= 1e-17) {
          AppendGeneral(out, Scale(value, -15), 15);
          out.Append('f');
        } else {
          AppendExponentForm(out, Scale(value, -15), 'f');
        }
      }
      return;
  }
}

// The number at the start of a written text, without its prefix letter.
double NumberPart(std::string_view text) {
  const NumberSpan n = ScanNumber(text);
  return n.length == 0 ? 0.0 : ConvertNumber(n, 0);
}

// The prefix letter a style text ends with, or 0.
char TrailingLetter(std::string_view text) {
  if (text.empty()) return 0;
  const char c = text.back();
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ? c : 0;
}

int DecimalExponent(double magnitude) {
  if (magnitude == 0 || !std::isfinite(magnitude)) return 0;
  return static_cast<int>(std::floor(std::log10(std::fabs(magnitude))));
}

// The short exponent form used when the digit copy cannot show the value:
// the value's leading digits, "e", the exponent, the prefix letter.
void WriteExponentDigits(FixedText& out, double value, int digits, int exponent, char letter) {
  double rounded = value;
  RoundToDigits(&rounded, std::max(1, digits - 2), false);
  if (!std::isfinite(rounded)) rounded = value;
  // The sign does not take one of the kept characters: counted as one, a
  // negative value would lose a digit ("-1.e4") or all of them ("-e4").
  FixedText mantissa;
  AppendScientific(mantissa, std::fabs(rounded), 15);
  mantissa.Truncate(digits <= 3 ? 1 : static_cast<std::size_t>(digits - 1));
  out.Clear();
  if (rounded < 0) out.Append('-');
  out.Append(mantissa.view());
  out.Append('e');
  char tmp[16];
  const auto r = std::to_chars(tmp, tmp + sizeof tmp, exponent);
  out.Append(std::string_view(tmp, static_cast<std::size_t>(r.ptr - tmp)));
  if (letter != 0) out.Append(letter);
}

void CopyOut(const FixedText& from, char* text) {
  const std::size_t n = std::min(from.size(), kSiValueTextSize - 1);
  std::memcpy(text, from.c_str(), n);
  text[n] = '\0';
}

// The whole writer into `out`; `compact` may be cleared on the way.
void Format(double value, FixedText& out, std::int32_t kind, int digits, bool compact,
            int leading_zeros) {
  const int style = SiValueStyle(kind);
  // The zero style writes "0" for every value, as it does for a zero value.
  if (value == 0 || style == 4) {
    out.Clear();
    out.Append('0');
    if (digits > 0 && !compact) {
      out.Append('.');
      for (int i = 1; i < digits; ++i) out.Append('0');
    }
    return;
  }
  // Infinite and NaN values have no digits to count: they are written as the
  // style writes them.
  if (digits <= 0 || !std::isfinite(value)) {
    WriteStyleText(out, value, kind);
    return;
  }

  double rounded = value;
  RoundToDigits(&rounded, digits - leading_zeros, kind == 31 || kind == -31);
  if (!std::isfinite(rounded)) rounded = value;
  FixedText s;
  WriteStyleText(s, rounded, kind);
  const std::string_view sv = s.view();

  // Digit copy.
  out.Clear();
  std::size_t i = 0;
  if (s[0] == '-') {
    out.Append('-');
    ++i;
  }
  int count = 0;
  bool point = false;
  bool zeros_written = false;
  while (count < digits && i < sv.size() && (IsDigit(sv[i]) || sv[i] == '.')) {
    const char c = sv[i];
    out.Append(c);
    if (c == '.') {
      point = true;
    } else if (!(digits == 1 && c == '0' && s[i + 1] == '.')) {
      ++count;
    }
    ++i;
  }
  if (count == digits) {
    if (!point) {
      for (; i < sv.size() && IsDigit(sv[i]); ++i) {
        out.Append('0');
        zeros_written = true;
      }
    }
    while (i < sv.size() && (IsDigit(sv[i]) || sv[i] == '.')) ++i;
  } else {
    if (!point) out.Append('.');
    for (; count < digits; ++count) out.Append('0');
  }
  out.Append(sv.substr(std::min(i, sv.size())));

  const char letter = TrailingLetter(sv);
  const double copied = NumberPart(out.view());
  if (copied == 0) {
    // The digits shown would read as 0: exponent form. A style text that is
    // itself 0 (an integer style below 1) gives no exponent of its own, so the
    // value's is used.
    const double number = NumberPart(sv);
    const int exponent = DecimalExponent(number != 0 ? number : value);
    WriteExponentDigits(out, value, digits, exponent, letter);
    compact = false;
  } else if (zeros_written && digits >= 4 && DecimalExponent(copied) >= digits) {
    WriteExponentDigits(out, value, digits, DecimalExponent(copied), letter);
    compact = false;
  }

  // Leading zeros use up digit positions: redo with the rounding moved to
  // follow them. Decided before the compact read-back, which could otherwise
  // turn a cut-off "0.09" (of 0.0996) into "90m".
  if (leading_zeros == 0) {
    std::size_t j = out[0] == '-' ? 1 : 0;
    if (out[j] == '0' && out[j + 1] == '.') {
      int z = 1;
      for (j += 2; out[j] == '0'; ++j) ++z;
      if (digits - z > 0) {
        Format(value, out, kind, digits, compact, z);
        return;
      }
    }
  }

  // Compact: read back and write again without a digit count, so trailing
  // zeros vanish (4.70k becomes 4.7k).
  if (compact) Format(ParseSiValue(out.view()), out, kind, 0, false, 0);
}

}  // namespace

double ParseSiValue(const char* text) {
  if (text == nullptr) return 0;
  // Only the first token matters; never look further than the work buffer
  // would hold after the blanks.
  std::size_t n = 0;
  while (text[n] == ' ' || text[n] == '\t') ++n;
  const std::size_t start = n;
  while (text[n] != '\0' && n - start < kSiValueTokenMax) ++n;
  return ParseSiValue(std::string_view(text, n));
}

double ParseSiValue(std::string_view text) {
  const std::size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string_view token = text.substr(i, kSiValueTokenMax);
  const std::size_t tab = token.find('\t');
  if (tab != std::string_view::npos) token = token.substr(0, tab);
  const std::size_t blank = token.find(' ');
  if (blank != std::string_view::npos) token = token.substr(0, blank);

  // The run-time conversion skips other white space before the number.
  std::string_view number = token;
  while (!number.empty() && (number.front() == '\n' || number.front() == '\r' ||
                             number.front() == '\v' || number.front() == '\f')) {
    number.remove_prefix(1);
  }
  const NumberSpan span = ScanNumber(number);
  if (span.length == 0) return 0;
  return ConvertNumber(span, PrefixPower(token));
}

int SiValueStyle(std::int32_t kind) {
  const std::int64_t k = kind < 0 ? -static_cast<std::int64_t>(kind) : kind;
  if (k < 30 || k > 92) return 0;
  return kStyleTable[k - 30];
}

int FormatSiValue(double value, char* text, std::int32_t kind, std::int32_t digits, bool compact,
                  std::int32_t leading_zeros) {
  if (text == nullptr) return 0;
  // Beyond 15 digits the style texts have nothing more to show.
  const int d = std::clamp<std::int32_t>(digits, 0, 15);
  const int a = std::clamp<std::int32_t>(leading_zeros, 0, d);
  FixedText out;
  Format(value, out, kind, d, compact, a);
  CopyOut(out, text);
  return text[0] != '\0' ? 1 : 0;
}

std::string FormatSiValue(double value, std::int32_t kind, std::int32_t digits, bool compact) {
  char text[kSiValueTextSize];
  FormatSiValue(value, text, kind, digits, compact, 0);
  return text;
}

void RoundToDigits(double* value, int n, bool by_log) {
  if (value == nullptr || *value == 0 || !std::isfinite(*value)) return;
  int e = 0;
  if (by_log) {
    e = DecimalExponent(*value);
  } else {
    FixedText t;
    AppendScientific(t, *value, 15);
    const std::string_view v = t.view();
    const std::size_t at = v.find('e');
    if (at != std::string_view::npos) {
      std::from_chars(v.data() + at + 1 + (v[at + 1] == '+' ? 1 : 0), v.data() + v.size(), e);
    }
  }
  if (e - n < std::numeric_limits<double>::min_exponent10) {
    // Near the smallest doubles the half unit lies below the normal range:
    // as a double it would lose its digits or vanish, and the digits would
    // be cut instead of rounded. It is added in the wider type, whose range
    // reaches far below, and the sum is rounded once.
    static_assert(std::numeric_limits<long double>::min_exponent10 < -400);
    const long double half = 5.0L * std::pow(10.0L, e - n);
    const long double v = *value;
    *value = static_cast<double>(v > 0 ? v + half : v - half);
    return;
  }
  const double half = 5 * std::pow(10.0, e - n);
  *value += *value > 0 ? half : -half;
}

void TrimExponentZeros(char* text) {
  if (text == nullptr) return;
  char* e = std::strchr(text, 'e');
  if (e == nullptr) return;
  std::size_t len = std::strlen(text);
  std::size_t epos = static_cast<std::size_t>(e - text);

  // Mantissa: trailing zeros of the fraction, then a bare point.
  std::size_t end = epos;
  if (std::memchr(text, '.', epos) != nullptr) {
    while (end > 0 && text[end - 1] == '0') --end;
    if (end > 0 && text[end - 1] == '.') --end;
  }
  std::memmove(text + end, text + epos, len - epos + 1);
  len -= epos - end;
  epos = end;

  // Exponent: drop "+" and leading zeros, keep "-" and at least one digit.
  std::size_t i = epos + 1;
  if (text[i] == '+') {
    std::memmove(text + i, text + i + 1, len - i);
    --len;
  } else if (text[i] == '-') {
    ++i;
  }
  std::size_t z = i;
  while (text[z] == '0' && IsDigit(text[z + 1])) ++z;
  if (z > i) std::memmove(text + i, text + z, len - z + 1);
}

void FormatEngineering(double value, char* text) {
  if (text == nullptr) return;
  FixedText out;
  if (value == 0) {
    AppendGeneral(out, value, 6);
  } else if (value < 9.99e-11) {
    AppendGeneral(out, value * 1e12, 6);
    out.Append('p');
  } else if (value < 9.99e-8) {
    AppendGeneral(out, value * 1e9, 6);
    out.Append('n');
  } else if (value < 9.99e-5) {
    AppendGeneral(out, value * 1e6, 6);
    out.Append('u');
  } else if (value < 0.0999) {
    // Milli with one decimal.
    AppendGeneral(out, std::trunc(value * 10000 + 0.5) * 0.1, 6);
    out.Append('m');
  } else if (value < 999) {
    AppendGeneral(out, value, 6);
  } else if (value < 999000) {
    AppendGeneral(out, value * 0.001, 6);
    out.Append('k');
  } else if (value < 9.99e8) {
    AppendGeneral(out, value * 1e-6, 6);
    out.Append('M');
  } else if (value < 9.99e11) {
    AppendGeneral(out, value * 1e-9, 6);
    out.Append('G');
  } else if (value < 9.99e14) {
    AppendGeneral(out, value * 1e-12, 6);
    out.Append('T');
  } else {
    return;  // left untouched: no caller passes such values
  }
  CopyOut(out, text);
}

}  // namespace zb
