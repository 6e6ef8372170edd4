#pragma once
// The rules of the value dialog of resistors, capacitors and coils: the
// value text holds the value at the current position, and after a TAB the
// position and the one-click step; the dialog edits the base (the value at
// position 0), the step and the position.
#include <string>
#include <string_view>

#include "common/dialog_controls.h"
#include "model/part_record.h"
#include "partdlg/dialog_timer.h"

namespace zb {

// A value text split as the value dialogs read it (CP932 pieces).
struct ValueTextParts {
  std::string value;     // up to the first TAB
  std::string position;  // the next token up to a blank; empty when missing
  std::string step;      // the token after it; empty when missing
};
ValueTextParts SplitValueText(std::string_view text);

class ValParamRules {
 public:
  ValParamRules(DialogControls& controls, PartRecord& part, std::string_view prompt,
                DialogTimer& timer, const void* owner)
      : c_(controls), part_(part), prompt_(prompt), timer_(timer), owner_(owner) {}

  void Open();
  // Base + position x step, as 4086 shows it.
  std::string ValueAtPosition() const;
  // A change of 4082, 4083 or 4084: timer 100 again from 2000 ms.
  void EditChanged();
  // Timer 100: 4086 is brought up to date, once.
  void OnTimer();
  // The up-down control proposes `delta` (-1 for its upper arrow); the
  // position moves the other way, at once.
  void UpDown(int delta);
  // True when the value text was written.
  bool Ok();
  // The dialog closes: the timer goes.
  void Destroy() { timer_.Kill(); }

 private:
  DialogControls& c_;
  PartRecord& part_;
  std::string prompt_;
  DialogTimer& timer_;
  const void* owner_;
};

}  // namespace zb
