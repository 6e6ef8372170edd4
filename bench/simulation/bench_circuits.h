#pragma once
// The circuit families the engine is timed on, each written twice: as the
// netlist lines the schematic produces (with the auxiliary lines the netlist
// builder adds behind sources and transistors) and as an ngspice deck of the
// same circuit, so that one definition feeds both sides of the comparison.
#include <string>
#include <vector>

#include "model/contract_limits.h"
#include "model/part_param_record.h"
#include "simulation/engine_host.h"

namespace zb::bench {

struct BenchCircuit {
  std::string Name;   // family and size, e.g. "rc_ladder_50"
  int Nodes = 0;      // highest node
  double Step = 0.0;  // fixed time step, seconds
  int Steps = 0;      // steps per timed run (both sides)
  std::vector<std::string> Lines;
  std::string SpiceBody;  // devices and models, no analysis
};

// RC ladders, diode bridges, common-emitter chains (small-signal and driven
// into saturation), CMOS inverter chains (sine and square wave) and random
// resistor-capacitor-diode meshes at about 10, 50, 150 and 299 unknowns, the
// 150-node CMOS chain with its supply numbered last, CMOS chains on a slow
// triangle with heavy loads and their supply last, and sparser meshes on
// three sines with shuffled node numbers, and junctions held by a source
// (diodes, a Zener diode, anti-parallel and series pairs straight across a
// supply or a sine, and behind 1 or 10 ohms), two junctions facing each
// other, a transistor's base straight on a source, drawn reversed among
// other ways, and on a sine with a 1 kohm load, chains of the parts bar's
// transistor coupled directly, each stage switching the next, a push-pull
// emitter follower of its NPN and PNP, rings of 5 and 21 RTL inverters, and
// circuits that switch regeneratively (astables, Schmitt triggers, a
// flip-flop set and reset by pulses, a relaxation oscillator). Every element
// number stays within its model table.
std::vector<BenchCircuit> BenchCircuits();

// The ngspice deck: first-order integration at the same fixed step (ngspice
// shortens it only where its iteration fails), the analysis run from a
// control block that prints the resource figures.
std::string SpiceDeck(const BenchCircuit& c, double temperature_celsius);

// Diode designators from this one up are Zener diodes (BV 5.1 V), from
// kLedDesignator up red LEDs of the parts bar's record.
inline constexpr int kZenerDesignator = 600;
inline constexpr int kLedDesignator = 650;
// Transistor designator of the parts bar's NPN record; the next one is its
// PNP.
inline constexpr int kPartsBarTransistorDesignator = 600;
// Transistor designators from this one to 199 after it take the parts bar's
// NPN record too.
inline constexpr int kPartsBarChainDesignator = 300;
// Transistor designators from this one to 49 after it take the parts bar's
// PNP record.
inline constexpr int kPartsBarPnpDesignator = 500;

// Models of every element in the circuits above.
class BenchHost : public EngineHost {
 public:
  BenchHost();
  ParamTables GetParamTables() override {
    return {{}, diodes_, transistors_, {}, mosfets_, {}, {}};
  }
  uint32_t NoiseSeed() override { return 1; }

 private:
  std::vector<DiodeParamRecord> diodes_;
  std::vector<TransistorParamRecord> transistors_;
  std::vector<MosfetParamRecord> mosfets_;
};

}  // namespace zb::bench
