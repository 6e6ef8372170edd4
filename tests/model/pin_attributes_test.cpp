#include "model/pin_attributes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "model/circuit_model.h"
#include "model/sample_hold_chain.h"
#include "netlist_fixture.h"

namespace zb {
namespace {

TEST(PinAttributeTableTest, ParsesRowsOfTabSeparatedCodesAndPassesOverEverythingElse) {
  PinAttributeTable t;
  const int rows = t.Parse(
      "* a comment line\r\n"
      "1\t1\t1\r\n"                              // kind 31
      "8\t0\t\tx\t1\n"                           // kind 38: empty and non-number fields keep 3
      "70\t0\t0\n"                               // no such row
      "abc\t0\n"                                 // not a digit
      " 2\t0\n"                                  // leading blank: not a digit
      "9\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n"  // codes past ten are ignored
      "1\t2");                                   // a later line overrides what it gives
  EXPECT_EQ(rows, 4);
  struct Check {
    PartKind kind;
    int slot;
    std::int32_t code;
  } checks[] = {{31, 0, 2}, {31, 1, 1}, {31, 2, 3}, {38, 0, 0},  {38, 1, 3}, {38, 2, 3}, {38, 3, 1},
                {39, 9, 0}, {32, 0, 3}, {99, 9, 3}, {30, 10, 3}, {29, 0, 3}, {100, 0, 3}};
  for (const Check& c : checks) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " slot " << c.slot);
    EXPECT_EQ(t.Code(c.kind, c.slot), c.code);
  }
}

TEST(PinAttributeTableTest, AMissingFileLeavesEveryCodeAtThree) {
  PinAttributeTable t;
  t.SetCode(kKindResistor, 0, 0);
  EXPECT_FALSE(t.ReadFile(std::filesystem::path(ZB_TEST_DATA_DIR) / "no such folder"));
  EXPECT_EQ(t.Code(kKindResistor, 0), kPinCodeOutput);
}

// The shipped table, checked against what the netlist and the engines need
// of it rather than line by line.
class ShippedPinCodesTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bench_.model.PinAttributes.ReadFile(ZB_SOURCE_DATA_DIR "/VeZid"));
  }
  std::int32_t Code(PartKind kind, int slot) const {
    return bench_.model.PinAttributes.Code(kind, slot);
  }
  test::Bench bench_;
};

TEST_F(ShippedPinCodesTest, GivesARowForEveryKind) {
  std::ifstream in(std::filesystem::path(ZB_SOURCE_DATA_DIR) / "VeZid" / kPinAttributeFileName);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  PinAttributeTable t;
  EXPECT_EQ(t.Parse(text), kPartKindRows);
}

TEST_F(ShippedPinCodesTest, ConductingPartsNeitherFloatNorPassASampledSignalOn) {
  // A code 0 would ground a lone terminal of these parts; a code 3 would let
  // a sampled-signal chain walk through them.
  struct Kind {
    PartKind kind;
    int pins;
  } kinds[] = {{31, 2}, {32, 2}, {33, 2}, {34, 2}, {35, 1}, {36, 3}, {37, 3}, {38, 5},
               {40, 2}, {41, 2}, {42, 2}, {43, 2}, {45, 2}, {49, 3}, {50, 3}, {51, 4},
               {52, 4}, {53, 4}, {54, 4}, {55, 3}, {90, 4}, {91, 5}, {92, 6}};
  for (const Kind& k : kinds) {
    // The op-amp with supply pins: only its supply pins are conductors.
    for (int slot = k.kind == kKindOpAmpSupply ? 3 : 0; slot < k.pins; ++slot) {
      SCOPED_TRACE(testing::Message() << "kind " << k.kind << " slot " << slot);
      EXPECT_NE(Code(k.kind, slot), kPinCodeInput);
      EXPECT_NE(Code(k.kind, slot), kPinCodeOutput);
    }
  }
}

TEST_F(ShippedPinCodesTest, OutputsAndInputsLieWhereTheElementRoutinesHaveThem) {
  struct Case {
    PartKind kind;
    std::int32_t variant;
    int pins;
    int output;
    int first_input;
  } cases[] = {
      {kKindOpAmp, 0, 3, 2, 0},
      {kKindOpAmpSupply, 0, 5, 2, 0},
      {kKindExOr, 0, 3, 2, 0},
      {kKindAnd, 0, 9, 2, 0},
      {kKindOr, 0, 3, 2, 0},
      {kKindNot, 0, 3, 1, 0},
      {kKindAdder, 0, 4, 2, 0},
      {kKindSubtractor, 0, 3, 2, 0},
      {kKindMultiplier, 0, 3, 2, 0},
      {kKindMultiplier, 1, 2, 1, 0},
      {kKindMultiplier, 6, 3, 2, 0},
      {kKindDivider, 0, 3, 2, 0},
      {kKindPower, 0, 3, 2, 0},
      {kKindIntegrator, 0, 2, 1, 0},
      {kKindDifferentiator, 0, 2, 1, 0},
      {kKindDelay, 1, 2, 1, 0},
      {kKindDigitalFilter, 0, 2, 1, 0},
      {kKindFlipFlop, 0, 7, 4, 0},
      {kKindResistor, 0, 2, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " variant " << c.variant);
    EXPECT_EQ(OutputPin(bench_.model, c.kind, c.variant, c.pins), c.output);
    if (c.first_input >= 0) {
      EXPECT_EQ(Code(c.kind, c.first_input), kPinCodeInput);
    }
  }
  EXPECT_EQ(Code(kKindFlipFlop, 5), kPinCodeOutput);  // not Q
}

}  // namespace
}  // namespace zb
