/*
 * Tests node preparation, which renumbers nets so that part nets run densely from 1, with nets
 * reached only by wires placed just above them. Wires, probes and the net allocator follow each
 * renumbering, and the call returns one more than the highest node, or 0 when the circuit is
 * refused with a message. kPrepareEdited works on the primary copy. kPrepareAnalysed also marks
 * nets that reach no part, or reach only undriven inputs, as unconnected, unless a tester or
 * analyser probe holds them. The helpers SetNetEverywhere, ReplaceNetNumber and ShortPart rewrite
 * nets across the tables and are checked on their own.
 */
#include "model/netlist_nodes.h"

#include <gtest/gtest.h>

#include <string>

#include "netlist_fixture.h"

namespace zb {
namespace {

using test::Bench;

TEST(NetlistNodesTest, PartNetsCloseUpAndWiresAndProbesFollow) {
  Bench b;
  const int on1 = b.AddPart(kKindResistor, 1, {1, 0}, "1k");
  const int on4 = b.AddPart(kKindResistor, 2, {4, 0}, "1k");
  const int on7 = b.AddPart(kKindResistor, 3, {7, 0}, "1k");
  const int w4 = b.AddWire(0, 0, 0, 100, 4);
  const int w7 = b.AddWire(50, 0, 50, 100, 7);
  const int w9 = b.AddWire(100, 0, 100, 100, 9);  // reaches no part
  const int w5 = b.AddWire(150, 0, 150, 100, 5);  // reaches no part
  const SheetPoint p7 = b.Terminal(on7, 0);
  Bench::PlaceProbe(b.model.ScopeProbesPrimary[0], p7.x, p7.y, 7);

  // The part nets are 0, 1, 4 and 7. Each gap is filled from the top: 7 goes to 2, then 4 goes to
  // 3. Of the wire-only nets, 9 takes the first free number, 4, and 5 already follows it, so the
  // return is 6.
  EXPECT_EQ(PrepareNetlistNodes(b.model, kPrepareEdited), 6);
  // The highest used number moves into the lowest gap: 7 -> 2, 4 -> 3.
  EXPECT_EQ(b.Part(on1).nets[0], 1);
  EXPECT_EQ(b.Part(on7).nets[0], 2);
  EXPECT_EQ(b.Part(on4).nets[0], 3);
  EXPECT_EQ(b.model.Wires[w4].net, 3);
  EXPECT_EQ(b.model.Wires[w7].net, 2);
  // Wire-only nets close up above the part nets: 9 -> 4, 5 stays.
  EXPECT_EQ(b.model.Wires[w9].net, 4);
  EXPECT_EQ(b.model.Wires[w5].net, 5);
  EXPECT_EQ(b.model.ScopeProbesPrimary[0].net, 2);
  // The tracer goes on above the last node with no numbers to hand back.
  EXPECT_EQ(b.model.NetAlloc.next_new(), 6);
  EXPECT_TRUE(b.model.NetAlloc.free_list().empty());
}

TEST(NetlistNodesTest, AWireOnlyNetAmongThePartNetsMovesAboveThem) {
  Bench b;
  b.AddPart(kKindResistor, 1, {1, 3}, "1k");
  const int w = b.AddWire(0, 0, 0, 100, 2);
  // Net 2 holds only a wire and sits between part nets 1 and 3, so the part's net 3 drops to 2 and
  // the wire takes 3; the return is 4.
  EXPECT_EQ(PrepareNetlistNodes(b.model, kPrepareEdited), 4);
  EXPECT_EQ(b.Part(0).nets[1], 2);
  EXPECT_EQ(b.model.Wires[w].net, 3);
}

TEST(NetlistNodesTest, TheAnalysedCopyMarksDanglingWiresUnlessAnAmmeterJoinsThem) {
  Bench b;
  const int r1 = b.AddPart(kKindResistor, 1, {1, 0}, "1k");
  const int r2 = b.AddPart(kKindResistor, 2, {2, 0}, "1k");
  const int dangling = b.AddWire(0, 0, 0, 100, 5);
  const int metered = b.AddWire(100, 0, 100, 100, 6);
  const int drawn = b.AddWire(200, 0, 200, 100, kNetDrawnLine);
  // Tester 1 in current mode between the metered wire and R2.
  Bench::PlaceProbe(b.model.TesterProbesPrimary[0], 100, 50, 6);
  const SheetPoint minus = b.Terminal(r2, 0);
  Bench::PlaceProbe(b.model.TesterProbesPrimary[1], minus.x, minus.y, 2);
  b.host.testers[0] = {true, 2, 1.0};
  (void)r1;

  // In the analysed copy, net 5 reaches no part and becomes kNetUnconnected. Net 6 also reaches no
  // part, but tester 1 in mode 2 joins it to R2, so it survives and is renumbered to 3, and the
  // tester probe follows it. Drawn lines keep their marker.
  EXPECT_EQ(PrepareNetlistNodes(b.model, kPrepareAnalysed), 4);
  EXPECT_EQ(b.model.Wires[dangling].net, kNetUnconnected);
  EXPECT_EQ(b.model.Wires[metered].net, 3);
  EXPECT_EQ(b.model.Wires[drawn].net, kNetDrawnLine);
  EXPECT_EQ(b.model.TesterProbesPrimary[0].net, 3);
}

// Net 1 reaches only AND input slots. It survives only when a mode-2 tester spans it or analyser
// probe 0 sits on it, and it then keeps the number 1.
TEST(NetlistNodesTest, UndrivenInputsAreUnconnectedInTheAnalysedCopy) {
  struct Case {
    const char* name;
    int tester_mode;            // tester 1 between net 1 and net 2
    std::int32_t start_probe;   // analyser 1 Start probe net, -10 unused
    std::int32_t expected_in0;  // AND input 0 (net 1) afterwards
  } cases[] = {
      {"two inputs alone on a net", 0, kNetProbeUnused, kNetUnconnected},
      {"an ammeter's net", 2, kNetProbeUnused, 1},
      {"the analyser's Start net", 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    const int and1 = b.AddPart(kKindAnd, 1, {1, 1, 2}, "0");
    const int and2 = b.AddPart(kKindAnd, 2, {1, 3, 2}, "0");
    b.AddPart(kKindResistor, 1, {3, 2}, "1k");
    if (c.tester_mode) {
      const SheetPoint a = b.Terminal(and1, 0);
      const SheetPoint r = b.Terminal(2, 0);
      Bench::PlaceProbe(b.model.TesterProbesPrimary[0], a.x, a.y, 1);
      Bench::PlaceProbe(b.model.TesterProbesPrimary[1], r.x, r.y, 3);
      b.host.testers[0] = {true, c.tester_mode, 1.0};
    }
    if (c.start_probe != kNetProbeUnused) {
      const SheetPoint a = b.Terminal(and1, 0);
      Bench::PlaceProbe(b.model.AnalyzerProbesPrimary[0], a.x, a.y, c.start_probe);
    }
    // Net 3 also feeds the second AND gate's input, but the resistor's terminal on it keeps it
    // driven.
    PrepareNetlistNodes(b.model, kPrepareAnalysed);
    EXPECT_EQ(b.Part(and1).nets[0], c.expected_in0);
    EXPECT_EQ(b.Part(and2).nets[0], c.expected_in0);
    EXPECT_NE(b.Part(and2).nets[1], kNetUnconnected);  // driven by the resistor
  }
}

TEST(NetlistNodesTest, AProbeOffTheGridMovesToTheGridAndIsTracedAgain) {
  Bench b;
  const int r = b.AddPart(kKindResistor, 1, {1, 0}, "1k");
  b.Part(r).x = 5;  // terminal 0 at (15, 30)
  b.Part(r).y = 30;
  Bench::PlaceProbe(b.model.ScopeProbesPrimary[3], 13, 27, 4);
  const int generation = b.model.ProbeNetGeneration;
  // The probe at (13, 27) is off the grid. It moves to the terminal at (15, 30) and is traced
  // again: it takes net 1, not its stored 4. One rectangle, {8, 22, 43, 47}, is invalidated and
  // covers both points, and the probe generation advances.
  PrepareNetlistNodes(b.model, kPrepareEdited);
  const ProbeSlot& p = b.model.ScopeProbesPrimary[3];
  EXPECT_EQ(p.x, 15);
  EXPECT_EQ(p.y, 30);
  EXPECT_EQ(p.net, 1);
  EXPECT_EQ(b.host.invalidated, (std::vector<std::array<int, 4>>{{8, 22, 43, 47}}));
  EXPECT_EQ(b.model.ProbeNetGeneration, generation + 1);

  // A probe that was on no net keeps its point.
  Bench::PlaceProbe(b.model.ScopeProbesPrimary[4], 13, 27, -1);
  // A probe whose stored net is -1 is left where it is.
  PrepareNetlistNodes(b.model, kPrepareEdited);
  EXPECT_EQ(b.model.ScopeProbesPrimary[4].x, 13);
  EXPECT_EQ(b.model.ScopeProbesPrimary[4].net, -1);
}

TEST(NetlistNodesTest, ProbeCountersMoveOnChangesAndWhileAScopeProbeIsOnGround) {
  Bench b;
  const int r = b.AddPart(kKindResistor, 1, {1, 0}, "1k");
  const SheetPoint g = b.Terminal(r, 1);
  const SheetPoint n1 = b.Terminal(r, 0);
  Bench::PlaceProbe(b.model.ScopeProbesPrimary[0], g.x, g.y, 0);
  Bench::PlaceProbe(b.model.AnalyzerProbesPrimary[1], n1.x, n1.y, 1);
  // Nothing changes between these two calls, yet the scope probe on ground (net 0) advances
  // ProbeNetGeneration each time. The analyser counter stays at 0 until its probe leaves its
  // terminal.
  PrepareNetlistNodes(b.model, kPrepareEdited);
  PrepareNetlistNodes(b.model, kPrepareEdited);
  EXPECT_EQ(b.model.ProbeNetGeneration, 2);
  EXPECT_EQ(b.model.FrqProbeNetGeneration, 0);
  b.model.AnalyzerProbesPrimary[1].x += 5;  // moved off the terminal
  PrepareNetlistNodes(b.model, kPrepareEdited);
  EXPECT_EQ(b.model.FrqProbeNetGeneration, 1);
}

TEST(NetlistNodesTest, GeneratorsUpToGeneratorOneMayNotHaveTheirPositiveTerminalOnGround) {
  struct Case {
    const char* name;
    int e2_position;  // table position of e2 relative to e1: before or after
    bool refused;
  } cases[] = {{"e2 before e1", 0, true}, {"e2 after e1", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    if (c.e2_position == 0) b.AddPart(kKindGenerator, 2, {0, 3}, "sin 0 0 1k 1 0 0 0");
    b.AddPart(kKindGenerator, 1, {2, 1}, "sin 0 0 1k 1 0 0 0");
    if (c.e2_position == 1) b.AddPart(kKindGenerator, 2, {0, 3}, "sin 0 0 1k 1 0 0 0");
    const int result = PrepareNetlistNodes(b.model, kPrepareEdited);
    // The check applies only to e2 placed before e1 in the table with slot 0 on ground. A refusal
    // returns 0 and shows exactly one message naming e1.
    EXPECT_EQ(result == 0, c.refused);
    if (c.refused) {
      ASSERT_EQ(b.host.messages.size(), 1u);
      EXPECT_NE(b.host.messages[0].find("e1"), std::string::npos);
    } else {
      EXPECT_TRUE(b.host.messages.empty());
    }
  }
}

TEST(NetlistNodesTest, ARefusedCircuitKeepsTheTracerFromReusingARenumberedNet) {
  Bench b;
  const int r1 = b.AddPart(kKindResistor, 1, {1, 4}, "1k");
  const int r2 = b.AddPart(kKindResistor, 2, {4, 7}, "1k");
  b.AddPart(kKindGenerator, 1, {0, 7}, "sin 0 0 1k 1 0 0 0");
  // The tracer has handed out 1..7 and got 2, 3, 5 and 6 back.
  b.model.NetAlloc.Restart(8);
  for (std::int32_t net : {2, 3, 5, 6}) b.model.NetAlloc.Release(net);

  // Generator 1 has its positive terminal on ground, so the circuit is refused after renumbering.
  // The free list is dropped, so Request cannot return 2 or 3, which the resistors now use.
  EXPECT_EQ(PrepareNetlistNodes(b.model, kPrepareEdited), 0);
  // The renumbering stays; the next net the tracer hands out is a new one.
  const std::int32_t next = b.model.NetAlloc.Request();
  for (int p : {r1, r2}) {
    for (int s = 0; s < 2; ++s) EXPECT_NE(b.Part(p).nets[s], next);
  }
}

TEST(NetlistNodesTest, GeneratorOnesPositiveTerminalBecomesNodeOne) {
  Bench b;
  const int r = b.AddPart(kKindResistor, 1, {1, 2}, "1k");
  const int gen = b.AddPart(kKindGenerator, 1, {2, 1}, "sin 0 0 1k 1 0 0 0");
  const int w1 = b.AddWire(0, 0, 0, 10, 1);
  const int w2 = b.AddWire(10, 0, 10, 10, 2);
  // Generator 1's positive terminal is on net 2, so nets 1 and 2 swap everywhere, wires included,
  // to put it on node 1.
  EXPECT_EQ(PrepareNetlistNodes(b.model, kPrepareEdited), 3);
  EXPECT_EQ(b.Part(gen).nets[0], 1);
  EXPECT_EQ(b.Part(gen).nets[1], 2);
  EXPECT_EQ(b.Part(r).nets[0], 2);
  EXPECT_EQ(b.Part(r).nets[1], 1);
  EXPECT_EQ(b.model.Wires[w1].net, 2);
  EXPECT_EQ(b.model.Wires[w2].net, 1);
}

TEST(NetlistNodesTest, ANetPastTheTracersRangeRefusesTheCircuit) {
  Bench b;
  b.AddPart(kKindResistor, 1, {1, 30000}, "1k");
  // A net number beyond the tracer's range refuses the circuit with the too-large message alone.
  EXPECT_EQ(PrepareNetlistNodes(b.model, kPrepareEdited), 0);
  EXPECT_EQ(b.host.messages, std::vector<std::string>{std::string(kNetlistTooLargeText)});
}

TEST(NetlistNodesTest, NetReplacementsNeverTouchASamplingSlot) {
  Bench b;
  const int delay = b.AddPart(kKindDelay, 1, {1, 2}, "32k 1");
  const int r = b.AddPart(kKindResistor, 1, {5, 0}, "1k");
  const int ground = b.AddGround();
  b.Part(delay).nets[9] = 5;  // driven by the part at table index 5
  // nets[9] of the delay holds a part table index, not a net. Neither helper rewrites it, while
  // the resistor's real net 5 does change.
  SetNetEverywhere(b.model, 5, kNetUnconnected);
  ReplaceNetNumber(b.model, 5, 7, kInParts | kInWires);
  EXPECT_EQ(b.Part(delay).nets[9], 5);
  EXPECT_EQ(b.Part(r).nets[0], kNetUnconnected);
  // Grounds keep their net in ReplaceNetNumber, not in SetNetEverywhere.
  ReplaceNetNumber(b.model, 0, 9, kInParts);
  EXPECT_EQ(b.Part(ground).nets[0], 0);
  EXPECT_EQ(b.Part(r).nets[1], 9);
  SetNetEverywhere(b.model, 0, 8);
  EXPECT_EQ(b.Part(ground).nets[0], 8);
}

TEST(NetlistNodesTest, AShortedPartJoinsItsNetsWithGroundWinning) {
  struct Case {
    std::int32_t a, b;
    std::int32_t kept;
  } cases[] = {{3, 4, 3}, {3, 0, 0}, {0, 4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << "-" << c.b);
    Bench b;
    const int part = b.AddPart(kKindCoil, 1, {c.a, c.b}, "0");
    const int other = b.AddPart(kKindResistor, 1, {c.a, c.b}, "1k");
    const int w = b.AddWire(0, 0, 0, 10, c.b);
    Bench::PlaceProbe(b.model.TesterProbesPrimary[5], 0, 5, c.a);
    // Shorting turns the part into a variant-1 switch and merges its two nets into one. Ground
    // wins, otherwise the first terminal's net is kept, as in 3-4 giving 3. Every other part, wire
    // and probe on either net follows.
    ShortPart(b.model, part);
    EXPECT_EQ(b.Part(part).kind, kKindSwitch);
    EXPECT_EQ(b.Part(part).variant, 1);
    EXPECT_EQ(b.Part(part).nets[0], c.kept);
    EXPECT_EQ(b.Part(part).nets[1], c.kept);
    EXPECT_EQ(b.Part(other).nets[0], c.kept);
    EXPECT_EQ(b.Part(other).nets[1], c.kept);
    EXPECT_EQ(b.model.Wires[w].net, c.kept);
    EXPECT_EQ(b.model.TesterProbesPrimary[5].net, c.kept);
  }
}

}  // namespace
}  // namespace zb
