// Part labels: the layout table by kind, quarter turns and variant, the
// texts with their overrides, and the placing of the texts at a zoom.
#include "schematic/part_labels.h"

#include <gtest/gtest.h>

#include <string>

#include "model/record_text.h"

namespace zb {
namespace {

// Short names for the alignments, so that the expected rows below read like the layout table.
constexpr LabelAlign L = LabelAlign::kLeft;
constexpr LabelAlign C = LabelAlign::kCentre;
constexpr LabelAlign R = LabelAlign::kRight;

// The expected rows, written out from the layout table independently of
// the code's helpers.
PartLabelLayout Lay(LabelMode mode, int x, int y1, int y2, LabelAlign a) {
  // Fields that a mode does not use keep their default values.
  PartLabelLayout l;
  l.mode = mode;
  l.x = x;
  l.y1 = y1;
  l.y2 = y2;
  l.align = a;
  return l;
}
// Two texts, each on its own line y1 and y2, at one x; they are left aligned unless an alignment
// is given.
PartLabelLayout Sep(int x, int y1, int y2, LabelAlign a = L) {
  return Lay(LabelMode::kSeparate, x, y1, y2, a);
}
PartLabelLayout Two(int x, int y1, int y2, LabelAlign a = L) {
  return Lay(LabelMode::kTwoLine, x, y1, y2, a);
}
// A single line has no second y, so y2 is left at 0, and the default alignment is centred.
PartLabelLayout One(int x, int y, LabelAlign a = C) { return Lay(LabelMode::kOneLine, x, y, 0, a); }
// Two texts, each with its own point and alignment. hide_value drops the second text when the
// labels are built, as the sign-only case in WholePartRules shows.
PartLabelLayout Pair(IntPoint p1, LabelAlign a1, IntPoint p2, LabelAlign a2, bool hide = false) {
  PartLabelLayout l;
  l.mode = LabelMode::kPair;
  l.p1 = p1;
  l.p2 = p2;
  l.align1 = a1;
  l.align2 = a2;
  l.hide_value = hide;
  return l;
}
// Marks a row whose ratio text is shown the other way round.
PartLabelLayout Reversed(PartLabelLayout l) {
  l.ratio_reversed = true;
  return l;
}

// Every part sits at (100, 200), so each table row reads as an offset from there: Sep(103, 190,
// 180) is 3 units right, then 10 and 20 units up. The mirror flag is set through kMirrorBit in the
// attribute.
PartRecord MakePart(PartKind kind, int rotation, int variant = 0, bool mirror = false) {
  PartRecord p;
  p.kind = kind;
  p.x = 100;
  p.y = 200;
  p.variant = variant;
  p.SetRotation(rotation);
  if (mirror) p.attribute |= PartRecord::kMirrorBit;
  return p;
}

// One row of the table. The step and jis flags are passed to PartLabelLayoutFor as its options.
struct LayoutCase {
  const char* name;
  PartKind kind;
  int rotation;
  int variant;
  bool mirror;
  bool step;
  bool jis;
  PartLabelLayout expected;
};

// Turning a part twice mirrors its x offset and right-aligns the text: kind 63 is at 103 in
// rotation 0 and at 97 in rotation 2. Some kinds switch between one-line and two-line rows with a
// quarter turn, as kind 55 does. The step flag lifts kind 31's one-line label from 193 to 192. The
// jis flag moves kind 43's labels. Variant and mirror bits choose among the kind 66 rows and the
// pair rows. Every rotation-2 row of kinds 90 to 92 is reversed. Kind 35 yields an empty layout,
// and kind 100 gets the same row as kind 31.
TEST(PartLabelLayoutTest, TableByKindRotationAndVariant) {
  // Part at (100, 200).
  const LayoutCase cases[] = {
      {"op-amp r0", 30, 0, 0, false, false, false, Sep(103, 190, 180)},
      {"op-amp supply r1", 38, 1, 0, false, false, false, Sep(113, 200, 190)},
      {"filter r2", 44, 2, 0, false, false, false, Sep(97, 190, 180, R)},
      {"differentiator r3", 62, 3, 0, false, false, false, Sep(113, 210, 220)},
      {"npn r0", 36, 0, 0, false, false, false, Two(114, 200, 210)},
      {"jfet r1", 49, 1, 0, false, false, false, Two(112, 200, 210)},
      {"pmos r2", 52, 2, 0, false, false, false, Two(86, 200, 210, R)},
      {"exor r0", 39, 0, 0, false, false, false, One(94, 184, L)},
      {"and small r0", 46, 0, 4, false, false, false, One(92, 191, L)},
      {"or r2", 47, 2, 0, false, false, false, One(108, 184, R)},
      {"exor small r2", 39, 2, 5, false, false, false, One(106, 191, R)},
      {"and r1", 46, 1, 0, false, false, false, Two(116, 200, 210)},
      {"exor small r3", 39, 3, 5, false, false, false, Two(109, 200, 210)},
      {"not r0", 48, 0, 0, false, false, false, Sep(103, 191, 181)},
      {"not small r1", 48, 1, 4, false, false, false, Sep(104, 196, 186)},
      {"not r2", 48, 2, 0, false, false, false, Sep(96, 192, 180, R)},
      {"not small r2", 48, 2, 6, false, false, false, Sep(97, 195, 183, R)},
      {"not small r3", 48, 3, 4, false, false, false, Sep(104, 214, 224)},
      {"not r3", 48, 3, 0, false, false, false, Sep(106, 218, 228)},
      {"nmos back gate r0", 53, 0, 0, false, false, false, Sep(114, 199, 211)},
      {"pmos back gate r2", 54, 2, 0, false, false, false, Sep(86, 199, 211, R)},
      {"nmos back gate r3", 53, 3, 0, false, false, false, Two(112, 200, 210)},
      {"variable resistor r0", 55, 0, 0, false, false, false, One(101, 195)},
      {"variable resistor r1", 55, 1, 0, false, false, false, Two(96, 200, 210, R)},
      {"variable resistor r2", 55, 2, 0, false, false, false, One(101, 214)},
      {"variable resistor r3", 55, 3, 0, false, false, false, Two(106, 200, 210)},
      {"switch r2", 45, 2, 1, false, false, false, One(101, 214)},
      {"switch r3", 45, 3, 0, false, false, false, Two(106, 200, 210)},
      {"dc supply without step", 40, 0, 0, false, false, false, One(101, 191)},
      {"generator with step r2", 41, 2, 0, false, true, false, One(101, 190)},
      {"dc supply r1", 40, 1, 0, false, false, false, Two(110, 200, 210)},
      {"led r0", 43, 0, 0, false, false, false, One(101, 194)},
      {"led r3", 43, 3, 0, false, false, false, Two(107, 200, 210)},
      {"led jis r0", 43, 0, 0, false, false, true, One(101, 216)},
      {"led jis r1", 43, 1, 0, false, false, true, Two(107, 200, 210)},
      {"led jis r2", 43, 2, 0, false, false, true, One(101, 194)},
      {"led jis r3", 43, 3, 0, false, false, true, Two(76, 200, 210)},
      {"adder plain r2", 56, 2, 0, false, false, false, Sep(97, 190, 180, R)},
      {"adder v1", 56, 0, 1, false, false, false, Pair({102, 175}, L, {100, 200}, L)},
      {"adder v5 r3", 56, 3, 5, false, false, false, Pair({102, 181}, L, {100, 200}, L)},
      {"multiplier plain r1", 58, 1, 0, false, false, false, Sep(113, 200, 190)},
      {"multiplier v2 r0", 58, 0, 2, false, false, false, Pair({102, 181}, L, {100, 169}, C, true)},
      {"multiplier v7 r1", 58, 1, 7, false, false, false, Pair({108, 194}, L, {106, 184}, L)},
      {"multiplier v3 r2", 58, 2, 3, false, false, false, Pair({98, 181}, R, {100, 169}, C)},
      {"multiplier v6 r3", 58, 3, 6, false, false, false, Pair({111, 196}, L, {108, 206}, L, true)},
      {"delay v2 r0", 63, 0, 2, false, false, false, Pair({97, 171}, L, {102, 188}, C)},
      {"delay v3 r1", 63, 1, 3, false, false, false, Pair({102, 171}, L, {100, 202}, C)},
      {"delay v7 r2", 63, 2, 7, false, false, false, Pair({97, 174}, L, {100, 202}, C)},
      // A delay without variant bit 1 keeps its second line beside it.
      {"delay plain r0", 63, 0, 0, false, false, false, Sep(103, 190, 180)},
      {"sample-and-hold plain r3", 63, 3, 1, false, false, false, Sep(113, 210, 220)},
      {"delay plain r2", 63, 2, 0, false, false, false, Sep(97, 190, 180, R)},
      {"flip-flop small r0", 66, 0, 4, false, false, false, Sep(105, 179, 169)},
      {"flip-flop small r1", 66, 1, 4, false, false, false, Sep(114, 184, 174)},
      {"flip-flop small r3", 66, 3, 4, true, false, false, Sep(115, 184, 174)},
      {"flip-flop mirrored r1", 66, 1, 0, true, false, false, Sep(124, 179, 169)},
      {"flip-flop mirrored r2", 66, 2, 0, true, false, false, Sep(105, 169, 159)},
      {"flip-flop r0", 66, 0, 0, false, false, false, Sep(105, 169, 159)},
      {"flip-flop r2", 66, 2, 0, false, false, false, Sep(105, 179, 169)},
      {"flip-flop r3", 66, 3, 0, false, false, false, Sep(125, 179, 169)},
      {"transformer r0", 90, 0, 0, false, false, false, Two(117, 195, 205)},
      {"transformer r1", 90, 1, 0, false, false, false, One(95, 183)},
      {"transformer r2", 90, 2, 0, false, false, false, Reversed(Two(117, 205, 215))},
      {"transformer r3", 90, 3, 0, false, false, false, One(105, 183)},
      {"transformer tap r0", 91, 0, 0, false, false, false, Sep(95, 173, 183)},
      {"transformer tap r2", 91, 2, 0, false, false, false, Reversed(Sep(105, 173, 183, R))},
      {"transformer tap r3", 91, 3, 0, false, false, false, Sep(118, 205, 215)},
      {"transformer taps r0", 92, 0, 0, false, false, false, Sep(100, 170, 180, C)},
      {"transformer taps r2", 92, 2, 0, false, false, false, Reversed(Sep(100, 170, 180, C))},
      {"transformer taps r3", 92, 3, 0, false, false, false, Sep(124, 200, 210)},
      {"ground", 35, 1, 0, false, false, false, PartLabelLayout{}},
      {"resistor", 31, 0, 0, false, false, false, One(101, 193)},
      {"resistor with step r2", 31, 2, 0, false, true, false, One(101, 192)},
      {"diode r1", 34, 1, 0, false, false, false, Two(107, 200, 210)},
      {"kind 65 r3", 65, 3, 0, false, false, false, Two(107, 200, 210)},
      {"kind 100", 100, 0, 0, false, false, false, One(101, 193)},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PartRecord part = MakePart(c.kind, c.rotation, c.variant, c.mirror);
    // The braces build the options argument from step and jis, in that order.
    EXPECT_EQ(PartLabelLayoutFor(part, {c.step, c.jis}), c.expected);
  }
}

// A part at (100, 200) in rotation 0, with a designator number, a value text and a label text; any
// overrides are carried in the label.
PartRecord Labelled(PartKind kind, int number, const char* value, const char* label,
                    int variant = 0) {
  PartRecord p = MakePart(kind, 0, variant);
  p.SetDesignatorNumber(number);
  SetRecordText(p.value_text, value);
  SetRecordText(p.label_text, label);
  return p;
}

TEST(PartLabelTextsTest, DesignatorValueAndOverrides) {
  struct Case {
    const char* name;
    PartRecord part;
    const char* default_value;
    const char* designator;
    const char* value;
  };
  // The designator is a prefix chosen by kind and variant plus the number: kind 40 with variant 1
  // gives "J3". Entry 0 overrides the designator and entry 1 overrides the value; bare entries
  // give empty strings. A third number in kind 45's value text adds a letter, so 2 gives "SW3c",
  // and an entry-0 override still wins over it.
  const Case cases[] = {
      {"plain", Labelled(31, 12, "10k", ""), "10k", "R12", "10k"},
      {"designator override", Labelled(40, 1, "5", "\n0VCC"), "5V", "VCC", "5V"},
      {"current source prefix", Labelled(40, 3, "1m", "", 1), "1mA", "J3", "1mA"},
      {"model text without braces", Labelled(31, 2, "10k", "10k{comment}"), "1", "R2", "10k"},
      {"new part shows the default", Labelled(30, 1, "", "{---}\t11"), "dflt", "IC1", "dflt"},
      {"value override", Labelled(32, 4, "1u", "\n1C-load\tmodel"), "1u", "C4", "C-load"},
      {"both hidden", Labelled(31, 5, "1k", "\n0\n1"), "1k", "", ""},
      {"switch in gang 2", Labelled(45, 3, "0 1 2", ""), "", "SW3c", ""},
      {"switch without gang", Labelled(45, 4, "0 1", ""), "", "SW4", ""},
      {"switch override wins", Labelled(45, 5, "0 1 0", "\n0MAIN"), "", "MAIN", ""},
      // The second byte of a double-byte character may look like a brace;
      // only real braces cut the text.
      {"trail byte like an opening brace",
       Labelled(31, 6, "",
                "\x83\x7B"
                "1k}"),
       "", "R6",
       "\x83\x7B"
       "1k}"},
      {"trail byte like a closing brace", Labelled(31, 7, "", "{\x83\x7D}47k"), "", "R7", "47k"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PartLabelTexts t = MakePartLabelTexts(c.part, c.default_value);
    EXPECT_EQ(t.designator, c.designator);
    EXPECT_EQ(t.value, c.value);
  }
}

TEST(PartLabelTextsTest, GangCodeAndRatio) {
  // The gang code is the third whitespace-separated number. Extra spaces and a trailing word do
  // not matter, and fewer than three numbers give -1.
  EXPECT_EQ(SwitchGangCode("0 1 7"), 7);
  EXPECT_EQ(SwitchGangCode("  0   1  3 x"), 3);
  EXPECT_EQ(SwitchGangCode("0 1"), -1);
  EXPECT_EQ(SwitchGangCode(""), -1);
  // ReverseRatio swaps the two sides of the colon. The space after the colon is dropped ("2: 1"
  // gives "1:2"), and so is text after the second number. Text without a colon comes back
  // unchanged.
  EXPECT_EQ(ReverseRatio("10.0:1.00"), "1.00:10.0");
  EXPECT_EQ(ReverseRatio("2: 1"), "1:2");
  EXPECT_EQ(ReverseRatio("1:2 turns"), "2:1");
  EXPECT_EQ(ReverseRatio("abc"), "abc");
  EXPECT_EQ(ReverseRatio(""), "");
}

// PlaceLabelTexts scales the layout points by zoom / 10, and the mode decides where one or two
// texts go.
TEST(PlaceLabelTextsTest, ModesWithOneOrTwoTexts) {
  struct Case {
    const char* name;
    PartLabelLayout layout;
    PartLabelTexts texts;
    int zoom;
    std::vector<PlacedLabel> expected;
  };
  const Case cases[] = {
      {"two-line both",
       Two(114, 200, 210),
       {"Q1", "2SC"},
       10,
       {{"Q1", {114, 200}, L}, {"2SC", {114, 210}, L}}},
      // At zoom 15: x 114 -> 171, y 200 -> 300, 210 -> 315; the single text
      // sits at the middle of the scaled lines.
      {"two-line one text", Two(114, 200, 210), {"Q1", ""}, 15, {{"Q1", {171, 307}, L}}},
      {"two-line value only", Two(114, 200, 210, R), {"", "2SC"}, 10, {{"2SC", {114, 205}, R}}},
      {"separate one text stays on line 1",
       Sep(103, 190, 180),
       {"", "x"},
       10,
       {{"x", {103, 190}, L}}},
      {"separate both",
       Sep(103, 190, 180),
       {"IC1", "11"},
       20,
       {{"IC1", {206, 380}, L}, {"11", {206, 360}, L}}},
      {"two-line none", Two(1, 2, 3), {"", ""}, 10, {}},
      {"one-line joined", One(101, 193), {"R1", "10k"}, 10, {{"R1 10k", {101, 193}, C}}},
      {"one-line value alone", One(101, 193), {"", "10k"}, 10, {{"10k", {101, 193}, C}}},
      {"one-line designator alone", One(94, 184, L), {"U1", ""}, 4, {{"U1", {38, 74}, L}}},
      {"pair",
       Pair({102, 181}, L, {100, 169}, C),
       {"VP1", "2.0"},
       10,
       {{"VP1", {102, 181}, L}, {"2.0", {100, 169}, C}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlaceLabelTexts(c.layout, c.texts, c.zoom), c.expected);
  }
}

// PartLabels combines the layout and the texts for one whole part.
TEST(PartLabelsTest, WholePartRules) {
  // Edge of the label field: an emptied designator and value show nothing.
  EXPECT_TRUE(PartLabels(Labelled(31, 1, "1k", "\n0\n1"), {}, "1k", 10).empty());
  // Kind 35, whose table row is empty, gives no labels, and kind 20 gives none even with the
  // default value "x".
  EXPECT_TRUE(PartLabels(Labelled(35, 1, "", ""), {}, "", 10).empty());
  EXPECT_TRUE(PartLabels(Labelled(20, 1, "", ""), {}, "x", 10).empty());

  // A transformer turned over shows its ratio the other way round.
  PartRecord t = Labelled(90, 1, "", "");
  // Kind 90's rotation-2 row is reversed, so the value comes out as ReverseRatio of the default;
  // at rotation 0 the value is unchanged.
  t.SetRotation(2);
  const auto turned = PartLabels(t, {}, "10.0:1.00", 10);
  ASSERT_EQ(turned.size(), 2u);
  EXPECT_EQ(turned[1].text, "1.00:10.0");
  t.SetRotation(0);
  EXPECT_EQ(PartLabels(t, {}, "10.0:1.00", 10)[1].text, "10.0:1.00");

  // A multiplier in its sign form shows its value only with variant bit 0.
  const auto sign_only = PartLabels(Labelled(58, 1, "2", "", 2), {}, "2.0", 10);
  // Variant 2's pair row at rotation 0 hides the value, so only the designator remains; variant 3
  // shows both texts.
  ASSERT_EQ(sign_only.size(), 1u);
  EXPECT_EQ(sign_only[0].text, "VP1");
  EXPECT_EQ(PartLabels(Labelled(58, 1, "2", "", 3), {}, "2.0", 10).size(), 2u);

  // A plain delay's value line is placed beside the part, not at the top of
  // the sheet.
  PartRecord delay = Labelled(63, 2, "1 5", "");
  // Kind 63 without variant bit 1 uses a separate row whose second line is 20 above the part. A
  // part at y 3000 therefore puts that line at 2980, not at the row's own 180.
  delay.y = 3000;
  const auto delay_labels = PartLabels(delay, {}, "-5", 10);
  ASSERT_EQ(delay_labels.size(), 2u);
  EXPECT_EQ(delay_labels[1].at.y, 2980);
}

}  // namespace
}  // namespace zb
