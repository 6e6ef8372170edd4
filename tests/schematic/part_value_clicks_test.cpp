// Switch gangs (codes in the value text, the free code, a gang toggled
// together) and the inversion marks of logic pins.
#include <gtest/gtest.h>

#include "model/record_text.h"
#include "schematic/logic_pin_marks.h"
#include "schematic/switch_gangs.h"
#include "selection_fixture.h"

namespace zb::test {
namespace {

TEST(SwitchGangsTest, GangCodesAreReadAndWrittenInTheValueText) {
  const struct {
    const char* text;
    int code;
  } reads[] = {
      {"0 1", -1},    {"0 1 5", 5}, {"0  1   7", 7}, {"0 1 x", -1},  // no number: no gang
      {"0 1 8", -1},                                                 // outside 0..7
      {"0 1 -1", -1}, {"", -1},
  };
  for (const auto& r : reads) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(GangCodeOf(r.text), r.code);
  }
  const struct {
    const char* text;
    int code;
    bool ok;
    const char* after;
  } writes[] = {
      {"0 1 5", -1, true, "0 1"},  // released
      {"0 1", 3, true, "0 1 3"},  {"0   1 2", 6, true, "0 1 6"},
      {"0 1", 8, false, "0 1"},  // a ninth code does not exist
      {"0", 2, false, "0"},      // too few tokens: left alone
  };
  for (const auto& w : writes) {
    SCOPED_TRACE(w.text);
    std::string text = w.text;
    EXPECT_EQ(SetGangCode(text, w.code), w.ok);
    EXPECT_EQ(text, w.after);
  }
}

TEST_F(SelectionTest, FreeGangCodeIsTheLowestUnusedAndNoneAfterEight) {
  auto add_switch = [this](int x, const char* text) {
    const int i = Place(kKindSwitch, x, 100);
    SetRecordText(m().Parts[i].value_text, text);
  };
  add_switch(100, "0 1 0");
  add_switch(200, "0 1 1");
  add_switch(300, "0 1 3");
  // A resistor with three tokens is no switch.
  SetRecordText(m().Parts[Place(kKindResistor, 400, 300)].value_text, "1 2 2");
  EXPECT_EQ(FreeGangCode(m()), 2);
  for (int code : {2, 4, 5, 6, 7}) {
    add_switch(400 + 100 * code, ("0 1 " + std::to_string(code)).c_str());
  }
  EXPECT_EQ(FreeGangCode(m()), -1);
  EXPECT_EQ(CollectGang(m(), 3), std::vector<int>{2});
}

TEST_F(SelectionTest, AGangFlipsTogetherAndASwitchWithoutOneAlone) {
  const int a = Place(kKindSwitch, 200, 200);
  const int b = Place(kKindSwitch, 400, 200);
  const int c = Place(kKindSwitch, 600, 200);
  SetRecordText(m().Parts[a].value_text, "0 1 3");
  SetRecordText(m().Parts[b].value_text, "0 1 3");
  auto positions = [&] {
    return std::vector<int>{m().Parts[a].variant, m().Parts[b].variant, m().Parts[c].variant};
  };
  // The switch tool on a's lever (the lever's box of an unturned switch
  // reaches from (-10, -12) to (6, 0)).
  Move({198, 195});
  ASSERT_EQ(e().CurrentTool, kToolOperate1);
  e().EvLButtonDown({198, 195}, 0);
  e().EvLButtonUp({198, 195}, 0);
  EXPECT_EQ(positions(), (std::vector<int>{1, 1, 0}));
  // A closed switch joins its two terminals.
  EXPECT_EQ(m().Parts[b].nets[0], m().Parts[b].nets[1]);
  s().ToggleSwitchGang(c);
  EXPECT_EQ(positions(), (std::vector<int>{1, 1, 1}));
  s().ToggleSwitchGang(b);
  EXPECT_EQ(positions(), (std::vector<int>{0, 0, 1}));
  EXPECT_NE(m().Parts[a].nets[0], m().Parts[a].nets[1]);
}

TEST_F(SelectionTest, PinMarkClicksFlipTheirBitAndFlipFlopClockPinsHaveNone) {
  const int gate = Place(kKindAnd, 300, 300);
  const int flip_flop = Place(kKindFlipFlop, 600, 300);
  // A click just inside the terminal, along its lead.
  auto mark = [this](int part, int pin) {
    const std::vector<SheetPoint> t = Terminals(part);
    TerminalList inner;
    PartTerminalPoints(m(), m().Parts[part], inner, true);
    const SheetPoint in = inner.points[pin];
    const int dx = in.x > t[pin].x ? 8 : in.x < t[pin].x ? -8 : 0;
    const int dy = in.y > t[pin].y ? 8 : in.y < t[pin].y ? -8 : 0;
    return SheetPoint{t[pin].x + dx, t[pin].y + dy};
  };
  auto value = [this](int part) { return std::string(RecordText(m().Parts[part].value_text)); };
  // With the settings tool: pin 2 of the AND gate (its output).
  e().SetTool(kToolSettings);
  Click(mark(gate, 2));
  EXPECT_EQ(value(gate), "4");
  EXPECT_EQ(m().Modified, 1);
  // A double click in edit mode flips it back.
  e().SetTool(kToolEdit);
  e().EvLButtonDblClk(mark(gate, 2), 0);
  EXPECT_EQ(value(gate), "0");
  // Pins 4 and 5 of a flip-flop have no mark; pin 0 has.
  for (int pin : {4, 5}) {
    SCOPED_TRACE(pin);
    EXPECT_FALSE(s().ToggleLogicPin(mark(flip_flop, pin)));
    EXPECT_EQ(value(flip_flop), "0");
  }
  EXPECT_TRUE(s().ToggleLogicPin(mark(flip_flop, 0)));
  EXPECT_EQ(value(flip_flop), "1");
  // Beside the marks nothing flips.
  EXPECT_FALSE(s().ToggleLogicPin({300, 300}));
}

TEST(LogicPinMarksTest, ValuesOutsideIntOrNoNumberCountAsZero) {
  const struct {
    const char* text;
    int pin;
    const char* after;
  } cases[] = {
      {"0", 2, "4"},           {"4", 2, "0"},
      {"5", 0, "4"},           {"1k", 1, "1002"},  // a value with its prefix is still a number
      {"abc", 2, "4"},                             // no number
      {"99999999999", 3, "8"},                     // past int's range
      {"-1", 0, "-2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TogglePinBit(c.text, c.pin), c.after);
  }
  // The mark boxes lie 5 to 11 units inside the terminal along the lead.
  EXPECT_EQ(PinMarkBox({100, 50}, {110, 50}), (IntRect{105, 48, 111, 53}));
  EXPECT_EQ(PinMarkBox({100, 50}, {90, 50}), (IntRect{89, 48, 95, 53}));
  EXPECT_EQ(PinMarkBox({100, 50}, {100, 60}), (IntRect{98, 55, 103, 61}));
  EXPECT_EQ(PinMarkBox({100, 50}, {100, 40}), (IntRect{98, 39, 103, 45}));
}

}  // namespace
}  // namespace zb::test
