#include "app/ui/part_dialog_registration.h"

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

}  // namespace zb
