#pragma once
// The sheet objects of the courseware (text and answer boxes, pictures,
// command buttons, graphs) as the mouse and key handling of the schematic
// window meets them. The courseware implements it; without it the sheet has
// no objects.
#include <cstdint>
#include <string>
#include <vector>

#include "common/int_rect.h"
#include "model/part_geometry.h"
#include "schematic/sheet_object.h"

namespace zb {

// Command kinds of a command button (the action codes the button leaves).
inline constexpr int kButtonOpenPage = 1;
inline constexpr int kButtonBack = 2;
inline constexpr int kButtonLink = 3;
inline constexpr int kButtonOpenDocument = 4;
inline constexpr int kButtonScope = 6;
inline constexpr int kButtonAnalyzer = 7;
inline constexpr int kButtonTester = 8;
inline constexpr int kButtonDocument = 9;
inline constexpr int kButtonRestore = 10;
inline constexpr int kButtonEnd = 11;

// What a command button asks for.
struct ButtonCommand {
  int kind = 0;
  std::string target;  // CP932: a page file, a document or a link
  bool push_history = false;
};

class SheetObjectInput {
 public:
  virtual ~SheetObjectInput() = default;
  // The object under the mouse (the last that passed a mouse message on),
  // null when none.
  virtual SheetObject* ObjectUnderMouse() const { return nullptr; }
  // The text boxes lying wholly inside the rectangle; `mode` 1 shows them
  // selected.
  virtual std::vector<SheetObject*> TextsInRect(const IntRect& /*rect*/, int /*mode*/) {
    return {};
  }
  // An object shows itself selected.
  virtual void ShowSelected(SheetObject* /*object*/) {}
  // Every text object gives up its selection and the keyboard.
  virtual void DeselectTexts() {}
  // The object's place in the list of all sheet objects (-1 when absent),
  // and its removal from the list.
  virtual int IndexOf(const SheetObject* /*object*/) const { return -1; }
  virtual void RemoveFromSheet(SheetObject* /*object*/) {}

  // The action of the command button the mouse was released on, taken once:
  // false when the release ran no command (a button released while the
  // window was busy hands on its release without an action).
  virtual bool ButtonCommandAt(ButtonCommand& /*out*/) { return false; }
  // Buttons highlight while the mouse is over them.
  virtual void ButtonHover(SheetPoint /*raw*/) {}
  // Mark buttons in the marked state go back after an answer changed.
  virtual void ResetMarks() {}

  // Typing: a new text object at the mark (false: the limit refused it, its
  // message shown), or the character to the focused text object.
  virtual bool CreateTextAt(SheetPoint /*sheet*/, char32_t /*ch*/) { return false; }
  virtual void TypeCharacter(char32_t /*ch*/) {}
  // Delete key: the focused text object goes; false when none has focus.
  virtual bool DeleteFocusedText() { return false; }
};

}  // namespace zb
