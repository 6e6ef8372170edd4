// Operating points of long CMOS inverter chains, which the plain iteration
// does not find beyond some tens of stages: every stage must end at its rail,
// in the continuous analysis (with its further attempts and the stepping
// aids) and in the transient engine's table solve.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "device_test_rig.h"

namespace zb {
namespace {

using test::DeviceDispatch;
using test::MakeRecord;
using test::RigHost;

// Node 1 the 5 V supply, node 2 the input (on ground), stage s's output at
// node 3 + s.
constexpr int kFirstOutput = 3;

// A chain of CMOS inverters as the netlist builder writes it: each MOSFET
// with its gate capacitors and its two bulk diodes (bulk on the source), each
// bulk diode with its own designator.
std::vector<std::string> CmosChain(int stages) {
  std::vector<std::string> lines = {"ev1 1 0 0 5", "rr1a 1 0 0 1e24", "ev2 2 0 0 0",
                                    "rr2a 2 0 0 1e24"};
  int cap = 0, diode = 0, fet = 0;
  auto mosfet = [&](bool n, int g, int d, int s) {
    const std::string gs = std::to_string(g), ds = std::to_string(d), ss = std::to_string(s);
    const std::string bulk_drain = n ? ss + " " + ds : ds + " " + ss;
    lines.push_back((n ? "fmn3" : "fmp3") + std::to_string(++fet) + " " + gs + " " + ds + " " + ss +
                    " 0 0");
    lines.push_back("cc" + std::to_string(++cap) + "d " + gs + " " + ds + " 0 0");
    lines.push_back("cc" + std::to_string(++cap) + "s " + gs + " " + ss + " 0 0");
    lines.push_back("dd" + std::to_string(++diode) + "d " + bulk_drain + " 0 0.1");
    lines.push_back("cc" + std::to_string(++cap) + "a " + bulk_drain + " 0 0");
    lines.push_back("dd" + std::to_string(++diode) + "s " + ss + " " + ss + " 0 0.1");
    lines.push_back("cc" + std::to_string(++cap) + "a " + ss + " " + ss + " 0 0");
  };
  for (int s = 0; s < stages; ++s) {
    const int in = s == 0 ? 2 : kFirstOutput + s - 1;
    const int out = kFirstOutput + s;
    mosfet(true, in, out, 0);
    mosfet(false, in, out, 1);
  }
  return lines;
}

// Odd MOSFET designators are the N-channel devices. The bulk diodes carry
// the junction of their MOSFET with the builder's breakdown far away.
void AddChainModels(RigHost& host, int stages) {
  for (int d = 1; d <= 2 * stages; ++d) {
    host.Models.Set(d, d % 2 ? MakeRecord<MosfetParamRecord>(1, {2e-4, 0.7, 0.01})
                             : MakeRecord<MosfetParamRecord>(-1, {1e-4, -0.7, 0.01}));
  }
  for (int d = 1; d <= 4 * stages; ++d) {
    host.Models.Set(d, MakeRecord<DiodeParamRecord>(
                           0, {1e-14, 1.0, 0.0, 0.0, 1.0, 0.5, 0.5, 0.0, 1e12, 1e-10}));
  }
}

// Stages whose output is not at its rail: with the input low the first
// output is high, then they alternate.
int StagesOffTheirRail(const double* v, int stages) {
  int wrong = 0;
  for (int s = 0; s < stages; ++s) {
    const double rail = s % 2 == 0 ? 5.0 : 0.0;
    if (!(std::abs(v[kFirstOutput + s] - rail) < 0.01)) ++wrong;
  }
  return wrong;
}

struct Chain {
  explicit Chain(int stages, const EnginePolicy& policy)
      : Stages(stages), Core(policy, DeviceDispatch(), Host) {
    AddChainModels(Host, stages);
    lines_ = CmosChain(stages);
    views_.assign(lines_.begin(), lines_.end());
    Build();
  }
  void Build() { Core.Build({views_, {}}, BuildMode::kFreshStart); }

  int Stages;
  RigHost Host;
  EngineCore Core;

 private:
  std::vector<std::string> lines_;
  std::vector<std::string_view> views_;
};

TEST(OperatingPointTest, CmosChainsSettleWithEveryStageAtItsRail) {
  for (int stages : {4, 6, 20, 48, 100, 148}) {
    SCOPED_TRACE(stages);
    {
      // The continuous analysis as its driver runs it.
      Chain chain(stages, EnginePolicy::Continuous());
      OperatingPointSchedule schedule;
      schedule.FreshStart();
      for (int calls = 0; !schedule.InTransientPhase() && calls < 1000; ++calls) {
        chain.Core.SolveContinuous(kDcStep, 1e-9, schedule);
      }
      ASSERT_TRUE(schedule.InTransientPhase());
      EXPECT_FALSE(schedule.Aids.Failed);
      EXPECT_EQ(StagesOffTheirRail(chain.Core.PrevStep(), stages), 0);
    }
    {
      Chain chain(stages, EnginePolicy::Transient());
      EXPECT_TRUE(chain.Core.SolveWithTable(kDcStep, 0.0, ConvergenceTable::Defaults()));
      EXPECT_EQ(StagesOffTheirRail(chain.Core.PrevStep(), stages), 0);
    }
  }
}

// Past its first attempt's budget an operating point goes on from where
// that attempt ended: the attempts are one iteration, as long as the plain
// iteration needs (started again from zero they would only repeat the first,
// since no element reads the factor), and it takes only the calls its
// iterations need, not a tick more for each attempt.
TEST(OperatingPointTest, LaterAttemptsGoOnFromTheLastIterate) {
  for (int stages : {148, 175}) {
    SCOPED_TRACE(stages);
    Chain plain(stages, EnginePolicy::Continuous());
    IterationInputs in;
    int plain_solves = 0;
    do {
      plain.Core.Iterate(in);
      ++plain_solves;
    } while (!(ContinuousLadderConverged(plain.Core.IterationCount, plain.Core.MaxChange) &&
               plain.Core.VoltagesSettled));
    ASSERT_GT(plain_solves, 100);  // past the first attempt's budget

    Chain chain(stages, EnginePolicy::Continuous());
    OperatingPointSchedule schedule;
    schedule.FreshStart();
    int calls = 0;
    while (!schedule.InTransientPhase() && calls < 100) {
      ++calls;
      chain.Core.SolveContinuous(kDcStep, 1e-9, schedule);
    }
    const int per_call = ContinuousCallIterations(chain.Core.Order());
    EXPECT_EQ(calls, (plain_solves + per_call - 1) / per_call);
    const auto& stats = chain.Core.Solver().Stats();
    EXPECT_EQ(stats.Factorisations + stats.Reuses, plain_solves);
    EXPECT_LT(schedule.HomotopyFactor, 1.0);
    EXPECT_EQ(StagesOffTheirRail(chain.Core.PrevStep(), stages), 0);
  }
}

}  // namespace
}  // namespace zb
