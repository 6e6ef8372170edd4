/*
 * Maps each dialog resource id to its dialog class and runs the dialog modally, turning Accepted
 * into kDialogOk and anything else into kDialogCancel. Before anything opens, the part index is
 * range-checked, and the part's kind must map to the requested dialog. Record-backed dialogs are
 * built through Run, which skips exec when CanOpen is false. The value, input and VR dialogs take
 * the part directly and always open.
 */
#include "partdlg/ui/part_constant_dialogs.h"

#include "partdlg/ui/diode_op_amp_dialogs.h"
#include "partdlg/ui/input_parameter_dlg.h"
#include "partdlg/ui/logic_set_dlg.h"
#include "partdlg/ui/trans_dlg.h"
#include "partdlg/ui/transistor_dialogs.h"
#include "partdlg/ui/val_param_dlg.h"
#include "partdlg/ui/vr_set_dlg.h"
#include "schematic/part_dialog_factory.h"
#include "schematic/part_property_dispatcher.h"
#include "schematic/schematic_dialog_ids.h"
#include "schematic/ui/instrument_owner.h"

namespace zb {

namespace {

namespace dlg = part_dialog;

// The twelve ids handled by the switch below; this list and the cases have to stay in step.
constexpr int kIds[] = {dlg::kOpAmpSet,       dlg::kDiodSet, dlg::kZdSet,     dlg::kLedSet,
                        dlg::kTrSet,          dlg::kJfetSet, dlg::kMosfetSet, dlg::kValParam,
                        dlg::kInputParameter, dlg::kVrSet,   dlg::kTrans,     dlg::kLogicSet};

// Any exec result other than Accepted counts as Cancel.
int Result(QDialog& dialog) {
  return dialog.exec() == QDialog::Accepted ? kDialogOk : kDialogCancel;
}

// Dialog needs a constructor taking (QWidget*, model, part index) and a CanOpen member.
template <class Dialog>
int Run(InstrumentOwner& window, int part_index) {
  Dialog dialog(window.Widget(), window.Model(), part_index);
  return dialog.CanOpen() ? Result(dialog) : kDialogCancel;
}

}  // namespace

std::span<const int> PartConstantDialogIds() { return kIds; }

int RunPartConstantDialog(InstrumentOwner& window, int dialog, int part_index,
                          std::string_view prompt) {
  CircuitModel& model = window.Model();
  // A negative index or one past PartCount opens nothing.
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
    case dlg::kValParam: {
      ValParamDlg value(window.Widget(), prompt, model.Parts[part_index]);
      return Result(value);
    }
    case dlg::kInputParameter: {
      // The dialog edits the part's value text in place.
      InputParameterDlg input(window.Widget(), prompt, model.Parts[part_index].value_text);
      return Result(input);
    }
    case dlg::kVrSet: {
      TVRSetDlg vr(window.Widget(), model.Parts[part_index]);
      return Result(vr);
    }
    case dlg::kTrans:
      return Run<TTransdlg>(window, part_index);
    case dlg::kLogicSet: {
      // Takes the window rather than its widget because the preview draws through the window.
      LogicSetDlg logic(window, part_index);
      return logic.CanOpen() ? Result(logic) : kDialogCancel;
    }
    default:
      return kDialogCancel;
  }
}

}  // namespace zb
