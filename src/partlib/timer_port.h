#pragma once
// Window timers by id, as the part-model windows use them; the windows give
// their own timers, tests a clock they advance by hand.
#include <string_view>

namespace zb {

class TimerPort {
 public:
  virtual ~TimerPort() = default;
  // Starts timer `id` (again from now when it runs); false when it cannot.
  virtual bool StartTimer(int id, int milliseconds) = 0;
  virtual void KillTimer(int id) = 0;
};

// Starts the timer; while it cannot be started the Retry/Cancel box "ﾀｲﾏを起動
// できません。" (no owner, the given caption) is asked. False after Cancel:
// the caller goes on without the timer.
bool StartTimerWithRetry(TimerPort& timers, int id, int milliseconds, std::string_view caption);

}  // namespace zb
