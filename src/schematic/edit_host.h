#pragma once
// What the editing controller needs of the schematic window, the main frame
// and the dialogs around it. The window implements it; tests use a fake.
// Every operation but View has a harmless default, so that a host only
// implements what it has.
#include <cstdint>
#include <string_view>

#include "common/command_ids.h"
#include "common/int_point.h"
#include "model/part_geometry.h"

namespace zb {

// Modifier bits of the key state, as the editing reads them.
inline constexpr int kModifierCtrl = 1;
inline constexpr int kModifierShift = 1 << 4;

// Key codes the editing knows (the Windows virtual-key numbers).
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyShift = 16;
inline constexpr int kKeyControl = 17;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyPageUp = 33;
inline constexpr int kKeyPageDown = 34;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;
inline constexpr int kKeyDelete = 46;
inline constexpr int kKeyM = 77;
inline constexpr int kKeyR = 82;

// Context menus the frame shows.
inline constexpr int kContextMenuPlain = 0;
inline constexpr int kContextMenuZoom = 1;
inline constexpr int kContextMenuSelection = 2;

// Item modes of the property-dialog dispatcher.
inline constexpr int kDialogJunction = 1;
inline constexpr int kDialogWire = 2;
inline constexpr int kDialogPart = 3;
inline constexpr int kDialogSheetObject = 4;

// The view as the mouse conversion needs it.
struct EditView {
  int zoom = 10;
  IntPoint scroll{};  // scroller position, pixels
  IntPoint client{};  // client area size, pixels
};

class EditHost {
 public:
  virtual ~EditHost() = default;

  // --- The window.
  virtual EditView View() const = 0;
  // Scrolls so that the sheet point is at the client area's top-left.
  virtual void ScrollToSheet(SheetPoint /*origin*/) {}
  // A click in zoom mode: one zoom step at the mouse point.
  virtual void ZoomAtMouse() {}
  // Window timers by number; a refused timer simply never fires. Timer 80
  // blinks the found part's ring, which the find dialog starts.
  virtual void StartTimer(int /*id*/, int /*milliseconds*/) {}
  virtual void KillTimer(int /*id*/) {}
  virtual bool HasFocus() const { return true; }
  virtual void TakeFocus() {}
  virtual void CaptureMouse(bool /*capture*/) {}
  // The cursor of a tool code (a ToolCode, 5 the system arrow, 303 and 304
  // the pressed delete and move tools).
  virtual void SetToolCursor(int /*code*/) {}
  // The probe tooltip at a position in sheet units before the scroll origin
  // is taken off, unscaled; and its end.
  virtual void ShowProbeTooltip(IntPoint /*position*/, std::string_view /*text*/) {}
  virtual void CloseTooltip() {}
  // Probe marker 0-31 hides itself until its instrument shows it again.
  virtual void HideProbeMarker(int /*marker*/) {}
  // A tester's window beside its Plus probe: shown there, or hidden.
  virtual void PlaceTesterWindow(int /*tester_slot*/, bool /*show*/) {}
  // The netlist was rebuilt (with an undo checkpoint when `snapshot` was
  // set): the status shows its node count.
  virtual void NetlistBuilt(bool /*snapshot*/) {}
  // The window pauses and resumes its instruments.
  virtual void PauseInstruments() {}
  virtual void ResumeInstruments() {}

  // --- The main frame.
  // Trims the context menus and closes the palettes.
  virtual void ResetToolState() {}
  virtual bool PaletteOpen() const { return false; }
  // The context menu of a tool: mode kContextMenuPlain, kContextMenuZoom or
  // kContextMenuSelection; `switches` adds the switch-gang items.
  virtual void ShowContextMenu(int /*mode*/, int /*tool*/, bool /*switches*/) {}
  virtual void RunCommand(int /*command*/) {}
  // Zoom mode ends (back to the tool current before it).
  virtual void EndZoomMode() {}
  // Hidden while an outside document is open.
  virtual void ShowFrame(bool /*show*/) {}

  // --- The circuit's courseware switches.
  virtual std::uint32_t FunctionCodeWord() const { return 0; }

  // --- Dialogs.
  // The property-dialog dispatcher: whether the item has a dialog (and,
  // with `open`, opens it).
  virtual bool EditPartProperties(int /*mode*/, int /*index*/, bool /*open*/) { return false; }
  // The settings tool's click: the dialog of what lies at the raw point.
  virtual void EditPartAt(SheetPoint /*raw*/) {}
  // The arrow keys step the find dialog's found item while a part is
  // highlighted; false when no part is.
  virtual bool StepFoundItem(int /*step*/) { return false; }
  // A mouse button ends the found part's highlight.
  virtual void StopFindHighlight() {}
};

}  // namespace zb
