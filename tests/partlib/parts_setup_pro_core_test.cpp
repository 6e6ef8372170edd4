// The part-model dialog frame: placing the layout rows, the model name with
// its star, the table that sizes the dialog, the delayed queue on a clock of
// its own, switching parts by typing, stepping, double click and removal,
// the unsaved-change question, OK, Cancel and the library list.
#include "partlib/parts_setup_pro_core.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "common/text_scan.h"
#include "model_dialog_rig.h"
#include "partlib/diod_set_pro_core.h"
#include "temp_folder.h"

namespace zb {
namespace {

namespace md = model_dialog;
using test::Family;
using test::RecordedBoxes;

void DefaultDiode(DiodeParamRecord& r) {
  r.word = 0;
  r.values = {1e-14, 1, 0, 3e-12, 1, 0.5, 0.5, 0, 49.52, 1e-10};
}

TEST(PlaceControlRule, RowsPlaceHideOrPaintTheirControls) {
  struct Case {
    const char* what;
    LayoutRow row;
    bool has_control;
    md::RowUse use;
    bool param_window;
    bool paint, destroy, move, enabled;
    std::string text;
  };
  const Case cases[] = {
      {"state 0 removes",
       {10, 20, 0, "x"},
       true,
       md::RowUse::kWindowText,
       false,
       false,
       true,
       false,
       true,
       ""},
      {"state 2 disabled",
       {10, 20, 2, ";"},
       true,
       md::RowUse::kWindowText,
       false,
       false,
       false,
       true,
       false,
       ""},
      {"painted text",
       {10, 20, 1, "Label"},
       true,
       md::RowUse::kPaintedText,
       false,
       true,
       true,
       false,
       true,
       ""},
      {"caption before the window",
       {1, 2, 1, "Show,Hide"},
       true,
       md::RowUse::kCaptionPair,
       false,
       false,
       false,
       true,
       true,
       "Show"},
      {"caption with the window",
       {1, 2, 1, "Show,Hide"},
       true,
       md::RowUse::kCaptionPair,
       true,
       false,
       false,
       true,
       true,
       "Hide"},
      {"window text",
       {1, 2, 1, "D1"},
       true,
       md::RowUse::kWindowText,
       false,
       false,
       false,
       true,
       true,
       "D1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LayoutRow row = c.row;
    const ControlPlacement p = PlaceControlRule(row, c.has_control, {7, 8}, c.use, c.param_window);
    EXPECT_EQ(p.paint, c.paint);
    EXPECT_EQ(p.destroy, c.destroy);
    EXPECT_EQ(p.move, c.move);
    if (c.move) {
      EXPECT_EQ(p.enabled, c.enabled);
    }
    EXPECT_EQ(p.text, c.text);
  }
  // -1 keeps the control's own place, and the row remembers it.
  LayoutRow row{-1, 30, 1, ";"};
  const ControlPlacement p = PlaceControlRule(row, true, {7, 8}, md::RowUse::kWindowText, false);
  EXPECT_EQ(p.at, (IntPoint{7, 30}));
  EXPECT_EQ(row.x, 7);
  LayoutRow list{1, 1, 1, "a,b,c"};
  EXPECT_EQ(PlaceControlRule(list, true, {}, md::RowUse::kListItems, false).items,
            (std::vector<std::string>{"a", "b", "c"}));
}

class FrameTest : public ::testing::Test {
 protected:
  FrameTest() {
    for (int n : {1, 3, 12}) {
      f.host.AddPart(kKindDiode, n);
      DefaultDiode(f.host.model.DiodeParams[n - 1]);
    }
    f.host.RemovePart(0);  // the rig's own part 1 stays first: drop the copy
    f.dialog->SelectPart(0);
    f.dialog->SetupWindow();
  }
  void Advance(int ms) {
    f.timers.Advance(ms, [this](int id) { f.dialog->EvTimer(id); });
  }
  Family<DiodSetProCore> f{kKindDiode};
};

TEST_F(FrameTest, SetupShowsTheModelTableAndDesignator) {
  EXPECT_EQ(f.view.designator, "D1");
  EXPECT_TRUE(f.timers.Running(md::kPollTimer));
  ASSERT_NE(f.dialog->Table(), nullptr);
  // The dialog reaches 10 pixels right of and 40 below its table.
  EXPECT_EQ(f.view.fitted, f.dialog->Table()->GetRect());
  // The table's computed fields hold values: VF at 10 mA.
  EXPECT_EQ(f.view.fields.texts[8], "0.718");
  // The part has no model name yet: a star alone.
  EXPECT_EQ(f.view.model_text, "*");
  // Found in the list whatever the case; the box shows the name given.
  f.dialog->ShowModelName("gp100");
  EXPECT_EQ(f.view.model_text, "gp100");
  f.dialog->ShowModelName("*GP100");
  EXPECT_EQ(f.view.model_text, "GP100");
  f.dialog->ShowModelName("Mine");
  EXPECT_EQ(f.view.model_text, "*Mine");
}

TEST_F(FrameTest, EditedFieldsWaitTwoSecondsThenGoOldestFirst) {
  // Three fields edited 200 ms apart, the first again; the newest goes last.
  const int fields[] = {0, 1, 2, 0};
  for (int field : fields) {
    f.view.fields.Type(field, field == 0 ? "0.01" : field == 1 ? "0.1" : "50");
    Advance(200);
  }
  Advance(1800);
  EXPECT_TRUE(f.dialog->Queue().Pending() == (std::vector<int>{1, 2, 0}));
  // Each 200 ms one field is taken (its text normalised, its row computed).
  std::vector<std::string> seen;
  for (int tick = 0; tick < 4; ++tick) {
    Advance(200);
    seen.push_back(f.view.fields.texts[0] + "|" + f.view.fields.texts[1]);
  }
  EXPECT_EQ(seen[0], "0.01|100m");
  EXPECT_EQ(seen[1], "0.01|100m");
  EXPECT_EQ(seen[2], "10m|100m");
  EXPECT_TRUE(f.dialog->Queue().Empty());
  EXPECT_FALSE(PartsSetupProCore::SharedBusyFlag());
}

TEST_F(FrameTest, ATypedDesignatorSwitchesAfterTwoSeconds) {
  f.view.designator = "D12";
  f.view.designator_modified = true;
  Advance(200);
  EXPECT_EQ(f.dialog->Number(), 1);
  Advance(2000);
  EXPECT_EQ(f.dialog->Number(), 12);
  EXPECT_EQ(f.view.designator, "D12");
  // A bare number, the current one, or none: shown again, nothing else.
  for (const char* typed : {"12", "D7", "abc"}) {
    f.view.designator = typed;
    f.view.designator_modified = true;
    Advance(2400);
    EXPECT_EQ(f.dialog->Number(), 12) << typed;
    EXPECT_EQ(f.view.designator, "D12") << typed;
  }
}

TEST_F(FrameTest, StepsAndRemovalsMoveToTheNextPart) {
  f.dialog->UdnPartNumber(-1);  // the upper arrow: the next higher number
  EXPECT_EQ(f.dialog->Number(), 3);
  f.dialog->UdnPartNumber(-1);
  EXPECT_EQ(f.dialog->Number(), 12);
  f.dialog->UdnPartNumber(-1);  // at the highest nothing happens
  EXPECT_EQ(f.dialog->Number(), 12);
  f.dialog->UdnPartNumber(1);
  EXPECT_EQ(f.dialog->Number(), 3);
  // Removing the current part: the next higher, else the next lower, else
  // the dialog hides.
  f.dialog->PartNotify(1, 1);
  EXPECT_EQ(f.dialog->Number(), 12);
  f.host.RemovePart(1);
  f.dialog->PartNotify(1, 1);
  EXPECT_EQ(f.dialog->Number(), 1);
  f.host.RemovePart(1);
  f.dialog->PartNotify(1, 0);
  EXPECT_EQ(f.dialog->Number(), 0);
  EXPECT_FALSE(f.view.shown);
  EXPECT_FALSE(f.timers.Running(md::kPollTimer));
}

TEST_F(FrameTest, OkAppliesAndHidesCancelHidesAndADoubleClickReopens) {
  f.dialog->Edit()[DiodeParam::IS] = 2e-14;
  f.view.model_text = "*Mine";
  f.dialog->CmCancel();
  EXPECT_FALSE(f.view.shown);
  EXPECT_LT(f.dialog->Number(), 0);
  EXPECT_EQ(f.host.model.DiodeParams[0][DiodeParam::IS], 1e-14);
  // Reopened on the other part without a question, edits or not.
  RecordedBoxes boxes;
  f.dialog->PartNotify(0, 2);
  EXPECT_TRUE(f.view.shown);
  EXPECT_EQ(f.dialog->Number(), 12);
  EXPECT_TRUE(boxes.texts.empty());
  f.dialog->Edit()[DiodeParam::IS] = 3e-14;
  f.view.model_text = "*Mine";
  f.dialog->CmOk();
  EXPECT_FALSE(f.view.shown);
  EXPECT_EQ(f.host.model.DiodeParams[11][DiodeParam::IS], 3e-14);
  EXPECT_EQ(RecordText(f.host.model.Parts[2].label_text), "{---}\tMine");
  EXPECT_EQ(RecordText(f.host.model.Parts[2].value_text), "300m");  // IS x 1e13
  EXPECT_EQ(f.host.model_host.notified, std::vector<int>{2});
}

TEST_F(FrameTest, UnsavedChangesAreAskedAbout) {
  RecordedBoxes boxes(platform::kIdCancel);
  f.dialog->Edit()[DiodeParam::N] = 1.5;
  f.view.model_text = "*Other";
  f.dialog->UdnPartNumber(-1);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.captions[0], "操作の警告");
  EXPECT_EQ(boxes.texts[0],
            "< ﾀﾞｲｵｰﾄﾞ >\n部品名 , パラメータが変更されています。\nこのまま操作を続けると、変更"
            "した内容が失われます。\nこのまま操作を続けますか？");
  EXPECT_EQ(f.dialog->Number(), 1);  // stopped: nothing loaded
  boxes.Answer(platform::kIdOk);
  f.dialog->UdnPartNumber(-1);
  EXPECT_EQ(f.dialog->Number(), 3);
}

TEST_F(FrameTest, ALibraryModelLoadsAfterAskingOnlyAboutParameters) {
  RecordedBoxes boxes;
  // Only the name edited: no question.
  f.view.model_text = "*Edited";
  ASSERT_TRUE(f.view.SelectModelName("GP100"));
  f.dialog->CbnModelSelChange("*Edited");
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_NEAR(f.dialog->Edit()[DiodeParam::TT], 10e-9 / 0.72306, 1e-13);
  // Edited parameters are asked about; Cancel puts the old text back.
  f.dialog->Edit()[DiodeParam::N] = 1.7;
  boxes.Answer(platform::kIdCancel);
  ASSERT_TRUE(f.view.SelectModelName("GP100"));
  f.dialog->CbnModelSelChange("GP100");
  EXPECT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(f.view.model_text, "GP100");
  EXPECT_EQ(f.dialog->Edit()[DiodeParam::N], 1.7);
}

TEST_F(FrameTest, ParameterAndGraphWindowsFollowTheirButtons) {
  f.dialog->CmParamWindow();
  EXPECT_EQ(f.view.param_built, std::vector<bool>{true});
  EXPECT_EQ(f.view.captions[md::kParamWindow], platform::Utf8ToCp932("ﾊﾟﾗﾒｰﾀを隠す"));
  f.dialog->CmParamWindow();
  EXPECT_FALSE(f.view.param_shown);
  EXPECT_EQ(f.view.captions[md::kParamWindow], platform::Utf8ToCp932("ﾊﾟﾗﾒｰﾀを表示"));
  f.dialog->CmGraphWindow();
  EXPECT_EQ(f.view.graph_built, std::vector<bool>{true});
  EXPECT_EQ(f.view.recomputed_graphs, std::vector<int>{-1});
  f.dialog->GraphWindowClosed();
  EXPECT_FALSE(f.dialog->GraphWindowShown());
  EXPECT_FALSE(f.view.graph_exists);
}

TEST_F(FrameTest, AShippedModelRegistersInPlaceAndDeletes) {
  // As in the sample circuit: D1, the switching sub-type, model SW4N.
  test::TempFolder dir{"framelib"};
  PartsLibraryFolders folders = f.host.lib.Folders();
  folders.user_library = dir / "Library";
  f.host.lib.SetFolders(folders);
  const std::filesystem::path shipped = f.host.lib.LibraryFileToRead(ModelFamily::kDiode);
  std::ifstream in(shipped, std::ios::binary);
  const std::string before{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  f.view.SelectSubTypeItem(1);
  f.dialog->CbnSubTypeSelChange();
  ASSERT_TRUE(f.view.SelectModelName("SW4N"));
  f.dialog->CbnModelSelChange("*");
  EXPECT_EQ(f.dialog->Edit().word, 1);

  RecordedBoxes boxes;
  f.dialog->CmRegister();
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_EQ(boxes.texts[0], "同じ部品名がライブラリから見つかりました。\n上書きして良いですか？");
  EXPECT_EQ(boxes.texts[1], "部品は正常にライブラリに登録されました。");
  EXPECT_EQ(f.view.models, std::vector<std::string>{"SW4N"});
  EXPECT_EQ(f.host.lib.Library(ModelFamily::kDiode).Count(), 4);
  // Written over in place: the same lines, each comment as it was.
  const std::string after = dir.Read("Library/Diod.lib");
  const auto comments = [](std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::string_view line : SplitTokens(text, "\r\n")) {
      if (line.starts_with('*') || line.starts_with('.')) lines.push_back(line);
    }
    return lines;
  };
  EXPECT_EQ(comments(after), comments(before));
  EXPECT_EQ(SplitTokens(after, "\n").size(), SplitTokens(before, "\n").size());

  boxes.texts.clear();
  f.dialog->CmDelete();
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_EQ(boxes.texts[1], "部品は正常にライブラリから削除されました。");
  // The part is loaded again, with the list of its own sub-type.
  EXPECT_EQ(f.view.models, std::vector<std::string>{"GP100"});
  EXPECT_EQ(f.host.lib.Library(ModelFamily::kDiode).Count(), 3);
}

}  // namespace
}  // namespace zb
