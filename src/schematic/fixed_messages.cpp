/*
 * Shows the three fixed message boxes through platform::MessageBox, with their texts and captions
 * from the header. Only AskPageMoveBlocked returns the button pressed, and its caller acts on it.
 */
#include "schematic/fixed_messages.h"

#include "platform/message_box.h"

namespace zb {

void ShowTextLimitMessage(const void* owner) {
  platform::MessageBox(owner, kTextLimitText, kTextLimitCaption, platform::kMbOk);
}

int AskPageMoveBlocked(const void* owner) {
  return platform::MessageBox(owner, kPageMoveBlockedAskText, kPageMoveBlockedCaption,
                              platform::kMbOkCancel);
}

void ShowPageMoveBlocked(const void* owner) {
  platform::MessageBox(owner, kPageMoveBlockedText, kPageMoveBlockedCaption, platform::kMbOk);
}

}  // namespace zb
