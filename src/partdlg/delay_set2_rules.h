#pragma once
// The rules of the delay dialog: the sampling frequency (shown only), the
// delay in samples (1..1000) with the delay time it gives, the initial
// value and the symbol size.
#include "common/dialog_controls.h"
#include "model/part_record.h"
#include "partdlg/dialog_timer.h"

namespace zb {

// A typed delay count as the dialog takes it: its magnitude, whole, 1 to
// 1000.
int DelayCountOf(double entered);

class DelaySet2Rules {
 public:
  DelaySet2Rules(DialogControls& controls, PartRecord& part, DialogTimer& timer, const void* owner)
      : c_(controls), part_(part), timer_(timer), owner_(owner) {}

  void Open();
  // A change of the count: timer 10 again (1800 ms).
  void CountChanged();
  // Timer 10: the corrected count and the delay time it gives.
  void OnTimer();
  bool Ok();

 private:
  void ShowDelayTime(int count);

  DialogControls& c_;
  PartRecord& part_;
  DialogTimer& timer_;
  const void* owner_;
};

}  // namespace zb
