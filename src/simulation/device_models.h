#pragma once
// Registration of the device element routines: diodes, transistors, FETs,
// op-amps, transformers, virtual blocks, digital filters and logic.
namespace zb {

class ElementDispatch;

// Registers 'a', 'b', 'd', 'f', 'q', 't' and the 'm' blocks. The FET routine
// re-wires its auxiliary elements itself when its conduction direction
// changes, so the engine adds nothing after it.
void RegisterDeviceRoutines(ElementDispatch& dispatch);

}  // namespace zb
