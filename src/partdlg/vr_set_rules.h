#pragma once
// The rules of the variable-resistor dialog: the resistance and the number
// of divisions in the value text ("10k 10"), the wiper position in the
// variant. A new number of divisions takes effect on the 1-second timer (or
// on OK), moving the wiper to the same relative place.
#include <string>

#include "common/dialog_controls.h"
#include "model/part_record.h"
#include "partdlg/dialog_timer.h"

namespace zb {

// The entries of the divisions combo box, in order.
inline constexpr int kVrDivisionChoices[] = {10, 20, 50, 100, 200, 500, 1000};
// Divisions a value text without a usable count is taken to have.
inline constexpr int kVrDefaultDivisions = 10;

// The wiper at `wiper` of `from` divisions moved to `to` divisions: the
// same relative place, rounded to the nearest point, halves up.
int RescaleWiper(int wiper, int from, int to);

class VrSetRules {
 public:
  VrSetRules(DialogControls& controls, PartRecord& part, DialogTimer& timer, const void* owner)
      : c_(controls), part_(part), timer_(timer), owner_(owner) {}

  // Fills the controls and starts timer 60 (Retry or Cancel when refused).
  void Open();
  // Timer 60: a new number of divisions is applied.
  void OnTimer();
  // The up-down control: +1 or -1 within 0..divisions.
  void StepWiper(int delta);
  int Divisions() const { return divisions_; }
  bool Ok();
  void Destroy() { timer_.Kill(); }

 private:
  void ApplyDivisions();

  DialogControls& c_;
  PartRecord& part_;
  DialogTimer& timer_;
  const void* owner_;
  int divisions_ = kVrDefaultDivisions;  // the number last applied
};

}  // namespace zb
