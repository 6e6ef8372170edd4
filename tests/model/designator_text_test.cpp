/*
 * Checks how part designators are written, parsed, looked up and numbered, and how the
 * tab-separated label fields are split, joined and stored. The fixture places parts through
 * AddPartRecord, and Part numbers each one. Most cases are tables traced one by one.
 */
#include "model/designator_text.h"

#include <gtest/gtest.h>

#include <string>

#include "model/record_text.h"
#include "placing_fixture.h"

namespace zb {
namespace {

class DesignatorTextTest : public test::PlacingTest {
 protected:
  // Each new part goes 100 to the right of the last one (x = 100 + 100 * PartCount), so no two
  // parts share terminal points.
  int Part(PartKind kind, int number, std::int32_t variant = 0) {
    return AddPartRecord(kind, 100 + 100 * model_->PartCount, 100, 0, variant, number);
  }
};

TEST_F(DesignatorTextTest, FormatUsesTheAlternativePrefixOfSuppliesAndGenerators) {
  struct Case {
    PartKind kind;
    std::int32_t variant;
    int number;
    const char* text;
  };
  // Variant 1 of a DC supply is written "J" instead of "V", and generators are written in lower
  // case, with variant 2 giving "j". A resistor's variant 5 leaves its "R" alone, and an op-amp
  // supply shares the "IC" prefix.
  const Case cases[] = {{kKindResistor, 0, 12, "R12"}, {kKindDcSupply, 1, 3, "J3"},
                        {kKindDcSupply, 0, 3, "V3"},   {kKindGenerator, 0, 1, "e1"},
                        {kKindGenerator, 2, 4, "j4"},  {kKindOpAmpSupply, 0, 3, "IC3"},
                        {kKindResistor, 5, 7, "R7"}};
  for (const Case& c : cases) {
    PartRecord part;
    part.kind = c.kind;
    part.variant = c.variant;
    part.SetDesignatorNumber(c.number);
    EXPECT_EQ(FormatPartLabel(part), c.text);
  }
}

TEST_F(DesignatorTextTest, ParseTable) {
  struct Case {
    const char* text;
    PartKind kind;
    int number;
    const char* rest;
  };
  // Parsing upper-cases the prefix and allows a space before the number. Letters after the number
  // make the kind -1 and leave the text whole. "e1" yields number 1 but kind -1, and no digits
  // leave the number at 0.
  const Case cases[] = {
      {"vr7", kKindVariableResistor, 7, "VR"},
      {"R 12", kKindResistor, 12, "R"},
      {"R12A", -1, 0, "R12A"},
      {"e1", -1, 1, "E"},
      {"ic3", kKindOpAmp, 3, "IC"},
      {"J2", kKindDcSupply, 2, "J"},
      {"sw", kKindSwitch, 0, "SW"},
      {"123", -1, 0, "123"},
      {"", -1, 0, ""},
      // A double-byte character whose trail byte is 'R' (0x52) holds no
      // letter: the prefix ends at the "D" before it.
      {"\x83\x52"
       "D5",
       -1, 5,
       "\x83\x52"
       "D"},
      {"d\x83\x52"
       "5",
       kKindDiode, 0, "D"},
      // A trail byte that looks like 'a' is not upper-cased.
      {"\x83\x61r5", -1, 5, "\x83\x61R"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    // Starting at -99 shows that every parse writes the number, even when it finds none.
    int number = -99;
    EXPECT_EQ(ParsePartLabel(text, number), c.kind);
    EXPECT_EQ(number, c.number);
    EXPECT_EQ(text, c.rest);
  }
}

TEST_F(DesignatorTextTest, FindByLabelKnowsBothSupplyPrefixes) {
  Part(kKindResistor, 3);
  const int supply = Part(kKindDcSupply, 3, 1);
  const int gen = Part(kKindGenerator, 1);
  // Lookup matches the prefix exactly: "r3" finds nothing, though parsing would upper-case it. A
  // supply answers to both "J" and "V", and a generator to both "e" and "j".
  EXPECT_EQ(FindPartIndexByLabel(m(), "R3"), 0);
  EXPECT_EQ(FindPartIndexByLabel(m(), "J3"), supply);
  EXPECT_EQ(FindPartIndexByLabel(m(), "V3"), supply);
  EXPECT_EQ(FindPartIndexByLabel(m(), "e1"), gen);
  EXPECT_EQ(FindPartIndexByLabel(m(), "j1"), gen);
  EXPECT_EQ(FindPartIndexByLabel(m(), "r3"), -1);
  EXPECT_EQ(FindPartIndexByLabel(m(), "R4"), -1);
}

// Diodes, LEDs and Zeners share one numbering group, and the resistor numbered 3 is never picked.
// The results are part indexes: from d5 upward there is nothing higher, so d5 itself comes back.
// From d2 downward the result is index 1, the diode numbered 1.
TEST_F(DesignatorTextTest, NextPartNumberStaysInItsPrefixGroup) {
  const int d2 = Part(kKindDiode, 2);
  Part(kKindDiode, 1);
  const int d5 = Part(kKindLed, 5);
  const int d3 = Part(kKindZener, 3);
  Part(kKindResistor, 3);
  const int q4 = Part(kKindNpn, 4);
  EXPECT_EQ(NextPartNumber(m(), d2, +1), d3);
  EXPECT_EQ(NextPartNumber(m(), d5, +1), d5);
  EXPECT_EQ(NextPartNumber(m(), d5, -1), d3);
  EXPECT_EQ(NextPartNumber(m(), d2, -1), 1);
  // From a number: start 3 (from = -4) in the group of kind 34, upward.
  EXPECT_EQ(NextPartNumber(m(), -4, kKindDiode), d5);
  // The sign of the kind gives the direction, so the same start 3 goes down to 2.
  EXPECT_EQ(NextPartNumber(m(), -4, -kKindDiode), d2);
  // Start 0 (from = -1) in the NMos group finds the NPN numbered 4, so the two kinds share a
  // group.
  EXPECT_EQ(NextPartNumber(m(), -1, kKindNMos), q4);
}

TEST_F(DesignatorTextTest, LabelFieldsSplitAndJoin) {
  struct Case {
    const char* first;
    const char* second;
    const char* third;
    const char* label;
  };
  // An empty first field adds no tab. Each later field that is present adds a tab before it, and a
  // third field forces the tab of an empty second: "\n0VCC", "", "11" gives "\n0VCC\t\t11". Each
  // row is also split back to its three fields.
  const Case cases[] = {
      {"", "", "11", "\t11"},
      {"", "{---}", "", "{---}"},
      {"", "{---}", "11", "{---}\t11"},
      {"\n0VCC", "", "", "\n0VCC"},
      {"\n0VCC", "", "11", "\n0VCC\t\t11"},
      {"\n0VCC\n1", "5V", "11", "\n0VCC\n1\t5V\t11"},
      {"\n1", "model", "", "\n1\tmodel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(JoinPartLabel(c.first, c.second, c.third), c.label);
    const PartLabelFields f = SplitPartLabel(c.label);
    EXPECT_EQ(f.first, c.first);
    EXPECT_EQ(f.second, c.second);
    EXPECT_EQ(f.third, c.third);
  }
}

TEST_F(DesignatorTextTest, SetPartLabelRefusesWhatDoesNotFit) {
  const int r = Part(kKindResistor, 1);
  // The three fields are stored joined in the part's label text.
  ASSERT_TRUE(SetPartLabel(m(), r, "\n0VCC", "{x}", "11"));
  EXPECT_EQ(RecordText(m().Parts[r].label_text), "\n0VCC\t{x}\t11");
  const PartLabelFields f = GetPartLabel(m(), r);
  EXPECT_EQ(f.first, "\n0VCC");
  EXPECT_EQ(f.third, "11");
  // 77 + 1 + 2 = 80 bytes: one too many, the label stays.
  EXPECT_FALSE(SetPartLabel(m(), r, "", std::string(77, 'm'), "11"));
  EXPECT_EQ(RecordText(m().Parts[r].label_text), "\n0VCC\t{x}\t11");
  // 76 + 1 + 2 = 79 bytes, which is accepted.
  EXPECT_TRUE(SetPartLabel(m(), r, "", std::string(76, 'm'), "11"));
}

TEST_F(DesignatorTextTest, DisplayOverridesAndBraces) {
  std::string text;
  // The override for index 0 is the text after "\n0" up to the next "\n". Index 1 exists but is
  // empty, so the call still returns true.
  EXPECT_TRUE(GetDisplayOverride("\n0VCC\n1", 0, text));
  EXPECT_EQ(text, "VCC");
  EXPECT_TRUE(GetDisplayOverride("\n0VCC\n1", 1, text));
  EXPECT_EQ(text, "");
  // An index not present, or an empty label, returns false.
  EXPECT_FALSE(GetDisplayOverride("\n0VCC", 1, text));
  EXPECT_FALSE(GetDisplayOverride("", 0, text));

  // Each complete brace pair and its contents are removed. An opening brace with no closing brace
  // is kept as it stands.
  EXPECT_EQ(StripBraces("10k{comment}"), "10k");
  EXPECT_EQ(StripBraces("{---}"), "");
  EXPECT_EQ(StripBraces("a{b}c{d}e"), "ace");
  EXPECT_EQ(StripBraces("a{open"), "a{open");
  // 0x83 0x7B is one character whose trail byte looks like '{'.
  EXPECT_EQ(StripBraces("\x83\x7B"
                        "x}y"),
            "\x83\x7B"
            "x}y");
  EXPECT_EQ(StripBraces("{\x83\x7D}z"), "z");
}

}  // namespace
}  // namespace zb
