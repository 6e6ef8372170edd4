/*
 * Tests the power supply's dialog rules on the fixture's controls and model. Open reads the part's
 * value text, which may carry a tab and a "position step" tail, and fills the base, position, step
 * and unit fields. StepPosition, ChooseOutput and Ok then change the controls and write the value
 * back. The base is recovered as the value minus position times step, the tail is written even for
 * a step of 0, and an over-long text is refused with one message box and no change to the part.
 */
#include "sources/power_sply_rules.h"

#include <gtest/gtest.h>

#include "source_dialog_fixture.h"
#include "sources/source_ids.h"

namespace zb {
namespace {

namespace id = source_id;

class PowerSplyRulesTest : public test::SourceDialogTest {
 protected:
  // The value text and variant are set before the rules are built, because the rules read the part
  // at Open; each call replaces the previous rules_.
  PowerSplyRules& Open(std::string_view value, int variant = 0) {
    SetRecordText(model_->Parts[supply_].value_text, value);
    model_->Parts[supply_].variant = variant;
    rules_ = std::make_unique<PowerSplyRules>(controls_, model_->Parts[supply_], nullptr);
    rules_->Open();
    return *rules_;
  }
  std::string Text(int control) const { return controls_.Text(control); }

  std::unique_ptr<PowerSplyRules> rules_;
};

// Worked cases: "7\t4 0.5" gives a base of 7 - 4 x 0.5 = 5, and "600m\t-2 100m" gives 0.6 - (-2 x
// 0.1) = 0.8, shown as "800m"; variant 1 shows the unit A and checks kSupplyCurrent.
TEST_F(PowerSplyRulesTest, OpensOnTheBaseValueBehindTheStepTail) {
  const struct {
    const char* value;
    int variant;
    const char *base, *position, *step, *unit;
  } cases[] = {
      {"10", 0, "10", "0", "0", "V"},
      {"7\t4 0.5", 0, "5", "4", "0.5", "V"},
      // What remains of a zero base after the subtraction is rounding.
      {"0.3\t3 0.1", 1, "0", "3", "0.1", "A"},
      {"600m\t-2 100m", 0, "800m", "-2", "100m", "V"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Open(c.value, c.variant);
    EXPECT_EQ(Text(id::kSupplyBase), c.base);
    EXPECT_EQ(Text(id::kSupplyPosition), c.position);
    EXPECT_EQ(Text(id::kSupplyStep), c.step);
    EXPECT_EQ(Text(id::kSupplyUnit), c.unit);
    EXPECT_EQ(controls_.Checked(id::kSupplyCurrent), c.variant != 0);
  }
}

TEST_F(PowerSplyRulesTest, OkWritesTheEffectiveValueAndItsTailAndReopensOnTheBase) {
  Open("10");
  controls_.SetText(id::kSupplyBase, "5");
  controls_.SetText(id::kSupplyStep, "0.5");
  controls_.SetText(id::kSupplyPosition, "3");
  // Position 3 becomes 4, so the value is base 5 + 4 x 0.5 = 7.
  rules_->StepPosition(+1);
  EXPECT_EQ(Text(id::kSupplyPosition), "4");
  EXPECT_EQ(Text(id::kSupplyValue), "7");
  rules_->ChooseOutput(id::kSupplyCurrent);
  EXPECT_EQ(Text(id::kSupplyUnit), "A");
  ASSERT_TRUE(rules_->Ok());
  EXPECT_EQ(Value(supply_), "7\t4 0.5");
  EXPECT_EQ(model_->Parts[supply_].variant, 1);
  Open(Value(supply_), 1);
  EXPECT_EQ(Text(id::kSupplyBase), "5");
  // A step of 0 still writes its tail.
  controls_.SetText(id::kSupplyStep, "");
  controls_.SetText(id::kSupplyPosition, "");
  ASSERT_TRUE(rules_->Ok());
  EXPECT_EQ(Value(supply_), "5\t0 0");
}

TEST_F(PowerSplyRulesTest, AnOverLongValueTextIsRefusedAndNothingChanges) {
  Open("10");
  // A value in exponent form and 29-character tail fields.
  controls_.SetText(id::kSupplyBase, "-1.23456789012e-115");
  controls_.SetText(id::kSupplyStep, std::string(28, '0') + "1");
  controls_.SetText(id::kSupplyPosition, std::string(29, '0'));
  rules_->ChooseOutput(id::kSupplyCurrent);
  EXPECT_FALSE(rules_->Ok());
  // Exactly one refusal box is shown, and the part keeps both its old text and its variant.
  EXPECT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(Value(supply_), "10");
  EXPECT_EQ(model_->Parts[supply_].variant, 0);
}

}  // namespace
}  // namespace zb
