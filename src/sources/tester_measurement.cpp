/*
 * Takes one reading for a digital tester. MeasureTester chooses between part readings, a voltage
 * and a current, and fills the tester state's lines, size, sign word and direction word from the
 * result. A current at a probe that lies on no net comes from TraceTesterCurrent, which tries in
 * turn the other ammeters at the Plus point, every wire through that point walked both ways, the
 * pins at the point, and finally a walk that ended with found 2. Both functions read node voltages
 * from the AnalysisResultView that MeasureTester fills through the host. TraceTesterCurrent is
 * called while MeasureTester keeps the model on the netlist's tables.
 */
#include "sources/tester_measurement.h"

#include <cmath>
#include <string>
#include <vector>

#include "model/array_set_guard.h"
#include "schematic/point_lookup.h"
#include "schematic/schematic_measure_queries.h"

namespace zb {

namespace {

// A probe on no net reads ground.
std::int32_t Node(std::int32_t net) { return net < 0 ? 0 : net; }

SheetPoint PointOf(const ProbeSlot& slot) { return {slot.x, slot.y}; }

bool OnNet(const ProbeSlot& slot) { return slot.net >= 0; }

// Step 1 of the tracing: other ammeters whose probe lies on the point.
bool OtherAmmeters(const DgTesterState& state, TesterHost& host, const AnalysisResultView& view,
                   SheetPoint plus, double& sum) {
  const CircuitModel& m = host.Model();
  bool matched = false;
  sum = 0.0;
  for (int t = 0; t < kTesters; ++t) {
    double resistance = 0.0;
    // This skips the tester itself, testers not open or without their resistor in the circuit, and
    // any resistance not above 0 (NaN included), so the division below never divides by zero.
    if (t == state.Number || !host.AmmeterInCircuit(t, resistance) || !(resistance > 0)) continue;
    const ProbeSlot& p = m.TesterProbes[static_cast<std::size_t>(2 * t)];
    const ProbeSlot& n = m.TesterProbes[static_cast<std::size_t>(2 * t + 1)];
    // The other tester's current is its probe voltage difference over its resistance, e.g. 0.5 V
    // across 10 ohm gives 0.05 A.
    const double current = (view.V(Node(p.net)) - view.V(Node(n.net))) / resistance;
    if (PointOf(p) == plus) {
      sum += current;
      matched = true;
    }
    // A point on the other tester's Minus probe takes its current with the opposite sign; if both
    // of its probes lie on the point, the two cancel but still count as a match.
    if (PointOf(n) == plus) {
      sum -= current;
      matched = true;
    }
  }
  return matched;
}

struct WalkResult {
  int found = 0;  // TraceMeasurement's 1 found, 2 none, 0 failure
  double value = 0.0;
  std::int32_t direction = kDirectionNone;
};

// One walk along wire `wire` from the Plus point in the direction `state`
// selects (FindWireThroughPoint sets it on the way).
WalkResult WalkWire(TesterHost& host, MeasureContext& ctx, int wire, SheetPoint plus,
                    std::int32_t net, int& state) {
  CircuitModel& m = host.Model();
  WalkResult r;
  SheetPoint far_end{};
  // If the search finds no wire, or a different wire, found stays 0.
  if (FindWireThroughPoint(m, wire, plus, net, state, far_end) != wire + 1) return r;
  // Bit 0 marks a horizontal wire and bit 0x10 is carried over from the walk state; the far end
  // reuses bit 0 as its orientation.
  r.direction = (IsWireHorizontal(m, wire) ? 1 : 0) | (state & 0x10);
  std::vector<TracePoint> points;
  for (const WirePointHit& hit :
       FindTesterProbesOnSegment(m, plus, far_end, net, true, MeasuringTesterFlags(m))) {
    points.push_back({hit.point, hit.orientation});
  }
  points.push_back({far_end, r.direction & 1});
  // Each walk is a measurement of its own: the points an earlier walk
  // entered do not fail it.
  ctx.Visited.clear();
  double sum = 0.0;
  r.found = TraceMeasurement(ctx, sum, points, net, wire, true, false);
  // Walked towards the wire's first end, the current runs against it.
  r.value = (state & ~0x10) == 0 ? -sum : sum;
  return r;
}

}  // namespace

TracedCurrent TraceTesterCurrent(const DgTesterState& state, TesterHost& host,
                                 const AnalysisResultView& view, SheetPoint plus,
                                 std::int32_t net) {
  TracedCurrent out;
  double sum = 0.0;
  if (OtherAmmeters(state, host, view, plus, sum)) {
    out.value = sum;
    out.direction = kDirectionOtherAmmeter;
    out.found = true;
    return out;
  }

  CircuitModel& m = host.Model();
  SchematicMeasureQueries queries(m);
  MeasureContext ctx;
  ctx.Window = &queries;
  ctx.View = &view;
  const std::int32_t wire_net = net >= 0 ? net : -1;
  WalkResult remembered;
  for (int start = 0;;) {
    int state_word = -1;
    SheetPoint far_end{};
    // The result is the wire number plus one, or 0 or less when no further wire from start passes
    // through the point; setting start to that number resumes the search after this wire.
    const int number = FindWireThroughPoint(m, start, plus, wire_net, state_word, far_end);
    if (number <= 0) break;
    const int wire = number - 1;
    start = number;
    // When the net is known, wires of other nets through the same point are skipped.
    if (wire_net >= 0 && m.Wires[static_cast<std::size_t>(wire)].net != wire_net) continue;
    int walk_state = -1;
    for (int walk = 0; walk < 2; ++walk) {
      // The second walk turns the other way: if the first walk's state bits other than 0x10 were
      // nonzero, the second uses state 0, else state 1.
      if (walk == 1) walk_state = (walk_state & ~0x10) != 0 ? 0 : 1;
      const WalkResult r = WalkWire(host, ctx, wire, plus, wire_net, walk_state);
      // A value equal to the no-current marker, in either sign, counts as no answer and the search
      // goes on.
      if (r.found == 1 && r.value != kNoCurrentMarker && -r.value != kNoCurrentMarker) {
        out.value = r.value;
        out.direction = r.direction;
        out.found = true;
        return out;
      }
      // A walk that ended with 2 is kept as the last resort, and a later one replaces an earlier
      // one.
      if (r.found == 2) remembered = r;
    }
  }

  // The pins at the point, ammeter probes first.
  ElementQuery q;
  q.point = plus;
  q.net = wire_net;
  q.write_direction = true;
  q.current_only = true;
  q.testers = MeasuringTesterFlags(m);
  std::string name;
  int pin = -1;
  int direction = kDirectionNone;
  // The guard caps the loop at kMaxTracePoints calls even when the results do not advance.
  for (int guard = 0; guard < kMaxTracePoints; ++guard) {
    const int result = NextElementAtPoint(m, q, pin, direction, name);
    if (result == 0) break;
    double current = 0.0;
    if (MeasureAtPin(ctx, name, pin, current, false)) {
      out.value = current;
      out.direction = direction;
      out.found = true;
      return out;
    }
    // A positive result must exceed the last start, else the loop stops, so the pin search only
    // moves forward; negative results leave q.start unchanged.
    if (result > 0) {
      if (result <= q.start) break;
      q.start = result;
    }
  }

  // found stays false here, so the caller gets the remembered value and direction without a found
  // reading.
  if (remembered.found == 2) {
    out.value = remembered.value;
    out.direction = remembered.direction;
  }
  return out;
}

TesterStepResult MeasureTester(DgTesterState& s, TesterHost& host) {
  TesterStepResult result;
  if (!s.UpdateFlag) return result;
  // The flag is cleared before any early return, so a held tester or a refused table switch also
  // uses up the request.
  s.UpdateFlag = false;
  if (s.Held) {
    result.redraw = true;
    return result;
  }
  CircuitModel& m = host.Model();
  // The guard selects the netlist's tables and gives them back when it goes out of scope, on every
  // return below.
  const SecondArraySet tables(m, false);
  // A pending rebuild: the next request measures.
  if (!tables.Selected()) return result;

  s.DirectionWord = kDirectionNone;
  s.DisplayKind = kDisplayReading;
  s.PartName.clear();
  s.LineCount = 1;
  // The size is recomputed only when the digit count has changed since it was last sized.
  if (s.Digits != s.SizedDigits) {
    s.Size = OneLineSize(s.Digits);
    s.SizedDigits = s.Digits;
  }
  std::array<std::string, kTesterLineCount> lines;

  const std::size_t slot = static_cast<std::size_t>(2 * s.Number);
  // Probe slots come in pairs, with Plus at 2 x Number and Minus after it; a tester without both
  // slots returns with measured false.
  if (slot + 1 >= m.TesterProbes.size()) return result;
  const ProbeSlot plus = m.TesterProbes[slot];
  const ProbeSlot minus = m.TesterProbes[slot + 1];
  AnalysisResultView view;
  host.GetBuffers(view);

  std::string part_name;
  int part_lines = 0;
  // Parts whose names start with g are measured as a voltage or current rather than as part
  // readings.
  if (GetPartNameAt(m, PointOf(plus), part_name, part_lines) && !part_name.empty() &&
      part_name[0] != 'g') {
    s.DisplayKind = kDisplayPartReadings;
    s.PartName = part_name;
    SchematicMeasureQueries queries(m);
    MeasureContext ctx;
    ctx.Window = &queries;
    ctx.View = &view;
    std::array<double, 3> readings{};
    ReadPartResult(part_name, readings, ctx);
    const std::vector<std::string> texts = PartReadingLines(part_name, readings, s.Digits);
    s.LineCount = static_cast<int>(std::min<std::size_t>(texts.size(), kTesterLineCount));
    for (int i = 0; i < s.LineCount; ++i) lines[static_cast<std::size_t>(i)] = texts[i];
    s.Size = LinesSize(s.Digits, s.LineCount);
    s.SignWord = kSignNotTraced;
  } else {
    double value = view.V(Node(plus.net)) - view.V(Node(minus.net));
    s.Size = OneLineSize(s.Digits);
    bool traced = false;
    double shown = value;
    if (s.IsAmmeter()) {
      if (OnNet(plus) && OnNet(minus)) {
        // With both probes on nets, the tester's own resistor is in the circuit, so the current is
        // the probe voltage over Resistance.
        value /= s.Resistance;
        shown = value;
        s.ResistorPresent = true;
      } else {
        s.ResistorPresent = false;
        const TracedCurrent current = TraceTesterCurrent(s, host, view, PointOf(plus), plus.net);
        value = current.value;
        // A traced current is shown as a magnitude; its sign is kept in SignWord and its direction
        // in DirectionWord.
        shown = std::abs(value);
        s.DirectionWord = current.direction;
        traced = true;
      }
    }
    if (std::abs(value) < kTesterZeroBelow) value = shown = 0.0;
    lines[0] = ReadingLine(shown, s.Digits, s.IsAmmeter() ? 'A' : 'V');
    // Value 2 means negative, 1 positive and 0 zero; kSignNotTraced is added for any reading not
    // obtained by tracing.
    s.SignWord = (value < 0 ? 2 : value > 0 ? 1 : 0) | (traced ? 0 : kSignNotTraced);
  }

  // Without a valid result, every line (part readings included) becomes the no-result line and the
  // one-line size is restored, while the sign and direction words set above stay.
  if (!host.HasResult()) {
    lines.fill(std::string(kNoResultLine));
    s.LineCount = 1;
    s.Size = OneLineSize(s.Digits);
  }

  s.Lines = lines;
  s.ExponentExtra = ExponentWidth(s.Lines);
  // DrawnLines holds what was drawn last, so an unchanged reading requests no redraw even though
  // measured is true.
  if (s.Lines != s.DrawnLines) {
    s.DrawnLines = s.Lines;
    result.redraw = true;
  }
  result.measured = true;
  return result;
}

}  // namespace zb
