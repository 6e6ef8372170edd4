#include "app/ui/part_dialog_registration.h"

#include "partdlg/ui/make_df_dlg.h"
#include "partdlg/ui/part_constant_dialogs.h"
#include "schematic/schematic_dialog_ids.h"
#include "sources/ui/source_dialogs.h"

namespace zb {

void RegisterSourceDialogs(TCircuitWin& window, const SourceDialogContext& context) {
  TCircuitWin* w = &window;
  window.PartDialogs().Register(part_dialog::kSigGen, [w, context](int part, std::string_view) {
    return RunSigGenDlg(w, w->Model(), part, context);
  });
  window.PartDialogs().Register(part_dialog::kPowerSply, [w](int part, std::string_view) {
    return RunPowerSplyDlg(w, w->Model(), part);
  });
}

void RegisterPartConstantDialogs(TCircuitWin& window) {
  TCircuitWin* w = &window;
  for (const int dialog : PartConstantDialogIds()) {
    window.PartDialogs().Register(dialog, [w, dialog](int part, std::string_view prompt) {
      return RunPartConstantDialog(*w, dialog, part, prompt);
    });
  }
}

void RegisterFilterDesigner(TCircuitWin& window, const FilterDialogContext& context) {
  TCircuitWin* w = &window;
  window.PartDialogs().SetFilterDesigner(
      [w, context](FilterDesignWork& work) { return RunMakeDfDlg(w, work, context); });
}

}  // namespace zb
