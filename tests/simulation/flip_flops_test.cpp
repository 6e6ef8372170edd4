#include "simulation/flip_flops.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device_test_rig.h"
#include "simulation/element_table.h"

namespace zb {
namespace {

using test::DeviceRig;
using test::MakeRecord;

constexpr double kVmax = 5.0;

// A flip-flop of the given variant driven by four DC sources whose values the
// test changes between time steps. Pins: 0 on node 1, 1 on node 2, set on 3,
// reset on 4, Q on 5, /Q on 6, pin 6 (clock of JK and SR) on node 7.
class FlipFlopBench {
 public:
  explicit FlipFlopBench(int variant) {
    rig_.Model(1, MakeRecord<LogicParamRecord>(0, {0.0, kVmax, 2.5, 100.0, 0.01}));
    EXPECT_TRUE(rig_.Build({"ev1 1 0 0 0", "ev2 2 0 0 0", "ev3 3 0 0 0", "ev4 4 0 0 0",
                            "ev5 7 0 0 0", "mt1 1 2 3 4 5 6 7 " + std::to_string(variant) + " 0",
                            "rr1 5 0 0 1e9", "rr2 6 0 0 1e9"}));
    EXPECT_TRUE(rig_.SolveDc());
  }
  // Sets the pin levels (0 or 1) for the next step: pin 0, pin 1, set, reset,
  // pin 6, and steps 1 ms.
  void Step(int p0, int p1, int set, int reset, int p6 = 0) {
    const int levels[5] = {p0, p1, set, reset, p6};
    for (int i = 0; i < 5; ++i) rig_.Table().Records[i].Value = levels[i] * kVmax;
    EXPECT_TRUE(rig_.Step(1e-3));
  }
  int Q() const { return rig_.V(5) > 2.5 ? 1 : 0; }
  int Qbar() const { return rig_.V(6) > 2.5 ? 1 : 0; }

 private:
  DeviceRig rig_;
};

struct Row {
  int p0, p1, set, reset, p6;
  int q, qbar;
};

void RunTable(int variant, const std::vector<Row>& rows) {
  FlipFlopBench ff(variant);
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    const Row& r = rows[i];
    ff.Step(r.p0, r.p1, r.set, r.reset, r.p6);
    EXPECT_EQ(ff.Q(), r.q);
    EXPECT_EQ(ff.Qbar(), r.qbar);
  }
}

TEST(FlipFlops, DFlipFlopTakesDAtTheRisingClock) {
  // D pin 0, clock pin 1. D is taken as it was before the edge.
  RunTable(0, {
                  {1, 0, 0, 0, 0, 0, 1},
                  {1, 1, 0, 0, 0, 1, 0},  // rising edge, D was 1
                  {0, 1, 0, 0, 0, 1, 0},  // clock high: hold
                  {0, 0, 0, 0, 0, 1, 0},  // falling edge: hold
                  {0, 1, 0, 0, 0, 0, 1},  // rising edge, D was 0
                  {0, 0, 1, 0, 0, 1, 0},  // set
                  {0, 0, 1, 1, 0, 1, 1},  // set and reset: both outputs high
                  {0, 0, 0, 1, 0, 0, 1},  // reset
                  {1, 1, 0, 1, 0, 0, 1},  // a clock during reset is ignored
              });
}

TEST(FlipFlops, JkFlipFlopTogglesWithBothInputsHigh) {
  // J pin 0, K pin 1, clock pin 6.
  RunTable(1, {
                  {1, 1, 0, 0, 0, 0, 1},
                  {1, 1, 0, 0, 1, 1, 0},  // toggle
                  {1, 1, 0, 0, 0, 1, 0},
                  {1, 1, 0, 0, 1, 0, 1},  // toggle
                  {1, 0, 0, 0, 0, 0, 1},
                  {1, 0, 0, 0, 1, 1, 0},  // J: set
                  {0, 1, 0, 0, 0, 1, 0},
                  {0, 1, 0, 0, 1, 0, 1},  // K: reset
                  {0, 0, 0, 0, 0, 0, 1},
                  {0, 0, 0, 0, 1, 0, 1},  // neither: hold
              });
}

TEST(FlipFlops, DLatchIsTransparentWhileEnabled) {
  // D pin 0, enable pin 1.
  RunTable(2, {
                  {1, 0, 0, 0, 0, 0, 1},
                  {1, 1, 0, 0, 0, 1, 0},
                  {0, 1, 0, 0, 0, 0, 1},  // follows D
                  {1, 1, 0, 0, 0, 1, 0},
                  {0, 0, 0, 0, 0, 1, 0},  // closed: holds
              });
}

TEST(FlipFlops, ClockedSrFlipFlop) {
  // S pin 0, R pin 1, clock pin 6.
  RunTable(3, {
                  {1, 0, 0, 0, 0, 0, 1},
                  {1, 0, 0, 0, 1, 1, 0},  // set at the edge
                  {0, 1, 0, 0, 0, 1, 0},  // no edge: hold
                  {0, 1, 0, 0, 1, 0, 1},  // reset at the edge
                  {1, 1, 0, 0, 0, 0, 1},
                  {1, 1, 0, 0, 1, 0, 1},  // both: no event
              });
}

}  // namespace
}  // namespace zb
