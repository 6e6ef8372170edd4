#include "model/stale_ground.h"

#include <algorithm>
#include <vector>

#include "model/net_tracing.h"
#include "model/wires_junctions.h"

namespace zb {

namespace {

// Which part terminals and wires are on ground, in table order.
std::vector<bool> GroundMembers(const CircuitModel& model) {
  std::vector<bool> members;
  for (int p = 0; p < model.PartCount; ++p) {
    for (const std::int32_t net : model.Parts[p].nets) {
      if (net == kNetNoTerminal) break;
      members.push_back(net == kNetGround);
    }
  }
  for (int w = 0; w < model.WireCount; ++w) members.push_back(model.Wires[w].net == kNetGround);
  return members;
}

// Whether the symbols give every part the terminals its record holds nets
// for: without them (no symbol file) a trace would only lose connections.
bool TerminalsKnown(const CircuitModel& model) {
  if (!model.host().Geometry()) return false;
  for (int p = 0; p < model.PartCount; ++p) {
    const PartRecord& part = model.Parts[p];
    const auto end = std::find(part.nets.begin(), part.nets.end(), kNetNoTerminal);
    TerminalList points;
    if (PartTerminalPoints(model, part, points) < end - part.nets.begin()) return false;
  }
  return true;
}

bool HasGroundSymbol(const CircuitModel& model) {
  return std::any_of(model.Parts.begin(), model.Parts.begin() + model.PartCount,
                     [](const PartRecord& p) { return p.kind == kKindGround; });
}

// New nets take the lowest numbers no item carries: a file's numbers are not
// the allocator's, and may reach the top of the range.
void AllocateLowestUnused(CircuitModel& model) {
  std::vector<bool> used(kMaxNet + 1, false);
  auto mark = [&used](std::int32_t net) {
    if (net > kNetGround && net <= kMaxNet) used[net] = true;
  };
  for (int p = 0; p < model.PartCount; ++p) {
    for (const std::int32_t net : model.Parts[p].nets) mark(net);
  }
  for (int w = 0; w < model.WireCount; ++w) mark(model.Wires[w].net);
  const auto top = std::find(used.rbegin(), used.rend(), true);
  const std::int32_t highest = static_cast<std::int32_t>(used.rend() - top) - 1;
  model.NetAlloc.Restart(std::max<std::int32_t>(highest + 1, 1));
  for (std::int32_t net = 1; net < highest; ++net) {
    if (!used[net]) model.NetAlloc.Release(net);
  }
}

}  // namespace

bool RetraceStaleGround(CircuitModel& model) {
  const std::vector<bool> before = GroundMembers(model);
  if (std::none_of(before.begin(), before.end(), [](bool g) { return g; })) return false;
  // A drawing without a ground symbol (written by hand or by another
  // program) grounds nothing by itself: its nets are the file's own.
  if (!HasGroundSymbol(model) || !TerminalsKnown(model)) return false;
  const std::vector<PartRecord> parts(model.Parts.begin(), model.Parts.begin() + model.PartCount);
  const std::vector<WireRecord> wires(model.Wires.begin(), model.Wires.begin() + model.WireCount);
  const NetAllocator allocator = model.NetAlloc;
  const bool touched = model.GroundTouched;
  std::vector<SheetPoint> changed = std::move(model.ChangedPoints);

  AllocateLowestUnused(model);
  model.ChangedPoints.clear();
  RenameNet(model, kNetGround, kNetNotTraced, true, true, true);
  std::vector<SheetPoint> points;
  UniquePoints(model.ChangedPoints, points);
  model.ChangedPoints.clear();
  // Traced point by point as the editor does, without its status text.
  for (const SheetPoint p : points) {
    model.VisitedFarEnds = 0;
    TraceNet(model, -2, p.x, p.y, kTraceFromWire, nullptr);
  }
  model.ChangedPoints = std::move(changed);
  model.GroundTouched = touched;
  if (GroundMembers(model) != before) return true;

  std::copy(parts.begin(), parts.end(), model.Parts.begin());
  std::copy(wires.begin(), wires.end(), model.Wires.begin());
  model.NetAlloc = allocator;
  return false;
}

void MendStoredCut(CircuitModel& model) {
  // Without every part's terminals a junction where a part branches would
  // look straight.
  if (!TerminalsKnown(model)) return;
  // The junctions go after the trace: a trace that puts both wires of a
  // straight junction on one net leaves it marking nothing.
  RetraceStaleGround(model);
  DropStoredStraightJunctions(model);
}

}  // namespace zb
