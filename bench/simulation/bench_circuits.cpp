#include "bench_circuits.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <utility>

namespace zb::bench {

namespace {

std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.12g", v);
  return buf;
}

std::string Join(std::initializer_list<std::string> parts) {
  std::string s;
  for (const std::string& p : parts) {
    if (!s.empty()) s += ' ';
    s += p;
  }
  return s;
}

// Numbers element names per prefix as the netlist builder does.
class Writer {
 public:
  std::vector<std::string> Lines;
  std::string Spice;
  int Counters[8] = {};

  int Next(int kind) { return ++Counters[kind]; }
  void Add(const std::string& line) { Lines.push_back(line); }
  void AddSpice(const std::string& line) { Spice += line + "\n"; }
  // A generator or supply between plus and minus, with the builder's 1e24
  // ohm leaks to ground behind it. A generator's waveform directive follows
  // its line at once, as the builder writes it: a directive belongs to the
  // element just before it.
  void Source(const std::string& name, int plus, int minus, double value,
              const std::string& directive = {}) {
    Add(Join({name, std::to_string(plus), std::to_string(minus), "0", Num(value)}));
    if (!directive.empty()) Add(directive);
    Leak(plus);
    Leak(minus);
  }
  void Leak(int node) {
    Add(Join({"rr" + std::to_string(Next(kR)) + "a", std::to_string(node), "0 0 1e24"}));
  }
  void Resistor(int a, int b, double ohms) {
    const int k = Next(kR);
    Add(Join({"rr" + std::to_string(k), std::to_string(a), std::to_string(b), "0", Num(ohms)}));
    AddSpice(Join({"R" + std::to_string(k), std::to_string(a), std::to_string(b), Num(ohms)}));
  }
  void Capacitor(int a, int b, double farads) {
    const int k = Next(kC);
    Add(Join({"cc" + std::to_string(k), std::to_string(a), std::to_string(b), "0", Num(farads)}));
    AddSpice(Join({"C" + std::to_string(k), std::to_string(a), std::to_string(b), Num(farads)}));
  }
  // An auxiliary capacitor that takes a device's junction capacitance.
  void AuxCapacitor(const std::string& role, int a, int b) {
    Add(Join(
        {"cc" + std::to_string(Next(kC)) + role, std::to_string(a), std::to_string(b), "0 0"}));
  }
  void Diode(int anode, int cathode) {
    const int k = Next(kD);
    Add(Join({"dd" + std::to_string(k), std::to_string(anode), std::to_string(cathode), "0 0"}));
    AddSpice(Join({"D" + std::to_string(k), std::to_string(anode), std::to_string(cathode), "DM"}));
  }
  // A Zener diode: designators from kZenerDesignator up take BenchHost's
  // Zener model.
  void Zener(int anode, int cathode) {
    const int k = kZenerDesignator - 1 + Next(kZ);
    Add(Join({"dz" + std::to_string(k), std::to_string(anode), std::to_string(cathode), "0 0"}));
    AddSpice(Join({"D" + std::to_string(k), std::to_string(anode), std::to_string(cathode), "DZ"}));
  }
  void AuxDiode(const std::string& role, int anode, int cathode) {
    Add(Join({"dd" + std::to_string(Next(kD)) + role, std::to_string(anode),
              std::to_string(cathode), "0 1"}));
  }

  static constexpr int kR = 0, kC = 1, kD = 2, kQ = 3, kF = 4, kE = 5, kZ = 6;
};

constexpr const char* kDiodeModel = ".model DM D(IS=1e-14 N=1 BV=100 IBV=1e-10)";
constexpr const char* kZenerModel = ".model DZ D(IS=1e-14 N=1 BV=5.1 IBV=1e-10)";

BenchCircuit RcLadder(int nodes) {
  Writer w;
  w.Source("ee1", 1, 0, 1.0, ".sin ee1 0 1000 0 0");
  w.AddSpice("V1 1 0 SIN(0 1 1000)");
  for (int i = 1; i < nodes; ++i) w.Resistor(i, i + 1, 1000.0);
  for (int i = 2; i <= nodes; ++i) w.Capacitor(i, 0, 1e-9);
  return {"rc_ladder_" + std::to_string(nodes), nodes, 1e-6, 20000, w.Lines, w.Spice};
}

// Bridge rectifiers, each fed by its own floating generator: three nodes a
// bridge (the two inputs and the positive output), the negative output on
// ground.
BenchCircuit DiodeBridges(int bridges) {
  Writer w;
  for (int i = 0; i < bridges; ++i) {
    const int a = 3 * i + 1, b = a + 1, p = a + 2;
    const std::string ee = "ee" + std::to_string(i + 1);
    w.Source(ee, a, b, 10.0, ".sin " + ee + " 0 50 0 0");
    w.AddSpice(
        Join({"V" + std::to_string(i + 1), std::to_string(a), std::to_string(b), "SIN(0 10 50)"}));
    w.AddSpice(Join({"RLA" + std::to_string(i + 1), std::to_string(a), "0 1e24"}));
    w.AddSpice(Join({"RLB" + std::to_string(i + 1), std::to_string(b), "0 1e24"}));
    w.Diode(a, p);
    w.Diode(b, p);
    w.Diode(0, a);
    w.Diode(0, b);
    w.Resistor(p, 0, 1000.0);
    w.Capacitor(p, 0, 1e-5);
  }
  w.AddSpice(kDiodeModel);
  return {
      "diode_bridges_" + std::to_string(3 * bridges), 3 * bridges, 2e-5, 10000, w.Lines, w.Spice};
}

// Common-emitter stages with unbypassed emitter resistors, coupled by
// capacitors. With a 1 kohm collector resistor the gain is about -1 a stage
// and a small signal passes the whole chain; with 4.7 kohm, 100 pF and a large
// input every stage is driven into saturation and cut-off in turn.
BenchCircuit CommonEmitterChain(int stages, bool saturating) {
  Writer w;
  const int vcc = 1, in = 2;
  const double amplitude = saturating ? 2.0 : 0.01;
  const double collector = saturating ? 4700.0 : 1000.0;
  w.Source("ev1", vcc, 0, 12.0);
  w.AddSpice("VCC 1 0 12");
  w.Source("ee1", in, 0, amplitude, ".sin ee1 0 1000 0 0");
  w.AddSpice("VIN 2 0 SIN(0 " + Num(amplitude) + " 1000)");
  int prev = in;
  for (int s = 0; s < stages; ++s) {
    const int b = 3 + 3 * s, c = b + 1, e = b + 2;
    w.Capacitor(prev, b, 1e-6);
    w.Resistor(vcc, b, 100e3);
    w.Resistor(b, 0, 22e3);
    w.Resistor(vcc, c, collector);
    w.Resistor(e, 0, 1000.0);
    const int q = w.Next(Writer::kQ);
    w.Add(Join({"qn" + std::to_string(q), std::to_string(b), std::to_string(c), std::to_string(e),
                "0 0"}));
    w.AuxCapacitor("b", b, c);
    w.AuxCapacitor("e", b, e);
    w.AuxCapacitor("c", c, 0);
    // The saturating stages switch hard: a collector load keeps the edges
    // finite, so ngspice can follow them.
    if (saturating) w.Capacitor(c, 0, 1e-10);
    w.AddSpice(Join(
        {"Q" + std::to_string(q), std::to_string(c), std::to_string(b), std::to_string(e), "QM"}));
    prev = c;
  }
  w.AddSpice(".model QM NPN(IS=" + Num(1e-14 * 180.0 / 181.0) + " BF=180 BR=4 NF=1 NR=1)");
  return {std::string(saturating ? "ce_saturating_" : "common_emitter_") +
              std::to_string(2 + 3 * stages),
          2 + 3 * stages,
          1e-5,
          10000,
          w.Lines,
          w.Spice};
}

// One MOSFET with the lines the netlist builder puts behind it (bulk on the
// source, no series resistances).
void Mosfet(Writer& w, bool n_channel, int gate, int drain, int source) {
  const int k = w.Next(Writer::kF);
  const std::string g = std::to_string(gate), d = std::to_string(drain), s = std::to_string(source);
  w.Add(Join({std::string(n_channel ? "fmn3" : "fmp3") + std::to_string(k), g, d, s, "0 0"}));
  w.AuxCapacitor("d", gate, drain);
  w.AuxCapacitor("s", gate, source);
  w.AuxDiode("d", n_channel ? source : drain, n_channel ? drain : source);
  w.AuxCapacitor("a", n_channel ? source : drain, n_channel ? drain : source);
  w.AuxDiode("s", source, source);
  w.AuxCapacitor("a", source, source);
  w.AddSpice(Join({"M" + std::to_string(k), d, g, s, s, n_channel ? "NM" : "PM", "W=10u L=10u"}));
}

// CMOS inverters in a chain, each loaded by 100 fF, driven by a 5 V sine,
// or by a 0-5 V square wave of 40 ns.
BenchCircuit CmosChain(int nodes, bool supply_last, bool square = false) {
  Writer w;
  const int stages = nodes - 2;
  const int vdd = supply_last ? nodes : 1;
  const int in = supply_last ? 1 : 2;
  auto out = [&](int s) { return in + 1 + s; };
  w.Source("ev1", vdd, 0, 5.0);
  w.AddSpice("VDD " + std::to_string(vdd) + " 0 5");
  if (square) {
    // High from 20 ns to 40 ns of each period; ngspice's edges take one step.
    w.Source("ee1", in, 0, 5.0, ".pulse ee1 2e-8 2e-8 0 0");
    w.AddSpice("VIN " + std::to_string(in) + " 0 PULSE(0 5 2e-8 1e-10 1e-10 2e-8 4e-8)");
  } else {
    w.Source("ee1", in, 0, 5.0, ".sin ee1 0 5e7 0 0");
    w.AddSpice("VIN " + std::to_string(in) + " 0 SIN(0 5 5e7)");
  }
  for (int s = 0; s < stages; ++s) {
    const int gate = s == 0 ? in : out(s - 1);
    // Odd designators are N-channel, even ones P-channel (BenchHost's models).
    Mosfet(w, true, gate, out(s), 0);
    Mosfet(w, false, gate, out(s), vdd);
    w.Capacitor(out(s), 0, 1e-13);
  }
  w.AddSpice(".model NM NMOS(LEVEL=1 KP=2e-4 VTO=0.7 LAMBDA=0.01 GAMMA=0)");
  w.AddSpice(".model PM PMOS(LEVEL=1 KP=1e-4 VTO=-0.7 LAMBDA=0.01 GAMMA=0)");
  std::string name = std::string(square ? "cmos_square_" : "cmos_chain_") + std::to_string(nodes);
  if (supply_last) name += "_supply_last";
  return {name, nodes, 1e-10, 4000, w.Lines, w.Spice};
}

// CMOS inverters in a chain driven by a slow 0-5 V triangle of 100 us at
// 2 us steps, each output loaded by 10 nF, so that an edge takes many steps;
// the supply is the last line of the netlist and its node the highest.
BenchCircuit CmosTriangleChain(int stages) {
  Writer w;
  const int in = 1, vdd = stages + 2;
  auto out = [&](int s) { return in + 1 + s; };
  w.Source("ee1", in, 0, 5.0, ".tria ee1 5e-5 5e-5 0 0");
  // A pulse of no width would hold its top for ngspice; a repeated line
  // does not.
  w.AddSpice("VIN 1 0 PWL(0 0 5e-5 5 1e-4 0) r=0");
  for (int s = 0; s < stages; ++s) {
    const int gate = s == 0 ? in : out(s - 1);
    Mosfet(w, true, gate, out(s), 0);
    Mosfet(w, false, gate, out(s), vdd);
    w.Capacitor(out(s), 0, 1e-8);
  }
  w.Source("ev1", vdd, 0, 5.0);
  w.AddSpice("VDD " + std::to_string(vdd) + " 0 5");
  w.AddSpice(".model NM NMOS(LEVEL=1 KP=2e-4 VTO=0.7 LAMBDA=0.01 GAMMA=0)");
  w.AddSpice(".model PM PMOS(LEVEL=1 KP=1e-4 VTO=-0.7 LAMBDA=0.01 GAMMA=0)");
  return {"cmos_triangle_" + std::to_string(stages + 2), stages + 2, 2e-6, 3000, w.Lines, w.Spice};
}

// A random mesh of resistors, capacitors and diodes: every node hangs on an
// earlier one by a resistor and on ground by a capacitor, further resistors
// and diodes join random pairs, and a 5 V, 1 kHz sine drives node 1. The
// draw is fixed, so both sides see one circuit.
BenchCircuit RandomMesh(int nodes) {
  Writer w;
  uint32_t state = 12345u + static_cast<uint32_t>(nodes);
  auto draw = [&state](int n) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
  };
  w.Source("ee1", 1, 0, 5.0, ".sin ee1 0 1000 0 0");
  w.AddSpice("V1 1 0 SIN(0 5 1000)");
  const double ohms[] = {470.0, 1000.0, 2200.0, 4700.0, 10e3};
  const double farads[] = {1e-9, 4.7e-9, 1e-8, 4.7e-8};
  for (int i = 2; i <= nodes; ++i) {
    w.Resistor(1 + draw(i - 1), i, ohms[draw(5)]);
    w.Capacitor(i, 0, farads[draw(4)]);
  }
  for (int k = 0; k < nodes / 3; ++k) {
    const int a = 1 + draw(nodes), b = 1 + draw(nodes);
    if (a != b) w.Resistor(a, b, ohms[draw(5)]);
  }
  for (int k = 0; k < nodes / 4; ++k) {
    const int a = 1 + draw(nodes), b = draw(nodes + 1);
    if (a != b) w.Diode(a, b);
  }
  w.AddSpice(kDiodeModel);
  return {"random_mesh_" + std::to_string(nodes), nodes, 1e-6, 10000, w.Lines, w.Spice};
}

// A sparser mesh driven by three sines of different frequencies, its nodes
// numbered in a shuffled order: each node hangs on an earlier one by a
// resistor and on ground by a capacitor, a few further resistors and diodes
// join random pairs. The draw is fixed, so both sides see one circuit.
BenchCircuit ShuffledMesh(int nodes) {
  Writer w;
  uint32_t state = 777u + static_cast<uint32_t>(nodes);
  auto draw = [&state](int n) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
  };
  // Node i of the mesh is numbered number[i]; ground stays 0.
  std::vector<int> number(nodes + 1);
  for (int i = 0; i <= nodes; ++i) number[i] = i;
  for (int i = nodes; i > 1; --i) std::swap(number[i], number[1 + draw(i)]);
  auto node = [&number](int i) { return number[i]; };
  struct Sine {
    double volts, hertz;
  } const sines[] = {{5.0, 1000.0}, {3.0, 2700.0}, {2.0, 6100.0}};
  for (int s = 0; s < 3; ++s) {
    const std::string ee = "ee" + std::to_string(s + 1);
    w.Source(ee, node(s + 1), 0, sines[s].volts,
             ".sin " + ee + " 0 " + Num(sines[s].hertz) + " 0 0");
    w.AddSpice(Join({"V" + std::to_string(s + 1), std::to_string(node(s + 1)), "0 SIN(0",
                     Num(sines[s].volts), Num(sines[s].hertz) + ")"}));
  }
  const double ohms[] = {470.0, 1000.0, 2200.0, 4700.0, 10e3};
  const double farads[] = {1e-9, 4.7e-9, 1e-8, 4.7e-8};
  for (int i = 2; i <= nodes; ++i) {
    w.Resistor(node(1 + draw(i - 1)), node(i), ohms[draw(5)]);
    w.Capacitor(node(i), 0, farads[draw(4)]);
  }
  for (int k = 0; k < nodes / 8; ++k) {
    const int a = 1 + draw(nodes), b = 1 + draw(nodes);
    if (a != b) w.Resistor(node(a), node(b), ohms[draw(5)]);
  }
  for (int k = 0; k < nodes / 4; ++k) {
    const int a = 1 + draw(nodes), b = draw(nodes + 1);
    if (a != b) w.Diode(node(a), node(b));
  }
  w.AddSpice(kDiodeModel);
  return {"shuffled_mesh_" + std::to_string(nodes), nodes, 1e-6, 5000, w.Lines, w.Spice};
}

// Junctions straight across a source, as a beginner first draws an LED on a
// battery: the source holds the junction wherever it puts it, far past
// where a diode conducts. A 12 V supply, or a 1 kHz sine of the given
// amplitude with a 1 kohm / 1 uF branch beside the junctions; with a series
// resistor (ohms > 0) the junctions hang behind it instead.
enum class Held { kDiode, kZener, kAntiParallel, kSeries };

BenchCircuit HeldJunctions(Held what, double amplitude, double ohms, bool supply = false) {
  Writer w;
  std::string name = "held_";
  name += what == Held::kDiode    ? "diode"
          : what == Held::kZener  ? "zener"
          : what == Held::kSeries ? "series_pair"
                                  : "anti_parallel";
  if (ohms > 0.0) name += "_behind_" + Num(ohms) + "ohm";
  int nodes = 1;
  if (supply) {
    w.Source("ev1", 1, 0, amplitude);
    w.AddSpice("V1 1 0 " + Num(amplitude));
    name += "_supply_" + Num(amplitude) + "v";
  } else {
    w.Source("ee1", 1, 0, amplitude, ".sin ee1 0 1000 0 0");
    w.AddSpice("V1 1 0 SIN(0 " + Num(amplitude) + " 1000)");
    w.Resistor(1, 2, 1000.0);
    w.Capacitor(2, 0, 1e-6);
    nodes = 2;
    char volts[16];
    std::snprintf(volts, sizeof volts, "%gv", amplitude);
    name += "_sine_" + std::string(volts);
  }
  int top = 1;
  if (ohms > 0.0) {
    top = ++nodes;
    w.Resistor(1, top, ohms);
  }
  switch (what) {
    case Held::kDiode:
      w.Diode(top, 0);
      break;
    case Held::kZener:
      w.Zener(top, 0);
      break;
    case Held::kAntiParallel:
      w.Diode(top, 0);
      w.Diode(0, top);
      break;
    case Held::kSeries:
      ++nodes;
      w.Diode(top, nodes);
      w.Diode(nodes, 0);
      break;
  }
  w.AddSpice(kDiodeModel);
  w.AddSpice(kZenerModel);
  for (char& c : name) {
    if (c == '.') c = 'p';  // 0.8v -> 0p8v: no dot in a benchmark's name
  }
  return {name, nodes, 1e-5, 2000, w.Lines, w.Spice};
}

// Two junctions facing each other behind a source, as a beginner draws
// them: the node between them is reached by nothing else, and with both
// junctions off only their leakage and least conductance hold it. The
// cathodes joined on a 5 V sine behind 1 kohm, two Zener diodes' anodes
// joined on a 9 V sine behind 100 ohm, or two anodes joined on a 5 V supply
// (the second diode to ground).
enum class Facing { kCathodes, kZenerAnodes, kAnodesOnSupply };

BenchCircuit FacingJunctions(Facing how) {
  Writer w;
  std::string name = "facing_";
  switch (how) {
    case Facing::kCathodes:
      w.Source("ee1", 1, 0, 5.0, ".sin ee1 0 1000 0 0");
      w.AddSpice("V1 1 0 SIN(0 5 1000)");
      w.Resistor(1, 2, 1000.0);
      w.Diode(2, 3);
      w.Diode(0, 3);
      name += "cathodes_sine_5v";
      break;
    case Facing::kZenerAnodes:
      w.Source("ee1", 1, 0, 9.0, ".sin ee1 0 1000 0 0");
      w.AddSpice("V1 1 0 SIN(0 9 1000)");
      w.Resistor(1, 2, 100.0);
      w.Zener(3, 2);
      w.Zener(3, 0);
      name += "zener_anodes_sine_9v";
      break;
    case Facing::kAnodesOnSupply:
      w.Source("ev1", 1, 0, 5.0);
      w.AddSpice("V1 1 0 5");
      w.Diode(2, 1);
      w.Diode(2, 0);
      name += "anodes_supply_5v";
      break;
  }
  w.AddSpice(kDiodeModel);
  w.AddSpice(kZenerModel);
  return {name, how == Facing::kAnodesOnSupply ? 2 : 3, 1e-5, 3000, w.Lines, w.Spice};
}

// The parts bar's transistor as ngspice's model `name`.
std::string PartsBarSpiceModel(bool pnp, const std::string& name = "QB") {
  return ".model " + name + (pnp ? " PNP" : " NPN") + "(IS=" + Num(1e-14 * 180.0 / 181.0) +
         " BF=180 BR=4 NF=1 NR=1 VAF=150 VAR=30 CJE=5e-12 CJC=3e-12 VJE=0.75 VJC=0.75 "
         "MJE=0.33 MJC=0.33 FC=0.5)";
}

// A transistor of designator q with the builder's three capacitors behind
// it, and its ngspice line on model `model`.
void AddTransistor(Writer& w, bool pnp, int q, int base, int collector, int emitter,
                   const std::string& model) {
  const std::string b = std::to_string(base), c = std::to_string(collector),
                    e = std::to_string(emitter);
  w.Add(Join({std::string(pnp ? "qp" : "qn") + std::to_string(q), b, c, e, "0 0"}));
  w.AuxCapacitor("b", base, collector);
  w.AuxCapacitor("e", base, emitter);
  w.AuxCapacitor("c", collector, 0);
  w.AddSpice(Join({"Q" + std::to_string(q), c, b, e, model}));
}

// The parts bar's transistor with its base on node 1 and the builder's
// three capacitors, and ngspice's model of it.
void AddPartsBarTransistor(Writer& w, bool pnp, int collector, int emitter) {
  const int q = kPartsBarTransistorDesignator - 1 + w.Next(Writer::kQ) + (pnp ? 1 : 0);
  AddTransistor(w, pnp, q, 1, collector, emitter, "QB");
  w.AddSpice(PartsBarSpiceModel(pnp));
}

// A transistor of the parts bar's record (VAF 150 V, VAR 30 V, CJE 5 pF,
// CJC 3 pF) with the builder's three capacitors, its base straight on a
// 5 V supply or a 9 V, 1 kHz sine (negative for a PNP): drawn reversed
// (collector on ground, emitter on a 12 V supply), with collector and
// emitter on ground, or drawn the right way (collector on 12 V, emitter on
// ground).
enum class Drawn { kReversed, kGrounded, kForward };

BenchCircuit BaseOnSource(bool pnp, Drawn how, bool sine) {
  Writer w;
  const double sign = pnp ? -1.0 : 1.0;
  if (sine) {
    w.Source("ee1", 1, 0, sign * 9.0, ".sin ee1 0 1000 0 0");
    w.AddSpice("V1 1 0 SIN(0 " + Num(sign * 9.0) + " 1000)");
  } else {
    w.Source("ev1", 1, 0, sign * 5.0);
    w.AddSpice("V1 1 0 " + Num(sign * 5.0));
  }
  int collector = 0, emitter = 0;
  if (how != Drawn::kGrounded) {
    w.Source("ev2", 2, 0, sign * 12.0);
    w.AddSpice("V2 2 0 " + Num(sign * 12.0));
    (how == Drawn::kReversed ? emitter : collector) = 2;
  }
  AddPartsBarTransistor(w, pnp, collector, emitter);
  std::string name = std::string(pnp ? "pnp_" : "npn_") +
                     (how == Drawn::kReversed   ? "reversed"
                      : how == Drawn::kGrounded ? "grounded"
                                                : "forward") +
                     "_base_on_" + (sine ? "sine_9v" : "supply_5v");
  return {name, how == Drawn::kGrounded ? 1 : 2, 1e-5, 2000, w.Lines, w.Spice};
}

// The parts bar's transistor with its base straight on a 9 V, 1 kHz sine
// (negative for a PNP) and a 1 kohm load to a 12 V supply: drawn the right
// way (collector on the load, emitter on ground) or reversed (the emitter
// on the load, the collector on ground). From some 0.6 V up the base drives
// the transistor deep into saturation, and at every falling zero crossing it
// comes back out to the load's supply.
BenchCircuit BaseOnSineWithLoad(bool pnp, bool reversed) {
  Writer w;
  const double sign = pnp ? -1.0 : 1.0;
  w.Source("ee1", 1, 0, sign * 9.0, ".sin ee1 0 1000 0 0");
  w.AddSpice("V1 1 0 SIN(0 " + Num(sign * 9.0) + " 1000)");
  w.Source("ev2", 2, 0, sign * 12.0);
  w.AddSpice("V2 2 0 " + Num(sign * 12.0));
  w.Resistor(2, 3, 1000.0);
  const int collector = reversed ? 0 : 3, emitter = reversed ? 3 : 0;
  AddPartsBarTransistor(w, pnp, collector, emitter);
  return {std::string(pnp ? "pnp_" : "npn_") + (reversed ? "reversed" : "forward") +
              "_1k_load_base_on_sine_9v",
          3,
          1e-5,
          2000,
          w.Lines,
          w.Spice};
}

// Common-emitter stages of the parts bar's transistor coupled directly: a
// 2 V, 1 kHz sine through 10 kohm into the first base, each collector on
// 4.7 kohm to a 12 V supply with 100 pF to ground and through 47 kohm into
// the next base. Every stage saturates and cuts off in turn.
BenchCircuit DirectCoupledChain(int stages) {
  Writer w;
  const int vcc = 1, in = 2;
  w.Source("ev1", vcc, 0, 12.0);
  w.AddSpice("VCC 1 0 12");
  w.Source("ee1", in, 0, 2.0, ".sin ee1 0 1000 0 0");
  w.AddSpice("VIN 2 0 SIN(0 2 1000)");
  int prev = in;
  for (int s = 0; s < stages; ++s) {
    const int b = 3 + 2 * s, c = b + 1;
    w.Resistor(prev, b, s == 0 ? 10e3 : 47e3);
    w.Resistor(vcc, c, 4700.0);
    w.Capacitor(c, 0, 1e-10);
    AddTransistor(w, false, kPartsBarChainDesignator - 1 + w.Next(Writer::kQ), b, c, 0, "QB");
    prev = c;
  }
  w.AddSpice(PartsBarSpiceModel(false));
  return {"direct_chain_" + std::to_string(stages) + "_stages",
          2 + 2 * stages,
          1e-5,
          2000,
          w.Lines,
          w.Spice};
}

// The parts bar's transistors switching each other on and off: a
// transistor of the parts bar's record with the builder's three
// capacitors, numbered in the bench's NPN or PNP range so that every one
// takes the parts bar's model; ngspice's models QBN and QBP.
class SwitchingWriter : public Writer {
 public:
  void Transistor(bool pnp, int b, int c, int e) {
    const int q = pnp ? kPartsBarPnpDesignator - 1 + ++pnp_ : kPartsBarChainDesignator - 1 + ++npn_;
    Add(Join({std::string(pnp ? "qp" : "qn") + std::to_string(q), std::to_string(b),
              std::to_string(c), std::to_string(e), "0 0"}));
    AuxCapacitor("b", b, c);
    AuxCapacitor("e", b, e);
    AuxCapacitor("c", c, 0);
    AddSpice(Join({"Q" + std::to_string(q), std::to_string(c), std::to_string(b), std::to_string(e),
                   pnp ? "QBP" : "QBN"}));
  }
  // A red LED of the parts bar's record, with the capacitor the builder
  // adds behind it.
  void Led(int anode, int cathode) {
    const int k = kLedDesignator - 1 + ++leds_;
    Add(Join({"dh" + std::to_string(k), std::to_string(anode), std::to_string(cathode), "0 0"}));
    AuxCapacitor("a", anode, cathode);
    AddSpice(Join({"D" + std::to_string(k), std::to_string(anode), std::to_string(cathode), "DL"}));
  }
  void Supply(int node, double volts) {
    Source("ev" + std::to_string(++supplies_), node, 0, volts);
    AddSpice("VS" + std::to_string(supplies_) + " " + std::to_string(node) + " 0 " + Num(volts));
  }
  BenchCircuit Done(std::string name, int nodes, double step, int steps) {
    if (npn_ > 0) AddSpice(PartsBarSpiceModel(false, "QBN"));
    if (pnp_ > 0) AddSpice(PartsBarSpiceModel(true, "QBP"));
    if (leds_ > 0) {
      AddSpice(
          ".model DL D(IS=1e-14 N=2.5846 CJO=1e-11 VJ=1 M=0.5 FC=0.5 BV=28.76213762 "
          "IBV=1e-10)");
    }
    return {std::move(name), nodes, step, steps, Lines, Spice};
  }

 private:
  int npn_ = 0, pnp_ = 0, leds_ = 0, supplies_ = 0;
};

// The two-transistor astable: collectors on 1 kohm to 9 V, bases on
// 47 kohm to 9 V, each collector through `farads` into the other base. Its
// edges are regenerative: at each the switching transistor's base crosses
// its knee within nanoseconds. Drawn symmetric it rests at its operating
// point until rounding tips it, at a step no two simulators share: a fall
// of 9 V over the first `tip_steps` steps, through a tenth of `farads` into
// the first base, faster than its 47 kohm can make up, switches that
// transistor off in both.
BenchCircuit Astable(const std::string& size, double farads, double step, int steps, int tip_steps,
                     bool leds = false) {
  SwitchingWriter w;
  w.Supply(1, 9.0);
  const double tip = tip_steps * step;
  w.Source("ee1", 6, 0, -9.0, ".tria ee1 " + Num(tip) + " 1e9 0 0");
  w.AddSpice("VTIP 6 0 PWL(0 0 " + Num(tip) + " -9)");
  w.Capacitor(6, 2, 0.1 * farads);
  if (leds) {
    w.Resistor(1, 7, 1000.0);
    w.Led(7, 3);
    w.Resistor(1, 8, 1000.0);
    w.Led(8, 5);
  } else {
    w.Resistor(1, 3, 1000.0);
    w.Resistor(1, 5, 1000.0);
  }
  w.Resistor(1, 2, 47e3);
  w.Resistor(1, 4, 47e3);
  w.Capacitor(3, 4, farads);
  w.Capacitor(5, 2, farads);
  w.Transistor(false, 2, 3, 0);
  w.Transistor(false, 4, 5, 0);
  return w.Done("astable_" + size + (leds ? "_leds" : ""), leds ? 8 : 6, step, steps);
}

// The emitter-coupled Schmitt trigger: two transistors sharing 1 kohm to
// ground, the first's base on a 0-8 V triangle of 20 ms, its collector
// (2.2 kohm to 9 V) through a 4.7 k / 10 k divider into the second's base,
// the output the second's collector on 1 kohm. Drawn with PNPs, every
// voltage is negated.
BenchCircuit SchmittTrigger(bool pnp) {
  SwitchingWriter w;
  const double s = pnp ? -1.0 : 1.0;
  w.Supply(1, s * 9.0);
  w.Source("ee1", 2, 0, s * 8.0, ".tria ee1 0.01 0.01 0 0");
  w.AddSpice("VIN 2 0 PULSE(0 " + Num(s * 8.0) + " 0 0.01 0.01 1e-12 0.020000000001)");
  w.Resistor(1, 3, 2200.0);
  w.Resistor(3, 5, 4700.0);
  w.Resistor(5, 0, 10e3);
  w.Resistor(1, 6, 1000.0);
  w.Resistor(4, 0, 1000.0);
  w.Transistor(pnp, 2, 3, 4);
  w.Transistor(pnp, 5, 6, 4);
  return w.Done(std::string(pnp ? "pnp" : "npn") + "_schmitt_trigger", 6, 1e-5, 6000);
}

// A transistor flip-flop set and reset by pulses: collectors on 1 kohm to
// 9 V, each collector through 10 kohm into the other base, bases on 47 kohm
// to ground; 5 V pulses of 50 us through 10 kohm into the first base (set,
// every 1.503 ms) and the second (reset, every 2.357 ms).
BenchCircuit PulsedFlipFlop() {
  SwitchingWriter w;
  w.Supply(1, 9.0);
  w.Resistor(1, 3, 1000.0);
  w.Resistor(1, 5, 1000.0);
  w.Resistor(3, 4, 10e3);
  w.Resistor(5, 2, 10e3);
  w.Resistor(2, 0, 47e3);
  w.Resistor(4, 0, 47e3);
  w.Source("ee1", 6, 0, 5.0, ".pulse ee1 1.453e-3 5e-5 0 0");
  w.AddSpice("VSET 6 0 PULSE(0 5 1.453m 1n 1n 0.05m 1.503m)");
  w.Source("ee2", 7, 0, 5.0, ".pulse ee2 2.307e-3 5e-5 0 0");
  w.AddSpice("VRESET 7 0 PULSE(0 5 2.307m 1n 1n 0.05m 2.357m)");
  w.Resistor(6, 2, 10e3);
  w.Resistor(7, 4, 10e3);
  w.Transistor(false, 2, 3, 0);
  w.Transistor(false, 4, 5, 0);
  return w.Done("pulsed_flip_flop", 7, 1e-5, 1000);
}

// A relaxation oscillator: an NPN whose base charges through 4.7 Mohm
// from 9 V switches on a PNP (base on 10 kohm from the NPN's collector and
// 10 kohm to 9 V) whose collector, on 1 kohm to ground, feeds 10 nF back
// into the NPN's base: a pulse every 34 ms, each edge regenerative. Its
// operating point is a balance that rounding upsets at a step no two
// simulators share: the supply rises from 0 over the first 20 steps, and the
// oscillator starts from rest in both.
BenchCircuit RelaxationOscillator() {
  SwitchingWriter w;
  const double step = 1e-5;
  w.Source("ee1", 1, 0, 9.0, ".tria ee1 " + Num(20.0 * step) + " 1e9 0 0");
  w.AddSpice("VS1 1 0 PWL(0 0 " + Num(20.0 * step) + " 9)");
  w.Resistor(1, 2, 4.7e6);
  w.Capacitor(4, 2, 1e-8);
  w.Resistor(3, 5, 10e3);
  w.Resistor(1, 5, 10e3);
  w.Resistor(4, 0, 1000.0);
  w.Transistor(false, 2, 3, 0);
  w.Transistor(true, 5, 4, 1);
  return w.Done("relaxation_oscillator", 5, step, 20000);
}

// A push-pull emitter follower of the parts bar's NPN and PNP: the bases
// joined on a 5 V, 1 kHz sine, the collectors on +12 V and -12 V, the
// emitters joined into 100 ohm to ground. Each transistor conducts for its
// half of the sine with some 11 V across it, so its Early conductance
// carries a good share of the collector current's slope.
BenchCircuit PushPullFollower() {
  Writer w;
  const int in = 1, vcc = 2, vee = 3, out = 4;
  w.Source("ee1", in, 0, 5.0, ".sin ee1 0 1000 0 0");
  w.AddSpice("VIN 1 0 SIN(0 5 1000)");
  w.Source("ev1", vcc, 0, 12.0);
  w.AddSpice("VCC 2 0 12");
  w.Source("ev2", vee, 0, -12.0);
  w.AddSpice("VEE 3 0 -12");
  AddTransistor(w, false, kPartsBarTransistorDesignator, in, vcc, out, "QBN");
  AddTransistor(w, true, kPartsBarTransistorDesignator + 1, in, vee, out, "QBP");
  w.Resistor(out, 0, 100.0);
  w.AddSpice(PartsBarSpiceModel(false, "QBN"));
  w.AddSpice(PartsBarSpiceModel(true, "QBP"));
  return {"push_pull_follower", out, 1e-5, 2000, w.Lines, w.Spice};
}

// A ring of an odd number of RTL inverters of the parts bar's NPN: each base
// through 10 kohm from the collector before it, each collector on 1 kohm to
// 5 V with 100 pF to ground. At its operating point every stage sits at one
// metastable level, from which only rounding would start it, so a 5 V
// impulse of one step through 10 kohm into the first base, 100 ns after the
// start, sets it going at a known time on both sides (its source at 0 V
// otherwise).
BenchCircuit RingOscillator(int stages) {
  Writer w;
  const double h = 1e-8;
  const int vcc = 1, kick = 2 + 2 * stages;
  w.Source("ev1", vcc, 0, 5.0);
  w.AddSpice("VCC 1 0 5");
  auto base = [](int s) { return 2 + 2 * s; };
  auto collector = [](int s) { return 3 + 2 * s; };
  for (int s = 0; s < stages; ++s) {
    w.Resistor(collector(s == 0 ? stages - 1 : s - 1), base(s), 10e3);
    w.Resistor(vcc, collector(s), 1000.0);
    w.Capacitor(collector(s), 0, 1e-10);
    AddTransistor(w, false, kPartsBarChainDesignator - 1 + w.Next(Writer::kQ), base(s),
                  collector(s), 0, "QB");
  }
  // Our impulse stands for the one grid time; ngspice's ramps of one step on
  // either side of it meet it at every grid time.
  const double at = 1e-7;
  w.Source("ee1", kick, 0, 5.0, ".imp ee1 " + Num(at) + " 0 0 0");
  w.AddSpice("VK " + std::to_string(kick) + " 0 PWL(0 0 " + Num(at - h) + " 0 " + Num(at) + " 5 " +
             Num(at + h) + " 0)");
  w.Resistor(kick, base(0), 10e3);
  w.AddSpice(PartsBarSpiceModel(false));
  return {"ring_oscillator_" + std::to_string(stages) + "_stages", kick, h, 5000, w.Lines, w.Spice};
}

template <class Record>
Record MakeRecord(int word, std::initializer_list<double> doubles) {
  Record r;
  r.word = word;
  int i = 0;
  for (double d : doubles) r.values[i++] = d;
  return r;
}

}  // namespace

std::vector<BenchCircuit> BenchCircuits() {
  // Sizes of about 10, 50, 150 and 299 unknowns (the last the most the
  // analyses take).
  std::vector<BenchCircuit> out;
  for (int n : {10, 50, 150, 298}) out.push_back(RcLadder(n));
  for (int b : {1, 16, 50, 74}) out.push_back(DiodeBridges(b));
  for (int s : {3, 16, 49, 98}) out.push_back(CommonEmitterChain(s, false));
  for (int s : {3, 16, 49, 98}) out.push_back(CommonEmitterChain(s, true));
  // A CMOS stage takes 15 netlist lines and four body diodes: 175 stages
  // (177 nodes) fill the diode table, and the line table nearly.
  for (int n : {10, 50, 150, 177}) out.push_back(CmosChain(n, false));
  out.push_back(CmosChain(150, true));
  for (int n : {10, 50, 150, 177}) out.push_back(CmosChain(n, false, true));
  for (int n : {10, 50, 150, 298}) out.push_back(RandomMesh(n));
  // 175 stages fill the diode table: four body diodes a stage.
  for (int s : {48, 98, 148, 175}) out.push_back(CmosTriangleChain(s));
  for (int n : {50, 100, 150, 296}) out.push_back(ShuffledMesh(n));
  out.push_back(HeldJunctions(Held::kDiode, 12.0, 0.0, true));
  for (double a : {0.8, 2.0, 3.0, 5.0, 9.0}) out.push_back(HeldJunctions(Held::kDiode, a, 0.0));
  for (double a : {2.0, 9.0}) out.push_back(HeldJunctions(Held::kZener, a, 0.0));
  for (double a : {2.0, 9.0}) out.push_back(HeldJunctions(Held::kAntiParallel, a, 0.0));
  for (double a : {5.0, 9.0}) out.push_back(HeldJunctions(Held::kSeries, a, 0.0));
  for (Held what : {Held::kDiode, Held::kZener, Held::kAntiParallel, Held::kSeries}) {
    out.push_back(HeldJunctions(what, 9.0, 1.0));
  }
  for (Held what : {Held::kDiode, Held::kZener}) out.push_back(HeldJunctions(what, 9.0, 10.0));
  out.push_back(HeldJunctions(Held::kDiode, 12.0, 1.0, true));
  for (Facing how : {Facing::kCathodes, Facing::kZenerAnodes, Facing::kAnodesOnSupply}) {
    out.push_back(FacingJunctions(how));
  }
  for (bool pnp : {false, true}) {
    for (Drawn how : {Drawn::kReversed, Drawn::kGrounded, Drawn::kForward}) {
      out.push_back(BaseOnSource(pnp, how, false));
    }
    out.push_back(BaseOnSource(pnp, Drawn::kReversed, true));
    for (bool reversed : {false, true}) out.push_back(BaseOnSineWithLoad(pnp, reversed));
  }
  for (int s : {11, 50, 147}) out.push_back(DirectCoupledChain(s));
  out.push_back(PushPullFollower());
  for (int s : {5, 21}) out.push_back(RingOscillator(s));
  out.push_back(Astable("100n", 1e-7, 1e-5, 10000, 20));
  out.push_back(Astable("1u", 1e-6, 1e-4, 10000, 20));
  out.push_back(Astable("10u", 1e-5, 1e-4, 40000, 20));
  // The continuous analysis' step: 47 kohm make up a slower fall.
  out.push_back(Astable("100u", 1e-4, 0.2, 300, 2));
  out.push_back(Astable("100u", 1e-4, 0.2, 300, 2, true));
  for (bool pnp : {false, true}) out.push_back(SchmittTrigger(pnp));
  out.push_back(PulsedFlipFlop());
  out.push_back(RelaxationOscillator());
  return out;
}

std::string SpiceDeck(const BenchCircuit& c, double temperature_celsius) {
  const std::string h = Num(c.Step);
  return "* " + c.Name + "\n" + c.SpiceBody + ".options TEMP=" + Num(temperature_celsius) +
         " TNOM=" + Num(temperature_celsius) +
         // A truncation-error tolerance so wide that ngspice keeps the step.
         " method=gear maxord=1 trtol=1e9\n.control\ntran " + h + " " + Num(c.Step * c.Steps) +
         " 0 " + h + "\nrusage all\n.endc\n.end\n";
}

BenchHost::BenchHost()
    : diodes_(kParamRecordsPerTable,
              MakeRecord<DiodeParamRecord>(
                  0, {1e-14, 1.0, 0.0, 0.0, 1.0, 0.5, 0.5, 0.0, 100.0, 1e-10})),
      transistors_(kParamRecordsPerTable,
                   MakeRecord<TransistorParamRecord>(
                       1, {1e-14, 0.0, 0.0, 180.0, 1.0,  0.0,  4.0,  1.0,  0.0, 0.0, 0.0,
                           0.0,   0.0, 0.0, 0.0,   0.75, 0.75, 0.33, 0.33, 0.5, 0.0, 0.0})),
      mosfets_(kParamRecordsPerTable) {
  // The parts bar's NPN (polarity 1) and PNP (-1).
  auto parts_bar = [](int polarity) {
    return MakeRecord<TransistorParamRecord>(
        polarity, {1e-14, 0.0,   0.0,   180.0, 1.0,  150.0, 4.0,  1.0,  30.0, 30.0, 0.0,
                   0.0,   5e-12, 3e-12, 0.0,   0.75, 0.75,  0.33, 0.33, 0.5,  0.0,  0.0});
  };
  transistors_[kPartsBarTransistorDesignator - 1] = parts_bar(1);
  transistors_[kPartsBarTransistorDesignator] = parts_bar(-1);
  for (int i = kPartsBarChainDesignator - 1; i < kPartsBarChainDesignator + 199; ++i) {
    transistors_[i] = parts_bar(1);
  }
  for (int i = kPartsBarPnpDesignator - 1; i < kPartsBarPnpDesignator + 49; ++i) {
    transistors_[i] = parts_bar(-1);
  }
  for (int i = kZenerDesignator - 1; i < kLedDesignator - 1; ++i) {
    diodes_[i] =
        MakeRecord<DiodeParamRecord>(1, {1e-14, 1.0, 0.0, 0.0, 1.0, 0.5, 0.5, 0.0, 5.1, 1e-10});
  }
  for (int i = kLedDesignator - 1; i < kParamRecordsPerTable; ++i) {
    diodes_[i] = MakeRecord<DiodeParamRecord>(
        0, {1e-14, 2.5846, 0.0, 1e-11, 1.0, 0.5, 0.5, 0.0, 28.76213762, 1e-10});
  }
  // Designator numbers 1, 3, 5... (index even) are the N-channel devices.
  for (int i = 0; i < kParamRecordsPerTable; ++i) {
    mosfets_[i] = i % 2 == 0 ? MakeRecord<MosfetParamRecord>(1, {2e-4, 0.7, 0.01})
                             : MakeRecord<MosfetParamRecord>(-1, {1e-4, -0.7, 0.01});
  }
}

}  // namespace zb::bench
