#pragma once
// The schematic window's books on its sheet objects and testers: their
// stacking order by kind (testers, buttons, answer boxes, text boxes, graphs
// from the top), look-up by kind, the references the editing code holds,
// model changes passed on to the graphs, and the two Mark-button link slots
// that put check marks on correctly answered boxes.
#include <array>
#include <string_view>
#include <vector>

#include "common/int_point.h"
#include "schematic/sheet_object_window.h"

namespace zb {

// What the books need of the window that holds the objects.
class SheetObjectHost {
 public:
  virtual ~SheetObjectHost() = default;
  // Puts `window` directly below `above` in the stacking order, or on top of
  // all its siblings when `above` is null.
  virtual void PlaceBehind(SheetObjectWindow& window, SheetObjectWindow* above) = 0;
  // Whether the named question was answered correctly.
  virtual bool IsAnswerCorrect(std::string_view /*name*/) const { return false; }
  // Redraw requests, rectangles in sheet units.
  virtual void InvalidateAll(bool /*erase*/) {}
  virtual void InvalidateSheetRect(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/,
                                   bool /*erase*/) {}
};

// One Mark button's marks: the button (null while the slot is free) and the
// centres of the boxes it marked, row by row, left to right.
struct MarkLinkSlot {
  SheetObjectWindow* button = nullptr;
  std::vector<IntPoint> marks;
};

class SheetObjectBook {
 public:
  explicit SheetObjectBook(SheetObjectHost& host) : host_(host) {}
  SheetObjectBook(const SheetObjectBook&) = delete;
  SheetObjectBook& operator=(const SheetObjectBook&) = delete;

  // --- Windows.
  // A new sheet object or tester window takes its place in the stacking
  // order and is remembered as the first of its kind when none is.
  void RegisterObjectWindow(SheetObjectWindow& window);
  // After the objects were replaced: the windows take their places again,
  // kind by kind, in the order they were made.
  void Restack();
  // The first sheet object of kind 400, 408, 409, 410 or 411 in the order
  // the objects were made, or null.
  SheetObjectWindow* FindObjectWindow(int kind) const;
  // Called before an object is destroyed: no reference, slot or list keeps
  // it; a first of its kind is followed by the next one of that kind.
  void ForgetObject(const SheetObjectWindow* object);
  // After a circuit was read: the first windows of each kind and the held
  // references are forgotten.
  void ClearReferences();
  // The sheet objects (testers left out) in the order they were made.
  std::vector<SheetObjectWindow*> SheetObjects() const;
  // Every graph recomputes what it shows of the part (-1: all parts).
  void NotifyGraphs(int part_index);

  // References the editing code holds while a mouse action is pending.
  SheetObjectWindow* under_mouse = nullptr;
  std::array<SheetObjectWindow*, 2> held{};

  // --- Mark buttons and link slots.
  // The n-th (from 0) Mark button among the sheet objects, or null.
  SheetObjectWindow* GetMarkButton(int n) const;
  bool HasMarkButton() const { return GetMarkButton(0) != nullptr; }
  // The slot a button fills: 0, 1 or -1.
  int LinkSlotOf(const SheetObjectWindow* button) const;
  // True when a slot holds marks.
  bool HasLinkedObjects() const;
  // A Mark button's first press: its slot (or a free one; with both taken
  // by other buttons nothing happens) takes the centres of the correctly
  // answered boxes whose name begins with the button's prefix (its text's
  // second word), and those boxes show their check marks.
  void LinkAnswerObject(SheetObjectWindow& button);
  // Frees a slot (-1: both); with `repaint` its marks are erased.
  void ClearLinkSlots(int slot, bool repaint);
  // The button's slots are freed and its boxes lose their check marks.
  void UnlinkTextObject(const SheetObjectWindow& button);
  // The boxes of the button's prefix (every box without one) lose their
  // check marks.
  void ClearLinkedAnswers(const SheetObjectWindow& button);
  // After an answer changed: marked Mark buttons go back and every mark is
  // erased.
  void ResetMarks();
  const std::array<MarkLinkSlot, 2>& Slots() const { return slots_; }

 private:
  SheetObjectWindow* FirstOtherOfKind(int kind, const SheetObjectWindow* except) const;
  // Places a window by its kind, behind the first windows recorded.
  void Stack(SheetObjectWindow& window);

  SheetObjectHost& host_;
  // Every registered window, in the order registered.
  std::vector<SheetObjectWindow*> windows_;
  SheetObjectWindow* first_tester_ = nullptr;
  SheetObjectWindow* first_button_ = nullptr;
  SheetObjectWindow* first_answer_ = nullptr;
  SheetObjectWindow* first_text_ = nullptr;
  std::array<MarkLinkSlot, 2> slots_;
};

// The prefix of a Mark button: the second blank-separated word of its text.
std::string MarkButtonPrefix(const SheetObjectWindow& button);

}  // namespace zb
