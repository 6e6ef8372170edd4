#pragma once
// A dialog timer on a clock the test moves: Advance lets time pass and
// fires the expiry once per full period while the timer runs. It can be
// told to refuse its next starts.
#include <functional>

#include "partdlg/dialog_timer.h"

namespace zb::test {

class FakeDialogTimer : public DialogTimer {
 public:
  bool Start(int milliseconds) override {
    if (refusals > 0) {
      --refusals;
      return false;
    }
    running = true;
    interval = milliseconds;
    elapsed = 0;
    ++starts;
    return true;
  }
  void Kill() override { running = false; }
  bool Running() const override { return running; }

  void Advance(int milliseconds) {
    elapsed += milliseconds;
    while (running && interval > 0 && elapsed >= interval) {
      elapsed -= interval;
      if (on_expiry) on_expiry();
    }
  }

  std::function<void()> on_expiry;
  int refusals = 0;
  bool running = false;
  int interval = 0;
  int elapsed = 0;
  int starts = 0;
};

}  // namespace zb::test
