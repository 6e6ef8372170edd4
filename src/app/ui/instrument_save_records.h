#pragma once
// The instruments' part of a circuit save and of the start: which
// oscilloscope, analyser and tester windows exist and the settings records
// the program keeps for them, with the window positions in the stored form
// that follows the main frame.
#include "app/circuit_save.h"
#include "model/instrument_position.h"
#include "model/stored_records.h"
#include "schematic/ui/circuit_win.h"

namespace zb {

// Each existing window with its record slot. The open windows first bring
// their slots in `records` up to date; an oscilloscope's and an analyser's
// screen position is then stored by `positions` relative to the main frame
// (without positions, no frame: as it stands).
void FillInstrumentRecords(CircuitSaveRecord& record, TCircuitWin& window,
                           StoredInstrumentRecords& records, InstrumentPositions* positions);

// At start, after the exit state was read: the stored positions in the
// records of the windows it made become screen positions for the present
// frame, as a circuit file opened in the running program gets them.
void RestoreInstrumentPositions(const TCircuitWin& window, StoredInstrumentRecords& records,
                                const InstrumentPositions& positions);

}  // namespace zb
