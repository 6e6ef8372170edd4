#pragma once
// Paste with a selection: the one item on the clipboard gives its attributes
// to every selected item of its kind. Parts take values, labels, parameter
// records, filter sets, generator signals and the variants of stepped and
// virtual parts; sheet objects take settings and the command or graph part
// of their texts.
#include <cstddef>
#include <string>
#include <string_view>

#include "model/circuit_model.h"
#include "schematic/block_transfer.h"
#include "schematic/selection_set.h"

namespace zb {

// The item as ParseBlockHeader took it: a part numbered into the spare slots
// (parameter record 500, generator line set 8, filter set 5), or a sheet
// object with its record and text. Parts: the netlist is rebuilt with a
// checkpoint when any took the attributes; sheet objects: the circuit is
// marked modified and a checkpoint taken. True when anything changed.
bool PasteAttributes(CircuitModel& model, SelectionSet& selection, const BlockItem& item);

// The target's text up to its first `separator` (all of it without one),
// then the item's text from its first `separator` on (nothing without one);
// cut to fit a sheet object's text buffer.
std::string JoinAtSeparator(std::string_view target, std::string_view item, char separator);
// A graph's text: the target's up to and with its second comma, then the
// item's after its second comma. False when either text has fewer than two.
bool JoinGraphText(std::string_view target, std::string_view item, std::string& out);

}  // namespace zb
