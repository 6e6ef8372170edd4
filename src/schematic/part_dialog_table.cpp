/*
 * Forwards each dialog request to a registered callback. Runners are keyed by dialog number; a
 * missing callback gives kDialogCancel, false, or nothing.
 */
#include "schematic/part_dialog_table.h"

namespace zb {

int PartDialogTable::RunPartDialog(int dialog, int part_index, std::string_view prompt) {
  const auto it = runners_.find(dialog);
  // An unregistered dialog number returns kDialogCancel.
  return it == runners_.end() ? kDialogCancel : it->second(part_index, prompt);
}

int PartDialogTable::RunFilterDesigner(FilterDesignWork& work) {
  return designer_ ? designer_(work) : kDialogCancel;
}

bool PartDialogTable::UpdatePartSetupDlg(PartKind kind, int part_index) {
  return update_ && update_(kind, part_index);
}

void PartDialogTable::OpenPartSetupPro(int part_index, std::string_view category) {
  if (open_) open_(part_index, category);
}

}  // namespace zb
