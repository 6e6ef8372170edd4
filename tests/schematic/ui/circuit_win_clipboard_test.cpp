// The edit commands on the real schematic window and the real clipboard
// (the offscreen platform keeps one in the process): copy and paste float a
// set under the mouse, cut keeps it for 818, a moved set is kept for 819, a
// selection with two items on the clipboard gets the warning, a focused
// line edit keeps Ctrl+C and the Copy command for its own text, a delete
// whose backup cannot be written says so and still deletes, and a circuit
// read clears only a damaged block. A picture of the floating set lands
// under the build folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <filesystem>

#include "common/standard_messages.h"
#include "guide_fixture.h"
#include "model/net_tracing.h"
#include "partlib/temp_folder.h"
#include "platform/message_box_recorder.h"
#include "schematic/ui/circuit_win.h"
#include "schematic/ui/circuit_win_reader_host.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

class CircuitWinClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartupStatus = 0;
    QGuiApplication::clipboard()->clear();
    win_.SetSymbolFolder(ZB_SOURCE_DATA_DIR);
    ASSERT_TRUE(win_.LoadSymbols(false));
    win_.SetPalette(test::ShellPalette("DspColor.REF"));
    win_.SetUserFolder(folder_.path());
    win_.resize(640, 480);
    test::AddGuideCircuit(m());
    std::vector<SheetPoint> ends;
    for (int w = 0; w < m().WireCount; ++w) {
      ends.push_back({m().Wires[w].x1, m().Wires[w].y1});
      ends.push_back({m().Wires[w].x2, m().Wires[w].y2});
    }
    CheckConnections(m(), ends);
    m().CircuitChanged = 1;
    win_.BuildNetlist(1);  // the base step of the history
  }
  CircuitModel& m() { return win_.Model(); }
  // Parts 1 and 2 are the two resistors, "1k" and "2k".
  void SelectParts(std::initializer_list<int> parts) {
    int k = 0;
    for (int i : parts) {
      m().PartCopy[k] = m().Parts[i];
      m().SelectedParts[k++] = i;
    }
    m().SelectedPartCount = k;
  }
  void MouseAt(QPoint p) { QTest::mouseMove(win_.viewport(), p); }
  void Press(QPoint p) {
    MouseAt(p);
    QTest::mousePress(win_.viewport(), Qt::LeftButton, Qt::NoModifier, p);
  }
  // Moves with the left button held.
  void DragTo(QPoint p) {
    QMouseEvent move(QEvent::MouseMove, p, win_.viewport()->mapToGlobal(p), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(win_.viewport(), &move);
  }
  void Release(QPoint p) {
    QTest::mouseRelease(win_.viewport(), Qt::LeftButton, Qt::NoModifier, p);
  }
  bool Enabled(int command) { return win_.CommandEnable(command).value_or(CommandState{}).enabled; }
  bool ClipboardHoldsBlock() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(kSelectionBlockMimeType);
  }

  platform::MessageBoxRecorder boxes_;
  test::TempFolder folder_{"circuit_win_clipboard"};
  TCircuitWin win_;
};

TEST_F(CircuitWinClipboardTest, CopyThenPasteFloatsTheSetUnderTheMouse) {
  win_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&win_));
  SelectParts({1, 2});
  MouseAt({200, 140});
  ASSERT_TRUE(Enabled(kCmEditCopy));
  EXPECT_FALSE(Enabled(kCmEditPaste));
  ASSERT_TRUE(win_.EvCommand(kCmEditCopy));
  EXPECT_TRUE(ClipboardHoldsBlock());
  EXPECT_TRUE(win_.CanPaste());
  EXPECT_TRUE(folder_.Exists("_zbobjc.cpb"));
  EXPECT_EQ(m().SelectedPartCount, 0);

  MouseAt({400, 300});
  ASSERT_TRUE(Enabled(kCmEditPaste));
  win_.EvCommand(kCmEditPaste);
  // Copied about the pair's centre (220, 140), floating about the mouse.
  ASSERT_EQ(m().SelectedPartCount, 2);
  EXPECT_EQ((IntPoint{m().PartCopy[0].x, m().PartCopy[0].y}), (IntPoint{360, 300}));
  EXPECT_EQ((IntPoint{m().PartCopy[1].x, m().PartCopy[1].y}), (IntPoint{440, 300}));
  EXPECT_EQ(win_.Editing().PendingState, kPendingFloating);
  MouseAt({420, 330});
  EXPECT_EQ((IntPoint{m().PartCopy[0].x, m().PartCopy[0].y}), (IntPoint{380, 330}));
  win_.viewport()->repaint();
  const fs::path dir = fs::path(ZB_BUILD_DIR) / "schematic_renders";
  fs::create_directories(dir);
  EXPECT_TRUE(
      win_.BackingImage().save(QString::fromStdString((dir / "paste_floating.png").string())));

  EXPECT_FALSE(Enabled(kCmEditPaste));  // not while the set floats
  win_.SetTool(QCursor(), kToolWire, false);
  EXPECT_EQ(m().SelectedPartCount, 0);
  EXPECT_EQ(m().PartCount, 4);
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(CircuitWinClipboardTest, CutKeepsTheSetForCommand818) {
  SelectParts({1});
  win_.EvCommand(kCmEditCut);
  EXPECT_EQ(m().PartCount, 3);
  EXPECT_TRUE(ClipboardHoldsBlock());
  EXPECT_TRUE(folder_.Exists("_zbobjd.cpb"));
  ASSERT_TRUE(Enabled(kCmPasteBufferD));
  EXPECT_FALSE(Enabled(kCmPasteBufferC));

  win_.EvCommand(kCmPasteBufferD);
  ASSERT_EQ(m().SelectedPartCount, 1);
  EXPECT_EQ(m().PartCopy[0].kind, kKindResistor);
  EXPECT_EQ(RecordText(m().PartCopy[0].value_text), "1k");
  EXPECT_EQ(win_.CurrentTool(), kToolEdit);
  EXPECT_EQ(win_.Editing().PendingState, kPendingFloating);
}

// The move tool's drag keeps the moved set in "_zbobjc.cpb"; 819 floats it
// again and a click places the copy.
TEST_F(CircuitWinClipboardTest, MovedSetIsKeptFor819AndAClickPlacesIt) {
  win_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&win_));
  EXPECT_FALSE(Enabled(kCmPasteBufferC));
  win_.SetTool(QCursor(), kToolMove, false);
  Press({150, 110});
  DragTo({170, 130});
  DragTo({210, 170});
  Release({210, 170});
  ASSERT_EQ(m().SelectedPartCount, 1);
  Press({180, 140});
  DragTo({180, 200});
  DragTo({180, 260});
  Release({180, 260});
  ASSERT_EQ(m().Parts[1].y, 260);
  EXPECT_TRUE(folder_.Exists("_zbobjc.cpb"));
  ASSERT_TRUE(Enabled(kCmPasteBufferC));

  win_.EvCommand(kCmPasteBufferC);
  ASSERT_EQ(m().SelectedPartCount, 1);
  EXPECT_EQ(RecordText(m().PartCopy[0].value_text), "1k");
  EXPECT_EQ(win_.Editing().PendingState, kPendingFloating);
  Press({420, 300});
  Release({420, 300});
  ASSERT_EQ(m().PartCount, 5);
  EXPECT_EQ(m().Parts[4].kind, kKindResistor);
  EXPECT_EQ((IntPoint{m().Parts[4].x, m().Parts[4].y}), (IntPoint{420, 300}));
  EXPECT_EQ(win_.Editing().PendingState, kPendingNone);
  EXPECT_EQ(win_.CurrentTool(), kToolMove);
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(CircuitWinClipboardTest, TwoItemsOnTheClipboardCannotGiveAttributes) {
  SelectParts({1, 2});
  win_.EvCommand(kCmEditCopy);
  SelectParts({2});
  win_.EvCommand(kCmEditPaste);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].text, kMultipleItemsText);
  EXPECT_EQ(boxes_.boxes()[0].caption, "編集操作の警告");
  EXPECT_EQ(RecordText(m().Parts[2].value_text), "2k");
  EXPECT_EQ(m().SelectedPartCount, 1);
  EXPECT_EQ(win_.Editing().PendingState, kPendingNone);
}

TEST_F(CircuitWinClipboardTest, FocusedLineEditKeepsCopyForItsText) {
  auto* field = new QLineEdit(QStringLiteral("memo"), win_.viewport());
  field->setGeometry(20, 20, 120, 24);
  win_.show();
  win_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&win_));
  field->setFocus();
  field->selectAll();
  SelectParts({1});

  QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
  // The click leaves Ctrl as the application's key state; a plain release
  // clears it for whatever runs next in this process.
  QTest::keyRelease(field, Qt::Key_Control);
  ASSERT_EQ(QGuiApplication::queryKeyboardModifiers(), Qt::NoModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "memo");
  EXPECT_FALSE(ClipboardHoldsBlock());

  // The menu's Copy goes to the field as well.
  QGuiApplication::clipboard()->clear();
  field->setSelection(0, 2);
  EXPECT_TRUE(Enabled(kCmEditCopy));
  win_.EvCommand(kCmEditCopy);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "me");
  EXPECT_FALSE(ClipboardHoldsBlock());
  EXPECT_FALSE(folder_.Exists("_zbobjc.cpb"));
  EXPECT_EQ(m().SelectedPartCount, 1);

  win_.EvCommand(kCmDeleteSelection);
  EXPECT_EQ(field->text(), "mo");
  EXPECT_EQ(m().PartCount, 4);
}

// A folder in the backup's place: the delete by the Del key says the set was
// not kept, deletes it, and undo brings it back.
TEST_F(CircuitWinClipboardTest, DeleteWithABlockedBackupWarnsDeletesAndUndoes) {
  fs::create_directory(folder_ / "_zbobjd.cpb");
  SelectParts({2});
  QTest::keyClick(&win_, Qt::Key_Delete);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].text, kDeletedBufferText);
  EXPECT_EQ(m().PartCount, 3);
  EXPECT_TRUE(fs::is_directory(folder_ / "_zbobjd.cpb"));
  EXPECT_FALSE(Enabled(kCmPasteBufferD));

  ASSERT_TRUE(win_.Undo());
  ASSERT_EQ(m().PartCount, 4);
  EXPECT_EQ(RecordText(m().Parts[2].value_text), "2k");
}

TEST_F(CircuitWinClipboardTest, ReadingACircuitClearsOnlyADamagedBlock) {
  CircuitWinReaderHost reader(win_);
  QGuiApplication::clipboard()->setText(QStringLiteral("another program"));
  reader.ClearOwnClipboardData();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "another program");

  SelectParts({1});
  win_.EvCommand(kCmEditCopy);
  reader.ClearOwnClipboardData();
  EXPECT_TRUE(ClipboardHoldsBlock());

  QByteArray damaged = QGuiApplication::clipboard()->mimeData()->data(kSelectionBlockMimeType);
  damaged.chop(3);
  auto* data = new QMimeData;
  data->setData(kSelectionBlockMimeType, damaged);
  QGuiApplication::clipboard()->setMimeData(data);
  EXPECT_FALSE(win_.CanPaste());
  reader.ClearOwnClipboardData();
  EXPECT_FALSE(ClipboardHoldsBlock());
}

}  // namespace
}  // namespace zb
