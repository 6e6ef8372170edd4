#include "partdlg/ui/part_constant_dialogs.h"

#include "partdlg/ui/diode_op_amp_dialogs.h"
#include "partdlg/ui/transistor_dialogs.h"
#include "schematic/schematic_dialog_ids.h"
#include "schematic/ui/circuit_win.h"

namespace zb {

namespace {

namespace dlg = part_dialog;

constexpr int kIds[] = {dlg::kOpAmpSet, dlg::kDiodSet, dlg::kZdSet,    dlg::kLedSet,
                        dlg::kTrSet,    dlg::kJfetSet, dlg::kMosfetSet};

template <class Dialog>
int Run(TCircuitWin& window, int part_index) {
  Dialog dialog(&window, window.Model(), part_index);
  if (!dialog.CanOpen()) return kDialogCancel;
  return dialog.exec() == QDialog::Accepted ? kDialogOk : kDialogCancel;
}

}  // namespace

std::span<const int> PartConstantDialogIds() { return kIds; }

int RunPartConstantDialog(TCircuitWin& window, int dialog, int part_index,
                          std::string_view /*prompt*/) {
  CircuitModel& model = window.Model();
  if (part_index < 0 || part_index >= model.PartCount) return kDialogCancel;
  // Only the kinds the dialog serves.
  if (PartDialogOf(model.Parts[part_index].kind).dialog != dialog) return kDialogCancel;
  switch (dialog) {
    case dlg::kOpAmpSet:
      return Run<OpAmpSetDlg>(window, part_index);
    case dlg::kDiodSet:
      return Run<DiodSetDlg>(window, part_index);
    case dlg::kZdSet:
      return Run<ZdSetDlg>(window, part_index);
    case dlg::kLedSet:
      return Run<LedSetDlg>(window, part_index);
    case dlg::kTrSet:
      return Run<TrSetDlg>(window, part_index);
    case dlg::kJfetSet:
      return Run<JFETSetDlg>(window, part_index);
    case dlg::kMosfetSet:
      return Run<MOSFETSetDlg>(window, part_index);
    default:
      return kDialogCancel;
  }
}

}  // namespace zb
