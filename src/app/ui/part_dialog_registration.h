#pragma once
// The property dialogs of the part kinds, registered in the schematic
// window's dialog table by the program that links their subsystems.
#include "partdlg/filter_dialog_context.h"
#include "schematic/ui/instrument_owner.h"
#include "sources/source_dialog_context.h"

namespace zb {

// The signal generator (3000) and DC supply (4100) dialogs.
void RegisterSourceDialogs(InstrumentOwner& window, const SourceDialogContext& context);
// The part constant dialogs: op-amps, the diode family, transistors and
// FETs, the value prompts, the variable resistor, the transformer and the
// logic parts.
void RegisterPartConstantDialogs(InstrumentOwner& window);
// The digital-filter designer (3400).
void RegisterFilterDesigner(InstrumentOwner& window, const FilterDialogContext& context);

}  // namespace zb
