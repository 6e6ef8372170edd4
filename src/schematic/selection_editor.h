#pragma once
// What the delete, move and arrow tools do with the selection set: the
// press and release that build it, its drag, commit, deletion, turning and
// mirroring, and the switch and logic-pin clicks. The editing controller
// calls these at the points where the mouse and key handling hand over; the
// selection editing implements them on the controller's state.
#include "model/part_geometry.h"

namespace zb {

// Modes of BeginSelectionDrag.
inline constexpr int kSelectionDragMouse = 0;
inline constexpr int kSelectionDragKeyboard = 1;
inline constexpr int kSelectionDragPasted = 2;

class SelectionEditor {
 public:
  virtual ~SelectionEditor() = default;

  // The press of the delete and move tools, of the arrow tool without an
  // active rectangle selection, and the first step of a probe tool's press
  // while a rectangle selection is active.
  virtual void SelectionPress() = 0;
  // The arrow tool's press in edit mode.
  virtual void EditButtonDown() = 0;
  // The selection part of the release of the delete, move and arrow tools
  // (and of a probe tool): rectangle selection, commit or delete. False
  // when a commit was refused.
  virtual bool SelectionRelease() = 0;
  // Draws the selection for dragging: 0 by mouse, 1 by keys, 2 a pasted set.
  virtual void BeginSelectionDrag(int mode) = 0;
  virtual void EndSelection() = 0;
  // Selection lists and probe states emptied, the window repainted.
  virtual void InvalidateAfterChange() = 0;
  // Enter: the moved or copied set is committed where it stands; false
  // when it was refused.
  virtual bool CommitMovedSet() = 0;
  // Escape while a set is dragged.
  virtual void CancelSetDrag() = 0;
  // A key released (R turns, M mirrors) about the centre; the right button
  // while the move tool drags a set comes here as R.
  virtual void KeyUpEdit(int key, SheetPoint centre) = 0;
  // A pending pasted set is dropped; `keep_tool` brings back the tool that
  // was current before the paste.
  virtual void DropPendingPaste(bool keep_tool) = 0;
  // The switch under the mouse toggles with its gang.
  virtual void ToggleSwitchGang(int part) = 0;
  // A click next to a logic part's pin flips its inversion mark; false
  // when no mark is there.
  virtual bool ToggleLogicPin(SheetPoint point) = 0;
  // The right button with the arrow tool selects the item under the mouse.
  virtual void SelectForContextMenu() = 0;
  // Deletes every selected item (the Delete and Cut commands, the delete
  // tool's press inside its selection); `save_copy` writes the set to the
  // copy buffer of deleted items first.
  virtual void DeleteSelection(bool save_copy) = 0;
};

}  // namespace zb
