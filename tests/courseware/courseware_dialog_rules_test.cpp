// The rules of the courseware's settings dialogs on table controls: the
// function-code switches, an answer box's and a graph box's settings, and
// the typed whole numbers they refuse.
#include <gtest/gtest.h>

#include <optional>

#include "common/standard_messages.h"
#include "courseware/answer_set_rules.h"
#include "courseware/courseware_dialog_ids.h"
#include "courseware/graph_one_set_rules.h"
#include "courseware/set_func_code_rules.h"
#include "courseware/typed_number.h"
#include "model/fake_model_host.h"
#include "model/limits.h"
#include "model/part_kind.h"
#include "platform/message_box_recorder.h"
#include "support/fake_controls.h"

namespace zb {
namespace {

constexpr IntPoint kSheet{kSheetWidth, kSheetHeight};

TEST(SetFuncCodeRules, BoxesShowTheLowSixteenBitsAndOkDropsTheRest) {
  test::FakeControls c;
  SetFuncCodeRules rules(c);
  // Bits 0, 2, 6 and 15 with 16 and 31 above the boxes.
  rules.SetupWindow(0x80018045u);
  // Box 5801 + n stands for bit n, so bits 0, 2, 6 and 15 check 5801, 5803, 5807 and 5816.
  EXPECT_EQ(c.checked, (std::set<int>{5801, 5803, 5807, 5816}));
  // OK builds the code from the sixteen boxes alone, so bits 16 and 31 of the input are lost.
  EXPECT_EQ(rules.CmOk(), 0x8045u);
  c.SetChecked(5801, false);
  c.SetChecked(5806, true);  // bit 5
  // Clearing bit 0 and setting bit 5 (0x20): 0x8045 - 1 + 0x20 = 0x8064.
  EXPECT_EQ(rules.CmOk(), 0x8064u);
}

// A leading sign and surrounding spaces are accepted. A fraction, trailing letters or an empty
// text give no value.
TEST(TypedNumber, OnlyAWholeNumberIsRead) {
  const struct {
    const char* text;
    std::optional<int> value;
  } kCases[] = {
      {"12", 12},
      {" -3 ", -3},
      {"+7", 7},
      {"", std::nullopt},
      {"1.5", std::nullopt},
      {"12a", std::nullopt},
      {"a", std::nullopt},
      // Past int's range: refused rather than held to its end.
      {"99999999999", std::nullopt},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.text);
    EXPECT_EQ(ParseWholeNumber(k.text), k.value);
  }
}

// rules_ is built from c_ in its initialiser. Members are constructed in declaration order, so c_
// must stay declared above rules_.
class AnswerSetRulesTest : public ::testing::Test {
 protected:
  platform::MessageBoxRecorder boxes_;
  test::FakeControls c_;
  AnswerSetRules rules_{c_, kSheet, nullptr};
};

TEST_F(AnswerSetRulesTest, OkSetsWidthQuestionAndPlaceKeepingTheHeight) {
  // A rect spanning 100 to 150 across and 40 to 56 down: the dialog shows width 50, and the left
  // and top as X and Y.
  AnswerBoxSettings s{{100, 40, 150, 56}, "Q1"};
  rules_.SetupWindow(s);
  EXPECT_EQ(c_.texts, (std::map<int, std::string>{{answer_set::kWidth, "50"},
                                                  {answer_set::kQuestion, "Q1"},
                                                  {answer_set::kX, "100"},
                                                  {answer_set::kY, "40"}}));
  c_.SetText(answer_set::kWidth, "80");
  c_.SetText(answer_set::kX, "200");
  c_.SetText(answer_set::kY, "10");
  // Fifteen double-byte characters: 30 bytes, cut to 14 characters whole.
  c_.SetText(answer_set::kQuestion, "あいうえおかきくけこさしすせそ");
  ASSERT_TRUE(rules_.CmOk(s));
  // The new width 80 from X 200 gives right 280, and the old height 16 is carried over, giving
  // bottom 26 from Y 10.
  EXPECT_EQ(s.rect, (IntRect{200, 10, 280, 26}));
  // Fourteen whole characters kept at two bytes each.
  EXPECT_EQ(s.question.size(), 28u);
  EXPECT_EQ(s.question.substr(0, 2), "\x82\xa0");  // あ
  // An OK that succeeds shows no message box.
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(AnswerSetRulesTest, ABadValueIsRefusedAndChangesNothing) {
  const struct {
    int control;
    const char* text;
    const char* message;
  } kCases[] = {
      {answer_set::kWidth, "0", "幅には、1から10200までの整数を入力して下さい。"},
      {answer_set::kWidth, "abc", "幅には、1から10200までの整数を入力して下さい。"},
      {answer_set::kX, "-1", "X座標には、0から10199までの整数を入力して下さい。"},
      {answer_set::kY, "7100", "Y座標には、0から7099までの整数を入力して下さい。"},
      {answer_set::kY, "3.5", "Y座標には、0から7099までの整数を入力して下さい。"},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.text);
    const AnswerBoxSettings before{{100, 40, 150, 56}, "Q1"};
    AnswerBoxSettings s = before;
    rules_.SetupWindow(s);
    // The question changes too, so a refusal must leave every field as it was, not only the bad
    // one.
    c_.SetText(answer_set::kQuestion, "Q2");
    c_.SetText(k.control, k.text);
    // Cleared after SetupWindow so that only what CmOk reports is counted.
    boxes_.Clear();
    EXPECT_FALSE(rules_.CmOk(s));
    EXPECT_EQ(s.rect, before.rect);
    EXPECT_EQ(s.question, "Q1");
    ASSERT_EQ(boxes_.boxes().size(), 1u);
    EXPECT_EQ(boxes_.boxes()[0].text, k.message);
    EXPECT_EQ(boxes_.boxes()[0].caption, kParamErrorCaption);
    // Focus goes to the control holding the bad value.
    EXPECT_EQ(c_.focused, k.control);
  }
}

// A resistor, a transistor Q2, an op-amp IC1 without graph data and a diode
// D3; graphs by kind.
class GraphOneSetRulesTest : public ::testing::Test {
 protected:
  // Parts go in at indices 0 to 3 in this order: the resistor, Q2, the op-amp and D3. The tests
  // below name them by index.
  void SetUp() override {
    for (const auto& [kind, number] : {std::pair{kKindResistor, 1}, std::pair{kKindNpn, 2},
                                       std::pair{kKindOpAmp, 1}, std::pair{kKindDiode, 3}}) {
      PartRecord& p = model_.Parts[model_.PartCount++];
      // Clears whatever the record held before kind and number are set.
      p = {};
      p.kind = kind;
      p.SetDesignatorNumber(number);
    }
    GraphOneSetSource source;
    source.model = &model_;
    // Only the op-amp reports no graph data. The npn kind lists three graphs and every other kind
    // lists one.
    source.has_graph_data = [](std::int32_t kind) { return kind != kKindOpAmp; };
    source.graph_names = [](std::int32_t kind) -> std::vector<std::string> {
      if (kind == kKindNpn) return {"Ic-Vce", "hFE-Ic", "Ic-Vbe"};
      return {"IF-VF"};
    };
    rules_ = std::make_unique<GraphOneSetRules>(c_, std::move(source), kSheet, nullptr);
    // Counts refills of the graph list, so a test can tell whether a lookup rebuilt it.
    rules_->list_changed = [this] { ++list_fills_; };
  }
  // A box at 30,40 sized 120 x 100, with a pane of the same size and the given part and graph
  // indices.
  GraphBoxSettings Box(int part, int graph) {
    return {{30, 40, 150, 140}, {120, 100, part, graph}};
  }

  platform::MessageBoxRecorder boxes_;
  test::FakeModelHost host_;
  CircuitModel model_{host_};
  test::FakeControls c_;
  std::unique_ptr<GraphOneSetRules> rules_;
  int list_fills_ = 0;
};

TEST_F(GraphOneSetRulesTest, FieldsShowTheBoxAndItsPartsGraphs) {
  // Part 1 is Q2: its three graphs fill the list, and index 2 is selected.
  rules_->SetupWindow(Box(1, 2));
  EXPECT_EQ(c_.Text(graph_one_set::kDesignator), "Q2");
  EXPECT_EQ(rules_->GraphList(), (std::vector<std::string>{"Ic-Vce", "hFE-Ic", "Ic-Vbe"}));
  EXPECT_EQ(rules_->SelectedGraph(), 2);
  EXPECT_EQ(c_.Text(graph_one_set::kX), "30");
  EXPECT_EQ(c_.Text(graph_one_set::kY), "40");
  EXPECT_EQ(c_.Text(graph_one_set::kPaneWidth), "120");
  EXPECT_EQ(c_.Text(graph_one_set::kPaneHeight), "100");
  // A part without graphs, or past the parts, shows none.
  for (const int part : {0, 2, 9, -1}) {
    SCOPED_TRACE(part);
    rules_->SetupWindow(Box(part, 0));
    EXPECT_EQ(c_.Text(graph_one_set::kDesignator), "");
    EXPECT_TRUE(rules_->GraphList().empty());
    EXPECT_EQ(rules_->SelectedGraph(), -1);
  }
}

TEST_F(GraphOneSetRulesTest, TheUpDownStepsThroughPartsWithGraphs) {
  rules_->SetupWindow(Box(-1, -1));
  // From no part, one step up lands on index 1, passing the resistor at index 0.
  rules_->StepPart(+1);
  EXPECT_EQ(rules_->Part(), 1);
  rules_->SelectGraph(1);
  // The op-amp has no graph data: passed over.
  rules_->StepPart(+1);
  EXPECT_EQ(rules_->Part(), 3);
  EXPECT_EQ(c_.Text(graph_one_set::kDesignator), "D3");
  EXPECT_EQ(rules_->GraphList(), std::vector<std::string>{"IF-VF"});
  // The new part's list starts at its first graph, whatever was selected on the old one.
  EXPECT_EQ(rules_->SelectedGraph(), 0);
  // The last one stays.
  rules_->StepPart(+1);
  EXPECT_EQ(rules_->Part(), 3);
  // Stepping down skips the op-amp again and returns to Q2, whose earlier selection is not kept,
  // so graph 0 is selected.
  rules_->StepPart(-1);
  EXPECT_EQ(c_.Text(graph_one_set::kDesignator), "Q2");
  EXPECT_EQ(rules_->SelectedGraph(), 0);
}

TEST_F(GraphOneSetRulesTest, ATypedDesignatorNamesThePart) {
  rules_->SetupWindow(Box(1, 2));
  const int fills = list_fills_;
  // The same part keeps its graph.
  c_.SetText(graph_one_set::kDesignator, " q2 ");
  rules_->LookUpDesignator();
  // A lower-case, space-padded q2 still finds Q2. As the same part, it neither changes the graph
  // nor refills the list.
  EXPECT_EQ(rules_->SelectedGraph(), 2);
  EXPECT_EQ(list_fills_, fills);
  c_.SetText(graph_one_set::kDesignator, "D3");
  rules_->LookUpDesignator();
  EXPECT_EQ(rules_->Part(), 3);
  // A different part refills the list once.
  EXPECT_EQ(list_fills_, fills + 1);
  // Unknown, and a part without graphs: none.
  for (const char* text : {"D9", "IC1", ""}) {
    SCOPED_TRACE(text);
    c_.SetText(graph_one_set::kDesignator, text);
    rules_->LookUpDesignator();
    // D9 names no part, IC1 has no graph data and the empty text names nothing, so each leaves no
    // part and an empty list.
    EXPECT_EQ(rules_->Part(), -1);
    EXPECT_TRUE(rules_->GraphList().empty());
  }
}

TEST_F(GraphOneSetRulesTest, OkMovesTheBoxSetsThePaneThePartAndTheGraph) {
  GraphBoxSettings s = Box(-1, -1);
  rules_->SetupWindow(s);
  c_.SetText(graph_one_set::kX, "500");
  c_.SetText(graph_one_set::kY, "600");
  c_.SetText(graph_one_set::kPaneWidth, "240");
  c_.SetText(graph_one_set::kPaneHeight, "200");
  // Typed just before OK, its timer not run yet.
  c_.SetText(graph_one_set::kDesignator, "Q2");
  // CmOk reads the designator text itself, so Q2 is found without LookUpDesignator having run.
  ASSERT_TRUE(rules_->CmOk(s));
  // The rect moves to 500,600 and keeps its 120 x 100 size; the typed pane size goes only into the
  // fields.
  EXPECT_EQ(s.rect, (IntRect{500, 600, 620, 700}));
  EXPECT_EQ(s.fields.pane_width, 240);
  EXPECT_EQ(s.fields.pane_height, 200);
  EXPECT_EQ(s.fields.part_index, 1);
  // A newly chosen part starts at graph 0.
  EXPECT_EQ(s.fields.graph_index, 0);
  // An unknown designator gives no part and no graph.
  c_.SetText(graph_one_set::kDesignator, "Q7");
  ASSERT_TRUE(rules_->CmOk(s));
  EXPECT_EQ(s.fields.part_index, -1);
  EXPECT_EQ(s.fields.graph_index, -1);
}

TEST_F(GraphOneSetRulesTest, ABadValueIsRefusedAndChangesNothing) {
  const struct {
    int control;
    const char* text;
    const char* message;
  } kCases[] = {
      {graph_one_set::kX, "x", "X座標には、0から10199までの整数を入力して下さい。"},
      {graph_one_set::kY, "-5", "Y座標には、0から7099までの整数を入力して下さい。"},
      {graph_one_set::kPaneWidth, "9", "グラフの幅には、10から2000までの整数を入力して下さい。"},
      {graph_one_set::kPaneHeight, "2001",
       "グラフの高さには、10から2000までの整数を入力して下さい。"},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.text);
    const GraphBoxSettings before = Box(1, 2);
    GraphBoxSettings s = before;
    rules_->SetupWindow(s);
    // D3 is typed alongside the bad value, yet the part, graph and pane stay those of Box(1, 2).
    c_.SetText(graph_one_set::kDesignator, "D3");
    c_.SetText(k.control, k.text);
    boxes_.Clear();
    // 9 falls just under and 2001 just over the pane limits of 10 and 2000 named in the messages.
    EXPECT_FALSE(rules_->CmOk(s));
    EXPECT_EQ(s.rect, before.rect);
    EXPECT_EQ(s.fields.part_index, 1);
    EXPECT_EQ(s.fields.graph_index, 2);
    EXPECT_EQ(s.fields.pane_width, 120);
    ASSERT_EQ(boxes_.boxes().size(), 1u);
    EXPECT_EQ(boxes_.boxes()[0].text, k.message);
    EXPECT_EQ(c_.focused, k.control);
  }
}

}  // namespace
}  // namespace zb
