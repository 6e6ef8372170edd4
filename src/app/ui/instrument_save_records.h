#pragma once
// The instruments' part of a circuit save: which oscilloscope, analyser and
// tester windows exist and the settings records the program keeps for them.
#include "app/circuit_save.h"
#include "model/stored_records.h"
#include "schematic/ui/circuit_win.h"

namespace zb {

// Each existing window with its record slot; an oscilloscope's and an
// analyser's window position is stored relative to the main frame's normal
// rectangle (that of the record's view). The open windows first bring their
// slots in `records` up to date.
void FillInstrumentRecords(CircuitSaveRecord& record, TCircuitWin& window,
                           StoredInstrumentRecords& records);

}  // namespace zb
