/*
 * Starts the timer and, each time the system refuses it, shows the refusal box; any answer other
 * than Retry ends the loop and returns false, so true means the timer is running.
 */
#include "partdlg/dialog_timer.h"

#include "partdlg/partdlg_messages.h"
#include "platform/message_box.h"

namespace zb {

bool StartTimerWithRetry(DialogTimer& timer, int milliseconds, const void* owner) {
  while (!timer.Start(milliseconds)) {
    if (platform::MessageBox(owner, partdlg_text::kTimerRefused, partdlg_text::kTimerCaption,
                             platform::kMbRetryCancel) != platform::kIdRetry) {
      return false;
    }
  }
  return true;
}

}  // namespace zb
