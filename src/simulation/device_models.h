#pragma once
// What the device routines share, and the registration of their rows:
// diodes, transistors, FETs, op-amps, transformers, virtual blocks, digital
// filters and logic.
#include "common/text_scan.h"
#include "simulation/element_record.h"

namespace zb {

class ElementDispatch;

// True when the first `count` node slots of the element hold nodes. A line
// written short would leave -2 there, which no routine may use as an index;
// such an element stamps nothing.
inline bool NodesPresent(const ElementRecord& e, int count) {
  for (int i = 0; i < count; ++i) {
    if (e.Nodes[i] < 0) return false;
  }
  return true;
}

// The inversion mask a logic element carries in its Value (bit n inverts pin
// n). A value past the int range, or not a number, inverts nothing rather
// than being converted with undefined result.
inline int InversionMask(const ElementRecord& e) { return TruncatedIntOr(e.Value, 0); }

// Registers the rows of 'a', 'b', 'd', 'f', 'q', 't' and the 'm' blocks. The FET routine
// re-wires its auxiliary elements itself when its conduction direction
// changes, so the engine adds nothing after it.
void RegisterDeviceRoutines(ElementDispatch& dispatch);

// Every element row: the linear elements and the devices. The engines
// build their dispatch with this one call.
void RegisterAllElementRoutines(ElementDispatch& dispatch);
// The program's own rows, registered once.
const ElementDispatch& ProgramElementRows();

}  // namespace zb
