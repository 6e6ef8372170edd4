#pragma once
// The rules of the part display dialog (ChangeCirNum): walking through the
// parts and, per part, hiding or replacing the shown designator and value.
// The texts are the display overrides of the part's label field; edits stay
// in the dialog until applied.
#include <array>
#include <string>
#include <string_view>

#include "common/dialog_controls.h"
#include "model/circuit_model.h"
#include "model/designator_text.h"

namespace zb {

// The label's first field with override `n` (0 designator, 1 value) set to
// `text` (CP932), or appended when the field has none.
std::string SetDisplayOverride(std::string_view first, int n, std::string_view text);
// The first field without override `n`; empty when nothing else is left.
std::string ClearDisplayOverride(std::string_view first, int n);

class ChangeCirNumRules {
 public:
  ChangeCirNumRules(DialogControls& controls, CircuitModel& model)
      : controls_(controls), model_(model) {}

  // Set-up: the first part, its texts shown.
  void SetupWindow();
  // The up-down control: a delta of -1 goes to the next part, any other
  // delta to the previous one. Unapplied edits of the part left are dropped.
  void StepPart(int delta);
  // Check box 4073 (n = 0) or 4075 (n = 1) clicked.
  void ShowClicked(int n);
  // Edit 4074 (n = 0) or 4076 (n = 1) changed.
  void EditChanged(int n);
  // 4077: the edited label goes to the part; texts that do not fit the
  // label field are refused with a box.
  enum class Applied { kWritten, kNoPart, kRefused };
  Applied Apply();

  int CurrentPart() const { return current_; }
  const PartLabelFields& Fields() const { return fields_; }

 private:
  void ReadFields();
  void ShowPart(bool refresh, bool edits);
  // The edit's text as CP932, at most 79 bytes.
  std::string EditText(int n) const;
  void SetEditText(int n, std::string_view cp932);
  bool HasPart() const { return current_ >= 0 && current_ < model_.PartCount; }

  DialogControls& controls_;
  CircuitModel& model_;
  int current_ = 0;
  PartLabelFields fields_;
  // The texts last seen in the two edits (CP932).
  std::array<std::string, 2> seen_;
};

}  // namespace zb
