#pragma once
// What every constant dialog does with its edits: reads a value the way the
// dialogs read it (a cut text through ParseSiValue, no number reading as 0),
// checks it against its rule with the standard message, writes values
// back, and stores a text only when it fits its 80-byte field.
#include <cstddef>
#include <string>
#include <string_view>

#include "common/dialog_controls.h"
#include "model/limits.h"
#include "partdlg/partdlg_ids.h"

namespace zb {

// Rules of the checks: 1 greater than 0, 2 not negative, 3 not 0, 4 less
// than 0; every value must also be finite (rule 5, checked first).
inline constexpr int kRulePositive = 1, kRuleNotNegative = 2, kRuleNotZero = 3, kRuleNegative = 4;
inline constexpr int kRuleFinite = 5;
bool PassesRule(double value, int rule);

// The edit's text as CP932, at most `max_bytes` of it, never ending inside a
// double-byte character.
std::string ReadEdit(const DialogControls& c, int id,
                     std::size_t max_bytes = partdlg_id::kEditRead);
double ReadEditValue(const DialogControls& c, int id,
                     std::size_t max_bytes = partdlg_id::kEditRead);
// The edit read as an integer (atoi): no number is 0.
int ReadEditInt(const DialogControls& c, int id, std::size_t max_bytes = partdlg_id::kEditRead);

// `value` written by FormatSiValue in the style of `kind`.
void ShowValue(DialogControls& c, int id, double value, int kind, int digits = 0);

// Reads the edits of one OK in the dialog's check order. The first value
// that breaks its rule is reported (ShowParamError with its name and rule),
// gets the focus, and every later Take fails without a box: the dialog then
// stores nothing.
class ParamCheck {
 public:
  ParamCheck(DialogControls& controls, const void* owner,
             std::size_t read_max = partdlg_id::kEditRead)
      : c_(controls), owner_(owner), read_max_(read_max) {}

  // The value of edit `id`, or (after a refusal) 0.
  double Take(int id, int rule, std::string_view name);
  // A value already read (the rounded reverse voltages) checked as edit `id`.
  double Check(int id, double value, int rule, std::string_view name);
  bool ok() const { return ok_; }

 private:
  DialogControls& c_;
  const void* owner_;
  std::size_t read_max_;
  bool ok_ = true;
};

// Whether a CP932 text fits a record's 80-byte text field; one that does not
// is refused with a box. Checked before anything of an OK is stored. The box
// names `room`, the bytes left to what the user typed: the whole field, or
// less where the dialog adds to the typed text.
bool TextFitsRecord(std::string_view cp932, const void* owner,
                    std::size_t room = kRecordTextSize - 1);

}  // namespace zb
