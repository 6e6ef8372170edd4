#pragma once
// A dialog's window timer as its rules see it: started (again) with a
// period, killed, and refused when the system has none left. The Qt dialog
// wraps a QTimer; tests drive the rules with a fake clock.
namespace zb {

class DialogTimer {
 public:
  virtual ~DialogTimer() = default;
  // (Re)starts the timer with `milliseconds`; false when it was refused.
  virtual bool Start(int milliseconds) = 0;
  virtual void Kill() = 0;
  virtual bool Running() const = 0;
};

// Starts `timer`; while it is refused, asks "ﾀｲﾏを起動できません。" with
// Retry and Cancel. False when the user gave up.
bool StartTimerWithRetry(DialogTimer& timer, int milliseconds, const void* owner);

}  // namespace zb
