/*
 * Imports a frequency characteristic for the filter designer from a text or binary frequency file.
 * ImportFrequencyFile opens the file and picks the reader from the name's extension. The text
 * reader parses a title, five "label: value" header lines and a line of column heads, then
 * tab-separated rows. The binary reader reads a magic word, two doubles, three words and the
 * channel numbers, followed by a real and an imaginary array for each channel. When a file holds
 * more than one channel, both readers ask the chooser. Every failure shows a message box and
 * returns nothing; every success ends in Completed, which fixes up the end point and the start
 * frequency.
 */
#include "partdlg/frq_response_import.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <istream>
#include <string>
#include <string_view>

#include "common/ascii_case.h"
#include "common/byte_stream.h"
#include "common/si_value.h"
#include "common/text_scan.h"
#include "partdlg/filter_design_messages.h"
#include "platform/cp932.h"
#include "platform/message_box.h"

namespace zb {

namespace {

namespace text = filter_text;

// A line is read into a buffer of 255 characters; the rest of a longer
// line is dropped rather than read as a line of its own.
constexpr std::size_t kLineLimit = 254;
// A start frequency of zero, below this value, or NaN is raised to it.
constexpr double kLowestFrequency = 1e-6;
// The smallest magnitude a real part may have in real/imaginary files.
constexpr double kSmallestReal = 1e-20;
constexpr double kDegree = 3.14159265358979323846 / 180.0;

// Every refusal uses the same caption and a lone OK button.
void Refuse(const void* owner, std::string_view message) {
  platform::MessageBox(owner, message, text::kReadCaption, platform::kMbOk);
}

// Returns true whenever anything was read, even a bare newline, so blank lines still count as
// lines; it returns false only at end of file with nothing read. The trailing CR is dropped so
// CRLF files read the same.
bool ReadLine(std::istream& in, std::string& line) {
  line.clear();
  bool any = false;
  for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
    any = true;
    if (c == '\n') break;
    if (line.size() < kLineLimit) line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return any;
}

// Whether `needle` (ASCII) occurs in CP932 text, never matching across the
// bytes of a double-byte character.
bool ContainsCp932(std::string_view haystack, std::string_view needle) {
  for (std::size_t i = 0; i + needle.size() <= haystack.size(); ++i) {
    if (haystack.compare(i, needle.size(), needle) == 0) return true;
    if (platform::IsCp932LeadByte(static_cast<unsigned char>(haystack[i]))) ++i;
  }
  return false;
}

// The channel number of a column head: the integer after its first "H", or
// after its first "h" when it has no "H".
std::int32_t HeadChannel(std::string_view head) {
  std::size_t at = platform::FindCharCp932(head, 'H');
  if (at == std::string_view::npos) at = platform::FindCharCp932(head, 'h');
  return at == std::string_view::npos ? 0 : LeadingInt(head.substr(at + 1));
}

// Recording modes " Log1".." Log4" (compared over 5 characters) and
// " Linear1".." Linear4" (over 8): the digit is the filter kind.
bool RecordingMode(std::string_view value, std::int32_t& kind, bool& log_sweep) {
  // " Log" is tried before " Linear", digits 1 to 4 in turn, and only the prefix is compared,
  // case-insensitively. Because the value starts right after the colon, a header like ":Log1"
  // without a space does not match. For example, " log3 sweep" gives kind 3 and a log sweep.
  for (const auto& [word, log] :
       {std::pair{std::string_view(" Log"), true}, std::pair{std::string_view(" Linear"), false}}) {
    for (char digit = '1'; digit <= '4'; ++digit) {
      const std::string mode = std::string(word) + digit;
      if (value.size() >= mode.size() && EqualsAsciiNoCase(value.substr(0, mode.size()), mode)) {
        kind = digit - '0';
        log_sweep = log;
        return true;
      }
    }
  }
  return false;
}

// The chosen channel: asked when the file holds two or more.
std::optional<std::int32_t> ChosenChannel(std::int32_t channels, ChannelList& list,
                                          const ChannelChooser& choose) {
  // Fewer than two channels: the first listed channel is used without asking. It is 0 when no
  // heads were read.
  if (channels < 2) return list[0];
  // The chooser writes its pick into the slot after the channels, and only a return of 1 accepts
  // it; a missing chooser counts as a cancel.
  list[kImportChannels] = 0;
  if (!choose || choose(list) != 1) return std::nullopt;
  return list[kImportChannels];
}

// Returns -1 when the channel is not listed.
int ListIndexOf(const ChannelList& list, std::int32_t channel) {
  for (int k = 0; k < kImportChannels; ++k) {
    if (list[k] == channel) return k;
  }
  return -1;
}

// The steps both forms end with.
ImportedCharacteristic Completed(ImportedCharacteristic c) {
  // Files of 503 points carry a repeated end point; the second-to-last
  // sample gives way to the last.
  if (c.point_count % 10 == 3 && c.point_count >= 2) {
    const auto last = static_cast<std::size_t>(c.point_count - 1);
    c.re[last - 1] = c.re[last];
    c.im[last - 1] = c.im[last];
    --c.point_count;
  }
  c.re.resize(static_cast<std::size_t>(c.point_count));
  c.im.resize(static_cast<std::size_t>(c.point_count));
  // The negated comparison also catches a NaN start.
  if (!(c.start >= kLowestFrequency)) c.start = kLowestFrequency;
  return c;
}

// A row with too few fields yields an empty view instead of reading past the end.
std::string_view Field(const std::vector<std::string_view>& fields, std::size_t i) {
  return i < fields.size() ? fields[i] : std::string_view();
}

bool ReadWordAt(std::istream& in, std::int32_t& word) {
  std::uint8_t b[2];
  if (!in.read(reinterpret_cast<char*>(b), 2)) return false;
  // A little-endian signed 16-bit word: the bytes FE FF give -2.
  word = static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | (b[1] << 8)));
  return true;
}

bool ReadDoubles(std::istream& in, std::int32_t count, std::vector<double>& out) {
  // The whole array is read at once, 8 bytes per double; a short read fails the array.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count) * 8);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    return false;
  ByteReader r(bytes);
  out.resize(static_cast<std::size_t>(count));
  for (double& v : out) r.F64(v);
  return true;
}

}  // namespace

std::optional<ImportedCharacteristic> ImportFrqResponseText(std::istream& in, const void* owner,
                                                            const ChannelChooser& choose) {
  ImportedCharacteristic c;
  std::int32_t declared_points = 0;
  std::int32_t channels = 0;
  bool gain_phase = true;
  std::string line;
  // The title's content is not used.
  ReadLine(in, line);  // title
  for (int number = 1; number <= 5; ++number) {
    std::size_t colon = std::string::npos;
    // The value is whatever follows the last colon, and a missing line or colon refuses the file.
    if (ReadLine(in, line)) colon = line.rfind(':');
    if (colon == std::string::npos) {
      Refuse(owner, text::kBadHeader);
      return std::nullopt;
    }
    const std::string_view value = std::string_view(line).substr(colon + 1);
    switch (number) {
      case 1:
        c.start = ParseSiValue(value);
        if (c.start == 0.0) c.start = kLowestFrequency;
        break;
      case 2:
        c.end = ParseSiValue(value);
        break;
      case 3:
        // Larger declared counts are cut to kImportMaxPoints.
        declared_points = std::min(LeadingInt(value), kImportMaxPoints);
        break;
      case 4:
        channels = LeadingInt(value);
        break;
      default: {
        bool log = false;
        if (!RecordingMode(value, c.kind, log)) {
          Refuse(owner, text::kBadMode);
          return std::nullopt;
        }
        c.log_sweep = log ? 1 : 0;
        // An odd kind means gain and phase columns; an even kind means real and imaginary parts.
        gain_phase = (c.kind & 1) != 0;
        break;
      }
    }
    // Counts that leave nothing to read refuse the file at once.
    if ((number == 3 && declared_points <= 0) || (number == 4 && channels <= 0)) {
      Refuse(owner, text::kBadHeader);
      return std::nullopt;
    }
  }
  c.point_count = declared_points;

  ChannelList list{};
  bool db = true;
  // The line after the header is skipped, and the next one holds the heads. Fields 2, 4 and so on
  // open each channel's pair. db stays true only if every such head contains "dB", and also when
  // there is no heads line at all.
  if (ReadLine(in, line) && ReadLine(in, line)) {
    const std::vector<std::string_view> heads = SplitTokens(line, "\t");
    int k = 0;
    for (std::size_t f = 2; f < heads.size() && k < kImportChannels; f += 2, ++k) {
      if (!ContainsCp932(heads[f], "dB")) db = false;
      list[static_cast<std::size_t>(k)] = HeadChannel(heads[f]);
    }
  }
  if (!gain_phase && db) {
    // The maker wrote magnitudes only: a characteristic with every part
    // positive would be another filter.
    Refuse(owner, text::kSignsLost);
    return std::nullopt;
  }
  const std::optional<std::int32_t> chosen = ChosenChannel(channels, list, choose);
  if (!chosen) return std::nullopt;

  // Sized to the maximum so any row index below point_count can be stored; rows the file lacks
  // stay 0.
  c.re.assign(kImportMaxPoints, 0.0);
  c.im.assign(kImportMaxPoints, 0.0);
  while (ReadLine(in, line)) {
    const std::vector<std::string_view> fields = SplitTokens(line, "\t");
    if (fields.empty()) continue;
    const std::int32_t n = LeadingInt(fields[0]);
    if (n < 0) continue;
    if (n >= c.point_count) {
      Refuse(owner, text::kItemTooLarge);
      continue;
    }
    // The chosen channel is looked up at each row, so a missing channel is reported only once a
    // data row is reached.
    const int k = ListIndexOf(list, *chosen);
    if (k < 0) {
      Refuse(owner, text::kNoSuchChannel);
      return std::nullopt;
    }
    // Channel k's pair sits at fields 2+2k and 3+2k; for k = 1 that is fields 4 and 5.
    double a = ParseSiValue(Field(fields, 2 + 2 * static_cast<std::size_t>(k)));
    double b = ParseSiValue(Field(fields, 3 + 2 * static_cast<std::size_t>(k)));
    const auto i = static_cast<std::size_t>(n);
    if (gain_phase) {
      // A gain in dB becomes linear (20 dB gives 10), and the phase is in degrees: a gain of 10 at
      // 90° gives re ≈ 0 and im 10.
      if (db) a = std::pow(10.0, a * 0.05);
      c.re[i] = a * std::cos(b * kDegree);
      c.im[i] = a * std::sin(b * kDegree);
    } else {  // real and imaginary parts as they are (a dB file is refused above)
      // A real part of 0 has no logarithm in the design's interpolation.
      if (std::fabs(a) < kSmallestReal) a = std::signbit(a) ? -kSmallestReal : kSmallestReal;
      c.re[i] = a;
      c.im[i] = b;
    }
  }
  return Completed(std::move(c));
}

std::optional<ImportedCharacteristic> ImportFrqResponseFile(std::istream& in, const void* owner,
                                                            const ChannelChooser& choose) {
  // If the word cannot be read, magic stays -1 and the file is refused as not binary.
  std::int32_t magic = -1;
  ReadWordAt(in, magic);
  if (magic != kBinaryMagic && magic != kOldBinaryMagic) {
    Refuse(owner, text::kNotBinary);
    return std::nullopt;
  }
  ImportedCharacteristic c;
  std::uint8_t head[16];
  std::int32_t points = 0, channels = 0, mode = 0;
  // The fixed header is 16 bytes holding the start and end doubles, then the point, channel and
  // mode words.
  bool ok = static_cast<bool>(in.read(reinterpret_cast<char*>(head), sizeof head)) &&
            ReadWordAt(in, points) && ReadWordAt(in, channels) && ReadWordAt(in, mode);
  if (ok) {
    ByteReader r(head);
    r.F64(c.start);
    r.F64(c.end);
    ok = std::isfinite(c.start) && std::isfinite(c.end) && points > 0 && channels > 0;
  }
  ChannelList list{};
  // Every channel number is read to keep the stream in place, but only the first kImportChannels
  // are listed.
  for (std::int32_t k = 0; ok && k < channels; ++k) {
    std::int32_t number = 0;
    ok = ReadWordAt(in, number);
    if (k < kImportChannels) list[static_cast<std::size_t>(k)] = number;
  }
  if (!ok) {
    Refuse(owner, text::kBadHeader);
    return std::nullopt;
  }
  if (magic == kBinaryMagic) {
    // New format: the mode bits masked by 0x30 equal to 0x10 mean a log sweep, and low bits 3 mean
    // kind 3 (otherwise kind 1). For example, mode 0x13 gives a log sweep of kind 3. The old
    // format has only mode 10 for log and kind 0.
    c.log_sweep = (mode & 0x30) == 0x10 ? 1 : 0;
    c.kind = (mode & 3) == 3 ? 3 : 1;
  } else {
    c.log_sweep = mode == 10 ? 1 : 0;
    c.kind = 0;
  }
  const std::optional<std::int32_t> chosen = ChosenChannel(channels, list, choose);
  if (!chosen) return std::nullopt;

  // Every array is read at the declared count, so the ones that follow stay
  // in step; only the first 4098 samples of each are kept.
  c.point_count = std::min(points, kImportMaxPoints);
  for (std::int32_t k = 0; k < channels; ++k) {
    std::vector<double> re, im;
    if (!ReadDoubles(in, points, re) || !ReadDoubles(in, points, im)) {
      Refuse(owner, text::kBadHeader);
      return std::nullopt;
    }
    // The first channel whose number matches is taken, and the arrays after it are not read.
    if (k < kImportChannels && list[static_cast<std::size_t>(k)] == *chosen) {
      re.resize(static_cast<std::size_t>(c.point_count));
      im.resize(static_cast<std::size_t>(c.point_count));
      c.re = std::move(re);
      c.im = std::move(im);
      return Completed(std::move(c));
    }
  }
  // Every array was read and none belonged to the chosen channel.
  Refuse(owner, text::kNoSuchChannel);
  return std::nullopt;
}

bool IsTextResponseName(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  // Up to four characters from the last dot are compared, case-insensitively: "a.TXT" and "a.txt2"
  // both count as text, while "a.text" and "a" do not.
  const std::string_view ext = std::string_view(name).substr(dot, 4);
  return EqualsAsciiNoCase(ext, ".TXT");
}

std::optional<ImportedCharacteristic> ImportFrequencyFile(const std::filesystem::path& file,
                                                          const void* owner,
                                                          const ChannelChooser& choose) {
  // Both forms are opened in binary mode; the text reader removes the CRs itself.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Refuse(owner,
           std::string(text::kFileNamePrefix) + file.string() + std::string(text::kCannotRead));
    return std::nullopt;
  }
  return IsTextResponseName(file) ? ImportFrqResponseText(in, owner, choose)
                                  : ImportFrqResponseFile(in, owner, choose);
}

}  // namespace zb
