/*
 * Point queries over the circuit's tables. They snap points, find wire ends, wires through or at a
 * point, and tester probes on a segment, as well as parts and their terminals at a point. Tables
 * are read only up to their live counts, clamped to each table's size. Part terminals come from a
 * PartGeometry or from PartTerminalPoints. FindWireThroughPoint and NextElementAtPoint can be
 * resumed: each returns a position one past its hit to pass back as the next start. Their progress
 * is kept in the caller's state and far_end, or in pin, direction and name.
 */
#include "schematic/point_lookup.h"

#include <algorithm>

#include "common/text_scan.h"
#include "model/net_tracing.h"
#include "model/part_kind.h"
#include "schematic/schematic_queries.h"

namespace zb {

namespace {

template <typename T>
std::span<const T> Prefix(std::span<T> table, int count) {
  // A negative count gives an empty span; a count above the table's size gives the whole table.
  return {table.data(), std::min<std::size_t>(table.size(), count > 0 ? count : 0)};
}

int Count(std::int32_t count, std::size_t capacity) {
  return std::clamp<int>(count, 0, static_cast<int>(capacity));
}

// Strictly inside a horizontal or vertical segment, on its line.
bool StrictlyInside(SheetPoint p, SheetPoint a, SheetPoint b) {
  // End points are excluded: on (0,0)-(10,0), (5,0) is inside but (0,0) and (10,0) are not.
  if (a.y == b.y && p.y == a.y) return p.x > std::min(a.x, b.x) && p.x < std::max(a.x, b.x);
  if (a.x == b.x && p.x == a.x) return p.y > std::min(a.y, b.y) && p.y < std::max(a.y, b.y);
  return false;
}

}  // namespace

// Adding 2 before the division rounds to the nearest multiple of 5 for non-negative values: 12
// gives 10, 13 gives 15.
SheetPoint SnapToFive(SheetPoint point) { return {(point.x + 2) / 5 * 5, (point.y + 2) / 5 * 5}; }

int WireEndAt(std::span<const WireRecord> wires, std::int32_t x, std::int32_t y, int& index) {
  for (std::size_t i = 0; i < wires.size(); ++i) {
    const WireRecord& w = wires[i];
    // Drawn lines are skipped. The first matching wire in table order wins, with 0 for its first
    // end and 1 for its second. `index` is left unchanged on -1.
    if (w.IsDrawnLine()) continue;
    if (w.x1 == x && w.y1 == y) {
      index = static_cast<int>(i);
      return 0;
    }
    if (w.x2 == x && w.y2 == y) {
      index = static_cast<int>(i);
      return 1;
    }
  }
  return -1;
}

ItemTables CircuitItemTables(const CircuitModel& model, const PartGeometry* geometry) {
  ItemTables t;
  t.parts = Prefix(model.Parts, model.PartCount);
  t.wires = Prefix(model.Wires, model.WireCount);
  t.junctions = Prefix(model.Junctions, model.JunctionCount);
  t.geometry = geometry;
  return t;
}

int ItemEndAt(const ItemTables& tables, std::int32_t x, std::int32_t y, int kind, int index) {
  if (index < 0) return -1;
  const auto i = static_cast<std::size_t>(index);
  switch (kind) {
    // The kinds are the hit kinds 1, 2 and 3 (kEditJunction, kEditWire, kEditPart). A junction
    // matches only at its own point, as end 0.
    case 1:
      if (i >= tables.junctions.size()) return -1;
      return tables.junctions[i].x == x && tables.junctions[i].y == y ? 0 : -1;
    case 2: {
      if (i >= tables.wires.size()) return -1;
      const WireRecord& w = tables.wires[i];
      if (w.x1 == x && w.y1 == y) return 0;
      if (w.x2 == x && w.y2 == y) return 1;
      return -1;
    }
    case 3: {
      if (i >= tables.parts.size() || tables.geometry == nullptr) return -1;
      TerminalList terminals;
      // lead_inner false asks for the outer terminal points; the result is the index of the
      // terminal at (x, y).
      tables.geometry->PartTerminals(tables.parts[i], terminals, false);
      const int n = std::clamp(terminals.count, 0, kPartTerminalSlots);
      for (int t = 0; t < n; ++t) {
        const SheetPoint p = terminals.points[static_cast<std::size_t>(t)];
        if (p.x == x && p.y == y) return t;
      }
      return -1;
    }
    default:
      return -1;
  }
}

int WireAt(std::span<const WireRecord> wires, SheetPoint point, int start, bool ends_included) {
  // ends_included decides whether a wire's end points count as on it.
  auto between = [ends_included](std::int32_t v, std::int32_t a, std::int32_t b) {
    const std::int32_t lo = std::min(a, b);
    const std::int32_t hi = std::max(a, b);
    return ends_included ? (v >= lo && v <= hi) : (v > lo && v < hi);
  };
  // A negative start scans from the first wire; a caller resumes past a hit with hit + 1.
  for (std::size_t i = static_cast<std::size_t>(std::max(start, 0)); i < wires.size(); ++i) {
    const WireRecord& w = wires[i];
    if ((w.y1 == point.y && between(point.x, w.x1, w.x2)) ||
        (w.x1 == point.x && between(point.y, w.y1, w.y2))) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

std::vector<WirePointHit> FindTesterProbesOnSegment(const CircuitModel& model, SheetPoint a,
                                                    SheetPoint b, std::int32_t net,
                                                    bool current_only, const TesterFlags& testers) {
  std::vector<WirePointHit> hits;
  // A slanted segment holds no probes.
  if (a.x != b.x && a.y != b.y) return hits;
  const int slots = static_cast<int>(model.TesterProbes.size());
  for (int slot = 0; slot < slots; ++slot) {
    const ProbeSlot& probe = model.TesterProbes[slot];
    // Two probe slots belong to each tester: slots 2t and 2t+1 belong to tester t.
    const int tester = slot / 2;
    if (probe.net == kNetProbeUnused || !testers.Open(tester)) continue;
    if (current_only && !testers.CurrentMode(tester)) continue;
    if (net >= 0 && probe.net != net) continue;
    const SheetPoint p{probe.x, probe.y};
    // Orientation is 1 for a horizontal segment and 0 for a vertical one.
    if (StrictlyInside(p, a, b)) hits.push_back({p, a.y == b.y ? 1 : 0});
  }
  return hits;
}

std::vector<WirePointHit> FindWiresAtPoint(const CircuitModel& model, SheetPoint point,
                                           std::int32_t net, int skip_wire,
                                           const TesterFlags& testers) {
  std::vector<WirePointHit> hits;
  const int wires = Count(model.WireCount, model.Wires.size());
  for (int i = 0; i < wires; ++i) {
    const WireRecord& w = model.Wires[i];
    if (i == skip_wire || (net >= 0 && w.net != net)) continue;
    const SheetPoint e1{w.x1, w.y1}, e2{w.x2, w.y2};
    if (e1 != point && e2 != point) continue;
    const int orientation = w.y1 == w.y2 ? 1 : 0;
    // For each wire ending at the point, probes of current-mode testers strictly inside it come
    // first, with any net. The far end comes after them.
    for (const WirePointHit& h : FindTesterProbesOnSegment(model, e1, e2, -1, true, testers)) {
      hits.push_back(h);
    }
    hits.push_back({e1 == point ? e2 : e1, orientation});
  }
  return hits;
}

bool IsWireHorizontal(const CircuitModel& model, int wire) {
  if (wire < 0 || wire >= Count(model.WireCount, model.Wires.size())) return false;
  return model.Wires[wire].y1 == model.Wires[wire].y2;
}

int FindWireThroughPoint(const CircuitModel& model, int start, SheetPoint point, std::int32_t net,
                         int& state, SheetPoint& far_end) {
  const int wires = Count(model.WireCount, model.Wires.size());
  for (int i = std::max(0, start); i < wires; ++i) {
    const WireRecord& w = model.Wires[i];
    // A wire counts only when the point lies from its first end to its second in that order, end
    // points included.
    const bool vertical_through =
        w.x1 == point.x && w.x2 == point.x && w.y1 <= point.y && point.y <= w.y2;
    const bool horizontal_through =
        w.y1 == point.y && w.y2 == point.y && w.x1 <= point.x && point.x <= w.x2;
    if (!vertical_through && !horizontal_through) continue;
    // A wire of another net is passed over: its position is returned without touching state or
    // far_end.
    if (net >= 0 && w.net != net) return i + 1;
    const SheetPoint first{w.x1, w.y1}, second{w.x2, w.y2};
    // On the first hit (state -1), state becomes 1 when the point is the wire's first end, else
    // 16; far_end is the other end. Later hits keep following the same direction.
    if (state == -1) {
      if (point == first) {
        state = 1;
        far_end = second;
      } else {
        state = 16;
        far_end = first;
      }
    } else if (state == 1) {
      far_end = second;
      if (point == second) state |= 16;
    } else {
      state |= 16;
      if (point == first) state &= ~16;
      far_end = first;
    }
    return i + 1;
  }
  return -1;
}

int NextElementAtPoint(const CircuitModel& model, const ElementQuery& q, int& pin, int& direction,
                       std::string& name) {
  int start = q.start;
  if (start < 0) {
    const int slots = static_cast<int>(model.TesterProbes.size());
    int from = 0;
    // A name "tes3" resumes the probe search at slot 4; any other name starts at slot 0.
    if (name.rfind("tes", 0) == 0) {
      // Widened: a named slot of INT_MAX must not overflow into a negative start.
      from = static_cast<int>(std::min<std::int64_t>(
          LeadingInt(std::string_view(name).substr(3)) + std::int64_t{1}, slots));
    }
    for (int slot = std::max(0, from); slot < slots; ++slot) {
      const ProbeSlot& probe = model.TesterProbes[slot];
      const int tester = slot / 2;
      if (probe.net == kNetProbeUnused || !q.testers.Open(tester)) continue;
      if (q.current_only && !q.testers.CurrentMode(tester)) continue;
      if (probe.x == q.point.x && probe.y == q.point.y) {
        // A probe hit returns -1 and names the slot, so the next call with a negative start
        // continues after it.
        name = "tes" + std::to_string(slot);
        pin = 0;
        return -1;
      }
    }
    // Only once no probe matches does the part search begin, from part 0.
    start = 0;
  }
  const int parts = Count(model.PartCount, model.Parts.size());
  bool junction = false;
  // A junction at the point makes every terminal there match, whatever the net or direction.
  for (int j = 0; j < Count(model.JunctionCount, model.Junctions.size()); ++j) {
    junction = junction || (model.Junctions[j].x == q.point.x && model.Junctions[j].y == q.point.y);
  }
  // Counts the wire ends at the point, drawn lines excluded, for the single-terminal case below.
  int wires_here = 0;
  for (int w = 0; w < Count(model.WireCount, model.Wires.size()); ++w) {
    const WireRecord& r = model.Wires[w];
    if (r.IsDrawnLine()) continue;
    if ((r.x1 == q.point.x && r.y1 == q.point.y) || (r.x2 == q.point.x && r.y2 == q.point.y)) {
      ++wires_here;
    }
  }
  // Terminals of every part at the point (outer and inner lead points).
  struct Meet {
    int part;
    int terminal;
    bool horizontal;
  };
  std::vector<Meet> meets;
  for (int i = 0; i < parts; ++i) {
    const PartRecord& p = model.Parts[i];
    TerminalList outer, inner;
    // Outer points decide the match; the inner lead point gives the terminal's direction,
    // horizontal when its Y equals the point's.
    const int n = PartTerminalPoints(model, p, outer, false);
    PartTerminalPoints(model, p, inner, true);
    for (int k = 0; k < n && k < kPartTerminalSlots; ++k) {
      // A kNetNoTerminal net ends the part's terminal list.
      if (p.nets[k] == kNetNoTerminal) break;
      if (outer.points[k] != q.point) continue;
      // A terminal without an inner point counts as horizontal.
      meets.push_back({i, k, inner.count > k ? inner.points[k].y == q.point.y : true});
    }
  }
  for (const Meet& m : meets) {
    if (m.part < start || m.part == q.skip_part) continue;
    const PartRecord& p = model.Parts[m.part];
    bool match;
    if (junction) {
      match = true;
    } else if (q.net >= 0) {
      match = p.nets[m.terminal] == q.net;
    } else {
      // With no junction and no net, the terminal must face the asked direction (1 horizontal, 0
      // vertical). Otherwise it must be the only terminal at a point with at most one wire end.
      match = (direction == 1 && m.horizontal) || (direction == 0 && !m.horizontal) ||
              (meets.size() == 1 && wires_here <= 1);
    }
    if (!match) continue;
    if (q.write_direction) direction = m.horizontal ? 1 : 0;
    name = ElementName(p);
    pin = m.terminal;
    // Returning part + 1 as the next start skips this part's other terminals at the point.
    return m.part + 1;
  }
  // No match returns 0 with an empty name and pin -1.
  name.clear();
  pin = -1;
  return 0;
}

bool FindPartAt(const CircuitModel& model, SheetPoint point, int& index, int& pins) {
  const int parts = Count(model.PartCount, model.Parts.size());
  for (int i = 0; i < parts; ++i) {
    const PartRecord& p = model.Parts[i];
    // Only the part's own position counts, and the first such part in table order is taken.
    if (p.x != point.x || p.y != point.y) continue;
    index = i;
    // Kinds 36, 37 and 51 to 54 give 3 pins, 49 and 50 give 2, and every other kind gives 1.
    if (p.kind == 36 || p.kind == 37 || (p.kind >= 51 && p.kind <= 54)) {
      pins = 3;
    } else if (p.kind == 49 || p.kind == 50) {
      pins = 2;
    } else {
      pins = 1;
    }
    return true;
  }
  index = -1;
  pins = -1;
  return false;
}

bool GetPartNameAt(const CircuitModel& model, SheetPoint point, std::string& name, int& pins) {
  int index = -1;
  if (!FindPartAt(model, point, index, pins)) {
    name.clear();
    return false;
  }
  name = ElementName(model.Parts[index]);
  return true;
}

}  // namespace zb
