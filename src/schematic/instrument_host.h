#pragma once
// What a stepped window reads of the schematic window that owns it: the
// circuit with its counters, the colour scheme and its serial; and where it
// joins and leaves the tick's list of stepped windows.
#include <cstdint>

#include "model/circuit_model.h"
#include "schematic/schematic_ids.h"
#include "simulation/stepped_window.h"

namespace zb {

class InstrumentHost {
 public:
  virtual ~InstrumentHost() = default;
  virtual CircuitModel& Model() = 0;
  // +1 whenever the colour scheme changes.
  virtual std::int32_t ColorSerial() const = 0;
  // An entry of the program palette (black outside it).
  virtual ColorRef PaletteColor(int /*index*/) const { return kColorBlack; }
  // A stepped window is stepped from its construction to its destruction,
  // after the windows made before it.
  virtual void AttachSteppedWindow(SteppedWindow* /*window*/) {}
  virtual void DetachSteppedWindow(SteppedWindow* /*window*/) {}
};

}  // namespace zb
