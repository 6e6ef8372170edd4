#pragma once
// A child window of the schematic window that the schematic keeps books on:
// the courseware's sheet objects (text boxes 400, answer boxes 408, pictures
// 409, command buttons 410, graphs 411) and the digital testers (502). The
// courseware and tester windows implement it; a sheet object implements it
// beside SheetObject, whose operations of the same name it shares. Only the
// first four have no default.
#include <cstdint>
#include <string>

#include "common/int_rect.h"
#include "common/sheet_object_collectors.h"

namespace zb {

inline constexpr std::int32_t kTesterWindowKind = 502;
// The state of a Mark button while its marks are shown.
inline constexpr int kMarkButtonMarked = -5;

class SheetObjectWindow {
 public:
  virtual ~SheetObjectWindow() = default;

  // The window identifier: a sheet object's kind, kTesterWindowKind for a
  // tester.
  virtual std::int32_t WindowId() const = 0;
  // False until the window is created.
  virtual bool HasWindow() const = 0;
  // True for the courseware's objects, false for a tester.
  virtual bool IsSheetObject() const = 0;
  // The rectangle in sheet units.
  virtual IntRect SheetRect() const = 0;
  // False for a text box hidden until it is selected.
  virtual bool IsShown() const { return true; }
  // The object's text (CP932); an answer box answers the entered answer.
  virtual std::string GetText() const { return {}; }
  // An answer box's question name (CP932).
  virtual std::string GetTarget() const { return {}; }
  // An answer box shows its check mark (1) or not (0).
  virtual void SetMarkState(int /*state*/) {}
  // A graph recomputes what it shows of a part (-1: all parts).
  virtual void RefreshGraph(int /*part_index*/) {}
  // A command button whose command is "Mark".
  virtual bool IsMarkButton() const { return false; }
  // A Mark button's state: kMarkButtonMarked while its marks are shown.
  virtual int MarkState() const { return 0; }
  // A marked Mark button goes back to unmarked.
  virtual void ResetMark() {}
  // Redraws the window.
  virtual void Repaint() {}
  // The object's settings dialog: 1 when it changed something, 2 when there
  // is nothing to set.
  virtual int OpenSettings() { return 2; }
  // The display number 1..9 a courseware page shows or hides the object by
  // (0: none), and that showing.
  virtual int DisplayNumber() const { return 0; }
  virtual void ShowByDisplayNumber(bool /*shown*/) {}
};

}  // namespace zb
