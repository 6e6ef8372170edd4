#pragma once
// How the part-property dispatcher and the oscilloscope open this
// subsystem's dialogs: modally, returning 1 for OK (the part or format was
// written) and 2 for Cancel. After 1 the dispatcher rebuilds the netlist.
#include <QWidget>

#include "model/circuit_model.h"
#include "sources/source_dialog_context.h"
#include "sources/wave_format.h"

namespace zb {

// Signal generator dialog (3000) for a part of kind 41.
int RunSigGenDlg(QWidget* parent, CircuitModel& model, int part_index,
                 const SourceDialogContext& context);
// DC power supply dialog (4100) for a part of kind 40.
int RunPowerSplyDlg(QWidget* parent, CircuitModel& model, int part_index);
// Sound-file conditions dialog (22300) on an oscilloscope's format.
int RunWaveSetDlg(QWidget* parent, WaveFormat& format);

}  // namespace zb
