/*
 * Computes a placed part's terminal points from its kind's symbol. It picks a pin variant, copies
 * the outer or inner point list for it, and mirrors selected terminals on Y by kind. It then
 * applies the quarter turns and finally shifts everything by the part's position. ChangePartType
 * sets a new kind and passes the old record to UpdatePartNets.
 */
#include "schematic/part_terminals.h"

#include <algorithm>

#include "model/net_tracing.h"
#include "schematic/update_part_nets.h"

namespace zb {

namespace {

// Stops at list.count as well as at `to`, so a range past the filled points (for example
// 0..count-1 with count 0) changes nothing.
void NegateY(TerminalList& list, int from, int to) {
  for (int i = from; i <= to && i < list.count; ++i)
    list.points[static_cast<std::size_t>(i)].y *= -1;
}

}  // namespace

int PartTerminals(const SymbolStore& symbols, const PartRecord& part, TerminalList& out,
                  bool outer) {
  out.count = 0;
  const SymbolRecord* symbol = symbols.PartSymbol(part.kind);
  // `out` was already emptied, so a missing symbol, or one with no pin variants, returns -1 with
  // an empty list.
  if (symbol == nullptr || symbol->LastPinVariant() < 0) return -1;

  // An out-of-range variant is pulled into the symbol's range: 7 with a last variant of 3 gives 3,
  // and -1 gives 0.
  const int variant = std::clamp(part.variant, 0, symbol->LastPinVariant());
  const auto& list = outer ? symbol->pins[static_cast<std::size_t>(variant)]
                           : symbol->inner[static_cast<std::size_t>(variant)];
  out.count = std::min(static_cast<int>(list.size()), kPartTerminalSlots);
  std::copy_n(list.begin(), out.count, out.points.begin());

  if (part.kind == kKindGround) {
    // A ground has one terminal and is never turned or mirrored.
    out.count = std::min(out.count, 1);
  } else {
    if (part.Mirrored()) {
      switch (part.kind) {
        case kKindOpAmp:
        case kKindSubtractor:
        case kKindMultiplier:
        case kKindDivider:
        case kKindPower:
        case kKindIntegrator:
        case kKindDifferentiator:
        case kKindDelay:
        case kKindOpAmpSupply:
          // For these kinds only terminals 0 and 1 are mirrored; any further terminals keep their
          // Y.
          NegateY(out, 0, 1);
          break;
        case kKindNpn:
        case kKindPnp:
        case kKindNMos:
        case kKindPMos:
          // Terminal 0 of a transistor keeps its Y; only terminals 1 and 2 swap sides.
          NegateY(out, 1, 2);
          break;
        case kKindExOr:
        case kKindAnd:
        case kKindOr:
        case kKindNot:
        case kKindAdder:
        case kKindFlipFlop:
          NegateY(out, 0, out.count - 1);
          break;
        default:
          break;
      }
    }
    // The supply pins of the op-amp flip on their own bit.
    if (part.kind == kKindOpAmpSupply && part.SecondFlip()) NegateY(out, 3, 4);
    // Mirroring comes before turning, both on symbol-relative points. Each turn maps (x, y) to (y,
    // -x): (10, 0) becomes (0, -10), then (-10, 0).
    for (int turn = 0; turn < part.Rotation(); ++turn) {
      for (int i = 0; i < out.count; ++i) {
        auto& p = out.points[static_cast<std::size_t>(i)];
        p = {p.y, -p.x};
      }
    }
  }
  // The part's position is added last, so turns are about the part's origin; a ground gets this
  // offset too.
  for (int i = 0; i < out.count; ++i) {
    out.points[static_cast<std::size_t>(i)].x += part.x;
    out.points[static_cast<std::size_t>(i)].y += part.y;
  }
  return variant;
}

int PartTerminalsOf(const SymbolStore& symbols, const PartRecord& part, TerminalList& out) {
  return PartTerminals(symbols, part, out, false);
}

bool ChangePartType(CircuitModel& model, int index, PartKind kind) {
  if (index < 0 || index >= model.PartCount ||
      static_cast<std::size_t>(index) >= model.Parts.size()) {
    return false;
  }
  PartRecord& part = model.Parts[static_cast<std::size_t>(index)];
  // The untouched record is handed to UpdatePartNets as the state before the kind change.
  const PartRecord before = part;
  part.kind = kind;
  return UpdatePartNets(model, index, before);
}

}  // namespace zb
