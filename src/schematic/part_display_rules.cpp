/*
 * Keeps the part display dialog's unapplied edits. The label fields of the part shown are read
 * into fields_, the check boxes and edits rewrite the display override entries of its first field,
 * and ShowPart redraws the controls and the summary line from those fields. Nothing reaches the
 * circuit until Apply writes the fields back through SetPartLabel. An entry is a line tagged '0'
 * (designator) or '1' (value): an entry with empty text hides that text, and no entry shows the
 * default.
 */
#include "schematic/part_display_rules.h"

#include <vector>

#include "common/text_scan.h"
#include "model/record_text.h"
#include "model/selection_copy.h"
#include "platform/cp932.h"
#include "schematic/schematic_dialog_ids.h"
#include "schematic/schematic_queries.h"

namespace zb {

namespace {

namespace id = change_cir_num;

constexpr std::string_view kLabelTooLongText =
    "表示する文字が長すぎるため、この部品には設定できません。\n文字を短くしてください。";
constexpr std::string_view kCaption = "部品表示の変更";

// Both tables are indexed by n, 0 for the designator and 1 for the value, so kEditOf[n] and
// kCheckOf[n] belong to the same text.
constexpr int kEditOf[2] = {id::kNumberEdit, id::kValueEdit};
constexpr int kCheckOf[2] = {id::kShowNumber, id::kShowValue};

// Turns n, 0 or 1, into the tag character that opens that text's override entry.
char Digit(int n) { return static_cast<char>('0' + n); }

}  // namespace

// Copies the entries in order after a leading newline. The first entry tagged n is replaced in its
// place by the tag plus text; when no entry is tagged, that is appended. Example: entries "0A" and
// "1B" with n 1 and text "X" give newline, "0A", newline, "1X". "0A" alone gives the same result
// by appending.
std::string SetDisplayOverride(std::string_view first, int n, std::string_view text) {
  const std::vector<std::string_view> entries = SplitTokens(first, "\n");
  std::string out = "\n";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i][0] != Digit(n)) {
      out.append(entries[i]).push_back('\n');
      continue;
    }
    out.push_back(Digit(n));
    out.append(text);
    for (std::size_t j = i + 1; j < entries.size(); ++j) out.append("\n").append(entries[j]);
    return out;
  }
  out.push_back(Digit(n));
  out.append(text);
  return out;
}

// Keeps each entry not tagged n, each behind its own newline, so "0A" and "1B" with n 0 give a
// newline and then "1B".
std::string ClearDisplayOverride(std::string_view first, int n) {
  std::string out;
  for (std::string_view entry : SplitTokens(first, "\n")) {
    if (entry[0] != Digit(n)) out.append("\n").append(entry);
  }
  return out;
}

void ChangeCirNumRules::SetupWindow() {
  current_ = 0;
  ReadFields();
  ShowPart(true, true);
}

// Example: with 3 parts and index 2, a delta of -1 finds no next part. The method returns before
// anything is reread, so the edits stay.
void ChangeCirNumRules::StepPart(int delta) {
  int next = current_;
  if (delta == -1) {
    if (current_ + 1 < model_.PartCount) next = current_ + 1;
  } else if (current_ >= 1) {
    next = current_ - 1;
  }
  if (next == current_) return;
  current_ = next;
  ReadFields();
  seen_ = {};
  ShowPart(true, true);
}

void ChangeCirNumRules::ShowClicked(int n) {
  // When checked, the edit's text becomes the override, or an empty edit drops the override so the
  // default shows. When unchecked, an empty override hides the text. ShowPart is told not to
  // refresh, so unchecking leaves the user's text in the edit.
  if (controls_.Checked(kCheckOf[n])) {
    const std::string text = EditText(n);
    fields_.first = text.empty() ? ClearDisplayOverride(fields_.first, n)
                                 : SetDisplayOverride(fields_.first, n, text);
  } else {
    fields_.first = SetDisplayOverride(fields_.first, n, "");
  }
  ShowPart(false, true);
}

void ChangeCirNumRules::EditChanged(int n) {
  const std::string text = EditText(n);
  // SetEditText records what it writes into seen_. A text the dialog wrote itself therefore ends
  // here and is not written back into the override.
  if (text == seen_[n]) return;
  seen_[n] = text;
  fields_.first = text.empty() ? ClearDisplayOverride(fields_.first, n)
                               : SetDisplayOverride(fields_.first, n, text);
  ShowPart(true, false);
}

ChangeCirNumRules::Applied ChangeCirNumRules::Apply() {
  if (!HasPart()) return Applied::kNoPart;
  const std::string before(RecordText(model_.Parts[current_].label_text));
  if (!SetPartLabel(model_, current_, fields_.first, fields_.second, fields_.third)) {
    model_.host().ShowMessage(kLabelTooLongText, kCaption,
                              platform::kMbOk | platform::kMbIconExclamation);
    return Applied::kRefused;
  }
  // A changed label is a change of the circuit that a save must keep.
  if (RecordText(model_.Parts[current_].label_text) != before) model_.Modified = 1;
  RefreshPartCopy(model_, current_);
  model_.host().InvalidatePart(current_);
  model_.host().InvalidateAll(false);
  return Applied::kWritten;
}

void ChangeCirNumRules::ReadFields() { fields_ = GetPartLabel(model_, current_); }

void ChangeCirNumRules::ShowPart(bool refresh, bool edits) {
  if (!HasPart()) {
    controls_.SetText(id::kPartText, "");
    return;
  }
  const PartRecord& part = model_.Parts[current_];
  std::array<std::string, 2> shown;
  for (int n = 0; n < 2; ++n) {
    std::string text;
    if (GetDisplayOverride(fields_.first, n, text)) {
      controls_.SetChecked(kCheckOf[n], !text.empty());
      if (edits && (refresh || !text.empty())) SetEditText(n, text);
      shown[n] = text;
      continue;
    }
    // With no override, the box shows checked and the edit is emptied. The summary then shows the
    // formatted designator, or the model text without braces, falling back to the formatted value.
    controls_.SetChecked(kCheckOf[n], true);
    if (edits) SetEditText(n, "");
    if (n == 0) {
      shown[n] = FormatPartLabel(part);
    } else {
      shown[n] = StripBraces(fields_.second);
      if (shown[n].empty()) shown[n] = FormatPartValue(model_, part);
    }
  }
  controls_.SetText(id::kPartText, std::to_string(current_) + "=" +
                                       platform::Cp932ToUtf8(shown[0]) + " " +
                                       platform::Cp932ToUtf8(shown[1]));
}

std::string ChangeCirNumRules::EditText(int n) const {
  std::string text = platform::Utf8ToCp932(controls_.Text(kEditOf[n]));
  text.resize(platform::SafePrefixLengthCp932(text, id::kEditRead));
  return text;
}

void ChangeCirNumRules::SetEditText(int n, std::string_view cp932) {
  controls_.SetText(kEditOf[n], platform::Cp932ToUtf8(cp932));
  // Whatever the dialog puts into an edit counts as seen, as the user's own
  // typing does.
  seen_[n] = std::string(cp932);
}

}  // namespace zb
