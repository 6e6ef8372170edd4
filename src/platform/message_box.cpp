/*
 * Keeps the message-box handler in a function-local static. Without one, MessageBox answers with
 * the button that DefaultButton picks from the flags.
 */
#include "platform/message_box.h"

#include <utility>

namespace zb::platform {
namespace {

MessageBoxHandler& Handler() {
  static MessageBoxHandler handler;
  return handler;
}

}  // namespace

int DefaultButton(unsigned flags) {
  // Example: kMbYesNoCancel | kMbDefButton2 is 0x103, so def is 1, giving kIdNo.
  const unsigned def = (flags & kMbDefButtonMask) >> 8;  // 0 first, 1 second, 2 third
  switch (flags & kMbButtonMask) {
    case kMbOkCancel:
      return def == 1 ? kIdCancel : kIdOk;
    case kMbAbortRetryIgnore:
      return def == 1 ? kIdRetry : def == 2 ? kIdIgnore : kIdAbort;
    case kMbYesNoCancel:
      return def == 1 ? kIdNo : def == 2 ? kIdCancel : kIdYes;
    case kMbYesNo:
      return def == 1 ? kIdNo : kIdYes;
    case kMbRetryCancel:
      return def == 1 ? kIdCancel : kIdRetry;
    default:
      // kMbOk and any unknown button set answer kIdOk.
      return kIdOk;
  }
}

int MessageBox(const void* owner, std::string_view text, std::string_view caption, unsigned flags) {
  const MessageBoxHandler& handler = Handler();
  if (!handler) return DefaultButton(flags);
  return handler(owner, text, caption, flags);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  // Returns the old handler so a caller can restore it later.
  return std::exchange(Handler(), std::move(handler));
}

}  // namespace zb::platform
