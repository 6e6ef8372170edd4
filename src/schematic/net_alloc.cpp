/*
 * Decides whether a net number can be given back by scanning the part terminal lists and the
 * wires, renames a net across both tables, and merges straight wires that end at one point.
 * PartCount and WireCount hold the loops within the vectors. MergeWires runs a vertical and then a
 * horizontal MergePass. Each merge clears the removed wire's net with RenameNetInModel and gives
 * it back through AllocNet, with that wire as owner.
 */
#include "schematic/net_alloc.h"

#include <algorithm>

#include "model/limits.h"

namespace zb {

namespace {

int PartCount(const CircuitModel& model) {
  // A negative count becomes 0, and a count above the table's size becomes the size.
  return std::clamp<int>(model.PartCount, 0, static_cast<int>(model.Parts.size()));
}

int WireCount(const CircuitModel& model) {
  return std::clamp<int>(model.WireCount, 0, static_cast<int>(model.Wires.size()));
}

bool PartCarries(const PartRecord& part, std::int32_t net) {
  for (std::int32_t n : part.nets) {
    // A terminal list ends at its first kNetNoTerminal; entries after it are never compared.
    if (n == kNetNoTerminal) break;
    if (n == net) return true;
  }
  return false;
}

}  // namespace

std::int32_t AllocNet(CircuitModel& model, std::int32_t owner, std::int32_t net) {
  if (net == kNetRequestNew) return model.NetAlloc.Request();
  // Zero, negative numbers and numbers of 30000 or more other than the request code come back
  // unchanged.
  if (net <= 0 || net >= 30000) return net;
  // Owner 10005 decodes as wire 5, owner 7 as part 4, and an owner below 3 as neither.
  const int owner_wire = owner >= kNetOwnerWireBase ? owner - kNetOwnerWireBase : -1;
  const int owner_part =
      owner >= kNetOwnerPartBase && owner < kNetOwnerWireBase ? owner - kNetOwnerPartBase : -1;
  for (int i = 0; i < PartCount(model); ++i) {
    if (i != owner_part && PartCarries(model.Parts[static_cast<std::size_t>(i)], net)) {
      // A number still carried elsewhere is not released, and the caller gets kNetNoTerminal
      // instead.
      return kNetNoTerminal;
    }
  }
  for (int i = 0; i < WireCount(model); ++i) {
    if (i != owner_wire && model.Wires[static_cast<std::size_t>(i)].net == net) {
      return kNetNoTerminal;
    }
  }
  model.NetAlloc.Release(net);
  return net;
}

void RenameNetInModel(CircuitModel& model, std::int32_t from, std::int32_t to) {
  for (int i = 0; i < PartCount(model); ++i) {
    for (auto& n : model.Parts[static_cast<std::size_t>(i)].nets) {
      if (n == kNetNoTerminal) break;
      if (n == from) n = to;
    }
  }
  for (int i = 0; i < WireCount(model); ++i) {
    auto& w = model.Wires[static_cast<std::size_t>(i)];
    if (w.net == from) w.net = to;
  }
}

namespace {

// One pass: `vertical` joins wires with x1 == x2, else wires with y1 == y2.
int MergePass(CircuitModel& model, std::int32_t x, std::int32_t y, bool vertical) {
  // The first straight wire ending at the point is kept; the second one found is folded into it.
  int kept = -1;
  for (int i = 0; i < WireCount(model); ++i) {
    auto& w = model.Wires[static_cast<std::size_t>(i)];
    if (w.IsDrawnLine()) continue;
    const bool straight = vertical ? w.x1 == w.x2 : w.y1 == w.y2;
    const bool ends_here = (w.x1 == x && w.y1 == y) || (w.x2 == x && w.y2 == y);
    if (!straight || !ends_here) continue;
    if (kept < 0) {
      kept = i;
      continue;
    }
    auto& k = model.Wires[static_cast<std::size_t>(kept)];
    if (vertical) {
      // The kept wire spans from the smaller start to the larger end: y 0..20 and 20..50 give
      // 0..50.
      const std::int32_t top = std::min(k.y1, w.y1), bottom = std::max(k.y2, w.y2);
      k.y1 = top;
      k.y2 = bottom;
    } else {
      const std::int32_t left = std::min(k.x1, w.x1), right = std::max(k.x2, w.x2);
      k.x1 = left;
      k.x2 = right;
    }
    const std::int32_t net = w.net;
    // The net is renamed to kNetNotTraced everywhere, including on the kept wire, so the AllocNet
    // check below finds no carrier and releases the number.
    if (net > 0 && net <= kMaxNet) {
      RenameNetInModel(model, net, kNetNotTraced);
      AllocNet(model, kNetOwnerWireBase + i, net);
    }
    const int count = WireCount(model);
    // The following wires move down one slot over the removed one, and the count shrinks by one.
    std::copy(model.Wires.begin() + i + 1, model.Wires.begin() + count, model.Wires.begin() + i);
    model.WireCount = count - 1;
    break;  // one merge per pass
  }
  return kept;
}

}  // namespace

int MergeWires(CircuitModel& model, std::int32_t x, std::int32_t y) {
  const int vertical = MergePass(model, x, y, true);
  const int horizontal = MergePass(model, x, y, false);
  // The horizontal pass runs on the table after any vertical removal. Its kept index is preferred,
  // and the vertical one is returned only when the horizontal pass found none.
  return horizontal >= 0 ? horizontal : vertical;
}

}  // namespace zb
