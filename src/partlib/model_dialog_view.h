#pragma once
// What a part-model dialog's rules need of its window: the controls of
// dialog 5000, the in-dialog table's fields, the parameter and graph windows
// beside it and the family's own kind controls. The Qt dialog implements it;
// tests use a fake. Texts are CP932.
#include <span>
#include <string>
#include <string_view>

#include "common/int_rect.h"

namespace zb {

class PramFieldHost;

class ModelDialogView {
 public:
  virtual ~ModelDialogView() = default;

  // --- The window.
  // The owner of the message boxes.
  virtual const void* Owner() const = 0;
  virtual bool WindowExists() const = 0;
  virtual bool IsShown() const = 0;
  virtual void ShowDialog() = 0;
  virtual void HideDialog() = 0;
  // The layout's rows 5 and 7 to 20 and the family's rows put the controls
  // in place (step 4 of the set-up).
  virtual void PlaceControls() = 0;

  // --- Model name box 5002.
  virtual void ClearModelList() = 0;
  virtual void AddModelName(std::string_view name) = 0;
  virtual std::string ModelNameText() const = 0;
  virtual void SetModelNameText(std::string_view text) = 0;
  // Selects the first list item that begins with `text` (case ignored) and
  // shows it; false, leaving the box as it is, when none does.
  virtual bool SelectModelName(std::string_view text) = 0;
  virtual int ModelSelection() const = 0;  // -1 none
  virtual std::string ModelListItem(int index) const = 0;

  // --- Sub-type box 5004.
  virtual void SetSubTypeItems(std::span<const std::string> items) = 0;
  virtual void SelectSubTypeItem(int index) = 0;
  virtual int SubTypeItem() const = 0;  // -1 none
  virtual void EnableSubTypes(bool enabled) = 0;

  // --- Part number edit 5006.
  virtual std::string DesignatorText() const = 0;
  virtual void SetDesignatorText(std::string_view text) = 0;
  // Whether the user typed into it since the last call; clears the mark.
  virtual bool TakeDesignatorModified() = 0;

  virtual void SetButtonCaption(int id, std::string_view caption) = 0;

  // --- The in-dialog table.
  virtual PramFieldHost& TableFields() = 0;
  // The old table's fields go and its area is cleared.
  virtual void DropTable(const IntRect& area) = 0;
  // The client area ends 10 pixels right of and 40 below `table`; OK and
  // Cancel sit 20 above the new bottom.
  virtual void FitToTable(const IntRect& table) = 0;
  virtual void RepaintTable() = 0;
  virtual void RepaintPicture() = 0;

  // --- The parameter window.
  virtual bool ParamWindowExists() const = 0;
  virtual std::string ParamWindowSection() const = 0;
  // A new window for the section as the dialog names it now, at the old
  // window's place, shown when `show`.
  virtual void BuildParamWindow(bool show) = 0;
  virtual void ShowParamWindow(bool show) = 0;
  virtual void ParamWindowShowValues() = 0;
  virtual void ParamWindowApplyPending(bool redisplay) = 0;
  // Forgets the window (the user closed it).
  virtual void DropParamWindow() = 0;

  // --- The characteristic-graph window.
  virtual bool GraphWindowExists() const = 0;
  virtual std::string GraphWindowSection() const = 0;
  virtual void BuildGraphWindow(bool show) = 0;
  virtual void ShowGraphWindow(bool show) = 0;
  virtual void RecomputeGraphs(int graph) = 0;
  virtual void InvalidateGraphs(int graph) = 0;
  virtual void DropGraphWindow() = 0;

  // --- The family's kind buttons (ids 101 up) and the op-amp's supply edit.
  virtual int CheckedChoice() const { return 0; }
  virtual void CheckChoice(int id) { (void)id; }
  virtual std::string SupplyText() const { return {}; }
  virtual void SetSupplyText(std::string_view text) { (void)text; }
  virtual bool TakeSupplyModified() { return false; }
};

}  // namespace zb
