#pragma once
// Terminal points of a placed part, computed from its kind's symbol, its
// variant, its quarter turns and mirror bits; and the change of a part
// between the two op-amp kinds, which adds or drops the supply terminals.
#include <cstdint>
#include <functional>

#include "model/circuit_model.h"
#include "model/part_geometry.h"
#include "model/part_record.h"
#include "schematic/symbol_store.h"

namespace zb {

// Fills `out` with the part's terminal points (outer = true) or the inner
// points of their leads (outer = false), in sheet units. Returns the symbol
// variant used, or -1 (and an empty list) when the kind has no symbol with
// pins.
int PartTerminals(const SymbolStore& symbols, const PartRecord& part, TerminalList& out,
                  bool outer = true);
// The lead inner points: PartTerminals with outer = false.
int PartTerminalsOf(const SymbolStore& symbols, const PartRecord& part, TerminalList& out);

// The model's view of the symbols: terminal points of placed parts.
class SymbolPartGeometry : public PartGeometry {
 public:
  explicit SymbolPartGeometry(const SymbolStore& symbols) : symbols_(symbols) {}
  int PartTerminals(const PartRecord& part, TerminalList& out, bool lead_inner) const override {
    return zb::PartTerminals(symbols_, part, out, !lead_inner);
  }

 private:
  const SymbolStore& symbols_;
};

// Called with each point whose connections must be traced again.
using RetracePoint = std::function<void(SheetPoint point)>;

// Sets the kind of part `index`. From 38 to 30 the supply terminals leave the
// terminal list (nets -2); from 30 to 38 they join it with net -1 and each of
// their points is handed to `retrace` (without one, appended to the model's
// ChangedPoints for the next connection check). False for an index outside
// the table.
bool ChangePartType(CircuitModel& model, const SymbolStore& symbols, int index, PartKind kind,
                    const RetracePoint& retrace = {});

}  // namespace zb
