/*
 * Applies a dropped move to the tables. RebuildNets gives each moved item its new place, marks the
 * nets it left as untraced and hands their numbers to AllocNet, passes the moved wires to
 * SplitWires, and deletes or moves junctions. It then merges wires at the points those junctions
 * left and splits them at the listed ones, leaving every touched point once in ChangedPoints.
 * CommitMovedParts only copies records. Both pair the k-th index of a list with the k-th record
 * and skip indexes outside the table.
 */
#include "model/moved_selection.h"

#include <algorithm>

#include "model/net_tracing.h"
#include "model/wires_junctions.h"

namespace zb {

void RebuildNets(CircuitModel& model, MoveBuffers& moved) {
  model.ChangedPoints.clear();
  constexpr std::uint16_t kPlacementBits =
      PartRecord::kRotationMask | PartRecord::kMirrorBit | PartRecord::kSecondFlipBit;
  // Old terminal points are recorded before the part moves and new ones after, so both the place
  // it left and the place it reached get re-traced.
  for (std::size_t k = 0; k < moved.parts.size() && k < moved.part_records.size(); ++k) {
    const int p = moved.parts[k];
    if (p < 0 || p >= model.PartCount) continue;
    PartRecord& part = model.Parts[p];
    const PartRecord& to = moved.part_records[k];
    TerminalList points;
    const int old_count = PartTerminalPoints(model, part, points);
    for (int t = 0; t < old_count; ++t) AppendChangedPoint(model, points.points[t]);
    // A ground takes only its new position and keeps its nets and placement bits; the ground net
    // as a whole is made untraced instead.
    if (part.kind == kKindGround) {
      RenameNet(model, kNetGround, kNetNotTraced, false, true, true);
      part.x = to.x;
      part.y = to.y;
      const int n = PartTerminalPoints(model, part, points);
      for (int t = 0; t < n; ++t) AppendChangedPoint(model, points.points[t]);
      continue;
    }
    if (IsClosedSwitch(part)) RenameNet(model, part.nets[0], kNetNotTraced, true, true, true);
    part.x = to.x;
    part.y = to.y;
    // Only the rotation and mirror bits come from the drag record; every other attribute bit stays
    // as the table has it.
    part.attribute = static_cast<std::uint16_t>((part.attribute & ~kPlacementBits) |
                                                (to.attribute & kPlacementBits));
    const int n = PartTerminalPoints(model, part, points);
    // The loop runs over the new terminal count: each terminal's old net goes to AllocNet with the
    // part as owner before the terminal is marked untraced.
    for (int t = 0; t < n; ++t) {
      AllocNet(model, p + kNetOwnerPart, part.nets[t]);
      part.nets[t] = kNetNotTraced;
      AppendChangedPoint(model, points.points[t]);
    }
  }

  std::vector<std::int32_t> wires(moved.wires);
  for (std::size_t k = 0; k < wires.size() && k < moved.wire_records.size(); ++k) {
    const int w = wires[k];
    if (w < 0 || w >= model.WireCount) continue;
    WireRecord& wire = model.Wires[w];
    WireRecord to = moved.wire_records[k];
    to.NormalizeEnds();
    AppendChangedPoint(model, {wire.x1, wire.y1});
    AppendChangedPoint(model, {wire.x2, wire.y2});
    // A drawn line records only its old ends and renames nothing; a wire also records its new ends
    // and has its old net untraced and handed to AllocNet.
    if (!wire.IsDrawnLine()) {
      AppendChangedPoint(model, {to.x1, to.y1});
      AppendChangedPoint(model, {to.x2, to.y2});
      const std::int32_t old = wire.net;
      RenameNet(model, old, kNetNotTraced, true, true, true);
      AllocNet(model, w + kNetOwnerWire, old);
    }
    wire.x1 = to.x1;
    wire.y1 = to.y1;
    wire.x2 = to.x2;
    wire.y2 = to.y2;
  }
  for (std::size_t k = 0; k < wires.size(); ++k) {
    if (wires[k] < 0 || wires[k] >= model.WireCount) continue;
    // SplitWires brings a copy of the list up to date as it cuts, and the copy replaces the list,
    // so later entries still name the right wires.
    std::vector<std::int32_t> track(wires);
    SplitWires(model, wires[k], &track);
    wires = std::move(track);
  }

  std::vector<SheetPoint> old_junction_points;
  auto& js = moved.junctions;
  auto& jr = moved.junction_records;
  for (std::size_t k = 0; k < js.size();) {
    const bool remove = js[k] >= kDeleteJunctionMark;
    const int j = remove ? js[k] - kDeleteJunctionMark : js[k];
    if (j < 0 || j >= model.JunctionCount) {
      ++k;
      continue;
    }
    const SheetPoint old{model.Junctions[j].x, model.Junctions[j].y};
    AppendChangedPoint(model, old);
    old_junction_points.push_back(old);
    if (remove) {
      DeleteJunction(model, j);
      // Remaining indexes above j, marked or not, drop by one to follow the deletion: js = {20002,
      // 5, 20007} becomes {4, 20006}. k stays put, as the next entry has slid into it.
      js.erase(js.begin() + static_cast<std::ptrdiff_t>(k));
      if (k < jr.size()) jr.erase(jr.begin() + static_cast<std::ptrdiff_t>(k));
      for (std::int32_t& e : js) {
        const bool marked = e >= kDeleteJunctionMark;
        if ((marked ? e - kDeleteJunctionMark : e) > j) --e;
      }
      continue;
    }
    if (k < jr.size()) {
      model.Junctions[j] = jr[k];
      AppendChangedPoint(model, {jr[k].x, jr[k].y});
    }
    ++k;
  }
  // Merging at the points the junctions left comes before splitting at the junctions that remain.
  for (const SheetPoint& p : old_junction_points) MergeWires(model, p.x, p.y);
  for (std::int32_t j : js) {
    if (j >= 0 && j < kDeleteJunctionMark) SplitWireAtJunction(model, j);
  }
  DropJunctionsLeftStraight(model);
  UniquePoints(model.ChangedPoints, model.ChangedPoints);
}

int CommitMovedParts(CircuitModel& model, MoveBuffers& moved) {
  constexpr std::uint16_t kMirrorBits = PartRecord::kMirrorBit | PartRecord::kSecondFlipBit;
  int flipped = 0;
  const std::size_t parts = std::min(moved.parts.size(), moved.part_records.size());
  for (std::size_t k = 0; k < parts; ++k) {
    const int p = moved.parts[k];
    if (p < 0 || p >= model.PartCount) continue;
    PartRecord& part = model.Parts[p];
    const PartRecord& to = moved.part_records[k];
    part.x = to.x;
    part.y = to.y;
    part.SetRotation(to.Rotation());
    // A switch turned half round comes back unturned with its ends
    // exchanged, its nets with them.
    if (part.kind == kKindSwitch) {
      part.nets[0] = to.nets[0];
      part.nets[1] = to.nets[1];
    }
    if ((part.attribute & kMirrorBits) != (to.attribute & kMirrorBits)) {
      part.attribute = static_cast<std::uint16_t>((part.attribute & ~kMirrorBits) |
                                                  (to.attribute & kMirrorBits));
      const auto first = static_cast<std::ptrdiff_t>(k);
      // std::rotate moves entry k to the front and shifts 0..k-1 back one, so later entries keep
      // their places and the loop goes on at k+1. For example, parts {a, b, c} with b and c
      // flipped become {b, a, c}, then {c, b, a}, returning 2. The records rotate alike so the
      // pairs stay matched.
      std::rotate(moved.parts.begin(), moved.parts.begin() + first,
                  moved.parts.begin() + first + 1);
      std::rotate(moved.part_records.begin(), moved.part_records.begin() + first,
                  moved.part_records.begin() + first + 1);
      ++flipped;
    }
  }
  for (std::size_t k = 0; k < moved.wires.size() && k < moved.wire_records.size(); ++k) {
    const int w = moved.wires[k];
    if (w >= 0 && w < model.WireCount) model.Wires[w] = moved.wire_records[k];
  }
  for (std::size_t k = 0; k < moved.junctions.size() && k < moved.junction_records.size(); ++k) {
    const int j = moved.junctions[k];
    if (j >= 0 && j < model.JunctionCount) model.Junctions[j] = moved.junction_records[k];
  }
  return flipped;
}

}  // namespace zb
