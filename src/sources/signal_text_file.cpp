/*
 * Parses a signal text file line by line into a WaveFormat plus either interleaved pulse bits or
 * free-form time/value points. Lines beginning with "." are directives that set the signal kind,
 * the bit time and the output value. Other lines are read as pulse lines, or as point lines once
 * ".Signal: Free" has been seen, and all of it collects in one Reading. ParseSignalText checks
 * that the file can be played and builds the result only after the last line, so ".PulseWidth" and
 * ".Output" may follow the data.
 */
#include "sources/signal_text_file.h"

#include <cmath>
#include <limits>
#include <string>

#include "common/si_value.h"
#include "common/text_scan.h"
#include "platform/ascii_case.h"

namespace zb {

namespace {

// Bounds on the output value's magnitude, which OutputValue applies while keeping the sign.
constexpr double kOutputMin = 1e-24;
constexpr double kOutputMax = 1e24;

bool StartsWithNoCase(std::string_view text, std::string_view word) {
  return text.size() >= word.size() && EqualsAsciiNoCase(text.substr(0, word.size()), word);
}

// The value of a directive line: what follows the word, a ":" and blanks.
std::string_view DirectiveValue(std::string_view line, std::size_t word_length) {
  // Example: ".Output : 5V " with a word length of 7 gives "5V". First the rest of a longer word
  // is skipped, then colons and blanks, then trailing blanks.
  std::string_view rest = line.substr(word_length);
  while (!rest.empty() && (rest.front() != ':' && !IsCSpace(rest.front()))) rest.remove_prefix(1);
  while (!rest.empty() && (rest.front() == ':' || IsCSpace(rest.front()))) rest.remove_prefix(1);
  while (!rest.empty() && IsCSpace(rest.back())) rest.remove_suffix(1);
  return rest;
}

// Every character other than '0' and '1' is ignored, so blanks or separators between bits do no
// harm.
void AppendBits(std::string_view data, std::vector<std::uint8_t>& bits) {
  for (char c : data) {
    if (c == '0' || c == '1') bits.push_back(static_cast<std::uint8_t>(c - '0'));
  }
}

double OutputValue(std::string_view value_text, bool& current) {
  // A value ending in 'A' or 'a' marks a current. ParseSiValue still reads the whole text.
  current = !value_text.empty() && (value_text.back() == 'A' || value_text.back() == 'a');
  double v = ParseSiValue(value_text);
  const double magnitude = std::fabs(v);
  const double sign = v < 0.0 ? -1.0 : 1.0;
  // The negated comparison also turns a NaN or 0 into the minimum. A NaN gets sign +1 and so
  // becomes +1e-24.
  if (!(magnitude >= kOutputMin)) v = sign * kOutputMin;
  if (magnitude > kOutputMax) v = sign * kOutputMax;
  return v;
}

// State carried from line to line during one parse. ParseSignalText reads it only after the last
// line.
struct Reading {
  bool too_long = false;
  bool free_form = false;
  bool signal_seen = false;
  bool width_seen = false;
  double bit_time = 0.0;
  bool output_seen = false;
  double output = 0.0;
  bool output_current = false;
  // Pulse data: channel bits, offsets of the data behind "0:" and "1:", and
  // which channel a "-:" line continues (0 none).
  std::vector<std::uint8_t> first, second;
  // These stay -1 until the channel's first line is met, then hold the byte offset of the text
  // after its prefix.
  std::int64_t first_offset = -1, second_offset = -1;
  int continuing = 0;
  int channels = 0;
  // Free-form data.
  std::vector<SignalPoint> points;
  // Counts only the points taken from the file, not the (0, 0) inserted before a later first
  // point.
  std::int32_t point_count = 0;
  std::int64_t point_offset = -1;
};

void ReadDirective(std::string_view line, Reading& r) {
  if (StartsWithNoCase(line, ".Signal")) {
    const std::string_view value = DirectiveValue(line, 7);
    if (StartsWithNoCase(value, "Free")) {
      r.free_form = true;
      r.points.clear();
      r.point_count = 0;
      r.point_offset = -1;
    }
    r.signal_seen = true;
  } else if (StartsWithNoCase(line, ".PulseWidth")) {
    r.bit_time = std::fabs(ParseSiValue(DirectiveValue(line, 11)));
    r.width_seen = true;
  } else if (StartsWithNoCase(line, ".Output")) {
    r.output = OutputValue(DirectiveValue(line, 7), r.output_current);
    r.output_seen = true;
  }
}

void ReadPulseLine(std::string_view line, std::int64_t offset, Reading& r) {
  if (line.starts_with("0:")) {
    // The first channel's pattern is the first "0:" line with its "-:" lines.
    if (r.first_offset < 0) {
      r.first_offset = offset + 2;
      AppendBits(line.substr(2), r.first);
      r.continuing = 1;
    } else {
      // A repeated "0:" line is ignored, and so are the "-:" lines that follow it.
      r.continuing = 0;
    }
    if (r.channels < 1) r.channels = 1;
  } else if (line.starts_with("1:")) {
    if (r.second_offset < 0) {
      r.second_offset = offset + 2;
      AppendBits(line.substr(2), r.second);
      r.continuing = 2;
    } else {
      r.continuing = 0;
    }
    // Any "1:" line makes the file two-channel, even a repeated one.
    r.channels = 2;
  } else if (line.starts_with("-:") && r.continuing != 0) {
    AppendBits(line.substr(2), r.continuing == 1 ? r.first : r.second);
  } else {
    // Any other line, blank ones included, ends the continuation.
    r.continuing = 0;
  }
}

void ReadPointLine(std::string_view line, std::int64_t offset, Reading& r) {
  // Items are "time=value" separated by commas. An item without "=" or with a non-finite number is
  // skipped.
  for (std::string_view item : SplitTokens(line, ",")) {
    const std::size_t eq = item.find('=');
    if (eq == std::string_view::npos) continue;
    const double time = ParseSiValue(item.substr(0, eq));
    const double value = ParseSiValue(item.substr(eq + 1));
    if (!std::isfinite(time) || !std::isfinite(value)) continue;
    if (r.point_count == 0) {
      // A negative first time is dropped, so the first kept point lies at 0 or later.
      if (time < 0.0) continue;
      r.point_offset = offset;
      if (time != 0.0) r.points.push_back({0.0, 0.0});
      r.points.push_back({time, value});
      r.point_count = 1;
    } else if (time > r.points.back().time) {
      r.points.push_back({time, value});
      ++r.point_count;
    }
  }
}

// Returns -1 for an offset that was never set or is too large for int32.
std::int32_t ClampOffset(std::int64_t offset) {
  return offset < 0 || offset > std::numeric_limits<std::int32_t>::max()
             ? -1
             : static_cast<std::int32_t>(offset);
}

}  // namespace

bool ParseSignalText(std::string_view text, SignalTextData& out) {
  Reading r;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kSignalTextLineMax) {
      r.too_long = true;
      break;
    }
    // Offsets are byte positions from the start of the text, line ends included.
    const auto offset = static_cast<std::int64_t>(pos);
    // A directive line ends any "-:" continuation.
    if (line.starts_with(".")) {
      r.continuing = 0;
      ReadDirective(line, r);
    } else if (!r.free_form) {
      ReadPulseLine(line, offset, r);
    } else if (!line.empty() && line.front() >= '0' && line.front() <= '9') {
      ReadPointLine(line, offset, r);
    }
    pos = next;
  }
  if (r.too_long) return false;

  SignalTextData d;
  WaveFormat& f = d.format;
  // Without ".Output" the scale is 0.
  f.scale = r.output_seen ? r.output * (r.output_current ? kCurrentScaleMark : 1.0) : 0.0;
  f.bits = 8;
  if (r.free_form) {
    // Without a time after 0 the signal has no period to repeat.
    if (r.points.empty() || !(r.points.back().time > 0.0)) return false;
    f.code = kWaveFormatFreeText;
    f.channels = 1;
    f.block_align = 1;
    // For a free-form file the rate field holds the period in seconds, which is the last point's
    // time. Example: points at 0, 2 and 4 give 4.
    f.rate = r.points.back().time;
    f.data_count = r.point_count;
    f.first_offset = ClampOffset(r.point_offset);
    f.second_offset = -1;
    d.points = std::move(r.points);
    out = std::move(d);
    return true;
  }
  const std::size_t frames = r.first.size();
  if (!r.signal_seen || !r.width_seen || r.first_offset < 0 || frames == 0) return false;
  // This rejects a NaN bit time, and one so small that its reciprocal overflows.
  if (!(r.bit_time > 0.0) || !std::isfinite(1.0 / r.bit_time)) return false;
  const int channels = r.channels == 2 ? 2 : 1;
  // Keeps frames × channels within int32 for data_count.
  if (frames > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / channels)) {
    return false;
  }
  f.code = kWaveFormatPulseText;
  f.channels = channels;
  f.block_align = channels;
  f.rate = 1.0 / r.bit_time;
  f.data_count = static_cast<std::int32_t>(frames) * channels;
  f.first_offset = ClampOffset(r.first_offset);
  f.second_offset = channels == 2 ? ClampOffset(r.second_offset) : -1;
  d.bits.reserve(frames * channels);
  // Example: first "0110" and second "10" give 0,1,1,0,1,0,0,0.
  for (std::size_t i = 0; i < frames; ++i) {
    d.bits.push_back(r.first[i]);
    // A second channel shorter than the first is silent past its end.
    if (channels == 2) d.bits.push_back(i < r.second.size() ? r.second[i] : 0);
  }
  out = std::move(d);
  return true;
}

}  // namespace zb
