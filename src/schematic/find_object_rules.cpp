/*
 * Runs the find dialog. Search reads the edit as CP932, accepts only plausible designators, looks
 * up the part, writes the result text and asks the host to show the part. KindSelected, StepNumber
 * and StepByKey each put a designator into the edit through SetEditAndSearch, so every path ends
 * in Search. found_ holds the index of the last hit, or -1; StepNumber calls Search first so that
 * it is current.
 */
#include "schematic/find_object_rules.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "common/text_scan.h"
#include "model/designator_text.h"
#include "platform/cp932.h"
#include "schematic/schematic_dialog_ids.h"

namespace zb {

namespace {

namespace id = find_object;

// The rows are in the order of the group list, and KindSelected indexes this table by row.
constexpr std::array<FindGroup, 15> kGroups = {{
    {"ｼｸﾞﾅﾙｼﾞｪﾈﾚｰﾀ", kKindGenerator},
    {"DC電源", kKindDcSupply},
    {"ｵﾍﾟｱﾝﾌﾟ", kKindOpAmp},
    {"ﾄﾗﾝｼﾞｽﾀ,FET", kKindNpn},
    {"ﾄﾗﾝｽ", kKindTransformer},
    {"ｽｲｯﾁ", kKindSwitch},
    {"抵抗器", kKindResistor},
    {"可変抵抗器", kKindVariableResistor},
    {"ｺﾝﾃﾞﾝｻ", kKindCapacitor},
    {"ｺｲﾙ", kKindCoil},
    {"ﾀﾞｲｵｰﾄﾞ,LED,etc.", kKindDiode},
    {"ｱｰｽ", kKindGround},
    {"ﾃﾞｨｼﾞﾀﾙ部品", kKindAnd},
    {"仮想部品", kKindAdder},
    {"ﾃﾞｨｼﾞﾀﾙﾌｨﾙﾀ", kKindDigitalFilter},
}};

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The generator's prefixes are lower case; everything else is searched in
// upper case.
std::string SearchForm(std::string_view text) {
  if (!text.empty() && (text[0] == 'e' || text[0] == 'j')) return std::string(text);
  return platform::AsciiUpperCp932Copy(text);
}

}  // namespace

std::span<const FindGroup> FindGroups() { return kGroups; }

void FindObjectRules::SetupWindow() { controls_.SetText(id::kResult, ""); }

void FindObjectRules::Search() {
  host_.StopFindHighlight();
  found_ = -1;
  const std::string typed = EditText();
  // A single capital letter is refused. "R1" and "RA" pass as capitals, "r" passes by its
  // lower-case start, and "12" passes by its final digit.
  const bool accepted = !typed.empty() && ((typed.size() > 1 && IsUpper(typed.front())) ||
                                           IsLower(typed.front()) || IsDigit(typed.back()));
  if (!accepted) {
    controls_.SetText(id::kResult, "");
    return;
  }
  const int index = FindPartIndexByLabel(model_, SearchForm(typed));
  if (index < 0) {
    controls_.SetText(id::kResult, kNotFoundText);
    return;
  }
  found_ = index;
  controls_.SetText(id::kResult, kFoundText);
  const PartRecord& part = model_.Parts[index];
  // A supply or generator found under another spelling has the edit rewritten to its own label.
  if (part.kind == kKindDcSupply || part.kind == kKindGenerator) {
    // A supply typed as V3 but shown as J3 shows its own name.
    const std::string own = FormatPartLabel(part);
    if (own != typed) controls_.SetText(id::kEdit, platform::Cp932ToUtf8(own));
  }
  host_.ShowFoundPart(index);
}

void FindObjectRules::KindSelected(int row) {
  if (row < 0 || row >= static_cast<int>(kGroups.size())) return;
  const PartKind code = kGroups[static_cast<std::size_t>(row)].code;
  const int index = NextPartNumber(model_, -1, code);
  // When the group has no part, the edit gets the kind's prefix with 1.
  SetEditAndSearch(index >= 0 ? FormatPartLabel(model_.Parts[index])
                              : std::string(DesignatorPrefix(code, 0)) + "1");
}

void FindObjectRules::StepNumber(int delta) {
  Search();
  // A negative delta counts as up, to the next higher number.
  const bool up = delta < 0;
  int next;
  if (found_ >= 0) {
    next = NextPartNumber(model_, found_, up ? 1 : -1);
  } else {
    std::string text = EditText();
    int number = 0;
    const PartKind kind = ParsePartLabel(text, number);
    // A text that does not parse to a kind is left unchanged. A negative number is taken as 0.
    if (kind < 0) return;
    number = std::max(number, 0);
    next = NextPartNumber(model_, -number - 1, up ? kind : -kind);
  }
  if (next >= 0) {
    SetEditAndSearch(FormatPartLabel(model_.Parts[next]));
  } else {
    found_ = -1;
  }
}

void FindObjectRules::StepByKey(int step) {
  const std::string text = EditText();
  const std::size_t at = text.find_first_of("0123456789+-");
  // A text without a number has nothing to step.
  if (at == std::string::npos) return;
  // The sum is taken in 64 bits so that adding the step cannot overflow. For example, "R12" with
  // step +1 becomes "R13", which is used only if such a part exists. A result of 0 or less is
  // dropped.
  const std::int64_t number = std::int64_t{LeadingInt(std::string_view(text).substr(at))} + step;
  if (number <= 0) return;
  const std::string next = text.substr(0, at) + std::to_string(number);
  if (FindPartIndexByLabel(model_, SearchForm(next)) < 0) return;
  SetEditAndSearch(next);
}

void FindObjectRules::Reset() {
  controls_.SetText(id::kResult, "");
  controls_.SetText(id::kEdit, "");
  found_ = -1;
}

std::string FindObjectRules::EditText() const {
  std::string text = platform::Utf8ToCp932(controls_.Text(id::kEdit));
  text.resize(platform::SafePrefixLengthCp932(text, id::kEditRead));
  return text;
}

void FindObjectRules::SetEditAndSearch(std::string_view cp932) {
  controls_.SetText(id::kEdit, platform::Cp932ToUtf8(cp932));
  Search();
}

}  // namespace zb
