#include "partdlg/tap_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>

#include "common/si_value.h"
#include "common/text_scan.h"
#include "platform/ascii_case.h"
#include "platform/cp932.h"

namespace zb {

namespace {

// Line numbers of the header, counted from the line after the title.
constexpr int kRateLine = 1;
constexpr int kWindowLine = 2;
constexpr int kTapsLine = 3;
constexpr int kTypeLine = 4;
constexpr int kFirstRowLine = 7;
// Style of a resistance: the sampling frequency is written as one.
constexpr std::int32_t kRateStyle = 31;

// The text after the last ':', or nothing when the line has none. A colon
// is never the trail byte of a double-byte character.
bool ValueAfterColon(std::string_view line, std::string_view& value) {
  const std::size_t colon = line.rfind(':');
  if (colon == std::string_view::npos) return false;
  value = line.substr(colon + 1);
  return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsAsciiNoCase(text.substr(0, prefix.size()), prefix);
}

// printf("% 10e") without the process locale.
std::string ExponentText(double v) {
  std::array<char, 40> buf{};
  // Scientific with 6 decimals gives, for 0.0015, "1.500000e-03". A leading space takes the sign's
  // place for non-negative values, and the result is padded to at least 10 characters.
  const auto r =
      std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::scientific, 6);
  std::string s(buf.data(), r.ptr);
  if (s.empty() || s.front() != '-') s.insert(s.begin(), ' ');
  if (s.size() < 10) s.insert(0, 10 - s.size(), ' ');
  return s;
}

std::string HexWord(std::uint16_t w) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string s(4, '0');
  // Digits are filled from the last place while `w` shifts right by 4 each step, so 0x1A2B gives
  // "1A2B", always four upper-case digits.
  for (int i = 3; i >= 0; --i, w = static_cast<std::uint16_t>(w >> 4)) s[i] = kDigits[w & 0xF];
  return s;
}

std::string IndexText(int i) {
  std::string s = std::to_string(i);
  // Right-aligned in 4 places; indices of more digits simply widen the field.
  if (s.size() < 4) s.insert(0, 4 - s.size(), ' ');
  return s;
}

// Every value other than 1 or 2, 0 included, writes the third name.
const char* WindowName(std::int32_t window) {
  switch (window) {
    case 1:
      return "ハニング";
    case 2:
      return "ハミング";
    default:
      return "矩形";
  }
}

}  // namespace

TapFileStatus ParseTapFile(std::string_view text, TapFile& out) {
  TapFile f;
  // Both arrays are sized to the maximum before the header is read, so any row index below the tap
  // count has a place.
  f.re.assign(kTapFileMaxTaps, 0.0);
  f.im.assign(kTapFileMaxTaps, 0.0);
  const std::vector<std::string_view> lines = SplitLines(text);
  int number = 0;  // the title line is line 0
  bool header_done = false;
  for (std::size_t k = 1; k < lines.size(); ++k) {
    const std::string_view line = lines[k];
    ++number;
    std::string_view value;
    if (number <= kTapsLine) {
      if (!ValueAfterColon(line, value)) return TapFileStatus::kBadHeader;
      if (number == kRateLine) f.sampling_frequency = ParseSiValue(value);
      if (number == kWindowLine) f.window = 0;
      if (number == kTapsLine) {
        // A negative count makes every row fail the index check, so all coefficients stay 0.
        f.tap_count = std::min(LeadingInt(value), kTapFileMaxTaps);
        header_done = true;
      }
      continue;
    }
    if (number == kTypeLine) {
      if (ValueAfterColon(line, value)) {
        // The writer puts a space after the colon, so " Ana" in any case means analog and any
        // other text means digital.
        f.type = StartsWithNoCase(value, " Ana") ? TapFileType::kAnalog : TapFileType::kDigital;
      } else {
        // No type line: this is already the empty line that follows it.
        ++number;
      }
      continue;
    }
    if (number < kFirstRowLine) continue;
    const std::vector<std::string_view> fields = SplitTokens(line, "\t");
    if (fields.empty()) continue;
    const std::int32_t index = LeadingInt(fields[0]);
    // Rows with an index outside the tap count are skipped, and a repeated index overwrites the
    // earlier row.
    if (index < 0 || index >= f.tap_count) continue;
    const auto i = static_cast<std::size_t>(index);
    // Field 1 is the real part and field 3 the imaginary part; the Q15 words in fields 2 and 4 are
    // not read.
    f.re[i] = fields.size() > 1 ? LeadingDouble(fields[1]) : 0.0;
    f.im[i] = fields.size() > 3 ? LeadingDouble(fields[3]) : 0.0;
  }
  if (!header_done) return TapFileStatus::kBadHeader;
  // `out` is only replaced here, so every refusal leaves the caller's data as it was.
  out = std::move(f);
  return TapFileStatus::kRead;
}

TapFileStatus ReadTapFile(const std::filesystem::path& file, TapFile& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return TapFileStatus::kCannotOpen;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Only a hard read error counts; reaching the end of the file does not.
  if (in.bad()) return TapFileStatus::kCannotOpen;
  return ParseTapFile(text, out);
}

bool IsSymmetricTapSet(std::span<const double> c, std::int32_t n) {
  // Fewer than two taps, or a count beyond the span, counts as symmetric.
  if (n <= 1 || static_cast<std::size_t>(n) > c.size()) return true;
  const bool odd = (n & 1) != 0;
  // Odd n = 5 pairs (0,4) and (1,3) and leaves 2 alone. Even n = 6 pairs (1,5) and (2,4) and
  // leaves 0 and 3 alone. A pair fails when the two differ by more than half of |c[i]|, so a zero
  // c[i] needs an exactly zero partner.
  for (std::int32_t i = odd ? 0 : 1; i <= n / 2 - 1; ++i) {
    const std::int32_t pair = odd ? n - 1 - i : n - i;
    if (std::fabs(2.0 * (c[i] - c[pair])) > std::fabs(c[i])) return false;
  }
  return true;
}

std::int32_t TapFileKind(const TapFile& file) {
  switch (file.type) {
    case TapFileType::kAnalog:
      return 3;
    case TapFileType::kDigital:
      return 2;
    case TapFileType::kUndecided:
      break;
  }
  return IsSymmetricTapSet(file.re, file.tap_count) ? 2 : 3;
}

std::uint16_t Q15Word(double v) {
  // Example: 0.5 gives 16383.5, taken toward zero to 16383, which is 0x3FFF. A negative value
  // keeps its two's complement low bits, so -1.0 gives 0x8001.
  return static_cast<std::uint16_t>(static_cast<std::uint32_t>(SaturatedInt(v * 32767.0)) &
                                    0xFFFFu);
}

std::string TapFileText(const TapFileContents& c) {
  std::string u;  // UTF-8, LF lines
  u += "周波数特性ファイル名  ";
  // The name only informs (the reader passes the line over), but a line end
  // in it would push the header down a line: it is named on one line.
  std::string name = c.characteristic_name.empty() ? std::string("-----") : c.characteristic_name;
  std::replace_if(
      name.begin(), name.end(), [](char ch) { return ch == '\n' || ch == '\r'; }, ' ');
  u += name;
  u += "  のフィルタ係数データ\n";
  u += "サンプリング周波数　　: " + FormatSiValue(c.sampling_frequency, kRateStyle) + "Hz\n";
  u += std::string("窓関数　　　　　　　　: ") + WindowName(c.window) + "\n";
  u += "フィルタ係数タップ数　: " + std::to_string(c.tap_count) + "\n";
  // Odd kinds write "Analog", the label for which TapFileKind gives 3 on reading; even kinds write
  // "Digital", which reads back as 2.
  u += std::string("フィルタ係数タイプ　　: ") + ((c.kind & 1) ? "Analog" : "Digital") + "\n";
  u += "\n";
  u += " No.\t     実部\t Q15\t     虚部\t Q15\n";
  for (std::int32_t i = 0; i < c.tap_count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // Spans shorter than the tap count write 0 for the missing coefficients.
    const double re = k < c.re.size() ? c.re[k] : 0.0;
    const double im = k < c.im.size() ? c.im[k] : 0.0;
    u += IndexText(i) + " \t" + ExponentText(re) + "\t" + HexWord(Q15Word(re)) + "\t" +
         ExponentText(im) + "\t" + HexWord(Q15Word(im)) + "\n";
  }
  const std::string cp932 = platform::Utf8ToCp932(u);
  std::string out;
  out.reserve(cp932.size() + static_cast<std::size_t>(c.tap_count) + 16);
  for (char ch : cp932) {
    // No CP932 trail byte is 0x0A, so this byte scan meets only real line ends. The extra room
    // reserved above is for the added CRs.
    if (ch == '\n') out += '\r';
    out += ch;
  }
  return out;
}

bool WriteTapFile(const std::filesystem::path& file, const TapFileContents& contents) {
  const std::string bytes = TapFileText(contents);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Checking after close() also catches a failed final flush.
  return !out.fail();
}

}  // namespace zb
