#pragma once
// A dialog's controls by their resource ids, as the rules of a dialog see
// them: texts (UTF-8), check marks and enabled states. The Qt dialog maps
// the ids to its widgets; tests answer from a table. So a dialog's rules are
// written once, against the ids the Parts name, and tested without a window.
#include <string>
#include <string_view>

namespace zb {

class DialogControls {
 public:
  virtual ~DialogControls() = default;

  // Text of an edit, static or button caption; empty for an unknown id.
  virtual std::string Text(int id) const = 0;
  virtual void SetText(int id, std::string_view text) = 0;
  // Check mark of a radio button or check box.
  virtual bool Checked(int id) const = 0;
  virtual void SetChecked(int id, bool checked) = 0;
  virtual void Enable(int id, bool enabled) = 0;
  virtual bool Enabled(int id) const = 0;
  // Gives the keyboard focus to a control (after a refused value).
  virtual void Focus(int id) { (void)id; }
};

}  // namespace zb
