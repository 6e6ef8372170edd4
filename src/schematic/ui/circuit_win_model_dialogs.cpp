// The schematic window's part-model dialogs: the dispatcher's road to them
// while the circuit's feature word asks for the parts library, and the
// moments they are offered a part, hidden or deleted.
#include "partlib/ui/diod_set_pro.h"
#include "partlib/ui/fet_set_pro.h"
#include "partlib/ui/op_amp_set_pro.h"
#include "partlib/ui/tr_set_pro.h"
#include "schematic/part_terminals.h"
#include "schematic/ui/circuit_win.h"

namespace zb {

namespace {

QList<PartsSetupProDlg*> ModelDialogs(QWidget& window) {
  // Only direct children are found. The returned list is a copy, so callers can delete dialogs
  // while looping over it.
  return window.findChildren<PartsSetupProDlg*>(Qt::FindDirectChildrenOnly);
}

}  // namespace

void TCircuitWin::InstallModelDialogs() {
  // Part updates reach the dialogs with mode 0, and open requests are picked by category.
  part_dialogs_.SetModelDialogs(
      [this](PartKind kind, int part_index) { return UpdatePartSetupDlg(kind, part_index, 0); },
      [this](int part_index, std::string_view category) {
        OpenPartSetupPro(part_index, category);
      });
  // File New and reading a circuit start without model dialogs.
  SetPartSetupDialogCloser([this] { CloseOrRefreshPartSetupDlgs(-1, 0); });
}

bool TCircuitWin::UpdatePartSetupDlg(PartKind kind, int part_index, int mode) {
  // All three values at -1 ask for every model dialog to be deleted, and the result is false.
  if (kind == -1 && part_index == -1 && mode == -1) {
    CloseOrRefreshPartSetupDlgs(-1, 0);
    return false;
  }
  // Only the first dialog whose kind is alive gets the notice; true means one took it.
  for (PartsSetupProDlg* d : ModelDialogs(*this)) {
    if (d->Core().IsMyKindAlive(kind)) {
      d->Core().PartNotify(mode, part_index);
      return true;
    }
  }
  return false;
}

void TCircuitWin::CloseOrRefreshPartSetupDlgs(PartKind kind, int how) {
  for (PartsSetupProDlg* d : ModelDialogs(*this)) {
    const PartsSetupProCore& core = d->Core();
    // A kind of -1 matches every dialog.
    if (kind != -1 && !core.IsMyKindAlive(kind)) continue;
    // how 0 deletes the dialog. Any other value keeps it and closes only its children.
    if (how == 0) {
      delete d;
    } else {
      d->Core().CloseChildren();
    }
  }
}

void TCircuitWin::DeleteStaleModelDlgs() {
  for (PartsSetupProDlg* d : ModelDialogs(*this)) {
    // A dialog whose current part can no longer be found is deleted.
    if (!d->Core().FindCurrentPart()) delete d;
  }
}

bool TCircuitWin::ModelDialogsCanClose() {
  for (PartsSetupProDlg* d : ModelDialogs(*this)) {
    // The first dialog that refuses to close stops the check, and the answer is false.
    if (!d->Core().CanClose()) return false;
  }
  return true;
}

void TCircuitWin::OpenPartSetupPro(int part_index, std::string_view category) {
  PartsSetupProDlg* d = nullptr;
  if (category == model_dialog::kFetCategory) {
    d = new FetSetPro(this, *this, part_index);
  } else if (category == model_dialog::kDiodCategory) {
    d = new DiodSetPro(this, *this, part_index);
  } else if (category == model_dialog::kTrCategory) {
    d = new TrSetPro(this, *this, part_index);
  } else if (category == model_dialog::kOpAmpCategory) {
    d = new OpAmpSetPro(this, *this, part_index);
  }
  // A category that matches none of the four makes no dialog, so nothing opens.
  if (d) d->SetupWindow();
}

void TCircuitWin::ChangePartType(int part_index, PartKind kind) {
  zb::ChangePartType(*model_, part_index, kind);
}

}  // namespace zb
