// The transformer and logic part dialogs' rules.
#include <gtest/gtest.h>

#include "common/si_value.h"
#include "partdlg/fake_dialog_timer.h"
#include "partdlg/logic_set_rules.h"
#include "partdlg/partdlg_fixture.h"
#include "partdlg/partdlg_ids.h"
#include "partdlg/trans_rules.h"

namespace zb {
namespace {

namespace id = partdlg_id;
using T = TransformerParam;

// Opens TransRules on a new transformer and routes the fake timer's expiry to OnTimer, so Advance
// drives the delayed conversion.
class TransRulesTest : public test::PartDlgTest {
 protected:
  // A transformer of `kind` with its dialog's rules opened on it.
  TransRules& Open(PartKind kind, int number = 1) {
    part_ = AddPart(kind, number);
    // Each Open replaces rules_, so a loop that reopens drops the earlier rules.
    rules_ = std::make_unique<TransRules>(controls_, Part(part_),
                                          Params<TransformerParamRecord>(part_), timer_);
    // Set before Open, so a timer that Open starts already reaches these rules.
    timer_.on_expiry = [this] { rules_->OnTimer(); };
    rules_->Open();
    return *rules_;
  }
  // Types into an entry's edit and lets the 1.5 s pass.
  void Enter(int edit, const char* text) {
    controls_.SetText(edit, text);
    // The typed text is only noted here; it is converted when the timer runs out.
    rules_->EditChanged(edit);
    timer_.Advance(id::kTransDelay);
  }
  std::string Shown(int edit) const { return controls_.Text(edit); }

  test::FakeDialogTimer timer_;
  std::unique_ptr<TransRules> rules_;
  int part_ = -1;
};

TEST_F(TransRulesTest, NewTransformersShowTheirWindings) {
  struct Case {
    PartKind kind;
    const char *p1, *p2, *r1_lower, *r2_lower;
    std::vector<int> disabled;
  } cases[] = {
      {kKindTransformer,
       "",
       "",
       "",
       "",
       {id::kTransP1, id::kTransP2, id::kTransR1Lower, id::kTransR2Lower}},
      {kKindTransformerPrimaryTap, "50", "50", "20", "0", {id::kTransP2, id::kTransR2Lower}},
      {kKindTransformerBothTaps, "50", "50", "20", "20", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Controls are reset so each case opens on blank controls.
    controls_ = {};
    Open(c.kind);
    EXPECT_EQ(timer_.interval, id::kTransDelay);
    EXPECT_TRUE(controls_.Checked(id::kTransPrimaryRef));
    // With centre taps each winding has twice the upper section's turns.
    const bool tapped = c.kind != kKindTransformer;
    const bool both = c.kind == kKindTransformerBothTaps;
    // Tapped primaries show L1 400m and N1 2; an untapped winding shows 100m and 1.
    EXPECT_EQ(Shown(id::kTransL1), tapped ? "400m" : "100m");
    EXPECT_EQ(Shown(id::kTransN1), tapped ? "2" : "1");
    EXPECT_EQ(Shown(id::kTransL2), both ? "400m" : "100m");
    EXPECT_EQ(Shown(id::kTransN2), both ? "2" : "1");
    EXPECT_EQ(Shown(id::kTransP1), c.p1);
    EXPECT_EQ(Shown(id::kTransP2), c.p2);
    EXPECT_EQ(Shown(id::kTransR1Lower), c.r1_lower);
    EXPECT_EQ(Shown(id::kTransR2Lower), c.r2_lower);
    // Exactly the listed edits must be disabled and all the others enabled.
    for (const int edit : {id::kTransP1, id::kTransP2, id::kTransR1Lower, id::kTransR2Lower}) {
      const bool off = std::find(c.disabled.begin(), c.disabled.end(), edit) != c.disabled.end();
      EXPECT_EQ(controls_.Enabled(edit), !off) << edit;
    }
  }
}

// With primary reference, typing L1 = 400m keeps N1 = 1 and L2 = 100m, so N2 = sqrt(100m / 400m) =
// 0.5. With secondary reference, N2 stays 1 and N1 = sqrt(400m / 100m) = 2. Typing N2 = 3 gives L2
// = 100m × 9 = 900m, or under secondary reference L1 = 100m / 9 = 11.11111m.
TEST_F(TransRulesTest, EntriesFollowTheReferenceSide) {
  struct Case {
    PartKind kind;
    bool secondary;
    int edit;
    const char* typed;
    const char *l1, *n1, *l2, *n2, *p1;
  } cases[] = {
      // The reference side keeps its winding; the other follows.
      {kKindTransformer, false, id::kTransL1, "400m", "400m", "1", "100m", "0.5", ""},
      {kKindTransformer, true, id::kTransL1, "400m", "400m", "2", "100m", "1", ""},
      {kKindTransformer, false, id::kTransL2, "400m", "100m", "1", "400m", "2", ""},
      {kKindTransformer, false, id::kTransN2, "3", "100m", "1", "900m", "3", ""},
      {kKindTransformer, true, id::kTransN2, "3", "11.11111m", "1", "100m", "3", ""},
      {kKindTransformer, false, id::kTransN1, "2", "100m", "2", "25m", "1", ""},
      // A tap moved keeps both windings.
      {kKindTransformerPrimaryTap, false, id::kTransP1, "25", "400m", "2", "100m", "1", "25"},
      // Kind 91 has no secondary tap: the 50 % in its disabled edit never
      // halves N2.
      {kKindTransformerPrimaryTap, false, id::kTransN2, "2", "400m", "2", "400m", "2", "50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.edit << " " << c.secondary);
    controls_ = {};
    TransRules& rules = Open(c.kind);
    // The reference is chosen before the entry, so the entry follows it.
    if (c.secondary) rules.ChooseReference(id::kTransSecondaryRef);
    EXPECT_EQ(controls_.Checked(id::kTransSecondaryRef), c.secondary);
    Enter(c.edit, c.typed);
    // After the delay nothing is left waiting for conversion.
    EXPECT_EQ(rules.Pending(), 0);
    EXPECT_EQ(Shown(id::kTransL1), c.l1);
    EXPECT_EQ(Shown(id::kTransN1), c.n1);
    EXPECT_EQ(Shown(id::kTransL2), c.l2);
    EXPECT_EQ(Shown(id::kTransN2), c.n2);
    EXPECT_EQ(Shown(id::kTransP1), c.p1);
  }
}

// A tap of 100 % or more is held at 99.9999 %: N2 becomes 1/0.999999 - 1, N3 the same times N1,
// and the P2 edit is rewritten to 99.9999.
TEST_F(TransRulesTest, TapPositionsOfAHundredAndMoreStayInside) {
  TransRules& rules = Open(kKindTransformerBothTaps);
  Enter(id::kTransP1, "100");
  EXPECT_NEAR(rules.Work()[T::N2], 1.0 / 0.999999 - 1.0, 1e-15);
  Enter(id::kTransP2, "250");
  const double f = rules.Work()[T::N1];
  EXPECT_NEAR(rules.Work()[T::N3], (1.0 / 0.999999 - 1.0) * f, 1e-12);
  EXPECT_EQ(Shown(id::kTransP2), "99.9999");
}

TEST_F(TransRulesTest, RefusedEntryIsNamedAndHoldsTheNextOneAndOk) {
  TransRules& rules = Open(kKindTransformer);
  controls_.SetText(id::kTransL1, "0");
  rules.EditChanged(id::kTransL1);
  // An entry of zero stays pending after the delay with no message box.
  timer_.Advance(id::kTransDelay);  // the timer cannot convert it either
  EXPECT_EQ(rules.Pending(), 1);
  EXPECT_TRUE(boxes_.boxes().empty());
  controls_.SetText(id::kTransN2, "2");
  // The box for the pending L1 appears only when another edit changes, and L1 stays pending
  // afterwards.
  rules.EditChanged(id::kTransN2);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].caption, "ﾊﾟﾗﾒｰﾀ値の不正");
  EXPECT_EQ(boxes_.boxes()[0].owner, nullptr);
  EXPECT_EQ(boxes_.boxes()[0].text,
            "1次側ｲﾝﾀﾞｸﾀﾝｽの値が不正です。下記内容に注意して修正してください。\n"
            "    1.何も指定されていない。\n    2.値が０か０以下である。\n");
  EXPECT_EQ(rules.Pending(), 1);

  const PartRecord before = Part(part_);
  const TransformerParamRecord record = Params<TransformerParamRecord>(part_);
  TransformerParamRecord out = record;
  // A refused Ok shows a second box, leaves the output record and the part as they were, and stops
  // the timer.
  EXPECT_FALSE(rules.Ok(out));
  EXPECT_EQ(boxes_.boxes().size(), 2u);
  EXPECT_TRUE(out == record);
  EXPECT_TRUE(Part(part_) == before);
  EXPECT_FALSE(timer_.running);
  // A new entry runs the timer again.
  controls_.SetText(id::kTransL1, "200m");
  rules.EditChanged(id::kTransL1);
  // Any new entry restarts the stopped timer.
  EXPECT_TRUE(timer_.running);
}

TEST_F(TransRulesTest, AnEntryPastTheRangeOfADoubleIsRefused) {
  TransRules& rules = Open(kKindTransformer);
  // 1e999 overflows a double and is refused at Ok like an invalid entry.
  controls_.SetText(id::kTransL1, "1e999");
  rules.EditChanged(id::kTransL1);
  const TransformerParamRecord record = Params<TransformerParamRecord>(part_);
  TransformerParamRecord out = record;
  EXPECT_FALSE(rules.Ok(out));
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].caption, "ﾊﾟﾗﾒｰﾀ値の不正");
  EXPECT_TRUE(out == record);
}

// Tapped kinds divide L1 by a2 = 4 for the value text. The lower-section resistances are written
// only for a winding that has a tap: a primary-tap transformer stores 0 for R_SECONDARY2 even
// though 4 was typed.
TEST_F(TransRulesTest, OkConvertsTheLastEntryAndWritesTheResistances) {
  struct Case {
    PartKind kind;
    double r60, r76;
  } cases[] = {
      {kKindTransformer, 0.0, 0.0},
      {kKindTransformerPrimaryTap, 3.0, 0.0},
      {kKindTransformerBothTaps, 3.0, 4.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    controls_ = {};
    TransRules& rules = Open(c.kind);
    // Set without EditChanged, so only Ok reads them.
    controls_.SetText(id::kTransR1Upper, "1");
    controls_.SetText(id::kTransR1Lower, "3");
    controls_.SetText(id::kTransR2Upper, "2");
    controls_.SetText(id::kTransR2Lower, "4");
    // Typed resistances survive a conversion's refresh.
    Enter(id::kTransL2, "400m");
    EXPECT_EQ(Shown(id::kTransR1Upper), "1");
    controls_.SetText(id::kTransL1, "1.6");
    rules.EditChanged(id::kTransL1);  // OK right away
    TransformerParamRecord& record = Params<TransformerParamRecord>(part_);
    ASSERT_TRUE(rules.Ok(record));
    const double a2 = c.kind == kKindTransformer ? 1.0 : 4.0;
    EXPECT_EQ(Value(part_), FormatSiValue(1.6 / a2, 33));
    EXPECT_DOUBLE_EQ(record[T::R_PRIMARY1], 1.0);
    EXPECT_DOUBLE_EQ(record[T::R_SECONDARY1], 2.0);
    EXPECT_DOUBLE_EQ(record[T::R_PRIMARY2], c.r60);
    EXPECT_DOUBLE_EQ(record[T::R_SECONDARY2], c.r76);
  }
}

// Zero N1 and N2 read from a file show as "-" and P1 as 100. Entries that would divide by them are
// dropped: ApplyPending still returns true, the work record stays equal to the stored one, and no
// box is shown.
TEST_F(TransRulesTest, ZeroRatiosFromAFileAreNeverDivisors) {
  const int part = AddPart(kKindTransformerBothTaps);
  TransformerParamRecord& stored = Params<TransformerParamRecord>(part);
  stored[T::N2] = 0.0;
  stored[T::N1] = 0.0;
  const TransformerParamRecord before = stored;
  TransRules rules(controls_, Part(part), stored, timer_);
  rules.Open();
  for (const int edit : {id::kTransL1, id::kTransN1, id::kTransL2, id::kTransN2, id::kTransP2}) {
    EXPECT_EQ(controls_.Text(edit), "-") << edit;
  }
  EXPECT_EQ(controls_.Text(id::kTransP1), "100");
  // Entries that would divide by them change nothing and are not kept.
  for (const int edit : {id::kTransL1, id::kTransN2, id::kTransP1}) {
    controls_.SetText(edit, "2");
    rules.EditChanged(edit);
    EXPECT_TRUE(rules.ApplyPending());
  }
  EXPECT_TRUE(rules.Work() == before);
  EXPECT_TRUE(boxes_.boxes().empty());
}

class LogicRulesTest : public test::PartDlgTest {};

TEST_F(LogicRulesTest, PinMasksOfTheForms) {
  struct Case {
    PartKind kind;
    int form;
    std::int32_t mask;
  } cases[] = {
      {kKindAnd, 0, 7},        {kKindOr, 1, 15},       {kKindExOr, 2, 31},
      {kKindAnd, 3, 511},      {kKindNot, 0, 3},       {kKindNot, 1, 3},
      {kKindNot, 2, 7},        {kKindNot, 3, 7},       {kKindFlipFlop, 0, 63},
      {kKindFlipFlop, 1, 127}, {kKindFlipFlop, 2, 63}, {kKindFlipFlop, 3, 127},
  };
  for (const Case& c : cases) {
    // NOT forms 0 and 1 share a mask, as do NOT forms 2 and 3 and flip-flop forms 0 and 2, and 1
    // and 3.
    EXPECT_EQ(LogicPinMask(c.kind, c.form), c.mask) << c.kind << " " << c.form;
  }
}

// Ok masks the value with the new pin mask and sets variant to form plus 4 when small. An AND with
// value 10 on form 0 gives 10 & 7 = 2, and 255 on flip-flop form 1 gives 127. A NOT with variant
// 0, made small on form 3, gives variant 7.
TEST_F(LogicRulesTest, ChoicesChangeKindVariantAndMaskOnOkOnly) {
  struct Case {
    PartKind kind;
    std::int32_t variant;
    const char* value;
    std::vector<int> clicks;
    PartKind new_kind;
    std::int32_t new_variant;
    const char* new_value;
  } cases[] = {
      {kKindAnd, 2, "10", {id::kLogicOr}, kKindOr, 2, "10"},
      {kKindAnd, 2, "10", {id::kLogicForm0}, kKindAnd, 0, "2"},
      {kKindExOr, 5, "0", {id::kLogicStandard}, kKindExOr, 1, "0"},
      {kKindAnd, 0, "255", {id::kLogicFlipFlop, id::kLogicForm0 + 1}, kKindFlipFlop, 1, "127"},
      {kKindNot, 4, "15", {}, kKindNot, 4, "3"},
      {kKindNot, 0, "5", {id::kLogicSmall, id::kLogicForm0 + 3}, kKindNot, 7, "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.variant);
    controls_ = {};
    const int part = AddPart(c.kind, 1, c.value);
    Part(part).variant = c.variant;
    LogicSetRules rules(controls_, Part(part), Params<LogicParamRecord>(part));
    rules.Open();
    const PartRecord before = Part(part);
    for (const int radio : c.clicks) {
      // Clicks are routed by id: function radios, size radios, and all others as forms.
      if (radio == id::kLogicFlipFlop || (radio >= id::kLogicAnd && radio <= id::kLogicExOr)) {
        rules.ChooseFunction(radio);
      } else if (radio == id::kLogicStandard || radio == id::kLogicSmall) {
        rules.ChooseSize(radio);
      } else {
        rules.ChooseForm(radio);
      }
    }
    EXPECT_TRUE(Part(part) == before);  // nothing before OK
    rules.Ok();
    EXPECT_EQ(Part(part).kind, c.new_kind);
    EXPECT_EQ(Part(part).variant, c.new_variant);
    EXPECT_EQ(Value(part), c.new_value);
  }
}

TEST_F(LogicRulesTest, OpensOnThePartsFormAndRelabelsForTheFlipFlop) {
  const int part = AddPart(kKindExOr);
  // Variant 5 opens as small on form 1.
  Part(part).variant = 5;
  LogicSetRules rules(controls_, Part(part), Params<LogicParamRecord>(part));
  rules.Open();
  EXPECT_TRUE(controls_.Checked(id::kLogicExOr));
  EXPECT_TRUE(controls_.Checked(id::kLogicSmall));
  EXPECT_TRUE(controls_.Checked(id::kLogicForm0 + 1));
  EXPECT_EQ(controls_.Text(id::kLogicForm0 + 1), "3入力");
  EXPECT_EQ(controls_.Text(id::kLogicVoltage), "5");
  rules.ChooseFunction(id::kLogicFlipFlop);
  EXPECT_EQ(controls_.Text(id::kLogicForm0), "D-Type");
  EXPECT_EQ(controls_.Text(id::kLogicForm0 + 1), "J-K F/F");
  EXPECT_EQ(controls_.Text(id::kLogicForm0 + 2), "D-Latch");
  EXPECT_EQ(controls_.Text(id::kLogicForm0 + 3), "SRT F/F");
  // Switching to the flip-flop relabels the form radios but keeps the checked form.
  EXPECT_TRUE(controls_.Checked(id::kLogicForm0 + 1));  // the form stays
  rules.ChooseFunction(id::kLogicNot);
  EXPECT_EQ(controls_.Text(id::kLogicForm0 + 3), "ﾋｽﾃﾘｼｽ+3ｽﾃｰﾄ");
  controls_.SetText(id::kLogicVoltage, "3.3");
  rules.Ok();
  EXPECT_DOUBLE_EQ(Params<LogicParamRecord>(part)[LogicParam::VMAX], 3.3);
  // VTH is half of VMAX, so 3.3 gives 1.65.
  EXPECT_DOUBLE_EQ(Params<LogicParamRecord>(part)[LogicParam::VTH], 1.65);
  controls_.SetText(id::kLogicVoltage, "high");
  rules.Ok();
  // A voltage that is not a number leaves VTH at zero.
  EXPECT_DOUBLE_EQ(Params<LogicParamRecord>(part)[LogicParam::VTH], 0.0);
}

}  // namespace
}  // namespace zb
