// The value dialog, the one-value prompt and the variable-resistor rules.
#include <gtest/gtest.h>

#include "partdlg/fake_dialog_timer.h"
#include "partdlg/input_parameter_rules.h"
#include "partdlg/partdlg_fixture.h"
#include "partdlg/partdlg_ids.h"
#include "partdlg/val_param_rules.h"
#include "partdlg/vr_set_rules.h"
#include "platform/message_box.h"

namespace zb {
namespace {

namespace id = partdlg_id;

// Fixture with a fake timer for the dialogs that refresh a shown value some time after input.
class ValuePromptRulesTest : public test::PartDlgTest {
 protected:
  test::FakeDialogTimer timer_;
};

TEST_F(ValuePromptRulesTest, ValueTextOpensAtItsBaseAndStepsByClicks) {
  // A value text reads "value[\tposition step]", and the base field shows the value less position
  // times step. So 10k with 3 and 1k opens at 7k, and 150m with -1 and 50m opens at 200m.
  struct Case {
    PartKind kind;
    const char* text;
    const char *base, *step, *position, *value;
    const char* after_ok;
  } cases[] = {
      {kKindResistor, "10k", "10k", "0", "0", "10k", "10k\t0 0"},
      {kKindResistor, "10k\t3 1k", "7k", "1k", "3", "10k", "10k\t3 1k"},
      {kKindResistor, "10k\t3", "10k", "0", "3", "10k", "10k\t3 0"},
      {kKindCapacitor, "0.01u", "0.01u", "0", "0", "0.01u", "0.01u\t0 0"},
      {kKindCoil, "150m\t-1 50m", "200m", "50m", "-1", "150m", "150m\t-1 50m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const int part = AddPart(c.kind, model_->PartCount + 1, c.text);
    ValParamRules rules(controls_, Part(part), "prompt", timer_, &owner_);
    rules.Open();
    EXPECT_EQ(controls_.Text(id::kValPrompt), "prompt");
    EXPECT_EQ(controls_.Text(id::kValBase), c.base);
    EXPECT_EQ(controls_.Text(id::kValStep), c.step);
    EXPECT_EQ(controls_.Text(id::kValPosition), c.position);
    EXPECT_EQ(controls_.Text(id::kValAtPosition), c.value);
    ASSERT_TRUE(rules.Ok());
    // In every case Ok writes the TAB tail, with 0 for a missing position or step.
    EXPECT_EQ(Value(part), c.after_ok);
  }

  // One click on the upper arrow (the control proposes -1).
  const int r = AddPart(kKindResistor, 9, "10k\t3 1k");
  ValParamRules rules(controls_, Part(r), "", timer_, &owner_);
  rules.Open();
  // The upper arrow proposes -1, yet the position rises to 4 and the value becomes 7k + 4 × 1k =
  // 11k.
  rules.UpDown(-1);
  EXPECT_EQ(controls_.Text(id::kValPosition), "4");
  EXPECT_EQ(controls_.Text(id::kValAtPosition), "11k");
  // Two lower clicks bring the position to 2, giving 7k + 2 × 1k = 9k.
  rules.UpDown(1);
  rules.UpDown(1);
  EXPECT_EQ(controls_.Text(id::kValAtPosition), "9k");
  ASSERT_TRUE(rules.Ok());
  // The stored value is the value at the position, and the position and step are kept with it.
  EXPECT_EQ(Value(r), "9k\t2 1k");
}

TEST_F(ValuePromptRulesTest, TypingShowsTheValueTwoSecondsAfterTheLastKey) {
  const int part = AddPart(kKindResistor, 1, "10k");
  ValParamRules rules(controls_, Part(part), "", timer_, &owner_);
  // Expiry of the fake timer drives OnTimer.
  timer_.on_expiry = [&] { rules.OnTimer(); };
  rules.Open();
  controls_.SetText(id::kValBase, "4.7k");
  rules.EditChanged();
  controls_.SetText(id::kValStep, "1k");
  // 1500 ms pass; the next key then restarts the two-second wait from zero.
  timer_.Advance(1500);
  rules.EditChanged();  // a later key starts the wait again
  controls_.SetText(id::kValPosition, "2");
  // 1999 ms after the last key, the opening value is still shown.
  timer_.Advance(1999);
  EXPECT_EQ(controls_.Text(id::kValAtPosition), "10k");
  timer_.Advance(1);
  // At 2000 ms the value is recomputed from the current fields: 4.7k + 2 × 1k = 6.7k.
  EXPECT_EQ(controls_.Text(id::kValAtPosition), "6.7k");
  EXPECT_FALSE(timer_.running);  // once
  // The position goes back to 0 so that the stored value equals the base.
  controls_.SetText(id::kValPosition, "0");
  ASSERT_TRUE(rules.Ok());
  EXPECT_EQ(Value(part), "4.7k\t0 1k");
}

// The text a dialog stores is what was typed and what the dialog adds to it
// (the count of divisions, the rest from the TAB): a refusal names how many
// single-byte characters the typed part may have, and that many are taken,
// one more not; a double-byte character counts as two, as the box says.
TEST_F(ValuePromptRulesTest, ATextTooLongIsRefusedWithTheLengthThatFits) {
  // Every room follows from a limit of 79 for typed plus added text: " 10" leaves 76, " 1000"
  // leaves 74, "\tdef" leaves 75 and the 22-character tail leaves 57.
  struct Case {
    const char* what;
    PartKind kind;
    const char* text;
    const char* divisions;  // chosen before OK (variable resistor)
    std::size_t room;
  } cases[] = {
      {"resistance of 10 divisions", kKindVariableResistor, "10k 10", nullptr, 76},
      {"resistance of 1000 divisions", kKindVariableResistor, "10k 10", "1000", 74},
      {"prompt with a tail", kKindOutsideTables, "abc\tdef", nullptr, 75},
      {"prompt with a long tail", kKindOutsideTables, "abc\t1234567890 1234567890", nullptr, 57},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The number the refusal names, or npos without one.
    const auto named = [this] {
      const std::string text = boxes_.boxes().back().text;
      const std::size_t end = text.find("文字以内");
      std::size_t begin = end;
      while (begin > 0 && text[begin - 1] >= '0' && text[begin - 1] <= '9') --begin;
      return begin == end ? std::string::npos : std::stoul(text.substr(begin, end - begin));
    };
    // OK with `length` characters typed (double-byte ones when `wide`):
    // whether it was taken.
    const auto ok_with = [&](std::size_t length, bool wide = false) {
      const int part = AddPart(c.kind, 1, c.text);
      controls_ = {};
      std::string typed;
      // Only "1" or the double-byte "抵" is typed, so the count alone sets the length.
      for (std::size_t i = 0; i < length; ++i) typed += wide ? "抵" : "1";
      // A variable resistor goes through VrSetRules, which adds the division count to the typed
      // resistance; every other kind goes through the one-value prompt, which adds the TAB tail.
      if (c.kind == kKindVariableResistor) {
        VrSetRules rules(controls_, Part(part), timer_, &owner_);
        rules.Open();
        if (c.divisions) controls_.SetText(id::kVrDivisions, c.divisions);
        controls_.SetText(id::kVrResistance, typed);
        return rules.Ok();
      }
      InputParameterRules rules(controls_, "", Part(part).value_text, &owner_);
      rules.Open();
      controls_.SetText(id::kInputEdit, typed);
      return rules.Ok();
    };
    boxes_.Clear();
    // One character over the room must be refused, with exactly one box.
    ASSERT_FALSE(ok_with(c.room + 1));
    ASSERT_EQ(boxes_.boxes().size(), 1u);
    const std::string said = boxes_.boxes().back().text;
    EXPECT_EQ(named(), c.room) << said;
    // The refusal also has to say that a double-byte character counts as two single-byte ones.
    EXPECT_NE(said.find("全角は1文字が半角2文字分"), std::string::npos) << said;
    EXPECT_TRUE(ok_with(c.room));
    // Half the room fits in double-byte characters; one more does not.
    EXPECT_TRUE(ok_with(c.room / 2, true));
    // Accepted attempts add no box, so the count is still 1.
    EXPECT_EQ(boxes_.boxes().size(), 1u);
    EXPECT_FALSE(ok_with(c.room / 2 + 1, true));
  }
  // A refused OK stores nothing.
  const int other = AddPart(kKindOutsideTables, 1, "abc\tdef");
  InputParameterRules input(controls_, "", Part(other).value_text, &owner_);
  input.Open();
  // 76 characters exceed the 75 that "abc\tdef" leaves.
  controls_.SetText(id::kInputEdit, std::string(76, 'x'));
  EXPECT_FALSE(input.Ok());
  EXPECT_EQ(Value(other), "abc\tdef");
}

TEST_F(ValuePromptRulesTest, OneValuePromptKeepsTheRestFromTheTab) {
  struct Case {
    // The edit shows the text up to the first TAB. Ok joins the typed text with the TAB and
    // everything after it; a text without a TAB stores only what was typed.
    const char *text, *shown, *typed, *after;
  } cases[] = {
      {"abc\tdef", "abc", "xyz", "xyz\tdef"},
      {"abc", "abc", "q", "q"},
      {"\tkept", "", "v", "v\tkept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const int part = AddPart(kKindOutsideTables, 1, c.text);
    InputParameterRules rules(controls_, "ask", Part(part).value_text, &owner_);
    rules.Open();
    EXPECT_EQ(controls_.Text(id::kInputPrompt), "ask");
    EXPECT_EQ(controls_.Text(id::kInputEdit), c.shown);
    controls_.SetText(id::kInputEdit, c.typed);
    ASSERT_TRUE(rules.Ok());
    EXPECT_EQ(Value(part), c.after);
  }
}

TEST_F(ValuePromptRulesTest, WiperKeepsItsRelativePlaceWhenTheDivisionsChange) {
  struct Case {
    int from, wiper, to, moved;
  } cases[] = {
      {10, 5, 100, 50}, {10, 3, 20, 6}, {20, 3, 10, 2}, {10, 10, 1000, 1000}, {100, 0, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " " << c.wiper << " " << c.to);
    // RescaleWiper keeps the wiper's share of the divisions: 5 of 10 moved to 100 gives 50, 10 of
    // 10 to 1000 gives 1000, and 3 of 20 to 10 gives 1.5, expected as 2.
    EXPECT_EQ(RescaleWiper(c.wiper, c.from, c.to), c.moved);
    const int part = AddPart(kKindVariableResistor, 1, ("10k " + std::to_string(c.from)).c_str());
    Part(part).variant = c.wiper;
    VrSetRules rules(controls_, Part(part), timer_, &owner_);
    timer_.on_expiry = [&] { rules.OnTimer(); };
    rules.Open();
    // Open arms the timer with kVrPeriod, so a new count is noticed when the timer expires at 1000
    // ms, not when it is typed.
    EXPECT_EQ(timer_.interval, id::kVrPeriod);
    EXPECT_EQ(controls_.Text(id::kVrDivisions), std::to_string(c.from));
    controls_.SetText(id::kVrDivisions, std::to_string(c.to));
    timer_.Advance(999);
    EXPECT_EQ(controls_.Text(id::kVrWiper), std::to_string(c.wiper));
    timer_.Advance(1);
    EXPECT_EQ(controls_.Text(id::kVrWiper), std::to_string(c.moved));
    ASSERT_TRUE(rules.Ok());
    EXPECT_EQ(Value(part), "10k " + std::to_string(c.to));
    // Ok stores the new count in the text and the rescaled wiper as the variant.
    EXPECT_EQ(Part(part).variant, c.moved);
  }
}

TEST_F(ValuePromptRulesTest, VariableResistorTakesWhatItCanAndClampsTheWiper) {
  struct Case {
    const char* text;
    int variant;
    const char* combo;  // chosen before OK; null: left alone, "": no entry
    const char* wiper;  // typed before OK
    const char* after;
    int stored;
  } cases[] = {
      {"10k 10", 5, nullptr, "5", "10k 10", 5},
      {"10k 100", 5, nullptr, "150", "10k 100", 100},
      {"10k 100", 5, nullptr, "-3", "10k 100", 0},
      {"10k 10", 5, "1000", "5", "10k 1000", 500},  // OK applies the new count first
      {"10k", 7, nullptr, "7", "10k 10", 7},        // no count: 10
      {"10k 0", 3, nullptr, "3", "10k 10", 3},
      {"10k 37", 37, "", "37", "10k 37", 37},  // a count not in the list stays
  };
  // The typed wiper is clamped to 0..divisions (150 → 100, -3 → 0). A count of 1000 chosen before
  // Ok rescales 5 of 10 to 500, a missing or zero count is stored as 10, and an empty combo entry
  // keeps 37.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const int part = AddPart(kKindVariableResistor, 1, c.text);
    Part(part).variant = c.variant;
    // Controls are reset so that no text from the previous case leaks in.
    controls_ = {};
    VrSetRules rules(controls_, Part(part), timer_, &owner_);
    rules.Open();
    // The resistance field holds only the first token.
    EXPECT_EQ(controls_.Text(id::kVrResistance), "10k");
    if (c.combo) controls_.SetText(id::kVrDivisions, c.combo);
    controls_.SetText(id::kVrWiper, c.wiper);
    ASSERT_TRUE(rules.Ok());
    EXPECT_EQ(Value(part), c.after);
    EXPECT_EQ(Part(part).variant, c.stored);
  }
  // The arrows stay within 0..divisions.
  const int part = AddPart(kKindVariableResistor, 1, "1k 10");
  Part(part).variant = 9;
  VrSetRules rules(controls_, Part(part), timer_, &owner_);
  rules.Open();
  // From 9 the first step reaches 10; the second stays at the top.
  rules.StepWiper(1);
  rules.StepWiper(1);
  EXPECT_EQ(controls_.Text(id::kVrWiper), "10");
}

TEST_F(ValuePromptRulesTest, RefusedTimerIsOfferedAgainUntilCancel) {
  const int part = AddPart(kKindVariableResistor);
  // The fake timer refuses the first two starts. The prepared answers are Retry and then Cancel,
  // so two boxes appear and the dialog goes on without a timer.
  timer_.refusals = 2;
  boxes_.Answer(platform::kIdRetry);
  boxes_.Answer(platform::kIdCancel);
  VrSetRules rules(controls_, Part(part), timer_, &owner_);
  rules.Open();
  ASSERT_EQ(boxes_.boxes().size(), 2u);
  EXPECT_EQ(boxes_.boxes()[0].text, "ﾀｲﾏを起動できません。");
  EXPECT_EQ(boxes_.boxes()[0].caption, "Zolvem Beranth");
  EXPECT_FALSE(timer_.running);
  // Without the timer a new count takes effect on OK.
  controls_.SetText(id::kVrDivisions, "20");
  ASSERT_TRUE(rules.Ok());
  EXPECT_EQ(Value(part), "10k 20");
  EXPECT_EQ(Part(part).variant, 10);
}

}  // namespace
}  // namespace zb
