#pragma once
// What is exactly at a sheet point: wire ends, item ends, wires through the
// point, tester probes and parts there, and the element met at a point for
// current tracing; with the 5-unit rounding. (What the mouse hits through
// the hit boxes is hit_test.h; the scroll origin in sheet units is
// ScrollOriginInSheet of the coordinate layer.)
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/circuit_model.h"
#include "model/part_geometry.h"

namespace zb {

// Each coordinate to the nearest multiple of 5: (v + 2) / 5 x 5, integer
// division.
SheetPoint SnapToFive(SheetPoint point);

// The first wire from `start` that passes through the point, its ends
// counted only with `ends_included`; -1 when none.
int WireAt(std::span<const WireRecord> wires, SheetPoint point, int start, bool ends_included);

// The first wire, drawn lines left out, with an end at the point: 0 for its
// first end, 1 for its second, and its index in `index`; -1 when none.
int WireEndAt(std::span<const WireRecord> wires, std::int32_t x, std::int32_t y, int& index);

// The tables ItemEndAt looks in.
struct ItemTables {
  std::span<const PartRecord> parts;
  std::span<const WireRecord> wires;
  std::span<const JunctionRecord> junctions;
  const PartGeometry* geometry = nullptr;
};
ItemTables CircuitItemTables(const CircuitModel& model, const PartGeometry* geometry);

// Item ends by kind: 1 junction `index` at the point gives 0; 2 wire `index`
// starting there gives 0, ending there 1; 3 the number (from 0) of the
// terminal of part `index` at the point. -1 otherwise, also for an index
// outside its table.
int ItemEndAt(const ItemTables& tables, std::int32_t x, std::int32_t y, int kind, int index);

// Which digital testers are open and which measure current (bit t for
// tester t, 0..7): instrument state the model does not hold.
struct TesterFlags {
  std::uint32_t open = 0;
  std::uint32_t current_mode = 0;
  bool Open(int tester) const { return (open >> tester) & 1u; }
  bool CurrentMode(int tester) const { return (current_mode >> tester) & 1u; }
};

// A point met along a wire and the wire's orientation there (1 horizontal,
// 0 vertical).
struct WirePointHit {
  SheetPoint point;
  int orientation = 0;
  friend bool operator==(const WirePointHit&, const WirePointHit&) = default;
};

// The tester probes lying strictly inside the horizontal or vertical segment
// (open testers only; `net` >= 0 only probes on that net; `current_only`
// only testers that measure current).
std::vector<WirePointHit> FindTesterProbesOnSegment(const CircuitModel& model, SheetPoint a,
                                                    SheetPoint b, std::int32_t net,
                                                    bool current_only, const TesterFlags& testers);

// For each wire (but `skip_wire`, on `net` when >= 0) with an end at the
// point: the current-measuring tester probes inside it, then its other end.
std::vector<WirePointHit> FindWiresAtPoint(const CircuitModel& model, SheetPoint point,
                                           std::int32_t net, int skip_wire,
                                           const TesterFlags& testers);

bool IsWireHorizontal(const CircuitModel& model, int wire);

// From wire `start` on, the first wire passing through the point: its index
// + 1, or -1. `state` and `far_end` report the direction (see the
// definition); a wire on another net gives its index + 1 with nothing written.
int FindWireThroughPoint(const CircuitModel& model, int start, SheetPoint point, std::int32_t net,
                         int& state, SheetPoint& far_end);

// The next element at a point for current tracing: a tester probe ("tes" +
// slot, result -1) or a part (its element name, terminal number and index
// + 1); 0 with an empty name and pin -1 when none.
struct ElementQuery {
  SheetPoint point;
  std::int32_t net = -1;  // -1: any
  int start = -1;         // < 0: try tester probes first
  int skip_part = -1;
  bool write_direction = false;
  bool current_only = false;
  TesterFlags testers;
};
int NextElementAtPoint(const CircuitModel& model, const ElementQuery& query, int& pin,
                       int& direction, std::string& name);

// The first part whose position equals the point, with its pin count.
bool FindPartAt(const CircuitModel& model, SheetPoint point, int& index, int& pins);
bool GetPartNameAt(const CircuitModel& model, SheetPoint point, std::string& name, int& pins);

}  // namespace zb
