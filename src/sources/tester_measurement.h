#pragma once
// One measurement of a digital tester on the continuous analysis' results:
// the voltage between its probes, the current through its ammeter resistor
// or traced at its Plus probe (other ammeters first, then the wires through
// the point in both directions, then the part pins there, then a walk that
// found nothing), or the readings of the part whose placement point the Plus
// probe touches. The measurement works on the netlist's tables of the model
// and gives them back on every way out.
#include <cstdint>

#include "simulation/measurement_tracing.h"
#include "sources/dg_tester_state.h"
#include "sources/tester_host.h"

namespace zb {

struct TesterStepResult {
  // The reading was taken (the display and the marker follow it).
  bool measured = false;
  // The lines differ from those drawn last (they are copied now), or a held
  // display is to be drawn again.
  bool redraw = false;
};

// Steps 3-11 of the tester's step: nothing unless the update flag is set
// (it is cleared); a held tester only redraws; a refused switch to the
// netlist's tables skips the update.
TesterStepResult MeasureTester(DgTesterState& state, TesterHost& host);

// The current through the tester's Plus probe point when a probe lies on no
// net; `direction` receives the marker's direction word. `net` is the Plus
// probe's net (-1 for none).
struct TracedCurrent {
  double value = 0.0;
  std::int32_t direction = kDirectionNone;
  bool found = false;
};
TracedCurrent TraceTesterCurrent(const DgTesterState& state, TesterHost& host,
                                 const AnalysisResultView& view, SheetPoint plus, std::int32_t net);

}  // namespace zb
