// Editing by tool on the shipped symbols: the mouse point and its snapping,
// wire chains, junctions, placing, switches, knobs and value steps, and
// the probe tools.
#include <gtest/gtest.h>

#include <string>

#include "edit_fixture.h"
#include "model/record_text.h"
#include "model/wires_junctions.h"

namespace zb::test {
namespace {

// Scans the first NetlistLineCount records for one whose text starts with prefix and returns only
// its first line, cut at the newline. When no record matches it returns an empty string, so a
// comparison with an expected line fails instead of reading past the table.
std::string NetlistLine(const CircuitModel& m, std::string_view prefix) {
  for (int i = 0; i < m.NetlistLineCount; ++i) {
    const std::string_view line = RecordText(m.NetlistLines[static_cast<std::size_t>(i)]);
    if (line.starts_with(prefix)) return std::string(line.substr(0, line.find('\n')));
  }
  return {};
}

// The wire at x = 105 is what lets the wire tool land on a 5-unit point (105, 250), while the
// arrow tool on the same spot goes to the 10-unit point (110, 250).
TEST_F(EditTest, MousePointIsSnappedToTheToolsGrid) {
  // A wire at x = 105: the wire tool snaps to 5 units on it.
  ASSERT_TRUE(AddWire(m(), {105, 200}, {105, 300}));
  // One row per mapping: the tool, zoom, scroll and modifier keys in force, the client pixel
  // passed to TrackMousePoint, and the sheet point and snapped point it must give.
  struct Case {
    const char* name;
    int tool;
    int zoom;
    IntPoint scroll;
    IntPoint client;
    int modifiers;
    SheetPoint mouse;
    SheetPoint snapped;
  } cases[] = {
      {"plain", kToolEdit, 10, {0, 0}, {104, 96}, 0, {104, 96}, {100, 100}},
      {"shift", kToolEdit, 10, {0, 0}, {104, 96}, kModifierShift, {104, 96}, {105, 95}},
      // (104 x 10 + 10) / 20 = 52 plus the origin 200 x 10 / 20 = 100.
      {"zoomed and scrolled", kToolEdit, 20, {200, 100}, {104, 96}, 0, {152, 98}, {150, 100}},
      {"wire tool on a wire", kToolWire, 10, {0, 0}, {106, 252}, 0, {106, 252}, {105, 250}},
      {"arrow on a wire", kToolEdit, 10, {0, 0}, {106, 252}, 0, {106, 252}, {110, 250}},
      {"wire tool off items", kToolWire, 10, {0, 0}, {126, 252}, 0, {126, 252}, {130, 250}},
  };
  // Each case sets the tool, modifiers, zoom and scroll before tracking, because all four decide
  // the mapping. SnapStep stays 10 in every case, even in the shift and wire cases whose snapped
  // points are 5-unit points.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    e().CurrentTool = c.tool;
    e().Modifiers = c.modifiers;
    win_.view.zoom = c.zoom;
    win_.view.scroll = c.scroll;
    e().TrackMousePoint(c.client, true);
    EXPECT_EQ(e().MousePoint, c.mouse);
    EXPECT_EQ(e().SnappedPoint, c.snapped);
    EXPECT_EQ(e().SnapStep, 10);
  }
}

// Five clicks with the last on the first corner draw four wires. Returning to ChainStart ends the
// chain without a fifth wire, and it leaves no rubber-band wire feedback on screen.
TEST_F(EditTest, WireChainClosesOnItsStartPoint) {
  e().SetTool(kToolWire);
  const SheetPoint corners[] = {{100, 100}, {200, 100}, {200, 200}, {100, 200}, {100, 100}};
  for (SheetPoint p : corners) Click(p);
  EXPECT_EQ(m().WireCount, 4);
  EXPECT_TRUE(e().StartNewChain);
  // Every wire of one chain must carry the net of the chain's first wire.
  for (int w = 1; w < 4; ++w) EXPECT_EQ(m().Wires[w].net, m().Wires[0].net);
  EXPECT_EQ(win_.Shown(FeedbackKind::kWire), 0);
  // The next click starts a new chain and adds nothing.
  Click({300, 300});
  EXPECT_EQ(m().WireCount, 4);
  EXPECT_FALSE(e().StartNewChain);
  EXPECT_EQ(e().ChainStart, (SheetPoint{300, 300}));
  // The release after each wire rebuilt the netlist with a checkpoint.
  EXPECT_FALSE(win_.builds.empty());
  // win_.builds holds the argument of each netlist build, so the last entry shows the last build.
  EXPECT_EQ(win_.builds.back(), 1);
}

// The table is filled to one below kMaxWires with short drawn segments, rows of 100 set 10 apart
// from (5000, 5000). For example, i = 150 gives (5500, 5010)-(5505, 5010). This keeps every
// segment clear of the clicks below, so only the count matters.
TEST_F(EditTest, TheThousandAndFirstWireEndsTheChainWithItsMessage) {
  // Drawn lines fill the table: they count against the limit, carry no net.
  for (int i = 0; i < kMaxWires - 1; ++i) {
    m().Wires[static_cast<std::size_t>(i)] =
        WireRecord{5000 + 10 * (i % 100), 5000 + 10 * (i / 100), 5005 + 10 * (i % 100),
                   5000 + 10 * (i / 100), kNetDrawnLine};
  }
  m().WireCount = kMaxWires - 1;
  e().SetTool(kToolWire);
  Click({100, 100});
  Click({200, 100});
  // The first segment of the chain takes the last free slot without any message.
  ASSERT_EQ(m().WireCount, kMaxWires);
  EXPECT_TRUE(Boxes().empty());
  // The next corner goes over the limit. The wire count stays at kMaxWires, exactly one message
  // box appears with the limit text and caption, the chain is ended, and no wire feedback is left
  // shown.
  Move({200, 200});
  e().EvLButtonDown({200, 200}, 0);
  e().EvLButtonUp({200, 200}, 0);
  EXPECT_EQ(m().WireCount, kMaxWires);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "これ以上配線できません！\n配線が制限本数を越えてしまいました。");
  EXPECT_EQ(boxes_.boxes()[0].caption, "配線登録 ｴﾗｰ情報");
  EXPECT_TRUE(e().StartNewChain);
  EXPECT_EQ(win_.Shown(FeedbackKind::kWire), 0);
}

TEST_F(EditTest, JunctionToolAddsWhereThreeEndsMeetNotTwo) {
  // A corner of two wire ends at (300, 300); two wire ends and a resistor's
  // terminal at (500, 300).
  ASSERT_TRUE(AddWire(m(), {200, 300}, {300, 300}));
  ASSERT_TRUE(AddWire(m(), {300, 200}, {300, 300}));
  ASSERT_TRUE(AddWire(m(), {400, 300}, {500, 300}));
  ASSERT_TRUE(AddWire(m(), {500, 200}, {500, 300}));
  // The resistor's terminal lies 20 units left of its centre, so a centre at 520 puts a third
  // connection at (500, 300). At (300, 300) only two wire ends meet.
  Place(kKindResistor, 520, 300);
  e().SetTool(kToolJunction);
  Click({300, 300});
  EXPECT_EQ(m().JunctionCount, 0);
  Click({500, 300});
  ASSERT_EQ(m().JunctionCount, 1);
  EXPECT_EQ(m().Junctions[0].x, 500);
  // A second click there adds nothing.
  Click({500, 300});
  EXPECT_EQ(m().JunctionCount, 1);
}

TEST_F(EditTest, PlacingAFilterOrSampleAndHoldReturnsToTheArrow) {
  // tool_after is the tool still current after the click: the resistor and a plain delay keep
  // their own kind, while a digital filter, or a delay with SampleHoldRequest set, falls back to
  // kToolEdit.
  struct Case {
    PartKind kind;
    bool sample_hold;
    int tool_after;
  } cases[] = {
      {kKindResistor, false, kKindResistor},
      {kKindDigitalFilter, false, kToolEdit},
      {kKindDelay, true, kToolEdit},
      {kKindDelay, false, kKindDelay},
  };
  int x = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    e().SetTool(c.kind);
    m().SampleHoldRequest = c.sample_hold;
    const int parts = m().PartCount;
    // Each click must add exactly one part. x moves 200 per case so that no new part lands on the
    // previous one.
    Click({x, 400});
    EXPECT_EQ(m().PartCount, parts + 1);
    EXPECT_EQ(e().CurrentTool, c.tool_after);
    x += 200;
  }
}

TEST_F(EditTest, PlacingARefusedPartKeepsTheToolAndTheOutline) {
  e().SetTool(kKindResistor);
  // The first click places a resistor at (100, 100). The moves away and back, then the press and
  // release on that same spot, are the placement that gets refused.
  Click({100, 100});
  Move({110, 100});
  Move({100, 100});
  e().EvLButtonDown({100, 100}, 0);
  e().EvLButtonUp({100, 100}, 0);
  // The refused placement adds no part, shows one message box and keeps the resistor tool.
  EXPECT_EQ(m().PartCount, 1);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(e().CurrentTool, kKindResistor);
  // The outline stays where the press put it, once.
  EXPECT_EQ(win_.Shown(FeedbackKind::kGhost), 1);
}

TEST_F(EditTest, SwitchTogglesOnPressAtZeroAndOnReleaseOtherwise) {
  const int sw = Place(kKindSwitch, 500, 500);
  // The lever's box of an unturned switch: (-10, -12)-(6, 0).
  const SheetPoint lever{498, 495};
  // Hovering the lever alone switches to kToolOperate1 and records the switch in KnobPart.
  Move(lever);
  ASSERT_EQ(e().CurrentTool, kToolOperate1);
  EXPECT_EQ(e().KnobPart, sw);
  // An open switch (variant 0) closes on the press itself and enters kToolOperate2. The release
  // only returns to kToolOperate1 without toggling.
  e().EvLButtonDown(lever, 0);
  EXPECT_EQ(m().Parts[sw].variant, 1);
  EXPECT_EQ(e().CurrentTool, kToolOperate2);
  e().EvLButtonUp(lever, 0);
  EXPECT_EQ(m().Parts[sw].variant, 1);
  EXPECT_EQ(e().CurrentTool, kToolOperate1);
  // Closed: the press waits, the release opens it.
  e().EvLButtonDown(lever, 0);
  EXPECT_EQ(m().Parts[sw].variant, 1);
  e().EvLButtonUp(lever, 0);
  EXPECT_EQ(m().Parts[sw].variant, 0);
  // Closing joined the two terminals' nets; opening parts them again.
  EXPECT_NE(m().Parts[sw].nets[0], m().Parts[sw].nets[1]);
  // Leaving the lever gives the arrow tool back.
  Move({600, 600});
  EXPECT_EQ(e().CurrentTool, kToolEdit);
}

TEST_F(EditTest, StepPartPositionSpreadsFewPositionsAndNeverDividesByZero) {
  const int vr = Place(kKindVariableResistor, 300, 300);
  // position is the variant after StepPartPosition. Clamped results leave the variant at the bound
  // (10 or 0). With a count of 0, or no count after the value, the result is kStepNotStepped and
  // the variant stays as it was, so no division by the count happens.
  struct Case {
    const char* value;
    int from;
    int step;
    int result;
    int position;
  } cases[] = {
      {"10k 10", 5, 1, kStepPictureChanged, 6},
      {"10k 10", 10, 1, kStepClampedHigh, 10},
      {"10k 10", 0, -1, kStepClampedLow, 0},
      // 20 positions over 10 pictures: two positions per picture.
      {"10k 20", 5, 1, kStepSamePicture, 6},
      // Two positions over 11 pictures: 0, 5 and 10.
      {"10k 2", 0, 1, kStepPictureChanged, 1},
      {"10k 2", 2, 1, kStepClampedHigh, 2},
      {"10k 0", 3, 1, kStepNotStepped, 3},
      {"10k", 3, 1, kStepNotStepped, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " from " + std::to_string(c.from));
    // The value text is set anew for each case, because its count decides how positions map to
    // pictures.
    SetRecordText(m().Parts[vr].value_text, c.value);
    m().Parts[vr].variant = c.from;
    EXPECT_EQ(e().StepPartPosition(vr, c.step), c.result);
    EXPECT_EQ(m().Parts[vr].variant, c.position);
  }
}

TEST_F(EditTest, KnobStepsOnPressAndRepeatsWhileTheWindowHasTheFocus) {
  const int vr = Place(kKindVariableResistor, 700, 700);
  SetRecordText(m().Parts[vr].value_text, "10k 10");
  // In the decrement half of the knob box.
  const SheetPoint knob{695, 710};
  Move(knob);
  ASSERT_EQ(e().CurrentTool, kToolKnob);
  win_.builds.clear();
  // The press steps one position down at once, to 4. It arms the first-repeat timer at 500 ms and
  // rebuilds the netlist once with argument 1.
  e().EvLButtonDown(knob, 0);
  EXPECT_EQ(m().Parts[vr].variant, 4);
  EXPECT_EQ(e().KnobDirection, -1);
  EXPECT_EQ(win_.timers[kTimerKnobFirst], 500);
  EXPECT_EQ(win_.builds, std::vector<int>{1});
  // The first timer removes itself and arms the repeat timer at 500 ms, stepping once more, to 3.
  // Each repeat tick then steps again, to 2.
  e().EvTimer(kTimerKnobFirst);
  EXPECT_EQ(win_.timers.count(kTimerKnobFirst), 0u);
  EXPECT_EQ(win_.timers[kTimerKnobRepeat], 500);
  EXPECT_EQ(m().Parts[vr].variant, 3);
  e().EvTimer(kTimerKnobRepeat);
  EXPECT_EQ(m().Parts[vr].variant, 2);
  // Without the focus, a tick steps nothing and stops every timer.
  win_.focus = false;
  e().EvTimer(kTimerKnobRepeat);
  EXPECT_EQ(m().Parts[vr].variant, 2);
  EXPECT_TRUE(win_.timers.empty());
  // The release ends the repeat too.
  win_.focus = true;
  // The repeat is restarted by hand so the test can see that the release stops it.
  win_.StartTimer(kTimerKnobRepeat, 500);
  e().EvLButtonUp(knob, 0);
  EXPECT_TRUE(win_.timers.empty());
}

TEST_F(EditTest, KnobRepeatClampsAndStopsAtTheEnd) {
  const int vr = Place(kKindVariableResistor, 700, 700);
  SetRecordText(m().Parts[vr].value_text, "10k 10");
  m().Parts[vr].variant = 2;
  Move({695, 710});
  // From 2 the press steps to 1 and the first timer to 0. The next repeat tick is clamped at the
  // low end, so it stops the repeat timer instead of rearming it.
  e().EvLButtonDown({695, 710}, 0);
  e().EvTimer(kTimerKnobFirst);
  EXPECT_EQ(m().Parts[vr].variant, 0);
  ASSERT_EQ(win_.timers.count(kTimerKnobRepeat), 1u);
  e().EvTimer(kTimerKnobRepeat);
  EXPECT_EQ(win_.timers.count(kTimerKnobRepeat), 0u);
}

TEST_F(EditTest, ValueStepToolsStepTheTextAndRepeat) {
  const int r = Place(kKindResistor, 400, 400);
  // The text holds a tab and a second value, and the test checks only that a step changes it.
  SetRecordText(m().Parts[r].value_text, "10k\t0 1k");
  // The second lead's inner point (410, 400) steps up, the first's down.
  Move({411, 402});
  ASSERT_EQ(e().CurrentTool, kToolStepUp);
  e().EvLButtonDown({411, 402}, 0);
  const std::string after_up(RecordText(m().Parts[r].value_text));
  EXPECT_NE(after_up, "10k\t0 1k");
  // The first repeat waits 500 ms, then repeats come every 200 ms. Both timers end with the
  // release.
  EXPECT_EQ(win_.timers[kTimerStepFirst], 500);
  e().EvTimer(kTimerStepFirst);
  EXPECT_EQ(win_.timers[kTimerStepRepeat], 200);
  e().EvLButtonUp({411, 402}, 0);
  EXPECT_TRUE(win_.timers.empty());
  Move({430, 400});
  EXPECT_EQ(e().CurrentTool, kToolEdit);
  Move({391, 398});
  EXPECT_EQ(e().CurrentTool, kToolStepDown);
}

// Before each test, a resistor's right terminal (120, 100) is grounded, the scope and analyser
// probes share the left terminal (80, 100), and tester slot 5 sits alone at (300, 300). The probes
// start as kNetNotTraced, and BuildNetlist(0) gives the netlist its .vout and .fout lines before
// any test reads them.
class ProbeToolTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    // A resistor from (80, 100) to (120, 100) with its right end grounded.
    Place(kKindResistor, 100, 100);
    Place(kKindGround, 120, 100);
    ProbeSlot slot;
    slot.x = 80;
    slot.y = 100;
    slot.net = kNetNotTraced;
    m().ScopeProbes[0] = slot;
    slot.x = 80;
    m().AnalyzerProbes[0] = slot;
    slot.x = 300;
    slot.y = 300;
    m().TesterProbes[5] = slot;
    win_.BuildNetlist(0);
  }
};

TEST_F(ProbeToolTest, HoveredProbeOnlyLetsTheEditingToolsChangeItsReturnTool) {
  // (83, 103) is within 3 units of the shared probe point, and the scope probe is the one hovered.
  // Hovering also arms the tooltip timer at 1000 ms.
  Move({83, 103});
  ASSERT_EQ(e().CurrentTool, kToolScopeProbe);
  EXPECT_EQ(e().HoverScopeProbe, 0);
  EXPECT_EQ(win_.timers[kTimerProbeTooltip], 1000);
  // While a probe is hovered, SetTool leaves CurrentTool alone. kToolJunction becomes ReturnTool,
  // and the wire, resistor and arrow tools that follow leave ReturnTool at the junction tool.
  e().SetTool(kToolJunction);
  EXPECT_EQ(e().CurrentTool, kToolScopeProbe);
  EXPECT_EQ(e().ReturnTool, kToolJunction);
  for (int tool : {kToolWire, kKindResistor, kToolEdit}) {
    e().SetTool(tool);
    EXPECT_EQ(e().CurrentTool, kToolScopeProbe);
    EXPECT_EQ(e().ReturnTool, kToolJunction);
  }
  // Leaving the probe brings the return tool.
  Move({200, 200});
  EXPECT_EQ(e().CurrentTool, kToolJunction);
  EXPECT_EQ(e().HoverScopeProbe, kNoHoverProbe);
}

TEST_F(ProbeToolTest, ScopeProbeLeavesTheNetlistAtOnceAnAnalyserProbeAtItsDrop) {
  const std::string scope_before = NetlistLine(m(), ".vout");
  const std::string analyser_before = NetlistLine(m(), ".fout");
  // The build must have traced the scope probe to a net, or the check after pick-up could not tell
  // the difference.
  ASSERT_NE(scope_before, ".vout 0 0");
  // The oscilloscope probe: picked up, it is off the circuit before it moves.
  Move({82, 102});
  // Picking up the scope probe moves it to kProbeLiftedCoordinate, rewrites .vout as "0 0" and
  // hides marker 0 before any drag.
  e().EvLButtonDown({82, 102}, 0);
  EXPECT_TRUE(e().ScopeProbeDragged);
  EXPECT_EQ(m().ScopeProbes[0].x, kProbeLiftedCoordinate);
  EXPECT_EQ(NetlistLine(m(), ".vout"), ".vout 0 0");
  EXPECT_EQ(win_.hidden_markers.count(0), 1u);
  // Dropping it at the empty point (300, 100) sets its x there and ends with the arrow tool.
  Move({300, 100}, 0, true);
  e().EvLButtonUp({300, 100}, 0);
  EXPECT_EQ(m().ScopeProbes[0].x, 300);
  EXPECT_EQ(e().CurrentTool, kToolEdit);
  // The analyser probe keeps its net while it is carried.
  m().ScopeProbes[0].net = kNetProbeUnused;
  Move({82, 102});
  ASSERT_EQ(e().HoverAnalyzerProbe, 0);
  e().EvLButtonDown({82, 102}, 0);
  EXPECT_TRUE(e().AnalyzerProbeDragged);
  // Unlike the scope probe, the analyser probe's .fout line is unchanged until the drop. The drop
  // on the grounded terminal (120, 100) changes it, and no ghost outline stays shown.
  EXPECT_EQ(NetlistLine(m(), ".fout"), analyser_before);
  Move({120, 100}, 0, true);
  e().EvLButtonUp({120, 100}, 0);
  EXPECT_EQ(m().AnalyzerProbes[0].x, 120);
  EXPECT_NE(NetlistLine(m(), ".fout"), analyser_before);
  EXPECT_EQ(win_.Shown(FeedbackKind::kGhost), 0);
}

TEST_F(ProbeToolTest, TooltipNamesTheHoveredProbe) {
  Move({302, 302});
  ASSERT_EQ(e().CurrentTool, kToolTesterProbe);
  // The tooltip for slot 5 is placed at the mouse point plus (16, 18). Its timer fires only once.
  e().EvTimer(kTimerProbeTooltip);
  EXPECT_EQ(win_.tooltip, "DMM3 Minus");
  EXPECT_EQ(win_.tooltip_at, (IntPoint{318, 320}));
  EXPECT_EQ(win_.timers.count(kTimerProbeTooltip), 0u);
  // A pressed probe closes it.
  e().EvLButtonDown({302, 302}, 0);
  EXPECT_TRUE(win_.tooltip.empty());
  EXPECT_EQ(win_.tester_windows.count(5), 0u);  // odd slots carry no window
}

}  // namespace
}  // namespace zb::test
