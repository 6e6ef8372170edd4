// The schematic window's undo history: every netlist build with its
// checkpoint flag records a step, zoom and background colour ride along as
// the view, a read clears the history, and Undo and Redo on the offscreen
// window bring the circuit back (renders under the build folder).
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "common/standard_messages.h"
#include "guide_fixture.h"
#include "platform/message_box_recorder.h"
#include "schematic/ui/circuit_win.h"
#include "schematic/ui/circuit_win_reader_host.h"

namespace zb {
namespace {

class CircuitWinUndoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartupStatus = 0;
    win_.SetSymbolFolder(ZB_SOURCE_DATA_DIR);
    ASSERT_TRUE(win_.LoadSymbols(false));
    win_.SetPalette(test::ShellPalette("DspColor.REF"));
    win_.resize(600, 400);
    test::AddGuideCircuit(win_.Model());
    Retrace();
    win_.BuildNetlist(1);  // the base step
  }
  // Every part terminal of the guide circuit meets a wire end.
  void Retrace() { test::TraceWireEnds(win_.Model()); }
  int Newest() {
    int oldest, current, newest;
    return win_.UndoHistory().GetPoints(oldest, current, newest);
  }
  void Save(const QImage& image, const char* name) {
    const std::filesystem::path dir = std::filesystem::path(ZB_BUILD_DIR) / "schematic_renders";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(image.save(QString::fromStdString((dir / name).string())));
  }

  platform::MessageBoxRecorder boxes_;
  TCircuitWin win_;
};

TEST_F(CircuitWinUndoTest, NetlistCheckpointsUndoAndRedoTheCircuit) {
  CircuitModel& m = win_.Model();
  ASSERT_EQ(Newest(), 0);
  const QImage before = win_.RenderSheet({0, 0, 400, 300}, 10, PaintMode::kScreen, false);
  // A second 2 kOhm resistor moved below the first, as an edit would leave it.
  m.Parts[2].y = 260;
  SetRecordText(m.Parts[2].value_text, "4.7k");
  m.CircuitChanged = 1;
  win_.BuildNetlist(1);
  ASSERT_EQ(Newest(), 1);
  Save(win_.RenderSheet({0, 0, 400, 300}, 10, PaintMode::kScreen, false), "undo_edited.png");

  m.AnalysisResetBits = 0;
  EXPECT_TRUE(win_.Undo());
  EXPECT_EQ(m.Parts[2].y, 140);
  EXPECT_EQ(RecordText(m.Parts[2].value_text), "2k");
  EXPECT_EQ(m.AnalysisResetBits, -1);
  // The moved resistor is left for the repaint, at the place it left.
  ASSERT_EQ(m.SelectedPartCount, 2);
  EXPECT_EQ(m.PartCopy[0].y, 260);
  const QImage undone = win_.RenderSheet({0, 0, 400, 300}, 10, PaintMode::kScreen, false);
  Save(undone, "undo_restored.png");
  EXPECT_EQ(undone, before);

  EXPECT_TRUE(win_.Redo());
  EXPECT_EQ(RecordText(m.Parts[2].value_text), "4.7k");
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(CircuitWinUndoTest, ZoomAndBackgroundAreTheStepsView) {
  CircuitModel& m = win_.Model();
  SetRecordText(m.Parts[1].value_text, "3k");
  win_.BuildNetlist(1);
  ASSERT_EQ(Newest(), 1);
  win_.MousePoint = {200, 150};
  win_.Zoom(20);
  win_.ChangeBackColor(0xC0FFC0);
  EXPECT_EQ(m.Modified, 1);
  EXPECT_EQ(Newest(), 1);  // the view makes no step of its own

  EXPECT_TRUE(win_.Undo());
  EXPECT_EQ(win_.ZoomValue(), 10);
  EXPECT_EQ(win_.GetBackColor(false), 0xFFFFFFu);
  EXPECT_TRUE(win_.Redo());
  EXPECT_EQ(win_.ZoomValue(), 20);
  EXPECT_EQ(win_.GetBackColor(false), 0xC0FFC0u);
}

TEST_F(CircuitWinUndoTest, ReadingACircuitClearsTheHistory) {
  SetRecordText(win_.Model().Parts[1].value_text, "3k");
  win_.BuildNetlist(1);
  ASSERT_EQ(Newest(), 1);
  CircuitWinReaderHost reader(win_);
  reader.ClearUndoHistory();
  EXPECT_EQ(Newest(), -1);
  EXPECT_FALSE(win_.UndoHistory().CanUndo());
}

TEST_F(CircuitWinUndoTest, DamagedBlockFromOutsideIsRefusedWithAMessage) {
  std::vector<std::uint8_t> block =
      win_.Blocks().SerializeSelection(kBlockModeItems, nullptr, true);
  ASSERT_GT(block.size(), 40u);
  block.resize(block.size() - 3);
  const int parts = win_.Model().PartCount;
  EXPECT_FALSE(win_.Blocks().PasteBlock(block, kBlockModeItems, nullptr, true));
  EXPECT_EQ(win_.Model().PartCount, parts);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].caption, "編集操作の警告");
  EXPECT_EQ(boxes_.boxes()[0].owner, static_cast<const QWidget*>(&win_));
}

}  // namespace
}  // namespace zb
