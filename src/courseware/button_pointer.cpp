#include "courseware/button_pointer.h"

namespace zb {

ButtonPressOutcome ButtonPointer::Press(bool display_button, bool usable, bool shown) {
  if (display_button || !usable) return ButtonPressOutcome::kNone;
  if (!shown) return ButtonPressOutcome::kAskPageMove;
  mouse_down_ = true;
  pressed_ = true;
  return ButtonPressOutcome::kHeld;
}

bool ButtonPointer::Move(bool inside) {
  if (inside && mouse_down_ && !pressed_) {
    pressed_ = true;
    return true;
  }
  if (!inside && pressed_) {
    pressed_ = false;
    return true;
  }
  return false;
}

bool ButtonPointer::Release(bool inside) {
  // The release point counts as the last move: a release outside runs
  // nothing even when no move reported the way out.
  Move(inside);
  mouse_down_ = false;
  const bool run = pressed_;
  pressed_ = false;
  return run;
}

}  // namespace zb
