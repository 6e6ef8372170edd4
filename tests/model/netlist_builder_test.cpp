/*
 * Checks the netlist builder through the Bench fixture from netlist_fixture.h. Each test fills a
 * fresh Bench with parts, grounds and probes, calls Build, and compares the returned lines, the
 * model's fields and what the fixture's host recorded: messages, captions, snapshots, tester
 * updates and node status. The per-kind table fixes the exact text of each element line. The other
 * tests cover temporary part numbers, probe lines and their readers, change tracking through
 * NetlistGeneration, and the refusals for node limits, bad values and oversized netlists. Nothing
 * is shared between tests, so the expected numbers depend only on the parts each test adds.
 */
#include "model/netlist_builder.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "model/netlist_nodes.h"
#include "model/netlist_text.h"
#include "model/part_param_defaults.h"
#include "netlist_fixture.h"
#include "support/decimal_comma_locale.h"

namespace zb {
namespace {

using test::Bench;
using Lines = std::vector<std::string>;

// A generator, R1 and C1 in series to ground and the scope probe on their
// joint: the netlist every reader of the program starts from.
TEST(NetlistBuilderTest, WritesTheSevenLinesOfAGeneratorDrivenRcCircuit) {
  // A fresh fixture per test, so temporary numbers and nets start from nothing.
  Bench b;
  // From its uses here, AddPart takes the kind, the part number, one net per terminal, the value
  // text and an optional variant, and returns an index that Terminal and Part accept.
  b.AddPart(kKindGenerator, 1, {1, 0}, "sin 0 0 1k 1 0 0 0");
  const int r1 = b.AddPart(kKindResistor, 1, {1, 2}, "10k");
  b.AddPart(kKindCapacitor, 1, {2, 0}, "0.01u");
  // The two grounds write no line of their own; none of the seven expected lines comes from them.
  b.AddGround();
  b.AddGround();
  // Terminal(r1, 1) is the sheet point of R1's second terminal, which sits on net 2.
  const SheetPoint joint = b.Terminal(r1, 1);
  // In every call in this file, the last argument is the net at the probe's point, or -1 where the
  // point lies on nothing.
  Bench::PlaceProbe(b.model.ScopeProbesPrimary[0], joint.x, joint.y, 2);

  // The generator takes four lines: its element, its directive, and two resistors at temporary
  // numbers 2 and 3, because R1 holds number 1. Values come out in a 16-digit exponent form: 10k
  // gives 1.000000000000000e+04 and 0.01u gives 1.000000000000000e-08. The probe line gives net 2
  // and then slot 0.
  EXPECT_EQ(b.Build(), (Lines{"ee1 1 0 0 1", ".sin ee1 0 1000 0 0 0", "rr2a 1 0 0 1e+24",
                              "rr3a 0 0 0 1e+24", "rr1 1 2 0 1.000000000000000e+04",
                              "cc1 2 0 0 1.000000000000000e-08", ".vout 2 0"}));
  // Both ready flags are set once a circuit with nodes builds.
  EXPECT_EQ(b.model.NetlistReady, 1);
  EXPECT_EQ(b.model.FrqNetlistReady, 1);
  // Only nets 1 and 2 remain; ground is not counted.
  EXPECT_EQ(b.model.NodeCount, 2);
  // Owner of every line: e1's four, R1, C1; the probe line keeps its slot's.
  const std::vector<std::int32_t> owners(b.model.NetlistLinePart.begin(),
                                         b.model.NetlistLinePart.begin() + 6);
  // NetlistLinePart holds part indexes, not part numbers. The generator is index 0 and owns its
  // temporary resistors' lines as well.
  EXPECT_EQ(owners, (std::vector<std::int32_t>{0, 0, 0, 0, 1, 2}));
  // Slot 7 lies one past the seven written lines and reads as empty text.
  EXPECT_EQ(RecordText(b.model.NetlistLines[7]), "");
}

// The op-amp cases count its inputs as driven, so their lines show only what
// the op-amp itself writes.
void DriveOpAmpInputs(Bench& b) {
  // Pins 0 and 1 get the terminal code for the op-amp kind. Every op-amp row below calls this
  // before adding its part, and its expected lines keep nets 1 and 2 on those pins.
  b.model.PinAttributes.SetCode(kKindOpAmp, 0, kPinCodeTerminal);
  b.model.PinAttributes.SetCode(kKindOpAmp, 1, kPinCodeTerminal);
}

// One row of the kind table. The name labels failures through SCOPED_TRACE, setup fills the Bench,
// and lines is the whole netlist expected from Build.
struct KindCase {
  const char* name;
  std::function<void(Bench&)> setup;
  Lines lines;
};

// One circuit per part kind; temporary numbers start at 1 in every row the
// circuit does not use, internal nodes right after the part nodes.
const KindCase kKindCases[] = {
    {"resistor",
     [](Bench& b) {
       // The part number gives the name suffix, so R3 becomes rr3. The trailing 0 before the value
       // is the variant, which defaults to 0 when AddPart gets none.
       b.AddPart(kKindResistor, 3, {1, 2}, "4.7k");
     },
     {"rr3 1 2 0 4.700000000000000e+03"}},
    {"coil",
     [](Bench& b) {
       b.AddPart(kKindCoil, 1, {1, 2}, "100m");
     },
     {"ll1 1 2 0 1.000000000000000e-01"}},
    {"resistor of 0 becomes a closed switch joining its nets",
     [](Bench& b) {
       // The zero resistor turns into a closed switch, variant 1, and its net 2 merges into net 1.
       // The capacitor's nets 2 and 3 then read 1 and 2, because net 3 closes up into the freed
       // number.
       b.AddPart(kKindResistor, 1, {1, 2}, "0");
       b.AddPart(kKindCapacitor, 1, {2, 3}, "1u");
     },
     {"s11a1 1 1 1 0.000000000000000e+00", "cc1 1 2 0 1.000000000000000e-06"}},
    {"coil of 0 becomes a closed switch, ground wins",
     [](Bench& b) {
       // Where one end is ground, both switch nodes become 0.
       b.AddPart(kKindCoil, 1, {1, 0}, "0");
     },
     {"s11a1 0 0 1 0.000000000000000e+00"}},
    {"capacitor of 0 becomes an open switch",
     [](Bench& b) {
       // The open switch keeps its two nets apart and writes variant 0.
       b.AddPart(kKindCapacitor, 2, {1, 2}, "0");
     },
     {"s11a2 1 2 0 0.000000000000000e+00"}},
    {"diode with its junction capacitance",
     [](Bench& b) {
       // Every diode kind also gets a capacitor, cc1a, across the same nodes with value 0.
       b.AddPart(kKindDiode, 1, {1, 2}, "100m");
     },
     {"dd1 1 2 0 1.000000000000000e-01", "cc1a 1 2 0 0"}},
    {"diode with series resistance",
     [](Bench& b) {
       b.AddPart(kKindDiode, 1, {1, 2}, "100m");
       // A nonzero RS adds internal node 3 after the part nodes. The diode and its capacitor move
       // there, and rr1a joins pin net 1 to node 3 with the RS value 5.
       b.model.DiodeParams[0][DiodeParam::RS] = 5.0;
     },
     {"dd1 3 2 0 1.000000000000000e-01", "cc1a 3 2 0 0", "rr1a 1 3 0 5"}},
    {"Zener diode",
     [](Bench& b) {
       b.AddPart(kKindZener, 2, {1, 2}, "4.7");
     },
     {"dz2 1 2 0 4.700000000000000e+00", "cc1a 1 2 0 0"}},
    {"LED carries its colour code",
     [](Bench& b) {
       // The letter g is written as the value 2; the LED row of the later LED test lists the other
       // letters.
       b.AddPart(kKindLed, 1, {1, 2}, "g");
     },
     {"dh1 1 2 0 2.000000000000000e+00", "cc1a 1 2 0 0"}},
    {"NPN transistor with its base resistance",
     [](Bench& b) {
       // With default records the base still gets a resistor of 30 to internal node 4. The
       // transistor and its base capacitors sit on node 4, and the collector capacitor cc3c runs
       // to ground.
       b.AddPart(kKindNpn, 1, {1, 2, 3}, "180");
     },
     {"qn1 4 2 3 0 1.800000000000000e+02", "cc1b 4 2 0 0", "cc2e 4 3 0 0", "cc3c 2 0 0 0",
      "rr1a 1 4 0 30"}},
    {"PNP transistor with all three resistances",
     [](Bench& b) {
       b.AddPart(kKindPnp, 1, {1, 2, 3}, "180");
       b.model.TransistorParams[0][TransistorParam::RC] = 2.0;
       // RC and RE add internal nodes 5 and 6 after the base node 4, numbered in the order base,
       // collector, emitter, each with its own series resistor.
       b.model.TransistorParams[0][TransistorParam::RE] = 1.0;
     },
     {"qp1 4 5 6 0 1.800000000000000e+02", "cc1b 4 5 0 0", "cc2e 4 6 0 0", "cc3c 2 0 0 0",
      "rr1a 1 4 0 30", "rr2a 2 5 0 2", "rr3a 3 6 0 1"}},
    {"op-amp of a new part writes its element line only",
     [](Bench& b) {
       DriveOpAmpInputs(b);
       // The default op-amp record adds no auxiliary element.
       b.AddPart(kKindOpAmp, 1, {1, 2, 3}, "10k");
     },
     {"bb1 1 2 3 0 1.000000000000000e+04"}},
    {"op-amp with input stage, input and output resistance",
     [](Bench& b) {
       DriveOpAmpInputs(b);
       b.AddPart(kKindOpAmp, 1, {1, 2, 3}, "10k");
       OpAmpParamRecord& r = b.model.OpAmpParams[0];
       // Word 0 selects the diode input stage. IB gives both diode values, RIN the resistor across
       // the inputs, and ROUT moves the output to internal node 5 behind rr2o, after the diodes'
       // node 4.
       r.word = 0;
       r[OpAmpParam::IOS] = 0.0;
       r[OpAmpParam::IB] = 1e-3;
       r[OpAmpParam::RIN] = 1e6;
       r[OpAmpParam::ROUT] = 75.0;
     },
     {"bb1 1 2 5 0 1.000000000000000e+04", "dd1m 1 4 0 0.001", "dd2p 2 4 0 0.001",
      "rr1i 1 2 0 1e+06", "rr2o 3 5 0 75"}},
    {"op-amp type 1 with a negative input stage points its diodes at the inputs",
     [](Bench& b) {
       DriveOpAmpInputs(b);
       b.AddPart(kKindOpAmp, 1, {1, 2, 3}, "10k");
       OpAmpParamRecord& r = b.model.OpAmpParams[0];
       // Word 1 with IOS and IB of opposite sizes; only the minus-input diode gets a nonzero
       // value.
       r.word = 1;
       r[OpAmpParam::IOS] = 2e-12;
       r[OpAmpParam::IB] = -1e-12;
     },
     // IS: |b - a/2| = 2e-12 and |b + a/2| = 0: values 1e13 x IS.
     {"bb1 1 2 3 0 1.000000000000000e+04", "dd1m 1 4 0 20", "dd2p 2 4 0 0"}},
    {"op-amp of another type joins its inputs by resistors",
     [](Bench& b) {
       DriveOpAmpInputs(b);
       b.AddPart(kKindOpAmp, 1, {1, 2, 3}, "10k");
       // Word 2 writes resistors instead of diodes, each of value IB, from internal node 4 to each
       // input.
       b.model.OpAmpParams[0].word = 2;
       b.model.OpAmpParams[0][OpAmpParam::IB] = 1.0;
     },
     {"bb1 1 2 3 0 1.000000000000000e+04", "rr1m 4 1 0 1", "rr2p 4 2 0 1"}},
    {"op-amp with supply pins that touch nothing",
     [](Bench& b) {
       // Supply pins on nets that nothing else uses are written as -5.
       b.AddPart(kKindOpAmpSupply, 1, {1, 2, 3, 4, 5}, "10k");
     },
     {"aa1 1 2 3 -5 -5 0 1.000000000000000e+04"}},
    {"op-amp with supply pins on a DC supply keeps them",
     [](Bench& b) {
       b.AddPart(kKindOpAmpSupply, 1, {1, 2, 3, 4, 0}, "10k");
       // The DC supply writes ev plus two temporary resistors to ground, like a generator without
       // its directive.
       b.AddPart(kKindDcSupply, 1, {4, 0}, "15");
     },
     {"aa1 1 2 3 4 0 0 1.000000000000000e+04", "ev1 4 0 0 1.500000000000000e+01",
      "rr1a 4 0 0 1e+24", "rr2a 0 0 0 1e+24"}},
    {"generator with series resistance and a step part",
     [](Bench& b) {
       // The first number, 50, is a series resistance. It moves the element to internal node 2
       // behind rr1s. The fourth number, 2, is the element value, and the directive takes the
       // second, third, fifth, sixth and seventh numbers; the text after the tab reaches no line.
       b.AddPart(kKindGenerator, 1, {1, 0}, "sin 50 0 1k 2 0 0 30\t0 100 1");
     },
     {"ee1 2 0 0 2", ".sin ee1 0 1000 0 0 30", "rr1s 1 2 0 50", "rr2a 1 0 0 1e+24",
      "rr3a 0 0 0 1e+24"}},
    {"generator text of four numbers gives the directive of the full default line",
     [](Bench& b) {
       // A first number of 0 writes no series resistor, and the three missing numbers appear as 0
       // in the directive.
       b.AddPart(kKindGenerator, 1, {1, 0}, "sin 0 0 1k 1");
     },
     {"ee1 1 0 0 1", ".sin ee1 0 1000 0 0 0", "rr1a 1 0 0 1e+24", "rr2a 0 0 0 1e+24"}},
    {"generator in current mode, missing numbers written as 0",
     [](Bench& b) {
       // Variant 1 appears after the nodes on the element line. The directive takes 1m and 2m,
       // then 0 for the three absent numbers.
       b.AddPart(kKindGenerator, 2, {2, 1}, "pulse 0 1m 2m 3", 1);
     },
     {"ee2 2 1 1 3", ".pulse ee2 0.001 0.002 0 0 0", "rr1a 2 0 0 1e+24", "rr2a 1 0 0 1e+24"}},
    {"switch",
     [](Bench& b) {
       // The switch's variant 1 appears after its nodes.
       b.AddPart(kKindSwitch, 1, {1, 2}, "0 1", 1);
     },
     {"s11a1 1 2 1 0.000000000000000e+00"}},
    {"gate inputs that nothing drives are unconnected",
     [](Bench& b) {
       // Both inputs are on nets that nothing drives, so they read -3. The output net 3 is the
       // only net left and closes up to 1.
       b.AddPart(kKindAnd, 1, {1, 2, 3}, "0");
     },
     {"ma1 -3 -3 1 0 0.000000000000000e+00"}},
    {"gate inputs driven by a resistor and a gate output stay",
     [](Bench& b) {
       b.AddPart(kKindAnd, 1, {1, 2, 3}, "0");
       b.AddPart(kKindResistor, 1, {1, 0}, "1k");
       // The NOT's own input, net 4, is driven by nothing and reads -3. Its output on net 2 keeps
       // the AND's second input.
       b.AddPart(kKindNot, 2, {4, 2}, "0");
     },
     {"ma1 1 2 3 0 0.000000000000000e+00", "rr1 1 0 0 1.000000000000000e+03",
      "mn2 -3 2 0 0.000000000000000e+00"}},
    {"N-channel JFET",
     [](Bench& b) {
       // The two diodes take temporary diode numbers 1 and 2 and write 0.1. Their capacitors take
       // the names cc1a and cc2a.
       b.AddPart(kKindNJfet, 1, {1, 2, 3}, "4m");
     },
     {"fjn31 1 2 3 0 4.000000000000000e-03", "dd1d 1 2 0 0.1", "cc1a 1 2 0 0", "dd2s 1 3 0 0.1",
      "cc2a 1 3 0 0"}},
    {"P-channel JFET with drain resistance",
     [](Bench& b) {
       b.AddPart(kKindPJfet, 1, {1, 2, 3}, "4m");
       // The P-channel kind reverses both diodes. RD moves the drain to internal node 4 behind
       // rr1d of 10.
       b.model.JfetParams[0][JfetParam::RD] = 10.0;
     },
     {"fjp31 1 4 3 0 4.000000000000000e-03", "dd1d 4 1 0 0.1", "cc1a 4 1 0 0", "dd2s 3 1 0 0.1",
      "cc2a 3 1 0 0", "rr1d 2 4 0 10"}},
    {"N-channel MOSFET, bulk on the source",
     [](Bench& b) {
       // The source net 3 stands in for the bulk, so both diodes start at node 3, one of them
       // ending on node 3 as well.
       b.AddPart(kKindNMos, 1, {1, 2, 3}, "6m");
     },
     {"fmn31 1 2 3 0 6.000000000000000e-03", "cc1d 1 2 0 0", "cc2s 1 3 0 0", "dd1d 3 2 0 1",
      "cc3a 3 2 0 0", "dd2s 3 3 0 1", "cc4a 3 3 0 0"}},
    {"P-channel MOSFET with back gate, drain and bulk resistance",
     [](Bench& b) {
       b.AddPart(kKindPMosBackGate, 1, {1, 2, 3, 4}, "6m");
       b.model.MosfetParams[0][MosfetParam::RD] = 5.0;
       // RD moves the drain to internal node 5. RB gives each bulk diode its own internal node, 6
       // and 7, each reached through a resistor of 100 from the back-gate net 4.
       b.model.MosfetParams[0][MosfetParam::RB] = 100.0;
     },
     {"fmp41 1 5 3 4 0 6.000000000000000e-03", "cc1d 1 5 0 0", "cc2s 1 3 0 0", "dd1d 5 6 0 1",
      "cc3a 5 6 0 0", "dd2s 3 7 0 1", "cc4a 3 7 0 0", "rr1d 2 5 0 5", "rr2bd 4 6 0 100",
      "rr3bs 4 7 0 100"}},
    {"variable resistor at mid position",
     [](Bench& b) {
       // The text gives 10k over 10 steps. Variant 5 splits it into 5000 for rv, from end 1 to the
       // wiper, and 5000 for rb, from end 2 to the wiper.
       b.AddPart(kKindVariableResistor, 1, {1, 2, 3}, "10k 10", 5);
     },
     {"rv1 1 3 5 5000", "rb1 2 3 5 5000"}},
    {"variable resistor at position 0 joins its wiper to end 1",
     [](Bench& b) {
       // At position 0, rv shrinks to 1e-12 and the wiper net 3 merges into end 1's net, while rb
       // takes the whole 10000.
       b.AddPart(kKindVariableResistor, 1, {1, 2, 3}, "10k 10", 0);
     },
     {"rv1 1 1 0 1e-12", "rb1 2 1 0 10000"}},
    {"variable resistor at its last position joins its wiper to end 2",
     [](Bench& b) {
       b.AddPart(kKindVariableResistor, 1, {1, 2, 3}, "10k 10", 10);
     },
     {"rv1 1 2 10 10000", "rb1 2 2 10 1e-12"}},
    {"variable resistor whose step count lies past the int range is at no end",
     [](Bench& b) {
       // A step count of 1e30 with position INT_MIN matches neither end. The wiper keeps net 3 and
       // the values are 1e-12 and 10000, as at position 0.
       b.AddPart(kKindVariableResistor, 1, {1, 2, 3}, "10k 1e30", INT_MIN);
     },
     {"rv1 1 3 -2147483648 1e-12", "rb1 2 3 -2147483648 10000"}},
    {"variable resistor at position 0 with end 1 on ground grounds its wiper",
     [](Bench& b) {
       // End 1 on ground pulls the wiper to 0 as well.
       b.AddPart(kKindVariableResistor, 1, {0, 1, 2}, "10k 10", 0);
     },
     {"rv1 0 0 0 1e-12", "rb1 1 0 0 10000"}},
    {"transformer without centre tap",
     [](Bench& b) {
       // Each winding's first terminal gets a series resistor of 10 to an internal node, 5 and 6.
       // Every transformer node then gets a resistor of 1e+12 to ground.
       b.AddPart(kKindTransformer, 1, {1, 2, 3, 4}, "100m");
     },
     {"t11 5 2 6 4 0 1.000000000000000e-01", "rr1t 1 5 0 10", "rr2t 3 6 0 10", "rr3a 5 0 0 1e+12",
      "rr4a 2 0 0 1e+12", "rr5a 6 0 0 1e+12", "rr6a 4 0 0 1e+12"}},
    {"transformer with both centre taps",
     [](Bench& b) {
       // With both taps, the four series resistors write 20 and the internal nodes run from 7 to
       // 10.
       b.AddPart(kKindTransformerBothTaps, 1, {1, 2, 3, 4, 5, 6}, "100m");
     },
     {"t31 7 2 8 4 9 10 0 1.000000000000000e-01", "rr1t 1 7 0 20", "rr2t 3 8 0 20", "rr3t 5 9 0 20",
      "rr4t 6 10 0 20", "rr5a 7 0 0 1e+12", "rr6a 2 0 0 1e+12", "rr7a 8 0 0 1e+12",
      "rr8a 4 0 0 1e+12", "rr9a 9 0 0 1e+12", "rr10a 10 0 0 1e+12"}},
    {"sample-and-hold driving an adder and an integrator",
     [](Bench& b) {
       b.AddPart(kKindDelay, 1, {1, 2}, "8k -16 1 1", 1);
       b.AddPart(kKindAdder, 1, {2, 3, 4}, "1.0");
       b.AddPart(kKindIntegrator, 2, {4, 5}, "1.0");
     },
     // Nets 2, 4, 5 close up as 2, 3, 1: the highest moves into the lowest gap.
     {"ml1 -3 2 1 8.000000000000000e+03", "md1 2 -3 3 0 1.000000000000000e+00",
      "mi2 3 1 -2 0 0 1.000000000000000e+00"}},
    {"digital filter and delay driven by a sample-and-hold",
     [](Bench& b) {
       b.AddPart(kKindDelay, 1, {1, 2}, "8k -16 1 1", 1);
       b.AddPart(kKindDigitalFilter, 1, {2, 3}, "1");
       b.AddPart(kKindDelay, 2, {3, 4}, "32k 5");
     },
     {"ml1 -3 2 1 8.000000000000000e+03", "mf1 2 3 -2 0 0 1.000000000000000e+00",
      "ml2 3 1 -2 0 0 8.000000000000000e+03"}},
    {"ExOR gate",
     [](Bench& b) {
       b.AddPart(kKindExOr, 1, {1, 2, 3}, "0");
     },
     {"mx1 -3 -3 1 0 0.000000000000000e+00"}},
    {"OR gate",
     [](Bench& b) {
       b.AddPart(kKindOr, 2, {1, 2, 3}, "0", 4);
     },
     {"mo2 -3 -3 1 4 0.000000000000000e+00"}},
    {"flip-flop: Q on net 5 and not Q on net 6 close up as 2 and 1",
     [](Bench& b) {
       // The seven nets include one flip-flop output that the netlist keeps as 1 and another that
       // closes up as 2; every other pin reads -3.
       b.AddPart(kKindFlipFlop, 1, {1, 2, 3, 4, 5, 6, 7}, "0", 1);
     },
     {"mt1 -3 -3 -3 -3 2 1 -3 1 0.000000000000000e+00"}},
    {"subtractor",
     [](Bench& b) {
       b.AddPart(kKindSubtractor, 1, {1, 2, 3}, "1.0");
     },
     {"ms1 -3 -3 1 0 1.000000000000000e+00"}},
    {"multiplier in its one-input form",
     [](Bench& b) {
       // Variant 1 leaves a single input token before the output.
       b.AddPart(kKindMultiplier, 1, {1, 2}, "2.5", 1);
     },
     {"mm1 -3 1 1 2.500000000000000e+00"}},
    {"divider",
     [](Bench& b) {
       b.AddPart(kKindDivider, 1, {1, 2, 3}, "1.0");
     },
     {"mv1 -3 -3 1 0 1.000000000000000e+00"}},
    {"power",
     [](Bench& b) {
       b.AddPart(kKindPower, 1, {1, 2, 3}, "1.0");
     },
     {"mp1 -3 -3 1 0 1.000000000000000e+00"}},
    {"differentiator without a sample-and-hold",
     [](Bench& b) {
       b.AddPart(kKindDifferentiator, 1, {1, 2}, "1.0");
     },
     {"mb1 -3 1 0 1.000000000000000e+00"}},
    {"kinds 64 and 65",
     [](Bench& b) {
       // Kind 64 gets no value text and writes the value 0.
       b.AddPart(64, 1, {1, 2});
       b.AddPart(65, 1, {2, 3}, "5");
     },
     {"ds1 1 2 0 0.000000000000000e+00", "dc1 2 3 0 5.000000000000000e+00"}},
    {"P-channel MOSFET, bulk on the source",
     [](Bench& b) {
       b.AddPart(kKindPMos, 1, {1, 2, 3}, "6m");
     },
     {"fmp31 1 2 3 0 6.000000000000000e-03", "cc1d 1 2 0 0", "cc2s 1 3 0 0", "dd1d 2 3 0 1",
      "cc3a 2 3 0 0", "dd2s 3 3 0 1", "cc4a 3 3 0 0"}},
    {"N-channel MOSFET with back gate",
     [](Bench& b) {
       b.AddPart(kKindNMosBackGate, 1, {1, 2, 3, 4}, "6m");
     },
     {"fmn41 1 2 3 4 0 6.000000000000000e-03", "cc1d 1 2 0 0", "cc2s 1 3 0 0", "dd1d 4 2 0 1",
      "cc3a 4 2 0 0", "dd2s 4 3 0 1", "cc4a 4 3 0 0"}},
    {"transformer with a primary centre tap",
     [](Bench& b) {
       b.AddPart(kKindTransformerPrimaryTap, 1, {1, 2, 3, 4, 5}, "100m");
     },
     {"t21 6 2 7 4 8 0 1.000000000000000e-01", "rr1t 1 6 0 20", "rr2t 3 7 0 10", "rr3t 5 8 0 20",
      "rr4a 6 0 0 1e+12", "rr5a 2 0 0 1e+12", "rr6a 7 0 0 1e+12", "rr7a 4 0 0 1e+12",
      "rr8a 8 0 0 1e+12"}},
    {"a kind without netlist prefix writes nothing",
     [](Bench& b) {
       // The part of kind 75 writes nothing, yet the resistor keeps nets 2 and 3, so its nets
       // still count when nets close up.
       b.AddPart(70 + 5, 1, {1, 2});
       b.AddPart(kKindResistor, 1, {2, 3}, "1");
     },
     {"rr1 2 3 0 1.000000000000000e+00"}},
};

TEST(NetlistBuilderTest, WritesTheLinesOfEveryPartKind) {
  // Each row gets its own Bench, so numbering in one row cannot affect another.
  for (const KindCase& c : kKindCases) {
    SCOPED_TRACE(c.name);
    Bench b;
    c.setup(b);
    EXPECT_EQ(b.Build(), c.lines);
    EXPECT_EQ(b.model.NetlistReady, 1);
    // No row may produce a message, so each expected list is a full, accepted build.
    EXPECT_TRUE(b.host.messages.empty());
  }
}

TEST(NetlistBuilderTest, AuxiliaryDiodesGetTheirParameterRecordsAtTheirTemporaryNumbers) {
  Bench b;
  b.AddPart(kKindDiode, 1, {5, 6}, "100m");  // keeps diode number 1 out of reach
  b.AddPart(kKindNJfet, 1, {1, 2, 3}, "4m");
  b.Build();
  // The JFET's diodes took numbers 2 and 3; CJO from offsets 60 and 68.
  const DiodeParamRecord& d = b.model.DiodeParams[1];
  const DiodeParamRecord& s = b.model.DiodeParams[2];
  // D1 holds record 0, so the JFET's diode numbers 2 and 3 map to indexes 1 and 2.
  EXPECT_EQ(d.word, 0);
  EXPECT_DOUBLE_EQ(d[DiodeParam::IS], 1e-14);
  EXPECT_DOUBLE_EQ(d[DiodeParam::N], 1.0);
  EXPECT_DOUBLE_EQ(d[DiodeParam::CJO], 2e-12);
  EXPECT_DOUBLE_EQ(s[DiodeParam::CJO], 3e-12);
  EXPECT_DOUBLE_EQ(d[DiodeParam::VJ], 1.0);
  EXPECT_DOUBLE_EQ(d[DiodeParam::M], 0.5);
  EXPECT_DOUBLE_EQ(d[DiodeParam::BV], 1e12);
  EXPECT_DOUBLE_EQ(d[DiodeParam::IBV], 1e-10);
  // The diode of the circuit keeps its own record.
  EXPECT_EQ(b.model.DiodeParams[0], NewDiodeParams(kKindDiode));
}

TEST(NetlistBuilderTest, TemporaryNumbersAreFreeAgainAfterTheBuild) {
  Bench b;
  b.AddPart(kKindResistor, 1, {1, 2}, "1k");
  b.AddPart(kKindNpn, 1, {1, 2, 0}, "180");
  b.AddPart(kKindDcSupply, 1, {2, 0}, "5");
  b.Build();
  // After the build, the next free numbers are 2 for resistors, one past R1, and 1 for capacitors
  // and diodes. The NPN's and the supply's temporary parts have given their numbers back.
  EXPECT_EQ(b.model.PartsNum.GetUseNum(kKindResistor), 2);
  EXPECT_EQ(b.model.PartsNum.GetUseNum(kKindCapacitor), 1);
  EXPECT_EQ(b.model.PartsNum.GetUseNum(kKindDiode), 1);
}

TEST(NetlistBuilderTest, TheLedCopyKeepsOnlyItsColourLetter) {
  struct Case {
    const char* text;
    const char* copy;
    double code;
  } cases[] = {{"y", "Y", 1}, {"Green", "G", 2}, {"B", "B", 3}, {"x", "R", 0}, {"", "R", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Bench b;
    b.AddPart(kKindLed, 1, {1, 0}, c.text);
    const Lines lines = b.Build();
    ASSERT_FALSE(lines.empty());
    // The expected value goes through FormatElementValue, the same formatter the element lines
    // use.
    EXPECT_EQ(lines[0], "dh1 1 0 0 " + FormatElementValue(c.code));
    // The analysed copy holds the single letter, while the part's own text below stays as typed.
    EXPECT_EQ(RecordText(b.Analysed(0).value_text), c.copy);
    EXPECT_EQ(RecordText(b.Part(0).value_text), c.text);
  }
}

TEST(NetlistBuilderTest, APartWithTenTerminalsWritesTenNodeTokens) {
  Bench b;
  // Variant 9 is written after the ten nodes.
  b.AddPart(kKindAnd, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "0", 9);
  for (int n = 1; n <= 10; ++n) {
    // Resistors drive every net but 3, and all ten tokens below still carry the nets as given.
    if (n != 3) b.AddPart(kKindResistor, n, {n, 0}, "1k");
  }
  const Lines lines = b.Build();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "ma1 1 2 3 4 5 6 7 8 9 10 9 0.000000000000000e+00");
}

TEST(NetlistBuilderTest, ProbeLinesFollowThePartLines) {
  Bench b;
  // The first number 50 gives the generator a series resistance, so the netlist has an internal
  // node.
  const int gen = b.AddPart(kKindGenerator, 1, {1, 0}, "sin 50 0 1k 1 0 0 0");
  const int r = b.AddPart(kKindResistor, 1, {1, 2}, "1k");
  const SheetPoint out = b.Terminal(r, 1);
  // Oscilloscope 2 CH1: plus on the output, minus on nothing (node 0).
  Bench::PlaceProbe(b.model.ScopeProbesPrimary[8], out.x, out.y, 2);
  // The scope writes 0 for a probe on nothing, where the analyser below writes -1.
  Bench::PlaceProbe(b.model.ScopeProbesPrimary[9], 5, 5, -1);
  // Analyser 1: the Start probe on the generator's symbol takes the node
  // behind its series resistance; CH1 on the output, CH2 on nothing.
  Bench::PlaceProbe(b.model.AnalyzerProbesPrimary[0], b.Part(gen).x, b.Part(gen).y, -1);
  Bench::PlaceProbe(b.model.AnalyzerProbesPrimary[1], out.x, out.y, 2);
  Bench::PlaceProbe(b.model.AnalyzerProbesPrimary[2], 5, 5, -1);
  const Lines lines = b.Build();
  // Part lines come first, then the scope's .vout lines and then the analyser's .fout lines. Each
  // carries a node and then its slot index.
  EXPECT_EQ(lines, (Lines{"ee1 3 0 0 1", ".sin ee1 0 1000 0 0 0", "rr2s 1 3 0 50",
                          "rr3a 1 0 0 1e+24", "rr4a 0 0 0 1e+24", "rr1 1 2 0 1.000000000000000e+03",
                          ".vout 2 8", ".vout 0 9", ".fout 3 0", ".fout 2 1", ".fout -1 2"}));
  // After the build, the Start probe's text reads 0.
  EXPECT_EQ(RecordText(b.model.AnalyzerProbesPrimary[0].text), "0");
}

// Each probe line reads back as written, by its own reader only.
TEST(NetlistBuilderTest, ProbeLinesReadBackAsWritten) {
  Bench b;
  const int r = b.AddPart(kKindResistor, 1, {1, 0}, "1k");
  const SheetPoint pin = b.Terminal(r, 0);
  Bench::PlaceProbe(b.model.ScopeProbesPrimary[3], pin.x, pin.y, 1);
  Bench::PlaceProbe(b.model.AnalyzerProbesPrimary[6], 5, 5, -1);  // on nothing
  const Lines lines = b.Build();
  // The netlist holds the resistor line, one .vout line and one .fout line.
  ASSERT_EQ(lines.size(), 3u);
  ProbeLine read;
  ASSERT_TRUE(ReadVoutLine(lines[1], read));
  EXPECT_EQ(read.Net, 1);
  EXPECT_EQ(read.Slot, 3);
  EXPECT_FALSE(ReadFoutLine(lines[1], read));
  ASSERT_TRUE(ReadFoutLine(lines[2], read));
  EXPECT_EQ(read.Net, -1);
  EXPECT_EQ(read.Slot, 6);
  EXPECT_FALSE(ReadVoutLine(lines[2], read));
}

// The probe-line readers on lines the builder does not write: the engines'
// reading of numbers, a key in any case for the analyser only, and lines too
// short to carry a node and a slot.
TEST(NetlistBuilderTest, ProbeLineReadersTakeNumbersAsTheEnginesDo) {
  const struct {
    std::string_view line;
    bool vout, fout;
    ProbeLine probe;
  } cases[] = {
      {".vout 2 8", true, false, {2, 8}},
      {".vout\t3.9 x\r\n", true, false, {3, 0}},                     // toward zero; no number is 0
      {".vout 2147483648 -1", true, false, {0, -1}},                 // past int's range
      {std::string_view(".vout 1 2\0 5", 13), true, false, {1, 2}},  // ends at NUL
      {".VOUT 2 8", false, false, {}},
      {".FOUT 4 2", false, true, {4, 2}},
      {".fout 7", false, false, {}},
      {".vout", false, false, {}},
      {"rr1 1 2 0 1000", false, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.line));
    // Both outputs start at -7, so the values checked afterwards must come from the reader.
    ProbeLine v{-7, -7};
    ASSERT_EQ(ReadVoutLine(c.line, v), c.vout);
    ProbeLine f{-7, -7};
    ASSERT_EQ(ReadFoutLine(c.line, f), c.fout);
    // Rows that neither reader accepts check only the return values.
    if (!c.vout && !c.fout) continue;
    const ProbeLine& read = c.vout ? v : f;
    EXPECT_EQ(read.Net, c.probe.Net);
    EXPECT_EQ(read.Slot, c.probe.Slot);
  }
}

TEST(NetlistBuilderTest, AnAmmeterWritesItsShuntAndMarksTheCircuitChanged) {
  Bench b;
  const int r1 = b.AddPart(kKindResistor, 1, {1, 2}, "1k");
  const int r2 = b.AddPart(kKindResistor, 2, {3, 0}, "1k");
  const SheetPoint plus = b.Terminal(r1, 1);
  const SheetPoint minus = b.Terminal(r2, 0);
  // Slots 2 and 3 form tester 2, which is host.testers[1].
  Bench::PlaceProbe(b.model.TesterProbesPrimary[2], plus.x, plus.y, 2);  // tester 2
  Bench::PlaceProbe(b.model.TesterProbesPrimary[3], minus.x, minus.y, 3);
  // Judging by the later switch of mode to 2, the middle field is the mode and 10.0 is the value
  // the shunt line writes.
  b.host.testers[1] = {true, 1, 10.0};
  b.Build();
  const int generation = b.model.NetlistGeneration;
  // A successful build clears CircuitChanged.
  EXPECT_EQ(b.model.CircuitChanged, 0);

  // The same circuit again: nothing changed, the generation stays.
  b.Build();
  EXPECT_EQ(b.model.NetlistGeneration, generation);

  // Voltage to current mode: the shunt appears and the generation moves in
  // that same build.
  b.host.testers[1].mode = 2;
  const Lines lines = b.Build();
  // The shunt takes resistor number 3, past R1 and R2, and joins the two probed nets with the
  // value 10.
  EXPECT_EQ(lines.back(), "rr3t 2 3 0 10");
  EXPECT_EQ(b.model.NetlistGeneration, generation + 1);
  // The shunt line has no owning part and records -1.
  EXPECT_EQ(b.model.NetlistLinePart[lines.size() - 1], -1);
}

TEST(NetlistBuilderTest, ATesterWhoseProbeNetsChangedIsAskedToUpdate) {
  Bench b;
  const int r1 = b.AddPart(kKindResistor, 1, {5, 7}, "1k");
  const SheetPoint p = b.Terminal(r1, 1);
  Bench::PlaceProbe(b.model.TesterProbesPrimary[0], p.x, p.y, 7);
  Bench::PlaceProbe(b.model.TesterProbesPrimary[1], 5, 5, -1);
  b.host.testers[0] = {true, 1, 10.0};
  // Nets 5 and 7 close up to 1 and 2, which changes the probed net and triggers one update
  // request.
  b.Build();  // nets 5, 7 become 1, 2
  EXPECT_EQ(b.host.tester_updates, std::vector<int>{1});
  b.Build();
  // A second build with the same nets asks for no further update.
  EXPECT_EQ(b.host.tester_updates, std::vector<int>{1});
}

TEST(NetlistBuilderTest, TheNodeLimitStopsTheAnalysisWithItsMessageOncePerRun) {
  Bench b;
  // 150 single resistors give 150 nets, which still builds.
  for (int n = 1; n <= 150; ++n) b.AddPart(kKindResistor, n, {n, 0}, "1k");
  b.Build();
  EXPECT_EQ(b.model.NetlistReady, 1);
  EXPECT_EQ(b.model.NodeCount, 150);
  const int generation = b.model.NetlistGeneration;

  b.AddPart(kKindResistor, 151, {151, 0}, "1k");
  b.model.CircuitChanged = 1;
  b.Build();
  EXPECT_EQ(b.model.NetlistReady, 0);
  EXPECT_EQ(b.model.FrqNetlistReady, 0);
  // NodeCount still reports 151 although the build is refused.
  EXPECT_EQ(b.model.NodeCount, 151);
  EXPECT_EQ(b.host.messages, std::vector<std::string>{std::string(kNodeLimitText)});
  EXPECT_EQ(b.host.stop_scroll, 1);
  EXPECT_EQ(b.host.invalidate_all, 1);
  // A refused build leaves the generation where the last valid build left it.
  EXPECT_EQ(b.model.NetlistGeneration, generation);
  EXPECT_EQ(b.host.snapshots, 2);  // the edit stays and can be undone

  b.AddPart(kKindResistor, 152, {152, 0}, "1k");
  b.Build();
  EXPECT_EQ(b.model.NetlistReady, 0);
  // The message is not repeated while the circuit stays over the limit.
  EXPECT_EQ(b.host.messages.size(), 1u);
  // node_status still receives the new count, 152, on a refused build.
  EXPECT_EQ(b.host.node_status.back(), 152);

  // Dropping the last two parts brings the count back to 150. The build succeeds and moves the
  // generation by one.
  b.model.PartCount -= 2;
  b.Build();
  EXPECT_EQ(b.model.NetlistReady, 1);
  EXPECT_EQ(b.model.NodeCount, 150);
  EXPECT_EQ(b.model.NetlistGeneration, generation + 1);
  EXPECT_EQ(b.host.messages.size(), 1u);
}

TEST(NetlistBuilderTest, InternalNodesCountTowardTheLimit) {
  Bench b;
  for (int n = 1; n <= 145; ++n) b.AddPart(kKindResistor, n, {n, 0}, "1k");
  for (int q = 0; q < 10; ++q) b.AddPart(kKindNpn, q + 1, {1, 2, 0}, "180");
  b.Build();
  // 145 nets plus one internal base node per transistor makes 155, over the limit reached above.
  EXPECT_EQ(b.model.NodeCount, 155);
  EXPECT_EQ(b.model.NetlistReady, 0);
}

TEST(NetlistBuilderTest, AnEmptyCircuitIsValidWithoutNodes) {
  Bench b;
  EXPECT_TRUE(b.Build().empty());
  EXPECT_EQ(b.model.NetlistReady, 1);
  EXPECT_EQ(b.model.FrqNetlistReady, 0);
  EXPECT_EQ(b.model.NodeCount, 0);
  // The model starts changed, so the first build moves the generation from 0 to 1.
  EXPECT_EQ(b.model.NetlistGeneration, 1);  // the model starts changed
  EXPECT_EQ(b.host.snapshots, 1);
  // Judging by its name and this check alone, graph_notices records -1 for a build without nodes.
  EXPECT_EQ(b.host.graph_notices, std::vector<int>{-1});
}

TEST(NetlistBuilderTest, TheStartCircuitBuildsWithoutAnUndoStep) {
  Bench b;
  b.AddPart(kKindResistor, 1, {1, 0}, "1k");
  // Build(false) produces a valid netlist but records no snapshot.
  b.Build(false);
  EXPECT_EQ(b.model.NetlistReady, 1);
  EXPECT_EQ(b.host.snapshots, 0);
}

TEST(NetlistBuilderTest, AGeneratorOnGroundRefusesTheBuildWithOneMessage) {
  Bench b;
  b.AddPart(kKindResistor, 1, {1, 0}, "1k");
  b.Build();
  const Lines before = b.Lines();
  const int generation = b.model.NetlistGeneration;

  b.AddPart(kKindGenerator, 1, {0, 1}, "sin 0 0 1k 1 0 0 0");
  b.model.CircuitChanged = 1;
  b.Build();
  EXPECT_EQ(b.host.messages, std::vector<std::string>{std::string(kGeneratorOnGroundText)});
  EXPECT_EQ(b.host.captions[0], kAnalysisErrorCaption);
  EXPECT_EQ(b.model.NetlistReady, 0);
  // The refused build keeps the previous netlist lines in place.
  EXPECT_EQ(b.Lines(), before);
  EXPECT_EQ(b.model.NetlistGeneration, generation);
  // Only the first, accepted build took a snapshot.
  EXPECT_EQ(b.host.snapshots, 1);
  EXPECT_TRUE(b.model.PrimarySetSelected());
}

TEST(NetlistBuilderTest, AResistorOfZeroThatPutsGeneratorOneOnGroundIsRefusedOnce) {
  Bench b;
  b.AddPart(kKindGenerator, 1, {1, 2}, "sin 0 0 1k 1 0 0 0");
  // The zero resistor merges net 1 into ground, putting the generator's first pin on ground as
  // well.
  b.AddPart(kKindResistor, 1, {1, 0}, "0");
  b.Build();
  // The refusal produces only one message even though the ground check and the merge both involve
  // the same generator.
  EXPECT_EQ(b.host.messages.size(), 1u);
  EXPECT_EQ(b.model.NetlistReady, 0);
}

TEST(NetlistBuilderTest, AnUntracedTerminalStopsTheBuildWithTheErrorCode) {
  Bench b;
  // Net -1 marks a terminal that was never traced.
  b.AddPart(kKindResistor, 1, {1, -1}, "1k");
  b.Build();
  EXPECT_EQ(b.host.messages, std::vector<std::string>{std::string(kUntracedNodeText)});
  EXPECT_EQ(b.model.NetlistReady, 0);
  EXPECT_EQ(b.host.snapshots, 0);
  // The build stops before any node count is reported.
  EXPECT_TRUE(b.host.node_status.empty());
  // Resistor use numbers are unchanged after the stop.
  EXPECT_EQ(b.model.PartsNum.GetUseNum(kKindResistor), 2);
}

TEST(NetlistBuilderTest, ANetlistThatWouldNotFitItsBuffersIsRefused) {
  struct Case {
    const char* name;
    std::function<void(Bench&)> setup;
    int real_resistors;
  } cases[] = {
      // 242 transformers of 11 lines make 2662 lines.
      {"too many lines",
       [](Bench& b) {
         for (int t = 0; t < 242; ++t) {
           b.AddPart(kKindTransformerBothTaps, t + 1, {1, 2, 3, 4, 5, 6}, "1");
         }
       },
       0},
      // 351 junction FETs need 702 auxiliary diodes, past the 700 records
      // of the diode table.
      {"no diode record left",
       [](Bench& b) {
         for (int q = 1; q <= 351; ++q) b.AddPart(kKindNJfet, q, {1, 2, 3}, "4m");
       },
       0},
      // "ma700", ten three-digit nodes, a ten-digit variant and a long value
      // make 81 characters.
      {"a line too long",
       [](Bench& b) {
         for (int n = 1; n <= 110; ++n) b.AddPart(kKindResistor, n, {n, 0}, "1");
         b.AddPart(kKindAnd, 700, {101, 102, 103, 104, 105, 106, 107, 108, 109, 110}, "-1e300",
                   -2000000000);
       },
       110},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    c.setup(b);
    b.Build();
    EXPECT_EQ(b.host.messages, std::vector<std::string>{std::string(kNetlistTooLargeText)});
    EXPECT_EQ(b.model.NetlistReady, 0);
    // A refused build leaves no lines counted.
    EXPECT_EQ(b.model.NetlistLineCount, 0);
    EXPECT_EQ(b.host.snapshots, 0);
    // Only real resistors keep their numbers: 0 in the first two cases, 110 in the third. No
    // temporary resistor, diode or capacitor number survives the refusal.
    EXPECT_EQ(b.model.PartsNum.GetMaxNum(kKindResistor), c.real_resistors);
    EXPECT_EQ(b.model.PartsNum.GetMaxNum(kKindDiode), 0);
    EXPECT_EQ(b.model.PartsNum.GetMaxNum(kKindCapacitor), 0);
  }
}

TEST(NetlistBuilderTest, AGeneratorWhoseTextIsNoSourceLineRefusesTheBuild) {
  // The texts tested are three numbers, a double space, a trailing space, and no numbers at all.
  for (const char* text : {"sin 0 0 1k", "sin  0 0 1k 1", "sin 0 0 1k 1 ", "x"}) {
    SCOPED_TRACE(text);
    Bench b;
    b.AddPart(kKindGenerator, 2, {1, 0}, text);
    b.Build();
    ASSERT_EQ(b.host.messages.size(), 1u);
    // The message names the generator as e2.
    EXPECT_NE(b.host.messages[0].find("e2"), std::string::npos);
    EXPECT_EQ(b.model.NetlistReady, 0);
  }
}

// A number past the double range (a value text of 1e999, a record field
// that is not finite) reaches no line: the build is refused with a message
// naming the part, a generator's with the generator's own message.
TEST(NetlistBuilderTest, ANumberThatIsNotFiniteRefusesTheBuild) {
  struct Case {
    PartKind kind;
    int number;
    const char* value;
    const char* named;
  } cases[] = {
      {kKindResistor, 3, "1e999", "R3"},
      {kKindDcSupply, 2, "-1e999", "V2"},
      {kKindGenerator, 2, "sin 0 0 1e999 1 0 0 0", "e2"},  // the frequency
      {kKindDiode, 4, "100m", "D4"},                       // its series resistance
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    Bench b;
    b.AddPart(kKindResistor, 1, {1, 0}, "1k");
    b.AddPart(c.kind, c.number, {1, 0}, c.value);
    if (c.kind == kKindDiode) {
      // D4's record sits at index 3, one below its number.
      b.model.DiodeParams[c.number - 1][DiodeParam::RS] = std::numeric_limits<double>::infinity();
    }
    b.Build();
    ASSERT_EQ(b.host.messages.size(), 1u);
    EXPECT_NE(b.host.messages[0].find(c.named), std::string::npos) << b.host.messages[0];
    EXPECT_EQ(b.host.captions[0], kAnalysisErrorCaption);
    EXPECT_EQ(b.model.NetlistReady, 0);
    EXPECT_EQ(b.model.NetlistLineCount, 0);
  }
}

TEST(NetlistBuilderTest, NumbersIgnoreTheProcessLocale) {
  if (!testing_support::UseDecimalCommaLocale(LC_NUMERIC)) {
    GTEST_SKIP() << "no locale with a decimal comma available";
  }
  Bench b;
  b.AddPart(kKindResistor, 1, {1, 2}, "4.7k");
  b.AddPart(kKindDcSupply, 1, {2, 0}, "1.5");
  const Lines lines = b.Build();
  // The C locale is restored right after the build. The comparisons use strings already made, so
  // the comma locale touches only Build.
  testing_support::RestoreCLocale();
  // The decimal point survives under a comma locale: 4.7k still gives 4.700000000000000e+03.
  EXPECT_EQ(lines[0], "rr1 1 2 0 4.700000000000000e+03");
  EXPECT_EQ(lines[1], "ev1 2 0 0 1.500000000000000e+00");
}

}  // namespace
}  // namespace zb
