// Transistors switched hard, step by step against ngspice, in both engines:
// a beginner's transistor with its base straight on a generator, chains
// whose every stage saturates and cuts off in turn, a push-pull emitter
// follower and a ring oscillator. A step may be accepted only once every
// transistor has settled, so each one must converge and land where ngspice
// puts it, in about the iterations ngspice takes.
//
// ngspice runs backward Euler (gear, maxord 1) with our step as its largest
// and a print step of 100/128 of it, so that its first, shorter steps end
// at one step and it steps on our grid from there; 1,000 iterations a point
// keep it there where a chain switches through. Our step i solves the
// source time (i - 1) h: the first step after the operating point restarts
// the waveforms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "crosscheck_models.h"
#include "engine_steps.h"
#include "model/part_kind.h"
#include "model/part_param_defaults.h"
#include "support/ngspice_deck.h"

namespace zb {
namespace {

using test::EngineSteps;
using test::RigHost;
using testing_support::Num;
using testing_support::RunNgspice;
using testing_support::SpiceTable;

constexpr double kStep = 1e-5;
// Where the model clamps a junction (3 NF, 3 NR): past it the base on a
// generator is the clamp's, not ngspice's.
constexpr double kJunctionClamp = 3.0;
// ngspice's own tolerances, over the cross-checks' tight ones.
constexpr const char* kSpiceDefaults = " reltol=1e-3 abstol=1e-12 vntol=1e-6";

// The parts bar's transistor (VAF 150 V, VAR 30 V, CJE 5 pF, CJC 3 pF) as
// ngspice's model `name`; our saturation current is the emitter junction's.
std::string PartsBarSpiceModel(bool pnp, const std::string& name = "QB") {
  return ".model " + name + (pnp ? " PNP" : " NPN") + "(IS=" + Num(1e-14 * 180.0 / 181.0) +
         " BF=180 BR=4 NF=1 NR=1 VAF=150 VAR=30 CJE=5e-12 CJC=3e-12 VJE=0.75 VJC=0.75 MJE=0.33 "
         "MJC=0.33 FC=0.5)\n";
}

// A circuit written for both simulators, with the netlist builder's three
// capacitors behind each transistor.
struct Circuit {
  struct Transistor {
    int b, c, e;
    double polarity;
  };
  std::vector<std::string> lines;
  std::string spice;
  std::vector<Transistor> transistors;
  int nodes = 0;
  int generators = 0;

  void Sine(int node, double volts) {
    lines.push_back("ee1 " + std::to_string(node) + " 0 0 " + Num(volts));
    lines.push_back(".sin ee1 0 1000 0 0");
    spice += "VIN " + std::to_string(node) + " 0 SIN(0 " + Num(volts) + " 1000)\n";
  }
  // A generator (number 1 up) with a waveform of ours and ngspice's form of it.
  void Wave(int node, double volts, const std::string& directive, const std::string& spice_form) {
    const std::string name = "ee" + std::to_string(++generators);
    lines.push_back(name + " " + std::to_string(node) + " 0 0 " + Num(volts));
    lines.push_back("." + directive.substr(0, directive.find(' ')) + " " + name +
                    directive.substr(directive.find(' ')));
    spice += "VW" + std::to_string(lines.size()) + " " + std::to_string(node) + " 0 " + spice_form +
             "\n";
  }
  // A red LED of the parts bar's record (designator d) with its capacitor.
  void Led(int d, int anode, int cathode) {
    const std::string as = std::to_string(anode), ks = std::to_string(cathode);
    lines.push_back("dh" + std::to_string(d) + " " + as + " " + ks + " 0 0");
    lines.push_back("cc" + std::to_string(lines.size()) + "a " + as + " " + ks + " 0 0");
    spice += "D" + std::to_string(d) + " " + as + " " + ks + " DL\n";
  }
  // A pulse of one step h at time `at`, 0 V otherwise: ngspice's ramps of
  // one step on either side of it meet it at every grid time.
  void Impulse(int node, double volts, double at, double h) {
    const std::string n = std::to_string(node);
    lines.push_back("ee9 " + n + " 0 0 " + Num(volts));
    lines.push_back(".imp ee9 " + Num(at) + " 0 0 0");
    spice += "VK " + n + " 0 PWL(0 0 " + Num(at - h) + " 0 " + Num(at) + " " + Num(volts) + " " +
             Num(at + h) + " 0)\n";
  }
  void Supply(int node, double volts) {
    const std::string n = std::to_string(node);
    lines.push_back("ev" + n + " " + n + " 0 0 " + Num(volts));
    spice += "V" + n + " " + n + " 0 " + Num(volts) + "\n";
  }
  void Resistor(int a, int b, double ohms) {
    const std::string name = std::to_string(lines.size());
    lines.push_back("rr" + name + " " + std::to_string(a) + " " + std::to_string(b) + " 0 " +
                    Num(ohms));
    spice +=
        "R" + name + " " + std::to_string(a) + " " + std::to_string(b) + " " + Num(ohms) + "\n";
  }
  void Capacitor(int a, int b, double farads) {
    const std::string name = std::to_string(lines.size());
    lines.push_back("cc" + name + " " + std::to_string(a) + " " + std::to_string(b) + " 0 " +
                    Num(farads));
    spice +=
        "C" + name + " " + std::to_string(a) + " " + std::to_string(b) + " " + Num(farads) + "\n";
  }
  // Transistor of designator d ("qn" or "qp"), its ngspice model `model`.
  void Q(const std::string& kind, int d, int b, int c, int e, const std::string& model) {
    const std::string bs = std::to_string(b), cs = std::to_string(c), es = std::to_string(e);
    lines.push_back(kind + std::to_string(d) + " " + bs + " " + cs + " " + es + " 0 0");
    for (const std::string& aux : {"b " + bs + " " + cs, "e " + bs + " " + es, "c " + cs + " 0"}) {
      lines.push_back("cc" + std::to_string(lines.size()) + aux + " 0 0");
    }
    spice += "Q" + std::to_string(d) + " " + cs + " " + bs + " " + es + " " + model + "\n";
    transistors.push_back({b, c, e, kind == "qp" ? -1.0 : 1.0});
  }
};

// The base straight on a 9 V sine, a 1 kohm load to a 12 V supply on the
// collector, or drawn reversed on the emitter; a PNP with every voltage
// negated. Node 3 is the loaded terminal.
Circuit BaseOnSineWithLoad(bool pnp, bool reversed) {
  const double s = pnp ? -1.0 : 1.0;
  Circuit c;
  c.Sine(1, s * 9.0);
  c.Supply(2, s * 12.0);
  c.Resistor(2, 3, 1000.0);
  c.Q(pnp ? "qp" : "qn", pnp ? 2 : 1, 1, reversed ? 0 : 3, reversed ? 3 : 0, "QB");
  c.spice += PartsBarSpiceModel(pnp);
  c.nodes = 3;
  return c;
}

// Common-emitter stages coupled by 1 uF, biased by 100k / 22k, 4.7 kohm
// collectors with 100 pF and 1 kohm emitters, a 2 V sine in: every stage
// saturates and cuts off in turn. A transistor without capacitances or
// Early effect, so that both simulators solve one set of equations.
Circuit SaturatingChain(int stages) {
  Circuit c;
  c.Supply(1, 12.0);
  c.Sine(2, 2.0);
  int prev = 2;
  for (int s = 0; s < stages; ++s) {
    const int b = 3 + 3 * s, col = b + 1, e = b + 2;
    c.Capacitor(prev, b, 1e-6);
    c.Resistor(1, b, 100e3);
    c.Resistor(b, 0, 22e3);
    c.Resistor(1, col, 4700.0);
    c.Resistor(e, 0, 1000.0);
    c.Q("qn", 10 + s, b, col, e, "QM");
    c.Capacitor(col, 0, 1e-10);
    prev = col;
  }
  c.spice += ".model QM NPN(IS=" + Num(1e-14 * 180.0 / 181.0) + " BF=180 BR=4 NF=1 NR=1)\n";
  c.nodes = 2 + 3 * stages;
  return c;
}

// Stages of the parts bar's transistor coupled directly: a 2 V sine through
// 10 kohm into the first base, each collector on 4.7 kohm and 100 pF and
// through 47 kohm into the next base. Each switches the next within a step.
Circuit DirectChain(int stages) {
  Circuit c;
  c.Supply(1, 12.0);
  c.Sine(2, 2.0);
  int prev = 2;
  for (int s = 0; s < stages; ++s) {
    const int b = 3 + 2 * s, col = b + 1;
    c.Resistor(prev, b, s == 0 ? 10e3 : 47e3);
    c.Resistor(1, col, 4700.0);
    c.Capacitor(col, 0, 1e-10);
    c.Q("qn", 10 + s, b, col, 0, "QB");
    prev = col;
  }
  c.spice += PartsBarSpiceModel(false);
  c.nodes = 2 + 2 * stages;
  return c;
}

// A push-pull emitter follower of the parts bar's NPN and PNP: the bases
// joined on a 5 V sine, the collectors on +12 V and -12 V, the emitters
// joined into 100 ohm. Each conducts for its half of the sine with some
// 11 V across it, where its Early current is a good share of its slope.
Circuit PushPullFollower() {
  Circuit c;
  c.Sine(1, 5.0);
  c.Supply(2, 12.0);
  c.Supply(3, -12.0);
  c.Q("qn", 1, 1, 2, 4, "QBN");
  c.Q("qp", 2, 1, 3, 4, "QBP");
  c.Resistor(4, 0, 100.0);
  c.spice += PartsBarSpiceModel(false, "QBN") + PartsBarSpiceModel(true, "QBP");
  c.nodes = 4;
  return c;
}

// A ring of five RTL inverters of the parts bar's NPN: each base through
// 10 kohm from the collector before it, each collector on 1 kohm to 5 V
// with 100 pF. From its metastable operating point a one-step pulse of 5 V
// through 10 kohm into the first base, 100 ns in, starts it on both sides.
Circuit RingOscillator(double h) {
  constexpr int kStages = 5;
  Circuit c;
  c.Supply(1, 5.0);
  for (int s = 0; s < kStages; ++s) {
    const int b = 2 + 2 * s, col = b + 1;
    c.Resistor(s == 0 ? 1 + 2 * kStages : col - 2, b, 10e3);
    c.Resistor(1, col, 1000.0);
    c.Capacitor(col, 0, 1e-10);
    c.Q("qn", 10 + s, b, col, 0, "QB");
  }
  const int kick = 2 + 2 * kStages;
  c.Impulse(kick, 5.0, 1e-7, h);
  c.Resistor(kick, 2, 10e3);
  c.spice += PartsBarSpiceModel(false);
  c.nodes = kick;
  return c;
}

void AddModels(RigHost& host) {
  host.Models.Set(1, NewTransistorParams(kKindNpn));
  host.Models.Set(2, NewTransistorParams(kKindPnp));
}

class SwitchingTransistors : public testing_support::NgspiceTest {};

// The largest node voltage ngspice wrote: the scale node differences are
// taken over.
double LargestVoltage(const testing_support::SpiceTable& spice) {
  double scale = 0.0;
  for (const auto& row : spice.Rows) {
    for (size_t i = 1; i < row.size(); ++i) scale = std::max(scale, std::abs(row[i]));
  }
  return scale;
}

TEST_F(SwitchingTransistors, EveryStepSettlesWhereNgspicePutsIt) {
  const struct {
    const char* what;
    Circuit circuit;
    bool parts_bar;  // the parts bar's transistor, else the plain one
    int steps;
    // How far a node may lie from ngspice's, of the circuit's scale, where
    // every junction is below the clamp.
    double tolerance;
    // The first step judged (see the longest saturating chain).
    int from_step = 1;
    // ngspice at its default tolerances, not the cross-checks' tight ones.
    bool spice_defaults = false;
  } cases[] = {
      // The loaded terminal leaves saturation at every falling zero
      // crossing of the base; it must follow within 2 %.
      {"NPN, base on a 9 V sine, 1 kohm collector", BaseOnSineWithLoad(false, false), true, 300,
       0.02},
      {"NPN drawn reversed, base on a 9 V sine, 1 kohm emitter", BaseOnSineWithLoad(false, true),
       true, 300, 0.02},
      {"PNP, base on a -9 V sine, 1 kohm collector", BaseOnSineWithLoad(true, false), true, 300,
       0.02},
      {"PNP drawn reversed, base on a -9 V sine, 1 kohm emitter", BaseOnSineWithLoad(true, true),
       true, 300, 0.02},
      // The same equations on both sides: what is left is ngspice's first,
      // shorter steps (0.28 V at the second step, in the 50-node chain) and
      // its tolerances.
      {"saturating chain, 16 stages", SaturatingChain(16), false, 600, 0.03},
      // The first step has no settled solution in doubles: its sources stand
      // where the operating point had them, so that point solves it, but
      // every stage is biased into its active region and the chain's gain,
      // about 3.6 a stage, carries the rounding of any solve some 30 stages
      // on to full swing, a different way each solve. ngspice's first point
      // is that operating point; its sine, not rounding, decides the next.
      // From the second step on, the sine decides ours as well, but what
      // the first step left in the tail's coupling capacitors can take
      // that step to wash out of the last stages.
      {"saturating chain, 98 stages", SaturatingChain(98), false, 400, 0.03, 3},
      // The parts bar's transistor has junction capacitances, which we take
      // at a step's start times the voltage step where ngspice integrates
      // their charge, and an Early effect, ngspice's base charge against our
      // conductance: where a stage passes through its active region, within
      // one step, the two part by up to 0.53 V (0.14 V without the
      // capacitances).
      {"direct chain, 11 stages", DirectChain(11), true, 120, 0.06},
      {"direct chain, 50 stages", DirectChain(50), true, 120, 0.06},
      {"direct chain, 147 stages", DirectChain(147), true, 120, 0.06},
      // Both transistors conduct with some 11 V across them: their Early
      // currents must be part of the solve, not iterated on their own. The
      // iterations are held to ngspice's at its own default tolerances.
      {"push-pull emitter follower", PushPullFollower(), true, 300, 0.002, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Circuit& circuit = c.circuit;
    std::string vectors;
    for (int n = 1; n <= circuit.nodes; ++n) vectors += " v(" + std::to_string(n) + ")";
    const auto spice =
        RunNgspice(circuit.spice + ".options method=gear maxord=1 trtol=1e9 itl4=1000" +
                       (c.spice_defaults ? std::string(kSpiceDefaults) : std::string()),
                   "tran " + Num(kStep * 100.0 / 128.0) + " " + Num(kStep * (c.steps - 1)) + " 0 " +
                       Num(kStep) + "\nrusage all\nwrdata OUT" + vectors);
    ASSERT_TRUE(spice.has_value());
    ASSERT_GT(spice->AcceptedPoints, 0);
    const double spice_per_step =
        static_cast<double>(spice->TransientIterations) / spice->AcceptedPoints;
    const double scale = LargestVoltage(*spice);
    for (const EngineKind kind : test::kEngineKinds) {
      SCOPED_TRACE(test::EngineKindName(kind));
      RigHost host;
      AddModels(host);
      for (int d = 10; d < 10 + static_cast<int>(circuit.transistors.size()); ++d) {
        host.Models.Set(d, c.parts_bar ? NewTransistorParams(kKindNpn) : test::BjtModel(1));
      }
      EngineSteps run(host, circuit.lines, kind);
      EXPECT_TRUE(run.OperatingPoint());
      int64_t start = run.Solves();
      std::vector<int> unconverged;
      double worst = 0.0;
      int worst_step = 0, worst_node = 0;
      for (int i = 1; i <= c.steps; ++i) {
        const bool converged = run.Step(kStep);
        if (i < c.from_step) {
          start = run.Solves();
          continue;
        }
        if (!converged) unconverged.push_back(i);
        const double t = (i - 1) * kStep;
        std::vector<double> theirs(circuit.nodes + 1, 0.0);
        for (int n = 1; n <= circuit.nodes; ++n) {
          theirs[n] = spice->Interpolate("v(" + std::to_string(n) + ")", t);
        }
        const bool below_clamp =
            std::all_of(circuit.transistors.begin(), circuit.transistors.end(), [&](const auto& q) {
              return q.polarity * (theirs[q.b] - theirs[q.e]) < kJunctionClamp &&
                     q.polarity * (theirs[q.b] - theirs[q.c]) < kJunctionClamp;
            });
        if (!below_clamp) continue;
        for (int n = 1; n <= circuit.nodes; ++n) {
          const double d = std::abs(run.V(n) - theirs[n]);
          if (d > worst) {
            worst = d;
            worst_step = i;
            worst_node = n;
          }
        }
      }
      EXPECT_TRUE(unconverged.empty())
          << unconverged.size() << " steps unconverged, the first " << unconverged.front();
      EXPECT_LE(worst, c.tolerance * scale) << "step " << worst_step << ", node " << worst_node;
      const double per_step =
          static_cast<double>(run.Solves() - start) / (c.steps - c.from_step + 1);
      EXPECT_LE(per_step, std::max(1.2 * spice_per_step, 3.0)) << "ngspice: " << spice_per_step;
    }
  }
}

// Circuits that switch regeneratively: at each edge one transistor's base
// crosses its knee and the loop gain flips the circuit within nanoseconds,
// where no step of ours converges at its length. Each such step is taken
// again in shorter steps, so every step converges, in each engine, and the
// edges fall where ngspice (which shortens its own steps there) puts them.

std::string ModelNamed(bool pnp, const std::string& name) {
  std::string m = PartsBarSpiceModel(pnp);
  return m.replace(m.find("QB"), 2, name);
}

constexpr const char* kLedModel =
    ".model DL D(IS=1e-14 N=2.5846 CJO=1e-11 VJ=1 M=0.5 FC=0.5 BV=28.76213762 IBV=1e-10)\n";

// The two-transistor astable: 1 kohm collectors (in series with an LED
// each, as a beginner draws the blinker), 47 kohm bases to 9 V, `farads`
// across. Drawn symmetric, it would rest until rounding tips it, at a step
// no two simulators share: 9 V falling over `tip_steps` steps into the first
// base through a tenth of `farads`, faster than its 47 kohm can make up,
// tips it alike in both.
Circuit Astable(double farads, double h, bool leds, int tip_steps) {
  Circuit c;
  c.Supply(1, 9.0);
  if (leds) {
    c.Resistor(1, 7, 1000.0);
    c.Led(1, 7, 3);
    c.Resistor(1, 8, 1000.0);
    c.Led(2, 8, 5);
  } else {
    c.Resistor(1, 3, 1000.0);
    c.Resistor(1, 5, 1000.0);
  }
  c.Resistor(1, 2, 47e3);
  c.Resistor(1, 4, 47e3);
  c.Capacitor(3, 4, farads);
  c.Capacitor(5, 2, farads);
  const double tip = tip_steps * h;
  c.Wave(6, -9.0, "tria " + Num(tip) + " 1e9 0 0", "PWL(0 0 " + Num(tip) + " -9)");
  c.Capacitor(6, 2, 0.1 * farads);
  c.Q("qn", 10, 2, 3, 0, "QBN");
  c.Q("qn", 11, 4, 5, 0, "QBN");
  c.spice += ModelNamed(false, "QBN") + (leds ? kLedModel : "");
  c.nodes = leds ? 8 : 6;
  return c;
}

// The emitter-coupled Schmitt trigger: 1 kohm shared emitter resistor, the
// first base on a 0-8 V triangle of 20 ms, its 2.2 kohm collector through
// 4.7 k / 10 k into the second base, the output on 1 kohm; with PNPs every
// voltage negated.
Circuit Schmitt(bool pnp) {
  const double s = pnp ? -1.0 : 1.0;
  Circuit c;
  c.Supply(1, s * 9.0);
  c.Wave(2, s * 8.0, "tria 0.01 0.01 0 0",
         "PULSE(0 " + Num(s * 8.0) + " 0 0.01 0.01 1e-12 0.020000000001)");
  c.Resistor(1, 3, 2200.0);
  c.Resistor(3, 5, 4700.0);
  c.Resistor(5, 0, 10e3);
  c.Resistor(1, 6, 1000.0);
  c.Resistor(4, 0, 1000.0);
  c.Q(pnp ? "qp" : "qn", 10, 2, 3, 4, "QB");
  c.Q(pnp ? "qp" : "qn", 11, 5, 6, 4, "QB");
  c.spice += PartsBarSpiceModel(pnp);
  c.nodes = 6;
  return c;
}

// A flip-flop of two transistors (10 kohm across, 47 kohm bases to ground),
// set and reset by 5 V pulses of 50 us through 10 kohm.
Circuit PulsedFlipFlop() {
  Circuit c;
  c.Supply(1, 9.0);
  c.Resistor(1, 3, 1000.0);
  c.Resistor(1, 5, 1000.0);
  c.Resistor(3, 4, 10e3);
  c.Resistor(5, 2, 10e3);
  c.Resistor(2, 0, 47e3);
  c.Resistor(4, 0, 47e3);
  c.Wave(6, 5.0, "pulse 1.453e-3 5e-5 0 0", "PULSE(0 5 1.453m 1n 1n 0.05m 1.503m)");
  c.Wave(7, 5.0, "pulse 2.307e-3 5e-5 0 0", "PULSE(0 5 2.307m 1n 1n 0.05m 2.357m)");
  c.Resistor(6, 2, 10e3);
  c.Resistor(7, 4, 10e3);
  c.Q("qn", 10, 2, 3, 0, "QB");
  c.Q("qn", 11, 4, 5, 0, "QB");
  c.spice += PartsBarSpiceModel(false);
  c.nodes = 7;
  return c;
}

// A relaxation oscillator: an NPN's base charging through 4.7 Mohm switches
// on a PNP whose collector feeds 10 nF back into it; its supply rises from
// 0 over 20 steps so it starts from rest.
Circuit RelaxationOscillator(double h) {
  Circuit c;
  c.Wave(1, 9.0, "tria " + Num(20.0 * h) + " 1e9 0 0", "PWL(0 0 " + Num(20.0 * h) + " 9)");
  c.Resistor(1, 2, 4.7e6);
  c.Capacitor(4, 2, 1e-8);
  c.Resistor(3, 5, 10e3);
  c.Resistor(1, 5, 10e3);
  c.Resistor(4, 0, 1000.0);
  c.Q("qn", 10, 2, 3, 0, "QBN");
  c.Q("qp", 11, 5, 4, 1, "QBP");
  c.spice += ModelNamed(false, "QBN") + ModelNamed(true, "QBP");
  c.nodes = 5;
  return c;
}

struct Edge {
  int step;  // the first step past the middle (an ngspice crossing at t: floor(t / h) + 2)
  bool rising;
};

std::vector<Edge> Crossings(const std::vector<std::pair<double, double>>& points, double level,
                            double h, bool spice) {
  std::vector<Edge> edges;
  for (size_t i = 1; i < points.size(); ++i) {
    const auto [t0, v0] = points[i - 1];
    const auto [t1, v1] = points[i];
    if ((v0 < level) == (v1 < level)) continue;
    if (!spice) {
      edges.push_back({static_cast<int>(t1), v1 > v0});
      continue;
    }
    const double t = t0 + (level - v0) / (v1 - v0) * (t1 - t0);
    edges.push_back({static_cast<int>(std::floor(t / h + 1e-9)) + 2, v1 > v0});
  }
  return edges;
}

// The mean period of the rising edges from the second one on, in steps.
double RisingPeriod(const std::vector<Edge>& edges, size_t count) {
  std::vector<int> rising;
  for (const Edge& e : edges) {
    if (e.rising) rising.push_back(e.step);
  }
  count = std::min(count, rising.size());
  if (count < 3) return 0.0;
  return static_cast<double>(rising[count - 1] - rising[1]) / static_cast<double>(count - 2);
}

TEST_F(SwitchingTransistors, RegenerativeEdgesFallWhereNgspicePutsThem) {
  const struct {
    const char* what;
    Circuit circuit;
    double h;
    int steps;
    // The edges are driven by a generator, so each must fall at ngspice's
    // step or the next; else (a circuit that runs free) each interval from
    // one edge to the next is ngspice's to within `interval_steps`.
    bool driven;
    int interval_steps;
    double period_tolerance;
    // Of the scale, at every step more than 5 steps from an edge; 0: not
    // judged (a circuit that runs free keeps the offset its start gave it).
    double node_tolerance;
  } cases[] = {
      {"astable, 100 nF, 10 us", Astable(1e-7, 1e-5, false, 20), 1e-5, 3000, false, 2, 1e-3, 0.0},
      // The blinker as the continuous analysis runs it, one step of 0.2 s;
      // a parabola of a base through a junction's knee once switched it
      // back and forth for a step in every half-cycle.
      {"astable with LEDs, 100 uF, 0.2 s", Astable(1e-4, 0.2, true, 2), 0.2, 150, false, 1, 1e-2,
       0.0},
      {"Schmitt trigger", Schmitt(false), 1e-5, 4100, true, 0, 1e-3, 0.02},
      {"Schmitt trigger of PNPs", Schmitt(true), 1e-5, 4100, true, 0, 1e-3, 0.02},
      {"flip-flop set and reset by pulses", PulsedFlipFlop(), 1e-5, 1100, true, 0, 1e-3, 0.02},
      // Its period rests on where the pair starts to conduct, 0.5 % longer
      // than ngspice's in the build before as well: the model's, not the
      // steps', so its intervals keep to a per cent of the period.
      {"relaxation oscillator", RelaxationOscillator(1e-5), 1e-5, 8000, false, 34, 1e-2, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Circuit& circuit = c.circuit;
    std::string vectors;
    for (int n = 1; n <= circuit.nodes; ++n) vectors += " v(" + std::to_string(n) + ")";
    const auto spice =
        RunNgspice(circuit.spice + ".options method=gear maxord=1 trtol=1e9 itl4=1000",
                   "tran " + Num(c.h * 100.0 / 128.0) + " " + Num(c.h * (c.steps - 1)) + " 0 " +
                       Num(c.h) + "\nwrdata OUT" + vectors);
    ASSERT_TRUE(spice.has_value());
    const double scale = LargestVoltage(*spice);
    for (const EngineKind kind : test::kEngineKinds) {
      SCOPED_TRACE(test::EngineKindName(kind));
      RigHost host;
      for (size_t q = 0; q < circuit.transistors.size(); ++q) {
        host.Models.Set(10 + static_cast<int>(q), circuit.transistors[q].polarity > 0
                                                      ? NewTransistorParams(kKindNpn)
                                                      : NewTransistorParams(kKindPnp));
      }
      host.Models.Set(1, NewDiodeParams(kKindLed));
      host.Models.Set(2, NewDiodeParams(kKindLed));
      EngineSteps run(host, circuit.lines, kind);
      run.OperatingPoint();
      std::vector<std::vector<double>> ours(c.steps + 1);
      std::vector<int> unconverged;
      for (int i = 1; i <= c.steps; ++i) {
        if (!run.Step(c.h)) unconverged.push_back(i);
        for (int n = 0; n <= circuit.nodes; ++n) ours[i].push_back(run.V(n));
      }
      EXPECT_TRUE(unconverged.empty())
          << unconverged.size() << " steps unconverged, the first " << unconverged.front();

      std::vector<int> edge_steps;
      for (int n = 1; n <= circuit.nodes; ++n) {
        const int column = spice->Column("v(" + std::to_string(n) + ")");
        double low = 1e300, high = -1e300;
        std::vector<std::pair<double, double>> theirs_points, our_points;
        for (const auto& row : spice->Rows) {
          low = std::min(low, row[column]);
          high = std::max(high, row[column]);
          theirs_points.emplace_back(row[0], row[column]);
        }
        if (high - low < 0.5 * scale) continue;
        for (int i = 1; i <= c.steps; ++i) our_points.emplace_back(i, ours[i][n]);
        // Just off the middle: a generator's node crosses it exactly at a
        // step, which either side may count on the step or after it.
        const double level = 0.5 * (low + high) + 1e-6 * (high - low);
        const std::vector<Edge> mine = Crossings(our_points, level, c.h, false);
        const std::vector<Edge> theirs = Crossings(theirs_points, level, c.h, true);
        SCOPED_TRACE("node " + std::to_string(n));
        // An edge too many is a false switch, one too few a missed one.
        ASSERT_EQ(mine.size(), theirs.size());
        for (size_t e = 0; e < mine.size(); ++e) {
          SCOPED_TRACE("edge " + std::to_string(e));
          edge_steps.push_back(mine[e].step);
          edge_steps.push_back(theirs[e].step);
          ASSERT_EQ(mine[e].rising, theirs[e].rising);
          if (c.driven) {
            const int late = mine[e].step - theirs[e].step;
            EXPECT_TRUE(late == 0 || late == 1)
                << "ngspice's step " << theirs[e].step << ", ours " << mine[e].step;
          } else if (e >= 2) {
            const int apart =
                (mine[e].step - mine[e - 1].step) - (theirs[e].step - theirs[e - 1].step);
            EXPECT_LE(std::abs(apart), c.interval_steps);
          }
        }
        const double period = RisingPeriod(mine, mine.size());
        const double their_period = RisingPeriod(theirs, mine.size());
        if (their_period > 0.0) {
          EXPECT_NEAR(period / their_period, 1.0, c.period_tolerance)
              << period << " steps against " << their_period;
        }
      }
      if (c.node_tolerance == 0.0) continue;
      double worst = 0.0;
      int worst_step = 0;
      for (int i = 1; i <= c.steps; ++i) {
        if (std::any_of(edge_steps.begin(), edge_steps.end(),
                        [i](int e) { return std::abs(i - e) <= 5; })) {
          continue;
        }
        for (int n = 1; n <= circuit.nodes; ++n) {
          const double d = std::abs(
              ours[i][n] - spice->Interpolate("v(" + std::to_string(n) + ")", (i - 1) * c.h));
          if (d > worst) {
            worst = d;
            worst_step = i;
          }
        }
      }
      EXPECT_LE(worst, c.node_tolerance * scale) << "step " << worst_step;
    }
  }
}

// Rising mid-supply crossings of `v`, in steps (fractional).
std::vector<double> RisingCrossings(const std::vector<double>& v, double level) {
  std::vector<double> at;
  for (size_t i = 1; i < v.size(); ++i) {
    if (v[i - 1] < level && v[i] >= level) {
      at.push_back(static_cast<double>(i - 1) + (level - v[i - 1]) / (v[i] - v[i - 1]));
    }
  }
  return at;
}

// The mean interval between crossings after the first.
double MeanPeriod(const std::vector<double>& crossings) {
  return (crossings.back() - crossings[1]) / static_cast<double>(crossings.size() - 2);
}

// Every stage of the ring passes through its active region in a step or two
// at each edge, ten edges a period. It must start at ngspice's step, keep
// its period and settle every step in about ngspice's iterations at its own
// default tolerances. Our period is 1.2 % longer than ngspice's (junction
// capacitances taken at a step's start, our Early model), so its edges
// drift about half a step a period from ngspice's, and the period, not
// each step's voltages, is what is compared.
TEST_F(SwitchingTransistors, ARingOscillatorKeepsNgspicesPeriod) {
  constexpr double kRingStep = 1e-8;
  constexpr int kSteps = 1000;
  const Circuit ring = RingOscillator(kRingStep);
  const auto spice =
      RunNgspice(ring.spice + ".options method=gear maxord=1 trtol=1e9 itl4=1000" + kSpiceDefaults,
                 "tran " + Num(kRingStep * 100.0 / 128.0) + " " + Num(kRingStep * (kSteps - 1)) +
                     " 0 " + Num(kRingStep) + "\nrusage all\nwrdata OUT v(3)");
  ASSERT_TRUE(spice.has_value());
  ASSERT_GT(spice->AcceptedPoints, 0);
  const double spice_per_step =
      static_cast<double>(spice->TransientIterations) / spice->AcceptedPoints;
  std::vector<double> theirs;
  for (int i = 1; i <= kSteps; ++i)
    theirs.push_back(spice->Interpolate("v(3)", (i - 1) * kRingStep));
  const std::vector<double> spice_edges = RisingCrossings(theirs, 2.5);
  ASSERT_GE(spice_edges.size(), 10u);
  for (const EngineKind kind : test::kEngineKinds) {
    SCOPED_TRACE(test::EngineKindName(kind));
    RigHost host;
    for (int d = 10; d < 15; ++d) host.Models.Set(d, NewTransistorParams(kKindNpn));
    EngineSteps run(host, ring.lines, kind);
    EXPECT_TRUE(run.OperatingPoint());
    const int64_t start = run.Solves();
    int unconverged = 0;
    std::vector<double> ours;
    for (int i = 1; i <= kSteps; ++i) {
      unconverged += run.Step(kRingStep) ? 0 : 1;
      ours.push_back(run.V(3));
    }
    EXPECT_EQ(unconverged, 0);
    const std::vector<double> edges = RisingCrossings(ours, 2.5);
    ASSERT_GE(edges.size(), 10u);
    EXPECT_NEAR(edges[0], spice_edges[0], 1.0);
    EXPECT_NEAR(MeanPeriod(edges), MeanPeriod(spice_edges), 0.02 * MeanPeriod(spice_edges));
    const double per_step = static_cast<double>(run.Solves() - start) / kSteps;
    EXPECT_LE(per_step, std::max(1.2 * spice_per_step, 3.0)) << "ngspice: " << spice_per_step;
  }
}

}  // namespace
}  // namespace zb
