/*
 * Keeps the net numbers of part terminals, wires and closed switches in step with the drawing.
 * CollectPointLinks reads what meets at one sheet point, and PairAtPoint splits three or more
 * items there into straight-line pairs and leftovers. Tracer starts at one point, writes numbers
 * through Assign, and pushes the far ends of wires and closed switches whose number changed onto a
 * task stack, so a whole net is walked without recursion. AllocNet hands numbers out and takes
 * back a replaced number only when no other part or wire still holds it. Tracing shares the
 * model's RenumberGuard, GroundTouched, VisitedFarEnds and ChangedPoints.
 */
#include "model/net_tracing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <utility>

#include "model/net_settle.h"

namespace zb {

namespace {

// The changed points are reduced to distinct points beyond this many.
constexpr std::size_t kChangedPointsReduce = 2000;
// A trace never needs anywhere near this many steps; the bound only makes
// sure that a circuit in an unforeseen state cannot keep the tracer busy.
constexpr long kMaxTraceSteps = 4'000'000;

// One pending point to reconcile, with `start` and `slot` naming the item the trace arrives from,
// read the same way as TraceNet's arguments.
struct TraceTask {
  std::int32_t start;
  SheetPoint point;
  int slot;
};

// Puts x in the high 32 bits and y in the low 32, so each coordinate pair gets its own key; for
// example (1, 2) gives 0x0000000100000002, and a negative coordinate enters as its 32-bit pattern.
std::uint64_t PointKey(SheetPoint p) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.x)) << 32) |
         static_cast<std::uint32_t>(p.y);
}

// Any `at` that is not the first end yields the first end, so the caller must pass a real end of
// the wire.
SheetPoint FarEnd(const WireRecord& w, SheetPoint at) {
  if (w.x1 == at.x && w.y1 == at.y) return {w.x2, w.y2};
  return {w.x1, w.y1};
}

// A zero-length wire also counts as vertical here.
bool IsVertical(const WireRecord& w) { return w.x1 == w.x2; }

// The items of a point in the order the tracer takes them: part
// terminals, wires, switch terminals.
std::vector<NetItem> ItemsAt(const PointLinks& links) {
  // The order matters: TwoItems receives all[0] and all[1], and AtJunction scans each kind in this
  // order when it picks a net.
  std::vector<NetItem> all;
  for (int i = 0; i < links.part_count; ++i) {
    all.push_back({NetItemKind::kPart, links.parts[i], links.part_pins[i]});
  }
  for (int i = 0; i < links.wire_count; ++i) all.push_back({NetItemKind::kWire, links.wires[i], 0});
  for (int i = 0; i < links.switch_count; ++i) {
    all.push_back({NetItemKind::kSwitch, links.switch_parts[i], links.switch_pins[i]});
  }
  return all;
}

SheetPoint LeadInner(const CircuitModel& model, const NetItem& item) {
  TerminalList inner;
  // Asks for lead inner points rather than terminal points; a pin beyond the count the geometry
  // gives yields a value-initialized point.
  const int n = PartTerminalPoints(model, model.Parts[item.index], inner, true);
  return item.pin < n ? inner.points[item.pin] : SheetPoint{};
}

// Whether two items at `at` continue each other in a straight line.
bool InLine(const CircuitModel& model, const NetItem& a, const NetItem& b, SheetPoint at) {
  // A wire in line with a terminal needs the lead's inner point on the wire's line through `at`;
  // for example, a vertical wire ending at (50, 100) and an inner point at (50, 120) count as in
  // line. Two terminals only need their inner points to share x or y.
  if (a.kind == NetItemKind::kWire && b.kind == NetItemKind::kWire) return false;
  if (a.kind == NetItemKind::kWire || b.kind == NetItemKind::kWire) {
    const NetItem& wire = a.kind == NetItemKind::kWire ? a : b;
    const NetItem& term = a.kind == NetItemKind::kWire ? b : a;
    const SheetPoint inner = LeadInner(model, term);
    return IsVertical(model.Wires[wire.index]) ? inner.x == at.x : inner.y == at.y;
  }
  const SheetPoint ia = LeadInner(model, a);
  const SheetPoint ib = LeadInner(model, b);
  return ia.x == ib.x || ia.y == ib.y;
}

// A fresh Tracer is built for each TraceNet call. It keeps the model and a LIFO stack of points
// still to visit, so the walk goes depth first.
class Tracer {
 public:
  explicit Tracer(CircuitModel& m) : m_(m) {}

  bool Run(std::int32_t start, SheetPoint point, int slot, const PointLinks* links) {
    // Clearing the guard lets Pairing part a leftover item from its old pair once in this trace.
    m_.RenumberGuard = false;
    PointLinks collected;
    if (!links) {
      if (!CollectPointLinks(m_, collected, point.x, point.y, false)) return false;
      links = &collected;
    }
    TracePoint({start, point, slot}, *links);
    long steps = 0;
    // At most kMaxTraceSteps - 1 queued points are visited. A refused first point returns false,
    // but a refused far point is only skipped.
    while (!tasks_.empty() && ++steps < kMaxTraceSteps) {
      const TraceTask task = tasks_.back();
      tasks_.pop_back();
      PointLinks far;
      // A far point that holds too many terminals was refused when it was
      // made; it is left as it is.
      if (!CollectPointLinks(m_, far, task.point.x, task.point.y, false)) continue;
      TracePoint(task, far);
    }
    // Drops any tasks still waiting when the step bound cut the loop short.
    tasks_.clear();
    return true;
  }

 private:
  std::int32_t NetOf(const NetItem& item) const { return NetOfItem(m_, item); }
  bool IsGround(const NetItem& item) const {
    return item.kind == NetItemKind::kPart && m_.Parts[item.index].kind == kKindGround;
  }
  // Owner 0 with the request code only asks the allocator for a new number.
  std::int32_t NewNet() { return AllocNet(m_, 0, kNewNetRequest); }

  std::int32_t ArrivingNet(const TraceTask& task) const {
    // A negative start is returned as the arriving net itself. CheckConnections passes -2, so
    // every later test of `a >= 0` treats that case as "no net arrives".
    if (task.start < 0) return task.start;
    if (task.slot == kTraceFromWire) return m_.Wires[task.start].net;
    return m_.Parts[task.start].nets[task.slot];
  }
  bool IsArriving(const TraceTask& task, const NetItem& item) const {
    if (task.start < 0) return false;
    if (task.slot == kTraceFromWire)
      return item.kind == NetItemKind::kWire && item.index == task.start;
    // A part or switch terminal is the arriving one only when both its part index and its pin
    // match the slot.
    return item.kind != NetItemKind::kWire && item.index == task.start && item.pin == task.slot;
  }

  // Gives `n` to one item and follows the net on through wires and closed
  // switches whose number changed.
  void Assign(const NetItem& item, std::int32_t n, SheetPoint at) {
    // An unchanged wire returns before anything is queued, and this is what ends the walk along a
    // net. A wire that was untraced takes `n` and is not followed. Otherwise the old number is
    // offered back to the allocator before the new one is written. A negative `n` leaves the
    // wire's number alone but still queues its far end.
    if (item.kind == NetItemKind::kWire) {
      WireRecord& w = m_.Wires[item.index];
      if (w.net == n) return;
      if (n >= 0) {
        if (w.net == kNetNotTraced) {
          w.net = n;
          return;
        }
        AllocNet(m_, item.index + kNetOwnerWire, w.net);
        w.net = n;
      }
      const SheetPoint far = FarEnd(w, at);
      ++m_.VisitedFarEnds;
      tasks_.push_back({item.index, far, kTraceFromWire});
      return;
    }
    // Part and switch terminals never take a negative number. An ordinary part terminal is written
    // but never followed, so the trace does not pass through parts.
    if (n < 0) return;
    PartRecord& part = m_.Parts[item.index];
    std::int32_t& net = part.nets[item.pin];
    if (net != n) {
      // The owner code makes AllocNet skip every terminal of this part, so the old number is
      // released only if another part or a wire still carries none of it.
      if (net != kNetNotTraced) AllocNet(m_, item.index + kNetOwnerPart, net);
      net = n;
    }
    if (item.kind != NetItemKind::kSwitch) return;
    // A closed switch carries one net on both terminals: the other pin follows. When that pin was
    // untraced it is set quietly; otherwise its point is queued with that pin as the slot.
    const int other = item.pin == 0 ? 1 : 0;
    std::int32_t& other_net = part.nets[other];
    if (other_net == n) return;
    if (other_net == kNetNotTraced) {
      other_net = n;
      return;
    }
    AllocNet(m_, item.index + kNetOwnerPart, other_net);
    other_net = n;
    TerminalList points;
    if (PartTerminalPoints(m_, part, points) > other) {
      ++m_.VisitedFarEnds;
      tasks_.push_back({item.index, points.points[other], other});
    }
  }

  void TwoItems(const NetItem& i1, const NetItem& i2, std::int32_t a, SheetPoint at) {
    // A ground terminal wins over any arriving net and puts both items on ground.
    if (IsGround(i1) || IsGround(i2)) {
      m_.GroundTouched = true;
      Assign(i1, kNetGround, at);
      Assign(i2, kNetGround, at);
      return;
    }
    const bool part1 = i1.kind == NetItemKind::kPart;
    const bool part2 = i2.kind == NetItemKind::kPart;
    // With an arriving net, a part terminal takes it and the other item is left as it stands.
    // Between a wire and a switch, only the side that differs is written.
    if (a >= 0) {
      if (part1 || part2) {
        if (part1) Assign(i1, a, at);
        if (part2) Assign(i2, a, at);
        return;
      }
      if (NetOf(i1) != a) Assign(i1, a, at);
      if (NetOf(i2) != a) Assign(i2, a, at);
      return;
    }
    // With no arriving net, two part terminals share a new number.
    if (part1 && part2) {
      const std::int32_t n = NewNet();
      Assign(i1, n, at);
      Assign(i2, n, at);
      return;
    }
    if (part1 || part2) {
      // A part terminal's own net never wins over the wire or switch.
      const NetItem& part = part1 ? i1 : i2;
      const NetItem& other = part1 ? i2 : i1;
      std::int32_t n = NetOf(other);
      // A number of zero or below on the wire or switch counts as none, so that item first gets a
      // new number, which the part terminal then copies.
      if (n <= 0) {
        n = NewNet();
        Assign(other, n, at);
      }
      Assign(part, n, at);
      return;
    }
    // Switch terminals and wires: a switch's net comes before a wire's.
    const bool swap = i1.kind == NetItemKind::kWire && i2.kind == NetItemKind::kSwitch;
    const NetItem& first = swap ? i2 : i1;
    const NetItem& second = swap ? i1 : i2;
    // If neither item carries a number of zero or more, both get a new one.
    if (NetOf(first) >= 0) {
      Assign(second, NetOf(first), at);
    } else if (NetOf(second) >= 0) {
      Assign(first, NetOf(second), at);
    } else {
      const std::int32_t n = NewNet();
      Assign(first, n, at);
      Assign(second, n, at);
    }
  }

  void Alone(const NetItem& item, SheetPoint at) {
    // A lone non-ground part terminal gets a freshly requested number on every trace, and its old
    // number is offered back. A lone wire or switch is numbered only when it has none.
    if (item.kind == NetItemKind::kPart) {
      if (IsGround(item)) {
        m_.GroundTouched = true;
        Assign(item, kNetGround, at);
      } else {
        Assign(item, NewNet(), at);
      }
      return;
    }
    if (NetOf(item) < 0) Assign(item, NewNet(), at);
  }

  void AtJunction(const std::vector<NetItem>& items, std::int32_t a, SheetPoint at) {
    // One ground terminal at a junction puts every item there on ground.
    if (std::any_of(items.begin(), items.end(), [&](const NetItem& i) { return IsGround(i); })) {
      m_.GroundTouched = true;
      for (const NetItem& i : items) Assign(i, kNetGround, at);
      return;
    }
    std::int32_t n = a;
    if (n < 0) {
      // With no arriving net, the first number of zero or more is taken, looking at switches
      // first, then wires, then part terminals.
      for (NetItemKind type : {NetItemKind::kSwitch, NetItemKind::kWire, NetItemKind::kPart}) {
        for (const NetItem& i : items) {
          if (i.kind == type && NetOf(i) >= 0) {
            n = NetOf(i);
            break;
          }
        }
        if (n >= 0) break;
      }
    }
    if (n < 0) {
      n = NewNet();
      // Nothing carried a net yet: written without following it.
      for (const NetItem& i : items) WriteItemNet(m_, i, n);
      return;
    }
    for (const NetItem& i : items) Assign(i, n, at);
  }

  void Pairing(const PointLinks& links, const TraceTask& task, SheetPoint at) {
    // `at` is the task's point, the same one the links were collected for.
    const PointPairs paired = PairAtPoint(m_, links, at);
    const std::int32_t arriving = ArrivingNet(task);
    // The leftover is judged by the nets as they stood before pairing: a pair
    // that meets ground takes a new net first and only gets 0 back later,
    // when the trace comes round through the ground.
    auto net_before = [&, before = NetsAt(links)](const NetItem& item) {
      for (const auto& [known, net] : before) {
        if (known == item) return net;
      }
      return kNetNotTraced;
    };
    const std::size_t total = 2 * paired.pairs.size() + paired.left.size();
    for (const auto& [a, b] : paired.pairs) {
      // A re-trace handles every pair. A trace arriving along an item handles only the pair
      // containing that item, because the other straight lines through the point are separate
      // paths.
      if (task.start < 0 || IsArriving(task, a) || IsArriving(task, b)) {
        TwoItems(a, b, arriving, at);
      }
    }
    for (const NetItem& item : paired.left) Alone(item, at);
    // A wire or switch left over at an odd point that carried the net of the
    // pair it used to be joined with is parted from it, once a trace.
    const std::vector<NetItem>& left = paired.left;
    // Example: a re-trace (arriving -2) at a point where a wire and a part lie in line and carried
    // 7, with a third wire left over that also carried 7. The leftover is given a new number, and
    // 7 stays with the pair.
    if (left.size() == 1 && !paired.pairs.empty() && total % 2 == 1 &&
        left[0].kind != NetItemKind::kPart && !m_.RenumberGuard) {
      const auto& last_pair = paired.pairs.back();
      const std::int32_t net = net_before(left[0]);
      const bool shared = net == net_before(last_pair[0]) || net == net_before(last_pair[1]);
      if (net >= 0 && shared && net != arriving) {
        m_.RenumberGuard = true;
        Assign(left[0], NewNet(), at);
      }
    }
  }

  // Takes a snapshot of each item at the point with its current number, in ItemsAt order.
  std::vector<std::pair<NetItem, std::int32_t>> NetsAt(const PointLinks& links) {
    std::vector<std::pair<NetItem, std::int32_t>> nets;
    for (const NetItem& item : ItemsAt(links)) nets.emplace_back(item, NetOf(item));
    return nets;
  }

  void TracePoint(const TraceTask& task, const PointLinks& links) {
    const SheetPoint at = task.point;
    const std::int32_t a = ArrivingNet(task);
    const std::vector<NetItem> all = ItemsAt(links);
    // A junction joins everything at the point, whatever the count. A point with no items changes
    // nothing.
    if (links.junction >= 0) {
      AtJunction(all, a, at);
      return;
    }
    if (all.size() == 1) {
      Alone(all[0], at);
    } else if (all.size() == 2) {
      TwoItems(all[0], all[1], a, at);
    } else if (all.size() >= 3) {
      Pairing(links, task, at);
    }
  }

  CircuitModel& m_;
  std::vector<TraceTask> tasks_;
};

}  // namespace

std::int32_t NetOfItem(const CircuitModel& model, const NetItem& item) {
  if (item.kind == NetItemKind::kWire) return model.Wires[item.index].net;
  // For a switch this reads only the pin at the point, although WriteItemNet keeps both pins
  // equal.
  return model.Parts[item.index].nets[item.pin];
}

void WriteItemNet(CircuitModel& model, const NetItem& item, std::int32_t net) {
  if (item.kind == NetItemKind::kWire) {
    model.Wires[item.index].net = net;
    return;
  }
  PartRecord& part = model.Parts[item.index];
  part.nets[item.pin] = net;
  // Writes both pins of a closed switch, and nothing is offered back to the allocator.
  if (item.kind == NetItemKind::kSwitch) part.nets[item.pin == 0 ? 1 : 0] = net;
}

PointPairs PairAtPoint(const CircuitModel& model, const PointLinks& links, SheetPoint at) {
  std::vector<NetItem> wires, switches, parts;
  for (const NetItem& item : ItemsAt(links)) {
    if (item.kind == NetItemKind::kWire) {
      wires.push_back(item);
    } else if (item.kind == NetItemKind::kSwitch) {
      switches.push_back(item);
    } else {
      parts.push_back(item);
    }
  }
  struct Kind {
    std::vector<NetItem>* first;
    std::vector<NetItem>* second;
  };
  // Earlier entries take priority, so a wire in line with both a switch terminal and a part
  // terminal is paired with the switch.
  const Kind kinds[] = {{&wires, &switches},
                        {&wires, &parts},
                        {&switches, &parts},
                        {&switches, &switches},
                        {&parts, &parts}};
  PointPairs result;
  // Pairing repeats until a pass finds no pair; after each pair the kind's
  // lists are scanned again from their start.
  bool found = true;
  while (found) {
    found = false;
    for (const Kind& kind : kinds) {
      const bool same = kind.first == kind.second;
      for (std::size_t i = 0; i < kind.first->size(); ++i) {
        for (std::size_t j = same ? i + 1 : 0; j < kind.second->size(); ++j) {
          const NetItem a = (*kind.first)[i];
          const NetItem b = (*kind.second)[j];
          if (!InLine(model, a, b, at)) continue;
          // `j` is erased before `i`. In a same-kind pair j > i, so erasing j first leaves i
          // pointing at the right item.
          kind.second->erase(kind.second->begin() + static_cast<std::ptrdiff_t>(j));
          kind.first->erase(kind.first->begin() + static_cast<std::ptrdiff_t>(i));
          result.pairs.push_back({a, b});
          found = true;
          // Set so that the loop's ++i wraps it to 0, which rescans this kind's lists from the
          // start after every pair.
          i = static_cast<std::size_t>(-1);
          break;
        }
      }
    }
  }
  // Leftovers come out as wires, then switches, then part terminals. Pairing's left[0] and the
  // order of the Alone calls depend on this.
  for (auto* list : {&wires, &switches, &parts})
    result.left.insert(result.left.end(), list->begin(), list->end());
  return result;
}

std::vector<std::vector<NetItem>> JoinedAtPoint(const CircuitModel& model, const PointLinks& links,
                                                SheetPoint at) {
  std::vector<NetItem> all = ItemsAt(links);
  if (all.empty()) return {};
  // Two items are joined even when they are not in line, which matches TwoItems in the tracer.
  if (links.junction >= 0 || all.size() <= 2) return {std::move(all)};
  std::vector<std::vector<NetItem>> groups;
  const PointPairs paired = PairAtPoint(model, links, at);
  for (const auto& [a, b] : paired.pairs) groups.push_back({a, b});
  for (const NetItem& item : paired.left) groups.push_back({item});
  return groups;
}

int PartTerminalPoints(const CircuitModel& model, const PartRecord& part, TerminalList& out,
                       bool lead_inner) {
  out.count = 0;
  const PartGeometry* geometry = model.host().Geometry();
  if (geometry) geometry->PartTerminals(part, out, lead_inner);
  // Clamping keeps `count` usable as a bound for indexing `points`, whatever the geometry wrote.
  out.count = std::clamp(out.count, 0, kPartTerminalSlots);
  return out.count;
}

std::size_t UniquePoints(std::span<const SheetPoint> in, std::vector<SheetPoint>& out) {
  std::vector<SheetPoint> kept;
  std::unordered_set<std::uint64_t> seen;
  // The scan runs from the end, so the last copy of each point survives. For example, [A, B, A]
  // keeps A, then B, and the reverse gives [B, A]. Building into `kept` first lets `out` be the
  // very list `in` views.
  for (std::size_t i = in.size(); i-- > 0;) {
    const std::uint64_t key =
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(in[i].x)) << 32) |
        static_cast<std::uint32_t>(in[i].y);
    if (seen.insert(key).second) kept.push_back(in[i]);
  }
  std::reverse(kept.begin(), kept.end());
  out = std::move(kept);
  return out.size();
}

void AppendChangedPoint(CircuitModel& model, SheetPoint point) {
  model.ChangedPoints.push_back(point);
  // Below the threshold, repeated points stay in the list.
  if (model.ChangedPoints.size() > kChangedPointsReduce) {
    UniquePoints(model.ChangedPoints, model.ChangedPoints);
  }
}

std::int32_t AllocNet(CircuitModel& model, int owner, std::int32_t net) {
  if (net == kNewNetRequest) return model.NetAlloc.Request();
  // Requests go to the allocator. Values outside 1..kMaxNet, such as ground or untraced, pass
  // through untouched.
  if (net <= 0 || net > kMaxNet) return net;
  for (int p = 0; p < model.PartCount; ++p) {
    if (p + kNetOwnerPart == owner) continue;
    for (std::int32_t n : model.Parts[p].nets) {
      // kNetNoTerminal ends a part's used slots, so slots after it are not searched.
      if (n == kNetNoTerminal) break;
      if (n == net) return kNetNoTerminal;
    }
  }
  for (int w = 0; w < model.WireCount; ++w) {
    if (w + kNetOwnerWire == owner) continue;
    // The owner code skips only one part or one wire. For example, wire 5 passes 5 +
    // kNetOwnerWire, so its own old number does not keep the net held.
    if (model.Wires[w].net == net) return kNetNoTerminal;
  }
  model.NetAlloc.Release(net);
  return net;
}

bool CollectPointLinks(CircuitModel& model, PointLinks& links, std::int32_t x, std::int32_t y,
                       bool switches_as_parts) {
  // Resets the links first; when more than the allowed terminals meet, the function returns with
  // the links half filled.
  links = PointLinks{};
  constexpr int kNear = 100;
  int terminals = 0;
  for (int p = 0; p < model.PartCount; ++p) {
    const PartRecord& part = model.Parts[p];
    // Parts whose position lies more than 100 from the point on either axis are not asked for
    // terminals.
    if (std::abs(part.x - x) > kNear || std::abs(part.y - y) > kNear) continue;
    TerminalList points;
    const int n = PartTerminalPoints(model, part, points);
    for (int k = 0; k < n; ++k) {
      if (points.points[k].x != x || points.points[k].y != y) continue;
      // Closed switches count toward the limit too, and the fifth matching terminal refuses the
      // point.
      if (++terminals > kMaxTerminalsAtPoint) return false;
      const bool closed = IsClosedSwitch(part);
      if (closed) {
        links.switch_parts[links.switch_count] = p;
        links.switch_pins[links.switch_count++] = k;
      }
      // With `switches_as_parts`, a closed switch terminal is listed in both arrays; each array
      // still holds at most four entries.
      if (!closed || switches_as_parts) {
        links.parts[links.part_count] = p;
        links.part_pins[links.part_count++] = k;
      }
    }
  }
  for (int w = 0; w < model.WireCount; ++w) {
    const WireRecord& wire = model.Wires[w];
    // Drawn lines carry no net and are left out.
    if (wire.IsDrawnLine()) continue;
    if ((wire.x1 == x && wire.y1 == y) || (wire.x2 == x && wire.y2 == y)) links.wires.push_back(w);
  }
  links.wire_count = static_cast<std::int32_t>(links.wires.size());
  for (int j = 0; j < model.JunctionCount; ++j) {
    // Only the first junction at the point is recorded.
    if (model.Junctions[j].x == x && model.Junctions[j].y == y) {
      links.junction = j;
      break;
    }
  }
  return true;
}

bool TraceNet(CircuitModel& model, std::int32_t start, std::int32_t x, std::int32_t y, int slot,
              const PointLinks* links) {
  return Tracer(model).Run(start, {x, y}, slot, links);
}

void CheckConnections(CircuitModel& model, std::span<const SheetPoint> points) {
  // The tracer appends to the changed points, which may be this very list.
  const std::vector<SheetPoint> list(points.begin(), points.end());
  // `last[i]` is true only for the final copy of each point, found by scanning backward, so each
  // distinct point is traced once.
  std::vector<bool> last(list.size(), false);
  std::unordered_set<std::uint64_t> seen;
  for (std::size_t i = list.size(); i-- > 0;) last[i] = seen.insert(PointKey(list[i])).second;
  const int count = static_cast<int>(list.size());
  for (int i = 0; i < count; ++i) {
    // The remaining count includes duplicates that are skipped.
    if (i % 20 == 0) {
      char text[160];
      std::snprintf(text, sizeof text,
                    "各ポイントの接続状態をチェックしています。　残りチェックポイント数 ： %d",
                    count - i);
      model.host().SetStatusText(text);
    }
    if (!last[i]) continue;
    // Reset before each point so the count covers one trace.
    model.VisitedFarEnds = 0;
    TraceNet(model, -2, list[i].x, list[i].y, kTraceFromWire, nullptr);
  }
  // Settling gets the whole list, duplicates included, after every point has been traced.
  SettleNetsAt(model, list);
}

void RenameNet(CircuitModel& model, std::int32_t from, std::int32_t to, bool parts, bool wires,
               bool switches) {
  // Drawn-line numbers are never renamed, and renaming a net to itself does nothing.
  if (from == kNetDrawnLine || from == to) return;
  if (parts) {
    for (int p = 0; p < model.PartCount; ++p) {
      PartRecord& part = model.Parts[p];
      if (part.kind == kKindGround) continue;
      TerminalList points;
      bool have_points = false;
      for (int k = 0; k < kPartTerminalSlots && part.nets[k] != kNetNoTerminal; ++k) {
        if (part.nets[k] != from) continue;
        part.nets[k] = to;
        // Terminal points are fetched once per part, and only when one of its slots matched. Each
        // renamed terminal's point is recorded as changed.
        if (!have_points) {
          PartTerminalPoints(model, part, points);
          have_points = true;
        }
        if (k < points.count) AppendChangedPoint(model, points.points[k]);
      }
    }
  }
  if (wires) {
    for (int w = 0; w < model.WireCount; ++w) {
      WireRecord& wire = model.Wires[w];
      if (wire.net != from) continue;
      wire.net = to;
      AppendChangedPoint(model, {wire.x1, wire.y1});
      AppendChangedPoint(model, {wire.x2, wire.y2});
    }
  }
  if (switches) {
    for (int p = 0; p < model.PartCount; ++p) {
      PartRecord& part = model.Parts[p];
      // Only closed switches whose first pin carries `from` are changed, and both pins take `to`.
      if (!IsClosedSwitch(part) || part.nets[0] != from) continue;
      part.nets[0] = to;
      part.nets[1] = to;
      TerminalList points;
      const int n = PartTerminalPoints(model, part, points);
      for (int k = 0; k < n && k < 2; ++k) AppendChangedPoint(model, points.points[k]);
    }
  }
}

void RemoveWire(CircuitModel& model, int index, std::vector<std::int32_t>* track) {
  if (index < 0 || index >= model.WireCount) return;
  std::copy(model.Wires.begin() + index + 1, model.Wires.begin() + model.WireCount,
            model.Wires.begin() + index);
  --model.WireCount;
  // The selection list is compacted in place with WireCopy kept parallel to it. For example,
  // removing wire 3 from selection [1, 3, 5] leaves [1, 4].
  if (model.SelectionActive) {
    int out = 0;
    for (int k = 0; k < model.SelectedWireCount; ++k) {
      std::int32_t sel = model.SelectedWires[k];
      if (sel == index) continue;
      if (sel > index) --sel;
      model.SelectedWires[out] = sel;
      model.WireCopy[out] = model.WireCopy[k];
      ++out;
    }
    model.SelectedWireCount = out;
  }
  if (track) {
    // For example, removing wire 3 turns track [3, 5, 2] into [-1, 4, 2].
    for (std::int32_t& t : *track) {
      if (t == index) {
        t = -1;
      } else if (t > index) {
        --t;
      }
    }
  }
}

void DeleteJunction(CircuitModel& model, int index) {
  if (index < 0 || index >= model.JunctionCount) return;
  std::copy(model.Junctions.begin() + index + 1, model.Junctions.begin() + model.JunctionCount,
            model.Junctions.begin() + index);
  --model.JunctionCount;
}

namespace {

// How far the other end of wire `w`, which ends at `p`, lies from it along
// the wire: negative to the left or above, positive to the right or below.
std::int64_t AwayFrom(const WireRecord& w, SheetPoint p) {
  // The wire is straight, so one of dx and dy is zero and their sum is the signed distance. For
  // example, a wire from (0,0) to (40,0) with p = (40,0) gives -40.
  const bool first = w.x1 == p.x && w.y1 == p.y;
  const std::int64_t dx = static_cast<std::int64_t>(first ? w.x2 : w.x1) - p.x;
  const std::int64_t dy = static_cast<std::int64_t>(first ? w.y2 : w.y1) - p.y;
  return dx + dy;
}

// Joins into the first wire of one orientation ending at the point the next
// one that does not lie along it; the kept wire's index or -1.
int MergeAtPoint(CircuitModel& model, std::int32_t x, std::int32_t y, bool vertical) {
  int kept = -1;
  for (int i = 0; i < model.WireCount; ++i) {
    const WireRecord& w = model.Wires[i];
    const bool orient = vertical ? w.x1 == w.x2 : w.y1 == w.y2;
    if (!orient || !((w.x1 == x && w.y1 == y) || (w.x2 == x && w.y2 == y))) continue;
    // The first wire found is kept. Any wire merged into it comes later in the table, so removing
    // that wire never shifts the kept index.
    if (kept < 0) {
      kept = i;
      continue;
    }
    // One lying along the other (only a file holds such wires) would lose
    // its far end, and what meets it there, in the span of both.
    if (LieAlongEachOther(model.Wires[kept], w, {x, y})) continue;
    WireRecord& k = model.Wires[kept];
    if (vertical) {
      // The kept wire spans the smaller first coordinate and the larger second coordinate of the
      // two.
      k.y1 = std::min(k.y1, w.y1);
      k.y2 = std::max(k.y2, w.y2);
    } else {
      k.x1 = std::min(k.x1, w.x1);
      k.x2 = std::max(k.x2, w.x2);
    }
    const std::int32_t old = w.net;
    // Renaming the removed wire's net to untraced everywhere comes first. Then nothing carries the
    // number, AllocNet can release it, and the touched points are recorded for re-tracing.
    RenameNet(model, old, kNetNotTraced, true, true, true);
    AllocNet(model, i + kNetOwnerWire, old);
    RemoveWire(model, i);
    // At most one wire is merged per orientation and call.
    break;
  }
  return kept;
}

}  // namespace

bool LieAlongEachOther(const WireRecord& a, const WireRecord& b, SheetPoint p) {
  const std::int64_t da = AwayFrom(a, p);
  const std::int64_t db = AwayFrom(b, p);
  // Far ends on the same side mean one wire lies along the other. For example, with p = (0,0) and
  // far ends (30,0) and (50,0), the results are 30 and 50, so the answer is true. A zero-length
  // wire gives 0 and never counts.
  return (da < 0 && db < 0) || (da > 0 && db > 0);
}

int MergeWires(CircuitModel& model, std::int32_t x, std::int32_t y) {
  // The vertical merge runs before the horizontal one. The horizontal result is returned when
  // there is one, otherwise the vertical one.
  const int vertical = MergeAtPoint(model, x, y, true);
  const int horizontal = MergeAtPoint(model, x, y, false);
  return horizontal >= 0 ? horizontal : vertical;
}

}  // namespace zb
