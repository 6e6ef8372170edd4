#pragma once
// Where a placed part's terminals lie. The symbols live with the schematic
// window, which the model does not depend on, so the window hands the model
// an implementation of this interface (tests use a table of their own).
#include <array>
#include <cstdint>

#include "common/int_point.h"
#include "model/limits.h"
#include "model/part_record.h"

namespace zb {

// A point on the sheet, in sheet units.
using SheetPoint = IntPoint;

// Up to ten points of one part, in terminal-slot order.
struct TerminalList {
  std::array<SheetPoint, kPartTerminalSlots> points{};
  int count = 0;
};

class PartGeometry {
 public:
  virtual ~PartGeometry() = default;

  // Fills `out` with the sheet points of the part's terminals (`lead_inner`
  // false) or with the inner points of their leads (true), turned, mirrored
  // and moved to the part's position. Returns the symbol variant used.
  virtual int PartTerminals(const PartRecord& part, TerminalList& out, bool lead_inner) const = 0;
};

}  // namespace zb
