#pragma once
// What a stepped window reads of the schematic window that owns it: the
// circuit with its counters, and the serial of the colour scheme.
#include <cstdint>

#include "model/circuit_model.h"

namespace zb {

class InstrumentHost {
 public:
  virtual ~InstrumentHost() = default;
  virtual CircuitModel& Model() = 0;
  // +1 whenever the colour scheme changes.
  virtual std::int32_t ColorSerial() const = 0;
};

}  // namespace zb
