/*
 * Starts a timer through a TimerPort and, after each failed start, asks Retry or Cancel until the
 * timer starts or the user gives up.
 */
#include "partlib/timer_port.h"

#include "platform/message_box.h"

namespace zb {

bool StartTimerWithRetry(TimerPort& timers, int id, int milliseconds, std::string_view caption) {
  while (!timers.StartTimer(id, milliseconds)) {
    if (platform::MessageBox(nullptr, "ﾀｲﾏを起動できません。", caption, platform::kMbRetryCancel) !=
        platform::kIdRetry) {
      return false;
    }
  }
  return true;
}

}  // namespace zb
