/*
 * Opens each source dialog modally and turns the Qt result into 1 for OK or 2 for Cancel. Only the
 * power-supply entry checks the part index and kind itself before it builds its dialog.
 */
#include "sources/ui/source_dialogs.h"

#include "sources/ui/power_sply_dlg.h"
#include "sources/ui/sig_gen_dlg.h"
#include "sources/ui/wave_set_dlg.h"

namespace zb {

namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;

}  // namespace

int RunSigGenDlg(QWidget* parent, CircuitModel& model, int part_index,
                 const SourceDialogContext& context) {
  TSigGenDlg dialog(parent, model, part_index, context);
  // The dialog decides in its constructor whether the part can be edited; if it cannot, it is
  // never shown and the result is Cancel.
  if (!dialog.CanOpen()) return kCancel;
  return dialog.exec() == QDialog::Accepted ? kOk : kCancel;
}

int RunPowerSplyDlg(QWidget* parent, CircuitModel& model, int part_index) {
  // An index outside 0..PartCount-1 or a part of another kind gives Cancel before Parts is read.
  if (part_index < 0 || part_index >= model.PartCount ||
      model.Parts[part_index].kind != kKindDcSupply) {
    return kCancel;
  }
  PowerSplyDlg dialog(parent, model.Parts[part_index]);
  return dialog.exec() == QDialog::Accepted ? kOk : kCancel;
}

int RunWaveSetDlg(QWidget* parent, WaveFormat& format) {
  TWaveSetDlg dialog(parent, format);
  return dialog.exec() == QDialog::Accepted ? kOk : kCancel;
}

}  // namespace zb
