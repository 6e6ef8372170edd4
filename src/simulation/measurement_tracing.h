#pragma once
// Current at a point of the schematic, computed afterwards from a solved
// engine: the pin currents of one element, the current at a part's pin signed
// by the part's orientation, the sum over the pins met by walking the wires
// from a point, and the three readings a digital tester shows of a part.
// The schematic is reached through MeasureQueries.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/part_geometry.h"
#include "model/part_record.h"
#include "simulation/analysis_result_view.h"

namespace zb {

// A point of a trace and the direction it was reached in (1 along a
// horizontal wire, 0 along a vertical one).
struct TracePoint {
  SheetPoint point;
  int orientation = 0;
  friend bool operator==(const TracePoint&, const TracePoint&) = default;
};

// The next element pin at a point, as the schematic names it.
struct TraceElementQuery {
  SheetPoint point;
  std::int32_t net = -1;  // -1: any
  int start = -1;         // < 0: the tester probes first, then the parts
  int skip_part = -1;
  int direction = 0;
};

// What the tracing needs of the schematic window.
class MeasureQueries {
 public:
  virtual ~MeasureQueries() = default;
  // The part an element name names: its index and a copy, or -1.
  virtual int FindPartByName(std::string_view element_name, PartRecord& copy) = 0;
  // Terminal `pin` of part `part`; false when there is none.
  virtual bool GetPinPosition(int part, int pin, SheetPoint& point) = 0;
  // The next element pin at the point after `name` (a tester probe "tes" +
  // slot: -1; a part: its index + 1; none: 0 with an empty name). Only
  // probes of testers that measure current count.
  virtual int NextElementAtPoint(const TraceElementQuery& query, int& pin, std::string& name) = 0;
  // The far ends of the wires (but `skip_wire`, on `net` when >= 0) that end
  // at the point, after the current-measuring tester probes inside them.
  virtual std::vector<TracePoint> FindWiresAtPoint(SheetPoint point, std::int32_t net,
                                                   int skip_wire) = 0;
  // The net of tester probe slot 0..15, -10 when it is not in use.
  virtual std::int32_t TesterProbeNet(int slot) = 0;
  // Tester 0..7's own resistance between its probes, ohm.
  virtual double TesterResistance(int tester) = 0;
};

// Points a walk may list, and points one context may enter.
inline constexpr int kMaxTracePoints = 1000;
inline constexpr int kMaxVisitedPoints = 1000;

struct MeasureContext {
  MeasureQueries* Window = nullptr;
  const AnalysisResultView* View = nullptr;
  // Points TraceMeasurement has entered; cleared before a new measurement.
  std::vector<SheetPoint> Visited;
};

// A pin current that is no current: the variable resistor's end whose
// element is shorted.
inline constexpr double kNoCurrentMarker = 1e-300;

using PinCurrents = std::array<double, 6>;

// The current from each node into the element at its pins. With `index` -1
// the element is looked up by exact name. False for an unknown element, an
// index past the table, a letter without a rule, and input pins of the
// virtual blocks and gates.
bool PartCurrentFromNodes(std::string_view name, PinCurrents& currents, const MeasureContext& ctx,
                          int pin, int index = -1);

// The current at one pin of a part. With `check_only` the raw pin current
// and whether it could be computed; otherwise signed so that it keeps the
// part's on-screen direction, false for a part without a sign rule.
bool MeasureAtPin(MeasureContext& ctx, std::string_view name, int pin, double& out,
                  bool check_only);

// The mask of pins whose current MeasureAtPin negates for an element name at
// rotation `r` and mirror field `m`; false when the element has no rule.
bool SignFlipMask(std::string_view name, int r, int m, unsigned& mask);

// Walks the wires from `points` (with their orientations) and adds up the
// pin currents met: 1 when one was added, 2 when none was found, 0 when the
// walk failed (a pin that cannot be measured, a point entered before with
// this context, or a list bound reached).
int TraceMeasurement(MeasureContext& ctx, double& sum, std::vector<TracePoint>& points,
                     std::int32_t net, int part, bool take_part, bool accept_failures);

// The three readings of a part: the element's results, with the charge of a
// capacitor, the power of a source or resistor and the FET readings; zeros
// for a name not in the table.
void ReadPartResult(std::string_view name, std::array<double, 3>& out, const MeasureContext& ctx);

}  // namespace zb
