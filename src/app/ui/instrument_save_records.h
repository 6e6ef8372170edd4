#pragma once
// The instruments' part of a circuit save: which
// oscilloscope, analyser and tester windows exist and the settings records
// the program keeps for them, with the window positions in the stored form
// that follows the main frame.
#include "app/circuit_save.h"
#include "model/instrument_position.h"
#include "model/stored_records.h"
#include "schematic/ui/instrument_owner.h"

namespace zb {

// Each existing window with its record slot. The open windows first bring
// their slots in `records` up to date; an oscilloscope's and an analyser's
// screen position is then stored by `positions` relative to the main frame
// (without positions, no frame: as it stands).
void FillInstrumentRecords(CircuitSaveRecord& record, InstrumentOwner& window,
                           StoredInstrumentRecords& records, InstrumentPositions* positions);

}  // namespace zb
