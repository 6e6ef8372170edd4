// Junctions held by sources, as a beginner first draws a diode or an LED:
// straight across a supply or a generator. Both engines must converge at the
// operating point and on every step, in the few iterations a step they take
// elsewhere, with each junction taken where the source holds it; and the
// readings that come from a junction's linearisation (an LED's light, a
// tester's current) must be those of that point.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "device_test_rig.h"
#include "model/part_kind.h"
#include "model/part_param_defaults.h"
#include "model_netlist.h"
#include "simulation/cir_analysis.h"
#include "simulation/measurement_tracing.h"
#include "test_engine_host.h"

namespace zb {
namespace {

using test::DeviceDispatch;
using test::MakeRecord;
using test::RigHost;

constexpr double kStep = 1e-5;
constexpr int kSteps = 500;  // five periods of the 1 kHz sine
constexpr double kVt = 0.026;
// How far a node that only junctions reach may sit from where their
// currents balance.
constexpr double kBalanceTolerance = 0.05;

// A 1 kHz sine of amplitude `volts` on node 1, with a 1k / 1u branch beside
// whatever is across it, or a DC supply when `supply`.
std::vector<std::string> Source(double volts, bool supply = false) {
  const std::string v = std::to_string(volts);
  if (supply) return {"ev1 1 0 0 " + v, "rr1a 1 0 0 1e24"};
  return {"ee1 1 0 0 " + v, ".sin ee1 0 1000 0 0", "rr1a 1 0 0 1e24", "rr1 1 2 0 1000",
          "cc1 2 0 0 1e-6"};
}

// Designators 1-9 are diodes (IS 1e-14, N 1, BV 100), 10 and 12 Zener
// diodes of BV 5.1 V, 11 and 13 new LEDs; transistor 1 a new NPN, 2 a new
// PNP; FET 3 a new N-channel JFET.
void AddModels(RigHost& host) {
  for (int d = 1; d < 10; ++d) {
    host.Models.Set(d, MakeRecord<DiodeParamRecord>(
                           0, {1e-14, 1.0, 0.0, 0.0, 1.0, 0.5, 0.5, 0.0, 100.0, 1e-10}));
  }
  for (int d : {10, 12}) {
    host.Models.Set(
        d, MakeRecord<DiodeParamRecord>(1, {1e-14, 1.0, 0.0, 0.0, 1.0, 0.5, 0.5, 0.0, 5.1, 1e-10}));
  }
  for (int d : {11, 13}) host.Models.Set(d, NewDiodeParams(kKindLed));
  host.Models.Set(1, NewTransistorParams(kKindNpn));
  host.Models.Set(2, NewTransistorParams(kKindPnp));
  host.Models.Set(3, NewJfetParams(kKindNJfet));
}

// Runs `lines` on the continuous analysis' or the transient engine's solve:
// the operating point as the engine's driver runs it, then kSteps steps, each
// of which must converge; `each_step` looks at the engine after every step.
// Gives the iterations a step, and in `first_attempt` whether the operating
// point converged at once (no smaller factor, no aids).
double RunHeld(const std::vector<std::string>& lines, bool continuous,
               const std::function<void(const EngineCore&, int)>& each_step,
               bool* first_attempt = nullptr, int steps = kSteps) {
  RigHost host;
  AddModels(host);
  EngineCore core(continuous ? EnginePolicy::Continuous() : EnginePolicy::Transient(),
                  DeviceDispatch(), host);
  const std::vector<std::string_view> views(lines.begin(), lines.end());
  core.Build({views, {}}, BuildMode::kFreshStart);
  const SparseLinearSolver::Counters& stats = core.Solver().Stats();
  auto solves = [&stats] { return stats.Factorisations + stats.Reuses; };

  OperatingPointSchedule schedule;
  schedule.FreshStart();
  const ConvergenceTable table = ConvergenceTable::Defaults();
  if (continuous) {
    for (int calls = 0; !schedule.InTransientPhase() && calls < 100; ++calls) {
      core.SolveContinuous(kDcStep, kStep, schedule);
    }
    EXPECT_TRUE(schedule.InTransientPhase());
    EXPECT_FALSE(schedule.Aids.Failed);
    if (first_attempt) *first_attempt = schedule.HomotopyFactor == 1.0;
  } else {
    EXPECT_TRUE(core.SolveWithTable(kDcStep, kDcStep, table));
    core.SourceMarker = -1.0;
    if (first_attempt) *first_attempt = true;
  }

  each_step(core, 0);
  const int64_t first = solves();
  for (int step = 1; step <= steps; ++step) {
    const int64_t before = solves();
    if (continuous) {
      EXPECT_EQ(core.SolveContinuous(kStep, kStep, schedule), SolveStatus::kConverged) << step;
      // A step accepted at the end of its budget did not converge.
      EXPECT_LT(solves() - before, schedule.IterationBudget) << step;
    } else {
      EXPECT_TRUE(core.SolveWithTable(kStep, kStep, table)) << step;
    }
    each_step(core, step);
  }
  return static_cast<double>(solves() - first) / steps;
}

TEST(JunctionsHeldBySources, EveryStepConvergesWithTheJunctionWhereTheSourceHoldsIt) {
  const struct {
    const char* what;
    std::vector<std::string> source;
    std::vector<std::string> junctions;
    bool held;  // every junction lies straight across the source
  } cases[] = {
      {"diode across a 12 V supply", Source(12.0, true), {"dd1 1 0 0 0"}, true},
      {"LED across a 12 V supply", Source(12.0, true), {"dh11 1 0 0 1"}, true},
      {"LED across a 3 V supply", Source(3.0, true), {"dh11 1 0 0 1"}, true},
      {"diode across a 2 V sine", Source(2.0), {"dd1 1 0 0 0"}, true},
      {"diode across a 9 V sine", Source(9.0), {"dd1 1 0 0 0"}, true},
      {"Zener diode held in breakdown by a 9 V sine", Source(9.0), {"dz10 1 0 0 0"}, true},
      {"anti-parallel pair across a 9 V sine", Source(9.0), {"dd1 1 0 0 0", "dd2 0 1 0 0"}, true},
      {"series pair across a 5 V sine", Source(5.0), {"dd1 1 3 0 0", "dd2 3 0 0 0"}, false},
  };
  for (const auto& c : cases) {
    for (const bool continuous : {true, false}) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(continuous ? "continuous analysis" : "transient engine");
      std::vector<std::string> lines = c.source;
      lines.insert(lines.end(), c.junctions.begin(), c.junctions.end());
      bool first_attempt = false;
      const double per_step = RunHeld(
          lines, continuous,
          [&c](const EngineCore& core, int step) {
            if (!c.held) return;
            // Converged, the limit has ended: the junction is taken at the
            // source's voltage (within the clamps of 3 N forward and BV + 3 V
            // reverse).
            const ElementTable& t = core.Table();
            for (int k = 0; k < t.Count; ++k) {
              if (t.Records[k].Letter() != 'd') continue;
              const ElementRecord& e = t.Records[k];
              const DiodeParams& p = t.Diode[k].Params;
              const double v = core.PrevStep()[e.Nodes[0]] - core.PrevStep()[e.Nodes[1]];
              EXPECT_NEAR(t.Diode[k].Vd, std::clamp(v, -p.BV - 3.0, 3.0 * p.N), 1e-6)
                  << e.NameText() << " at step " << step;
            }
          },
          &first_attempt);
      EXPECT_TRUE(first_attempt);
      // What ngspice takes on these decks, or 3 where that is more.
      EXPECT_LE(per_step, 3.0);
    }
  }
}

// One junction at a node: the node's other end and whether the node is its
// anode, with its law (the conductance across it included).
struct JunctionAt {
  int other;
  bool anode;
  double is, n, bv;
};

double JunctionCurrent(const JunctionAt& j, double v) {
  const double n_vt = j.n * kVt;
  const double forward = j.is * (std::exp(std::min(v, 3.0 * j.n) / n_vt) - 1.0);
  const double breakdown = 1e-10 * std::exp(std::min(-(j.bv + v) / n_vt, 700.0));
  return forward - breakdown + 1e-12 * v;
}

// Where the junctions' currents into a node balance, the other ends at the
// voltages of `x`.
double BalancePoint(const std::vector<JunctionAt>& junctions, const double* x) {
  double lo = -300.0, hi = 300.0;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    double into = 0.0;
    for (const JunctionAt& j : junctions) {
      into +=
          j.anode ? -JunctionCurrent(j, mid - x[j.other]) : JunctionCurrent(j, x[j.other] - mid);
    }
    (into > 0.0 ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

// Two junctions facing each other, as a beginner draws them: the node
// between them is reached by nothing else, and with both off only their
// leakage and the conductance across each hold it. On every step it
// sits where their currents balance (on a supply, step after step the same
// value), as ngspice puts it.
TEST(JunctionsHeldBySources, ANodeOnlyJunctionsReachSitsWhereTheirCurrentsBalance) {
  constexpr double kDiode[] = {1e-14, 1.0, 100.0};
  constexpr double kZener[] = {1e-14, 1.0, 5.1};
  const double led_n = NewDiodeParams(kKindLed)[DiodeParam::N];
  const double led_bv = NewDiodeParams(kKindLed)[DiodeParam::BV];
  const struct {
    const char* what;
    std::vector<std::string> lines;
    int node;
    std::vector<JunctionAt> junctions;
  } cases[] = {
      {"cathodes joined, 5 V sine behind 1 kohm",
       {"ee1 1 0 0 5", ".sin ee1 0 1000 0 0", "rr1a 1 0 0 1e24", "rr3 1 2 0 1000", "dd1 2 3 0 0",
        "dd2 0 3 0 0"},
       3,
       {{2, false, kDiode[0], kDiode[1], kDiode[2]}, {0, false, kDiode[0], kDiode[1], kDiode[2]}}},
      {"Zener diodes' anodes joined, 9 V sine behind 100 ohm",
       {"ee1 1 0 0 9", ".sin ee1 0 1000 0 0", "rr1a 1 0 0 1e24", "rr3 1 2 0 100", "dz10 3 2 0 0",
        "dz12 3 0 0 0"},
       3,
       {{2, true, kZener[0], kZener[1], kZener[2]}, {0, true, kZener[0], kZener[1], kZener[2]}}},
      {"LEDs' cathodes joined, 9 V sine behind 1 kohm",
       {"ee1 1 0 0 9", ".sin ee1 0 1000 0 0", "rr1a 1 0 0 1e24", "rr3 1 2 0 1000", "dh11 2 3 0 0",
        "dh13 0 3 0 0"},
       3,
       {{2, false, 1e-14, led_n, led_bv}, {0, false, 1e-14, led_n, led_bv}}},
      {"anodes joined on a 5 V supply",
       {"ev1 1 0 0 5", "rr1a 1 0 0 1e24", "dd1 2 1 0 0", "dd2 2 0 0 0"},
       2,
       {{1, true, kDiode[0], kDiode[1], kDiode[2]}, {0, true, kDiode[0], kDiode[1], kDiode[2]}}},
      // The gate diodes of a JFET whose gate is left open, its drain on
      // 12 V through 1 kohm.
      {"JFET with its gate open",
       {"ev1 1 0 0 12", "rr1a 1 0 0 1e24", "rr3 1 2 0 1000", "fjn33 3 2 0 0 4e-3", "dd1d 3 2 0 0.1",
        "cc1a 3 2 0 0", "dd2s 3 0 0 0.1", "cc2a 3 0 0 0"},
       3,
       {{2, true, kDiode[0], kDiode[1], kDiode[2]}, {0, true, kDiode[0], kDiode[1], kDiode[2]}}},
  };
  for (const auto& c : cases) {
    for (const bool continuous : {true, false}) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(continuous ? "continuous analysis" : "transient engine");
      const bool supply = c.lines[0][1] == 'v';
      double held = 0.0;
      RunHeld(
          c.lines, continuous,
          [&](const EngineCore& core, int step) {
            const double v = core.PrevStep()[c.node];
            EXPECT_NEAR(v, BalancePoint(c.junctions, core.PrevStep()), kBalanceTolerance)
                << "at step " << step;
            if (supply) {
              // Held still: within the voltage test's least tolerance.
              if (step == 0) held = v;
              EXPECT_NEAR(v, held, 1e-6) << "at step " << step;
            }
          },
          nullptr, 3000);
    }
  }
}

// A transistor's base straight on a supply or a generator, drawn the right
// way (collector on a 12 V supply), reversed (collector and emitter
// swapped, a common first mistake) or with both on ground; a PNP the same
// with every voltage negated. A junction held forward is taken where the
// source puts it and carries currents whose Early conductance must settle
// as the junction does. The operating point is found at the first attempt,
// and a step takes no more than 1.2 times ngspice's iterations, or 3.
TEST(JunctionsHeldBySources, ATransistorsBaseHeldByASourceConverges) {
  // The collector's supply, the transistor and the builder's three
  // capacitors; drawn reversed, collector and emitter change places.
  const std::vector<std::string> npn = {"ev2 2 0 0 12", "rr2a 2 0 0 1e24", "qn1 1 2 0 0 0",
                                        "cc1b 1 2 0 0", "cc2e 1 0 0 0",    "cc3c 2 0 0 0"};
  const std::vector<std::string> npn_reversed = {"ev2 3 0 0 12", "rr2a 3 0 0 1e24", "qn1 1 0 3 0 0",
                                                 "cc1b 1 0 0 0", "cc2e 1 3 0 0",    "cc3c 0 0 0 0"};
  const std::vector<std::string> pnp_reversed = {"ev2 3 0 0 -12", "rr2a 3 0 0 1e24",
                                                 "qp2 1 0 3 0 0", "cc1b 1 0 0 0",
                                                 "cc2e 1 3 0 0",  "cc3c 0 0 0 0"};
  const struct {
    const char* what;
    std::vector<std::string> source;
    std::vector<std::string> transistor;
    double most_per_step;  // 1.2 times ngspice's iterations (2.00 and 3.51), or 3
  } cases[] = {
      {"NPN, base on a 5 V supply", Source(5.0, true), npn, 3.0},
      {"NPN, base on a 9 V sine", Source(9.0), npn, 4.2},
      {"NPN reversed, base on a 5 V supply", Source(5.0, true), npn_reversed, 3.0},
      {"NPN reversed, base on a 9 V sine", Source(9.0), npn_reversed, 4.2},
      {"NPN with collector and emitter on ground, base on a 5 V supply",
       Source(5.0, true),
       {"qn1 1 0 0 0 0", "cc1b 1 0 0 0", "cc2e 1 0 0 0", "cc3c 0 0 0 0"},
       3.0},
      {"PNP reversed, base on a -5 V supply", Source(-5.0, true), pnp_reversed, 3.0},
      {"PNP reversed, base on a -9 V sine", Source(-9.0), pnp_reversed, 4.2},
  };
  for (const auto& c : cases) {
    for (const bool continuous : {true, false}) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(continuous ? "continuous analysis" : "transient engine");
      std::vector<std::string> lines = c.source;
      lines.insert(lines.end(), c.transistor.begin(), c.transistor.end());
      const std::string name = c.transistor[c.transistor.size() - 4].substr(0, 3);
      bool first_attempt = false;
      const double per_step = RunHeld(
          lines, continuous,
          [&name](const EngineCore& core, int step) {
            // Both junctions where the nodes put them, within the clamps of
            // 3 N forward, the operating point's too.
            const ElementTable& t = core.Table();
            const int k = t.Find(name);
            const ElementRecord& e = t.Records[k];
            const BjtBlock& b = t.Bjt[k];
            const double* x = core.PrevStep();
            const double pol = b.Params.polarity;
            EXPECT_NEAR(b.VbeL, std::min(pol * (x[e.Nodes[0]] - x[e.Nodes[2]]), 3.0 * b.Params.NF),
                        1e-6)
                << "at step " << step;
            EXPECT_NEAR(b.VbcL, std::min(pol * (x[e.Nodes[0]] - x[e.Nodes[1]]), 3.0 * b.Params.NR),
                        1e-6)
                << "at step " << step;
          },
          &first_attempt);
      EXPECT_TRUE(first_attempt);
      EXPECT_LE(per_step, c.most_per_step);
    }
  }
}

class QuietModelHost : public ModelHost {
 public:
  const void* OwnerWindow() const override { return nullptr; }
};

// An LED's lit state is the variant word of its part, as the schematic keeps
// it.
class LedHost : public test::TestEngineHost {
 public:
  int32_t PartVariant(int part) override {
    return part >= 0 && part < static_cast<int>(parts.size()) ? parts[part].variant : 0;
  }
  void DrawLedState(int part, double, bool lit) override {
    if (part >= 0 && part < static_cast<int>(parts.size())) parts[part].variant = lit ? 1 : 0;
  }
};

// A red LED and a diode straight across a 5 V, 1 kHz generator, stepped by
// the continuous analysis at 10 us.
TEST(JunctionsHeldBySources, ReadingsAreThoseOfTheJunctionsPoint) {
  QuietModelHost model_host;
  CircuitModel model(model_host);
  LedHost host;
  TCirAnalysis analysis(model, host);
  model.AnalysisInterval = 200;
  analysis.SetTimeStep(kStep);
  const int led = host.AddPart("dh1", "R");
  host.params.Set(1, NewDiodeParams(kKindLed));
  host.params.Set(2, NewDiodeParams(kKindDiode));
  const std::vector<std::string> lines = {"ee1 1 0 0 5", ".sin ee1 0 1000 0 0", "rr1a 1 0 0 1e24",
                                          "dh1 1 0 0 3", "dd2 1 0 0 0"};
  test::SetModelNetlist(model, lines, &host);

  AnalysisResultView view;
  MeasureContext ctx;
  ctx.View = &view;
  const DiodeParamRecord red = NewDiodeParams(kKindLed);
  const double led_is = red[DiodeParam::IS], led_nvt = red[DiodeParam::N] * kVt;
  int lit_steps = 0, dark_steps = 0;
  for (int step = 1; step <= kSteps; ++step) {
    analysis.Step();
    ASSERT_EQ(analysis.HasResult, 1);
    analysis.GetBuffers(view);
    const double v = view.V(1);
    // Code 3 lights from 5 mA.
    const bool lit = led_is * (std::exp(std::min(v, 3.0 * red[DiodeParam::N]) / led_nvt) - 1.0) >=
                     LedLitThreshold(3);
    EXPECT_EQ(host.parts[led].variant, lit ? 1 : 0) << "step " << step << " at " << v << " V";
    ++(lit ? lit_steps : dark_steps);
    // The tester's current of the diode: its junction's at the source's
    // voltage, up to the 3 V clamp, and the conductance's across it.
    PinCurrents i{};
    ASSERT_TRUE(PartCurrentFromNodes("dd2", i, ctx, 0, -1));
    const double want = 1e-14 * (std::exp(std::min(v, 3.0) / kVt) - 1.0) + 1e-12 * v;
    EXPECT_NEAR(i[0], want, 1e-6 * std::abs(want) + 1e-15) << "step " << step << " at " << v;
  }
  EXPECT_GT(lit_steps, 0);
  EXPECT_GT(dark_steps, 0);
}

}  // namespace
}  // namespace zb
