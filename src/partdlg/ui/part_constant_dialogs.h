#pragma once
// How the part-property dispatcher opens this subsystem's dialogs: modally,
// returning 1 for OK (the part or its record was written) and 2 for Cancel.
// A part whose kind the dialog does not serve, or whose record cannot be
// had, opens nothing and answers 2.
#include <span>
#include <string_view>

namespace zb {

class InstrumentOwner;

// The part_dialog resource numbers answered here.
std::span<const int> PartConstantDialogIds();

// Runs dialog `dialog` for the part at `part_index` of the window's circuit;
// `prompt` is the kind's value prompt (UTF-8) for the value dialogs.
int RunPartConstantDialog(InstrumentOwner& window, int dialog, int part_index,
                          std::string_view prompt);

}  // namespace zb
