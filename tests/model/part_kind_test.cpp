/*
 * Tests the static part kind table. Designator prefixes depend on kind and, for two kinds, on
 * variant; raw prefix entries are checked with out-of-range indices. Kinds that share a prefix
 * also share a numbering row, and command codes, netlist prefixes, parameter families and default
 * value texts are checked per kind. Value prompts and the separate sheet object codes are checked
 * as well.
 */
#include "model/part_kind.h"

#include <gtest/gtest.h>

#include <string>

#include "model/parts_num_mng.h"

namespace zb {
namespace {

// A kind with no prefix, or an unknown kind such as 29, yields the bare number.
std::string Designator(PartKind kind, std::int32_t variant, int number) {
  return std::string(DesignatorPrefix(kind, variant)) + std::to_string(number);
}

// Kinds 40 and 41 switch prefix for any nonzero variant, 1 or 5 alike; other kinds ignore the
// variant.
TEST(PartKind, DesignatorTextsByKindAndVariant) {
  struct Case {
    PartKind kind;
    std::int32_t variant;
    int number;
    const char* text;
  } cases[] = {
      {40, 0, 3, "V3"},   {40, 1, 3, "J3"},  {41, 0, 2, "e2"},  {41, 5, 2, "j2"},
      {31, 1, 12, "R12"},  // only kinds 40 and 41 have an alternative prefix
      {38, 0, 1, "IC1"},  {44, 0, 4, "DF4"}, {63, 1, 1, "DL1"}, {92, 0, 2, "T2"},
      {67, 0, 9, "9"},    {99, 0, 9, "9"},   {100, 0, 9, "9"},  {29, 0, 9, "9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Designator(c.kind, c.variant, c.number), c.text);
  }
}

// Indices outside the table, such as -1 and 140, return an empty entry instead of failing.
TEST(PartKind, PrefixTableHoldsAlternativesOnlyAtEntries80And81) {
  for (int i = 70; i < kDesignatorPrefixEntries; ++i) {
    SCOPED_TRACE(i);
    const std::string_view expected = i == 80 ? "J" : i == 81 ? "j" : "";
    EXPECT_EQ(DesignatorPrefixEntry(i), expected);
  }
  EXPECT_EQ(DesignatorPrefixEntry(0), "IC");
  EXPECT_EQ(DesignatorPrefixEntry(-1), "");
  EXPECT_EQ(DesignatorPrefixEntry(140), "");
}

// Kinds that share a designator prefix must share a numbering row, or two
// parts could show the same designator. Kinds 64 and 65 keep rows of their
// own as stored files have them; no command creates them.
TEST(PartKind, KindsWithOnePrefixShareOneNumberingRow) {
  // Each kind's stored numbering_row must equal what AdjustPartsId computes, so the two sources
  // cannot drift apart.
  PartsNumMng numbers(10);
  for (int a = kFirstPartKind; a <= kLastTablePartKind; ++a) {
    const PartKindInfo* info = FindPartKindInfo(a);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->numbering_row, numbers.AdjustPartsId(a)) << "kind " << a;
    if (info->designator.empty()) continue;
    for (int b = a + 1; b <= kLastTablePartKind; ++b) {
      if (b == 64 || b == 65) continue;
      if (FindPartKindInfo(b)->designator == info->designator) {
        EXPECT_EQ(numbers.AdjustPartsId(a), numbers.AdjustPartsId(b)) << a << " and " << b;
      }
    }
  }
  // A row of -1 means kind 100 takes part in no numbering.
  EXPECT_EQ(FindPartKindInfo(100)->numbering_row, -1);
}

// Kinds 64 and 70 have command 0, and kinds 70 and 100 have no netlist prefix.
TEST(PartKind, TableFacts) {
  struct Case {
    PartKind kind;
    int command;
    const char* netlist;
    ParamFamily family;
    const char* value;
  } cases[] = {
      {30, 823, "bb", ParamFamily::kOpAmp, "10k"},
      {31, 835, "rr", ParamFamily::kNone, "10k"},
      {32, 866, "cc", ParamFamily::kNone, "0.01u"},
      {35, 844, "gg", ParamFamily::kNone, "0"},
      {38, 822, "aa", ParamFamily::kOpAmp, "10k"},
      {39, 354, "mx", ParamFamily::kLogic, "0"},
      {43, 843, "dh", ParamFamily::kDiode, "R"},
      {44, 341, "mf", ParamFamily::kFilter, "1"},
      {45, 845, "s11a", ParamFamily::kNone, "0 1"},
      {54, 388, "fmp4", ParamFamily::kMosfet, "6m"},
      {55, 390, "rv", ParamFamily::kNone, "10k 10"},
      {63, 398, "ml", ParamFamily::kDelay, "32k 1"},
      {64, 0, "ds", ParamFamily::kNone, ""},
      {66, 401, "mt", ParamFamily::kLogic, "0"},
      {70, 0, "", ParamFamily::kNone, ""},
      {91, 427, "t2", ParamFamily::kTransformer, "100m"},
      {100, 0, "", ParamFamily::kNone, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const PartKindInfo* info = FindPartKindInfo(c.kind);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->command, c.command);
    EXPECT_EQ(NetlistPrefix(c.kind), c.netlist);
    EXPECT_EQ(ParamFamilyOf(c.kind), c.family);
    EXPECT_EQ(DefaultValueText(c.kind), c.value);
  }
  // The delay's default value text depends on the variant passed in.
  EXPECT_EQ(DefaultValueText(kKindDelay, 1), "32k -16 1 1");
  EXPECT_EQ(FindPartKindInfo(29), nullptr);
  EXPECT_EQ(FindPartKindInfo(400), nullptr);
  EXPECT_EQ(NetlistPrefix(100), "");
}

TEST(PartKind, ValuePromptsByKind) {
  EXPECT_EQ(ValuePrompt(31),
            "《抵抗の値の設定》\n【例】10k(ﾃﾞｨﾌｫﾙﾄ)⇒10e+3Ω  1.2M⇒1.2e+6Ω\n      220m⇒220e-3Ω");
  // Some kinds share one prompt, as 30 with 38 and 51 with 53, while 52 differs from 51; the kinds
  // in the loop have none.
  EXPECT_EQ(ValuePrompt(30), ValuePrompt(38));
  EXPECT_EQ(ValuePrompt(51), ValuePrompt(53));
  EXPECT_NE(ValuePrompt(51), ValuePrompt(52));
  for (int kind : {35, 39, 41, 44, 45, 46, 47, 48, 55, 64, 99, 100}) {
    EXPECT_TRUE(ValuePrompt(kind).empty()) << kind;
  }
}

TEST(PartKind, SheetObjectCodes) {
  // The sheet object codes are 400 and 408 through 413, so 401, 407 and 414 fall outside them
  // despite being in that span.
  for (int kind : {400, 408, 409, 410, 411, 412, 413}) EXPECT_TRUE(IsSheetObjectKind(kind));
  for (int kind : {401, 407, 414, 100, 30}) EXPECT_FALSE(IsSheetObjectKind(kind));
}

}  // namespace
}  // namespace zb
