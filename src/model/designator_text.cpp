/*
 * Converts between part records and their designator texts, steps through the numbers of one
 * prefix group, and splits or joins the TAB-separated label field. Parsing and formatting both go
 * through the prefix table, whose entries past the kind rows hold the alternative prefixes. Label
 * edits pass through SplitPartLabel and JoinPartLabel, so the three fields keep their positions.
 * CP932 double-byte characters are stepped over whole.
 */
#include "model/designator_text.h"

#include <vector>

#include "common/text_scan.h"
#include "model/record_text.h"
#include "platform/cp932.h"

namespace zb {

namespace {

// Starting best distance, so a neighbour 10000 or more numbers away is never chosen.
constexpr int kMaxNumberDistance = 10000;

bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

std::string PrimaryPrefix(PartKind kind) { return std::string(DesignatorPrefix(kind, 0)); }

}  // namespace

std::string FormatPartLabel(const PartRecord& part) {
  return std::string(DesignatorPrefix(part.kind, part.variant)) +
         std::to_string(part.DesignatorNumber());
}

PartKind ParsePartLabel(std::string& text, int& number) {
  platform::AsciiUpperCp932(text);
  number = 0;
  // Walk forwards so that a trail byte that looks like a letter is never
  // taken for one.
  std::size_t prefix_end = 0;
  bool letter = false;
  for (std::size_t i = 0; i < text.size();) {
    if (platform::IsCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
      i += 2;
      continue;
    }
    // prefix_end ends after the last single-byte letter, so "R12A" keeps all four characters as
    // its prefix, matches no entry and gives -1.
    if (IsUpperLetter(text[i])) {
      prefix_end = i + 1;
      letter = true;
    }
    ++i;
  }
  if (!letter) return -1;
  number = LeadingInt(std::string_view(text).substr(prefix_end));
  text.resize(prefix_end);
  for (int j = 0; j < kDesignatorPrefixEntries; ++j) {
    // Rows below kPartKindRows are the kinds' own prefixes; later rows are alternative prefixes,
    // mapped back to their kind by the same offset of 40 that FindPartIndexByLabel adds.
    if (DesignatorPrefixEntry(j) == text) return j < kPartKindRows ? j + kFirstPartKind : j - 40;
  }
  return -1;
}

int FindPartIndexByLabel(const CircuitModel& model, std::string_view text) {
  for (int p = 0; p < model.PartCount; ++p) {
    const PartRecord& part = model.Parts[p];
    const std::string number = std::to_string(part.DesignatorNumber());
    // These two kinds also answer to the alternative prefix at entry kind + 40; the primary check
    // below still runs for them.
    if (part.kind == kKindDcSupply || part.kind == kKindGenerator) {
      if (std::string(DesignatorPrefixEntry(part.kind + 40)) + number == text) return p;
    }
    if (IsTablePartKind(part.kind) && PrimaryPrefix(part.kind) + number == text) return p;
  }
  return -1;
}

int NextPartNumber(const CircuitModel& model, int from, int step) {
  PartKind kind;
  int start;
  if (from >= 0) {
    if (from >= model.PartCount) return from;
    kind = model.Parts[from].kind;
    start = model.Parts[from].DesignatorNumber();
  } else {
    // A negative from encodes the start number, e.g. from -13 starts at 12, and |step| names the
    // kind.
    start = -from - 1;
    kind = step < 0 ? -step : step;
  }
  const bool up = step >= 1;
  if (!IsTablePartKind(kind)) return from;
  const std::string prefix = PrimaryPrefix(kind);
  if (prefix.empty()) return from;
  int best = -1;
  int best_distance = kMaxNumberDistance;
  for (int p = 0; p < model.PartCount; ++p) {
    if (p == from) continue;
    const PartRecord& part = model.Parts[p];
    // Membership goes by primary prefix text, so kinds sharing a prefix are stepped through as one
    // group.
    if (!IsTablePartKind(part.kind) || PrimaryPrefix(part.kind) != prefix) continue;
    const int number = part.DesignatorNumber();
    const int distance = up ? number - start : start - number;
    // Equal numbers and those on the wrong side are skipped; only a strictly closer part replaces
    // the best, so a tie keeps the first one found.
    if (distance <= 0 || distance >= best_distance) continue;
    best = p;
    best_distance = distance;
    // A distance of 1 cannot be beaten, so the scan stops.
    if (distance == 1) break;
  }
  return best >= 0 ? best : from;
}

PartLabelFields SplitPartLabel(std::string_view label) {
  PartLabelFields out;
  const std::vector<std::string_view> t = SplitTokens(label, "\t");
  auto token = [&](std::size_t k) { return k < t.size() ? std::string(t[k]) : std::string(); };
  // A leading line feed marks the overrides field; two TABs right after it mean an empty display
  // text, so token 1 is taken as the model code.
  if (!t.empty() && t[0].front() == '\n') {
    out.first = token(0);
    const std::size_t end = static_cast<std::size_t>(t[0].data() - label.data()) + t[0].size();
    if (label.substr(end, 2) == "\t\t") {
      out.third = token(1);
    } else {
      out.second = token(1);
      out.third = token(2);
    }
  } else if (!label.empty() && label[0] == '\t') {
    out.third = token(0);
  } else {
    out.second = token(0);
    out.third = token(1);
  }
  return out;
}

std::string JoinPartLabel(std::string_view first, std::string_view second, std::string_view third) {
  std::string label(first);
  // The TAB before the third field is written even when second is empty: ("", "", "M") gives
  // "\tM", which SplitPartLabel reads back as third alone.
  if (!third.empty()) {
    if (!first.empty()) label += '\t';
    label += second;
    label += '\t';
    label += third;
  } else if (!second.empty()) {
    if (!first.empty()) label += '\t';
    label += second;
  }
  return label;
}

PartLabelFields GetPartLabel(const CircuitModel& model, int index) {
  if (index < 0 || index >= model.PartCount) return {};
  return SplitPartLabel(RecordText(model.Parts[index].label_text));
}

bool SetPartLabel(CircuitModel& model, int index, std::string_view first, std::string_view second,
                  std::string_view third) {
  if (index < 0 || index >= model.PartCount) return false;
  const std::string label = JoinPartLabel(first, second, third);
  // Cutting would lose the model code at the end: the whole edit is refused.
  if (label.size() >= kRecordTextSize) return false;
  SetRecordText(model.Parts[index].label_text, label);
  return true;
}

bool GetDisplayOverride(std::string_view first, int n, std::string& text) {
  std::size_t i = 0;
  // The bound includes first.size() so that the last line, which has no line feed after it, is
  // checked too.
  while (i <= first.size()) {
    const std::size_t end = std::min(first.find('\n', i), first.size());
    const std::string_view line = first.substr(i, end - i);
    if (!line.empty() && line[0] == static_cast<char>('0' + n)) {
      text = std::string(line.substr(1));
      return true;
    }
    i = end + 1;
  }
  return false;
}

std::string StripBraces(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    // An unclosed brace falls through and is copied like any other byte.
    if (text[i] == '{') {
      const std::size_t close = platform::FindCharCp932(text, '}', i + 1);
      if (close != std::string_view::npos) {
        i = close + 1;
        continue;
      }
    }
    // A lead byte takes its trail byte along, so a trail byte equal to '{' is never read as a
    // brace.
    const bool lead =
        platform::IsCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size();
    out.append(text.substr(i, lead ? 2 : 1));
    i += lead ? 2 : 1;
  }
  return out;
}

}  // namespace zb
