#pragma once
// Keeping the net numbers of terminals and wires right while the circuit is
// edited: what meets at a sheet point, tracing a net through wires and closed
// switches, renaming and giving back nets, and taking wires and junctions out
// of their tables.
#include <array>
#include <compare>
#include <cstdint>
#include <span>
#include <vector>

#include "model/circuit_model.h"
#include "model/part_geometry.h"

namespace zb {

// Slot argument of TraceNet for a trace that arrives along a wire.
inline constexpr int kTraceFromWire = 20;
// AllocNet arguments: the request code and the owner codes of a part
// (index + 3) and of a wire (index + 10000).
inline constexpr std::int32_t kNewNetRequest = 30001;
inline constexpr int kNetOwnerPart = 3;
inline constexpr int kNetOwnerWire = 10000;
// Most part terminals that may meet at one point.
inline constexpr int kMaxTerminalsAtPoint = 4;

// What meets at one sheet point. Every wire end there is read: a drawing
// the editor keeps has at most one per side, but a file from outside may
// hold wires lying along each other, and none of them may be left off its
// net.
struct PointLinks {
  std::int32_t junction = -2;  // junction index, -2 when none
  std::vector<std::int32_t> wires;
  std::int32_t wire_count = 0;                 // the size of `wires`
  std::array<std::int32_t, 5> switch_parts{};  // closed switches
  std::array<std::int32_t, 5> switch_pins{};
  std::int32_t switch_count = 0;
  std::array<std::int32_t, 5> parts{};  // other parts (and closed switches on request)
  std::array<std::int32_t, 5> part_pins{};
  std::int32_t part_count = 0;
};

// One item that meets others at a point: a part's terminal, a closed
// switch's terminal, or a wire (pin 0).
enum class NetItemKind { kPart, kSwitch, kWire };
struct NetItem {
  NetItemKind kind = NetItemKind::kPart;
  std::int32_t index = 0;
  int pin = 0;
  friend auto operator<=>(const NetItem&, const NetItem&) = default;
};

// The net an item carries (a closed switch's terminal at the point).
std::int32_t NetOfItem(const CircuitModel& model, const NetItem& item);
// Writes a net to an item without following it: both terminals of a closed
// switch take it.
void WriteItemNet(CircuitModel& model, const NetItem& item, std::int32_t net);

// The items of a point without a junction as the tracer joins them when
// three or more meet: items continuing each other in a straight line are
// paired, in turn wire with switch terminal, wire with part terminal, switch
// with part terminal, two switch terminals, two part terminals (two wires
// never); the rest are left over, each on its own.
struct PointPairs {
  std::vector<std::array<NetItem, 2>> pairs;
  std::vector<NetItem> left;
};
PointPairs PairAtPoint(const CircuitModel& model, const PointLinks& links, SheetPoint at);

// The groups of items the drawing joins at a point: everything at a
// junction; otherwise two items together, or the pairs of PairAtPoint and
// each item left over alone.
std::vector<std::vector<NetItem>> JoinedAtPoint(const CircuitModel& model, const PointLinks& links,
                                                SheetPoint at);

// A closed switch joins its two terminals.
inline bool IsClosedSwitch(const PartRecord& part) {
  return part.kind == kKindSwitch && part.variant == 1;
}

// Terminal points (or lead inner points) of a part through the host's part
// geometry; no terminals without one. Returns the count.
int PartTerminalPoints(const CircuitModel& model, const PartRecord& part, TerminalList& out,
                       bool lead_inner = false);

// The points of `in` that do not occur again later, in list order, into
// `out` (which may be the same list); returns their number.
std::size_t UniquePoints(std::span<const SheetPoint> in, std::vector<SheetPoint>& out);

// Appends a point to the changed points, reducing the list to distinct
// points once it passes 2000 entries.
void AppendChangedPoint(CircuitModel& model, SheetPoint point);

// The net allocator with its owner rule: 30001 requests a number; a number
// 1..29999 is given back unless another part (owner = part index + 3) or
// another wire (owner = wire index + 10000) still carries it, then -2; any
// other value comes back unchanged.
std::int32_t AllocNet(CircuitModel& model, int owner, std::int32_t net);

// Fills `links` for the point; false when more than four part terminals
// (closed switches included) meet there. Closed switches also go into the
// part list when `switches_as_parts` is set. Every conducting wire that ends
// there is listed.
bool CollectPointLinks(CircuitModel& model, PointLinks& links, std::int32_t x, std::int32_t y,
                       bool switches_as_parts);

// Reconciles the nets at (x, y). `start` >= 0 is the item the trace arrives
// from: a wire index when `slot` is kTraceFromWire, else a part index with
// that terminal slot; a negative start re-traces the point. `links` null:
// collected here. False only when the point holds more than four part
// terminals. Traces iteratively, so the circuit's size never deepens the
// call stack.
bool TraceNet(CircuitModel& model, std::int32_t start, std::int32_t x, std::int32_t y, int slot,
              const PointLinks* links);

// Re-traces each distinct point of the list once (the last of equal points),
// telling the remaining count in the status bar every 20 points.
void CheckConnections(CircuitModel& model, std::span<const SheetPoint> points);

// Replaces net `from` by `to` on part terminals (grounds excepted), wires and
// closed switches as asked, and records the points touched.
void RenameNet(CircuitModel& model, std::int32_t from, std::int32_t to, bool parts, bool wires,
               bool switches);

// Whether two wires of one straight line that both end at `p` leave it on
// the same side, one lying along the other: the editor never draws such, a
// file may. Joined into one, the shorter one's far end would go.
bool LieAlongEachOther(const WireRecord& a, const WireRecord& b, SheetPoint p);

// Joins two straight wires meeting end to end at (x, y) (once vertically,
// once horizontally); the kept wire's index, -1 when no wire ends there.
// Wires lying along each other stay apart.
int MergeWires(CircuitModel& model, std::int32_t x, std::int32_t y);

// Takes wire `index` out of the table (later wires move down), keeping the
// selected-wire list and `track` (indexes, -1 for the removed wire) in step.
void RemoveWire(CircuitModel& model, int index, std::vector<std::int32_t>* track = nullptr);
// Takes junction `index` out of the table (later junctions move down).
void DeleteJunction(CircuitModel& model, int index);

}  // namespace zb
