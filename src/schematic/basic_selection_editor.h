#pragma once
// The selection editing the controller starts with: the rubber band of the
// delete, move and arrow tools selects what lies inside it, the move tool's
// press selects the item under it, the arrow tool starts wires at terminals
// and junctions on wires, and a switch toggles alone. Dragging, committing,
// deleting and turning a set need the full selection editor.
#include "schematic/selection_editor.h"

namespace zb {

class EditController;

class BasicSelectionEditor : public SelectionEditor {
 public:
  explicit BasicSelectionEditor(EditController& editor) : c_(editor) {}

  void SelectionPress() override;
  void EditButtonDown() override;
  bool SelectionRelease() override;
  void BeginSelectionDrag(int /*mode*/) override {}
  void EndSelection() override;
  void InvalidateAfterChange() override;
  bool CommitMovedSet() override { return false; }
  void CancelSetDrag() override {}
  void KeyUpEdit(int /*key*/, SheetPoint /*centre*/) override {}
  void DropPendingPaste(bool /*keep_tool*/) override {}
  void ToggleSwitchGang(int part) override;
  bool ToggleLogicPin(SheetPoint /*point*/) override { return false; }
  void SelectForContextMenu() override {}

 private:
  EditController& c_;
};

}  // namespace zb
