#include "model/wires_junctions.h"

#include <algorithm>

#include "model/net_tracing.h"

namespace zb {

namespace {

// A wire seen along its own line: the fixed coordinate and the span.
struct Span {
  std::int32_t line;
  std::int32_t lo;
  std::int32_t hi;
};

Span SpanOf(const WireRecord& w, bool vertical) {
  return vertical ? Span{w.x1, w.y1, w.y2} : Span{w.y1, w.x1, w.x2};
}

bool OnLine(const WireRecord& w, bool vertical, std::int32_t line) {
  return vertical ? (w.x1 == w.x2 && w.x1 == line) : (w.y1 == w.y2 && w.y1 == line);
}

bool PassesStrictly(const WireRecord& w, const JunctionRecord& j) {
  if (w.x1 == w.x2 && w.y1 != w.y2) return w.x1 == j.x && w.y1 < j.y && j.y < w.y2;
  if (w.y1 == w.y2 && w.x1 != w.x2) return w.y1 == j.y && w.x1 < j.x && j.x < w.x2;
  return false;
}

// Cuts wire `w` at a point inside it: the wire keeps its first end and ends
// at the point, a new last wire runs from the point to the old second end
// with the same look. Returns the new wire's index.
int CutWireAt(CircuitModel& model, int w, SheetPoint point) {
  WireRecord& cut = model.Wires[w];
  WireRecord piece;
  piece.x1 = point.x;
  piece.y1 = point.y;
  piece.x2 = cut.x2;
  piece.y2 = cut.y2;
  piece.net = cut.IsDrawnLine() ? kNetDrawnLine : kNetNotTraced;
  piece.attribute = cut.attribute;
  cut.x2 = point.x;
  cut.y2 = point.y;
  model.Wires[model.WireCount] = piece;
  return model.WireCount++;
}

bool IsSelectedWire(const CircuitModel& model, int index) {
  for (int k = 0; k < model.SelectedWireCount; ++k) {
    if (model.SelectedWires[k] == index) return true;
  }
  return false;
}

}  // namespace

int SplitWires(CircuitModel& model, int w, std::vector<std::int32_t>* track) {
  if (w < 0 || w >= model.WireCount) return kSplitDone;
  const WireRecord start = model.Wires[w];
  const bool vertical = start.x1 == start.x2;
  if (!vertical && start.y1 != start.y2) return kSplitNotStraight;
  Span span = SpanOf(start, vertical);

  // First find, without changing anything, what the merge would take in:
  // passes in table order while the span grows. Two selected wires that
  // only touch stay apart (a moved junction may cut them there), but one
  // the grown span lies over is taken in: no segment is left twice.
  const bool selected = model.SelectionActive && IsSelectedWire(model, w);
  std::vector<std::int32_t> merged;
  std::vector<bool> taken(static_cast<std::size_t>(model.WireCount), false);
  for (bool grown = true; grown;) {
    grown = false;
    for (int i = 0; i < model.WireCount; ++i) {
      if (i == w || taken[static_cast<std::size_t>(i)]) continue;
      const WireRecord& other = model.Wires[i];
      if (!OnLine(other, vertical, span.line)) continue;
      const Span o = SpanOf(other, vertical);
      if (o.hi < span.lo || o.lo > span.hi) continue;
      const bool overlaps = o.lo < span.hi && o.hi > span.lo;
      if (selected && !overlaps && IsSelectedWire(model, i)) continue;
      taken[static_cast<std::size_t>(i)] = true;
      merged.push_back(i);
      grown = grown || o.lo < span.lo || o.hi > span.hi;
      span.lo = std::min(span.lo, o.lo);
      span.hi = std::max(span.hi, o.hi);
    }
  }

  std::vector<std::int32_t> cuts;
  for (int j = 0; j < model.JunctionCount; ++j) {
    const JunctionRecord& jr = model.Junctions[j];
    const std::int32_t line = vertical ? jr.x : jr.y;
    const std::int32_t at = vertical ? jr.y : jr.x;
    if (line == span.line && span.lo < at && at < span.hi) cuts.push_back(at);
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  // Tested before the merge, so that a refused cut leaves every wire as it
  // was (the caller takes the new wire off again).
  const long wires_after = static_cast<long>(model.WireCount) - static_cast<long>(merged.size());
  if (static_cast<long>(cuts.size()) + wires_after > kMaxWires) return kSplitWireLimit;

  std::vector<std::int32_t> keep{w};
  if (track) keep.insert(keep.end(), track->begin(), track->end());
  // Highest index first, so that the indexes still to go stay valid.
  std::sort(merged.begin(), merged.end(), std::greater<>());
  for (std::int32_t i : merged) {
    const WireRecord other = model.Wires[i];
    AppendChangedPoint(model, {other.x1, other.y1});
    AppendChangedPoint(model, {other.x2, other.y2});
    RenameNet(model, other.net, kNetNotTraced, true, true, true);
    AllocNet(model, i + kNetOwnerWire, other.net);
    RemoveWire(model, i, &keep);
  }
  w = keep[0];
  if (track) std::copy(keep.begin() + 1, keep.end(), track->begin());

  WireRecord& wire = model.Wires[w];
  if (vertical) {
    wire.y1 = span.lo;
    wire.y2 = span.hi;
  } else {
    wire.x1 = span.lo;
    wire.x2 = span.hi;
  }
  if (!wire.IsDrawnLine()) wire.net = kNetNotTraced;

  for (std::int32_t v : cuts) {
    const SheetPoint point = vertical ? SheetPoint{span.line, v} : SheetPoint{v, span.line};
    AppendChangedPoint(model, point);
    w = CutWireAt(model, w, point);
  }
  return kSplitDone;
}

int SplitWireAtJunction(CircuitModel& model, int junction) {
  if (junction < 0 || junction >= model.JunctionCount) return kSplitDone;
  const JunctionRecord j = model.Junctions[junction];
  int passing = 0;
  for (int i = 0; i < model.WireCount; ++i) passing += PassesStrictly(model.Wires[i], j) ? 1 : 0;
  // Refused before the first cut, so that a refusal leaves every wire whole.
  if (passing > 0 && model.WireCount + passing > kMaxWires) return kSplitWireLimit;
  // Only the wires there before: a piece ends at the junction.
  const int wires = model.WireCount;
  for (int i = 0; i < wires; ++i) {
    if (!PassesStrictly(model.Wires[i], j)) continue;
    const WireRecord& piece = model.Wires[CutWireAt(model, i, {j.x, j.y})];
    AppendChangedPoint(model, {piece.x1, piece.y1});
    AppendChangedPoint(model, {piece.x2, piece.y2});
  }
  return kSplitDone;
}

bool AddWire(CircuitModel& model, SheetPoint p1, SheetPoint p2, const WireRecord* kept) {
  if (p1 == p2) return false;
  // The wire tool only makes horizontal and vertical wires; anything else
  // would break the tracer's view of wire ends.
  if (p1.x != p2.x && p1.y != p2.y) return false;
  if (model.WireCount >= kWireSlots) return false;
  if (!(p1.x < p2.x || p1.y < p2.y)) std::swap(p1, p2);
  WireRecord wire;
  wire.x1 = p1.x;
  wire.y1 = p1.y;
  wire.x2 = p2.x;
  wire.y2 = p2.y;
  if (kept) {
    wire.net = kept->IsDrawnLine() ? kNetDrawnLine : kNetNotTraced;
    wire.attribute = kept->attribute;
  }
  model.Wires[model.WireCount] = wire;
  AppendChangedPoint(model, p1);
  AppendChangedPoint(model, p2);
  ++model.WireCount;
  if (SplitWires(model, model.WireCount - 1) == kSplitWireLimit) {
    model.host().ShowMessage(kWireLimitText, kWireAddCaption);
    model.RubberBandStopped = true;
    --model.WireCount;
    return false;
  }
  const WireRecord& last = model.Wires[model.WireCount - 1];
  AppendChangedPoint(model, {last.x1, last.y1});
  AppendChangedPoint(model, {last.x2, last.y2});
  return true;
}

bool AddJunction(CircuitModel& model, SheetPoint p) {
  if (model.JunctionCount >= kJunctionSlots) return false;
  model.Junctions[model.JunctionCount] = JunctionRecord{p.x, p.y};
  ++model.JunctionCount;
  if (SplitWireAtJunction(model, model.JunctionCount - 1) == kSplitWireLimit) {
    model.host().ShowMessage(kWireLimitText, kJunctionAddCaption);
    --model.JunctionCount;
    return false;
  }
  AppendChangedPoint(model, p);
  return true;
}

void DeleteWire(CircuitModel& model, int index) {
  if (index < 0 || index >= model.WireCount) return;
  const WireRecord w = model.Wires[index];
  // Ground too: whatever reached ground only through this wire must leave
  // it, so the whole net is traced anew from the grounds that remain.
  if (w.net >= kNetGround) {
    RenameNet(model, w.net, kNetNotTraced, true, true, true);
    AllocNet(model, index + kNetOwnerWire, w.net);
  }
  AppendChangedPoint(model, {w.x1, w.y1});
  AppendChangedPoint(model, {w.x2, w.y2});
  RemoveWire(model, index);
}

namespace {

// The junction at `p` and the two conducting wires that alone meet end to
// end there, in one line and leaving it on opposite sides; false when
// something branches (a wire across, a terminal), the junction joins fewer
// or more wires, a wire is slanted or has no length, or one lies along the
// other (only from outside: the editor draws none of these). Drawn lines
// count too: the merge would take one in.
bool StraightJunctionAt(CircuitModel& model, SheetPoint p, int& j, int& a, int& b) {
  PointLinks links;
  if (!CollectPointLinks(model, links, p.x, p.y, true)) return false;
  if (links.junction < 0 || links.part_count > 0 || links.switch_count > 0) return false;
  std::vector<int> ends;
  for (int w = 0; w < model.WireCount; ++w) {
    const WireRecord& wire = model.Wires[w];
    if ((wire.x1 == p.x && wire.y1 == p.y) || (wire.x2 == p.x && wire.y2 == p.y)) {
      ends.push_back(w);
    }
  }
  if (ends.size() != 2) return false;
  const WireRecord& first = model.Wires[ends[0]];
  const WireRecord& second = model.Wires[ends[1]];
  if (first.IsDrawnLine() || second.IsDrawnLine()) return false;
  const auto upright = [](const WireRecord& w) { return w.x1 == w.x2; };
  const auto level = [](const WireRecord& w) { return w.y1 == w.y2; };
  if (upright(first) == level(first) || upright(second) == level(second)) return false;
  if (upright(first) != upright(second) || LieAlongEachOther(first, second, p)) return false;
  j = links.junction;
  a = ends[0];
  b = ends[1];
  return true;
}

}  // namespace

void DropJunctionsLeftStraight(CircuitModel& model, std::span<const SheetPoint> points) {
  for (const SheetPoint p : points) {
    int j, a, b;
    if (!StraightJunctionAt(model, p, j, a, b)) continue;
    DeleteJunction(model, j);
    AppendChangedPoint(model, p);
    MergeWires(model, p.x, p.y);
  }
}

void DropJunctionsLeftStraight(CircuitModel& model) {
  // The merge adds points of its own to the list.
  const std::vector<SheetPoint> points = model.ChangedPoints;
  DropJunctionsLeftStraight(model, points);
}

void DropStoredStraightJunctions(CircuitModel& model) {
  for (int k = 0; k < model.JunctionCount;) {
    int j, a, b;
    const SheetPoint p{model.Junctions[k].x, model.Junctions[k].y};
    if (!StraightJunctionAt(model, p, j, a, b) || model.Wires[a].net != model.Wires[b].net) {
      ++k;
      continue;
    }
    // One wire on the net both carried, its ends in stored order whatever
    // order the file gave them: nothing needs tracing.
    const WireRecord first = model.Wires[a];
    const WireRecord& second = model.Wires[b];
    WireRecord& kept = model.Wires[a];
    kept.x1 = std::min({first.x1, first.x2, second.x1, second.x2});
    kept.y1 = std::min({first.y1, first.y2, second.y1, second.y2});
    kept.x2 = std::max({first.x1, first.x2, second.x1, second.x2});
    kept.y2 = std::max({first.y1, first.y2, second.y1, second.y2});
    RemoveWire(model, b);
    DeleteJunction(model, j);
  }
}

int CountPartsAtPoint(const CircuitModel& model, std::int32_t x, std::int32_t y, int flags) {
  auto has_terminal_at = [&](const PartRecord& part) {
    TerminalList points;
    const int n = PartTerminalPoints(model, part, points);
    for (int k = 0; k < n; ++k) {
      if (points.points[k].x == x && points.points[k].y == y) return true;
    }
    return false;
  };
  int count = 0;
  if (flags & kCountSelectionCopies) {
    for (int k = 0; k < model.SelectedPartCount; ++k) count += has_terminal_at(model.PartCopy[k]);
  }
  if (flags & kCountUnselectedParts) {
    for (int p = 0; p < model.PartCount; ++p) {
      const auto selected = model.SelectedParts.begin();
      if (model.SelectionActive && std::find(selected, selected + model.SelectedPartCount, p) !=
                                       selected + model.SelectedPartCount) {
        continue;
      }
      count += has_terminal_at(model.Parts[p]);
    }
  }
  return count;
}

}  // namespace zb
