#pragma once
// A command button's press, drag and release: the press inside a usable,
// shown button holds the mouse; dragging out lifts the face and dragging
// back in presses it again; only a release while pressed runs the command.

namespace zb {

enum class ButtonPressOutcome {
  kNone,         // not the button's press: the schematic window's handling
  kHeld,         // mouse down, pressed, the mouse held; repaint
  kAskPageMove,  // a button the masks do not show: the page-move question
};

class ButtonPointer {
 public:
  ButtonPressOutcome Press(bool display_button, bool usable, bool shown);
  // The mouse at a point inside or outside the button; true when the face
  // changed and wants a repaint.
  bool Move(bool inside);
  // The release at a point inside or outside; true when the command runs.
  bool Release(bool inside);

  bool Pressed() const { return pressed_; }
  bool MouseDown() const { return mouse_down_; }

 private:
  bool pressed_ = false;
  bool mouse_down_ = false;
};

}  // namespace zb
