#pragma once
// Look-ups of the schematic window in the circuit model: parts by element
// name or position, pins, wires through a point, tester probes on a wire,
// the element met at a point (for current tracing) and the value label
// shown beside a part. Plain functions over the model's current table set.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/int_rect.h"
#include "model/circuit_model.h"

namespace zb {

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

// The element name of a part: netlist prefix and designator number ("rr12").
std::string ElementName(const PartRecord& part);

// The designator prefix a part kind shows (the second prefix for kinds 40
// and 41 with a non-zero variant).
std::string GetKindName(PartKind kind, std::int32_t variant);

// The part an element name names: index (and a copy of the record) or -1.
int FindPartByName(const CircuitModel& model, std::string_view name, PartRecord* copy = nullptr);

// Supply voltage of an op-amp from its label text; other names leave `value`.
void GetPartValueByName(const CircuitModel& model, std::string_view name, double& value);

// Whether a selection rectangle may be copied as a picture.
bool BitmapCopyAllowed(const IntRect& sheet_rect);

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

// A terminal point of part `index`; false past the part count.
bool GetPinPosition(const CircuitModel& model, int index, int pin, SheetPoint& point);

// Frees the arrays of the digital-filter sets in use (`all`), or of set
// `set` (0..4) alone.
void FreeFilterCoefs(CircuitModel& model, bool all, int set);

// The value label shown beside a part (CP932/ASCII), empty for kinds without.
std::string FormatPartValue(const CircuitModel& model, const PartRecord& part);

}  // namespace zb
