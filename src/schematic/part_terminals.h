#pragma once
// Terminal points of a placed part, computed from its kind's symbol, its
// variant, its quarter turns and mirror bits; and the change of a part
// between the two op-amp kinds, which adds or drops the supply terminals.
#include <cstdint>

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

// Sets the kind of part `index` (from 38 to 30 the op-amp loses its supply
// terminals, from 30 to 38 it gains them) and joins its terminals to the
// nets again (UpdatePartNets). False for an index outside the table, or when
// a new terminal would be a fifth part terminal at its point (the kind is
// then kept, with the message).
bool ChangePartType(CircuitModel& model, int index, PartKind kind);

}  // namespace zb
