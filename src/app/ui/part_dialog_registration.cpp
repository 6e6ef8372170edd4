/*
 * Fills the schematic window's part-dialog table with runners for the source dialogs, the
 * part-constant dialogs and the filter designer. Each runner captures a raw pointer to the window
 * and reads the widget and model from it only when called. The window must therefore outlive its
 * own table entries.
 */
#include "app/ui/part_dialog_registration.h"

#include "partdlg/ui/make_df_dlg.h"
#include "partdlg/ui/part_constant_dialogs.h"
#include "schematic/part_dialog_table.h"
#include "schematic/schematic_dialog_ids.h"
#include "sources/ui/source_dialogs.h"

namespace zb {

void RegisterSourceDialogs(InstrumentOwner& window, const SourceDialogContext& context) {
  InstrumentOwner* w = &window;
  window.PartDialogs().Register(part_dialog::kSigGen, [w, context](int part, std::string_view) {
    return RunSigGenDlg(w->Widget(), w->Model(), part, context);
  });
  window.PartDialogs().Register(part_dialog::kPowerSply, [w](int part, std::string_view) {
    return RunPowerSplyDlg(w->Widget(), w->Model(), part);
  });
}

void RegisterPartConstantDialogs(InstrumentOwner& window) {
  InstrumentOwner* w = &window;
  for (const int dialog : PartConstantDialogIds()) {
    // `dialog` is captured by value, so each runner knows which of the part-constant dialogs it
    // opens.
    window.PartDialogs().Register(dialog, [w, dialog](int part, std::string_view prompt) {
      return RunPartConstantDialog(*w, dialog, part, prompt);
    });
  }
}

void RegisterFilterDesigner(InstrumentOwner& window, const FilterDialogContext& context) {
  InstrumentOwner* w = &window;
  window.PartDialogs().SetFilterDesigner(
      [w, context](FilterDesignWork& work) { return RunMakeDfDlg(w->Widget(), work, context); });
}

}  // namespace zb
