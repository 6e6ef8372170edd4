/*
 * Ends zoom mode unless the command keeps it, then resets the tool state and the pop-up flag. It
 * offers the command to each chain member in order until one handles it. Enabling asks the same
 * chain without any resets.
 */
#include "app/command_router.h"

#include "app/command_ids.h"

namespace zb {

bool CommandRouter::KeepsZoomMode(int command) {
  // Any id numerically between kCmZoomIn and kCmZoomEnd counts as a zoom-menu command.
  return command == kCmZoomModeToggle || (command >= kCmZoomIn && command <= kCmZoomEnd);
}

bool CommandRouter::EvCommand(int command) {
  if (!KeepsZoomMode(command)) host_.SetZoomMode(0);
  // A palette command thus closes the open palette before it opens its own.
  host_.ResetToolState();
  host_.ClearPopupMenuOpen();
  for (CommandTarget* target : chain_) {
    if (target && target->EvCommand(command)) return true;
  }
  return false;
}

CommandState CommandRouter::EvCommandEnable(int command) const {
  for (CommandTarget* target : chain_) {
    if (!target) continue;
    if (std::optional<CommandState> state = target->EvCommandEnable(command)) return *state;
  }
  return CommandState{false, std::nullopt};
}

}  // namespace zb
