// Editing on the real schematic window, offscreen: parts placed and wired
// by mouse change the netlist shown in the status text, the inverted
// pictures leave the window's image as it was when drawn twice, keys and
// the probe tooltip reach the window; and pictures of a placing outline and
// a rubber band (PNG files under the build folder).
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <filesystem>

#include "common/standard_messages.h"
#include "guide_fixture.h"
#include "platform/message_box_recorder.h"
#include "schematic/ui/circuit_win.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

class CircuitWinEditingTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(test::ShowSchematicWindow(win_)); }
  QWidget* View() { return win_.viewport(); }
  void Click(QPoint p) {
    QTest::mouseMove(View(), p);
    QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, p);
  }
  // The image as the next paint leaves it.
  QImage Painted() {
    View()->repaint();
    return win_.BackingImage().copy();
  }
  void Save(const QImage& image, const char* name) {
    const fs::path dir = fs::path(ZB_BUILD_DIR) / "schematic_renders";
    fs::create_directories(dir);
    EXPECT_TRUE(image.save(QString::fromStdString((dir / name).string())));
  }

  platform::MessageBoxRecorder boxes_;
  TCircuitWin win_;
};

TEST_F(CircuitWinEditingTest, PlacingAndWiringByMouseChangesTheNodeCount) {
  win_.SetTool(QCursor(Qt::CrossCursor), kKindResistor, false);
  Click({200, 200});
  Click({300, 200});
  ASSERT_EQ(win_.Model().PartCount, 2);
  const std::string two_parts = win_.StatusText();
  const int nodes = win_.Model().NodeCount;
  EXPECT_NE(two_parts.find(std::to_string(nodes)), std::string::npos);
  // A wire from the first resistor's right end to the second's left end.
  win_.SetTool(QCursor(Qt::CrossCursor), kToolWire, false);
  Click({220, 200});
  Click({280, 200});
  // Escape ends the chain and keeps the wire tool; a second one brings the
  // arrow back.
  QTest::keyClick(&win_, Qt::Key_Escape);
  ASSERT_EQ(win_.Model().WireCount, 1);
  EXPECT_EQ(win_.Model().NodeCount, nodes - 1);
  EXPECT_NE(win_.StatusText(), two_parts);
  EXPECT_EQ(win_.CurrentTool(), kToolWire);
  EXPECT_TRUE(win_.Editing().StartNewChain);
  QTest::keyClick(&win_, Qt::Key_Escape);
  EXPECT_EQ(win_.CurrentTool(), kToolEdit);
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(CircuitWinEditingTest, EveryPictureDrawnTwiceLeavesTheImageAsItWas) {
  test::AddGuideCircuit(win_.Model());
  win_.Redraw();
  const QImage before = Painted();
  // A selection for the selection picture.
  win_.Editing().RubberBand = {0, 0, 400, 400};
  ASSERT_TRUE(win_.Editing().SelectRubberBand());
  win_.Editing().SetDragActive = true;
  const QImage selected = Painted();
  const FeedbackItem items[] = {
      FeedbackItem::Ghost({150, 120},
                          {{3, 0, 3}, {{-20, 0}, {0, 5}, {20, 0}, {0, 0}, {5, 5}, {-5, 5}}}),
      FeedbackItem::RubberBand({40, 50, 333, 277}),
      FeedbackItem::Wire({120, 140}, {320, 140}),
      FeedbackItem::Frame({60, 60, 180, 110}, kFramePenDelete),
      FeedbackItem::DragFrame({100, 100}),
      FeedbackItem::Selection(),
  };
  for (const FeedbackItem& item : items) {
    SCOPED_TRACE(static_cast<int>(item.kind));
    CircuitWinEditing& host = win_.EditingHost();
    host.Xor(item);
    EXPECT_NE(win_.BackingImage(), selected);
    host.Xor(item);
    EXPECT_EQ(win_.BackingImage(), selected);
    EXPECT_TRUE(host.Ledger().Shown().empty());
    // The paint that follows shows the image as it stands.
    QApplication::processEvents();
    EXPECT_EQ(win_.BackingImage(), selected);
  }
  win_.Editing().SetDragActive = false;
  win_.Editing().ResetTool();
  EXPECT_EQ(Painted(), before);
}

TEST_F(CircuitWinEditingTest, OutlineFollowsTheMouseAndLeavesNothingBehind) {
  test::AddGuideCircuit(win_.Model());
  win_.Redraw();
  const QImage before = Painted();
  win_.SetTool(QCursor(Qt::CrossCursor), kKindCapacitor, false);
  // Over the wire and the resistor, then off the circuit.
  for (QPoint p : {QPoint(150, 140), QPoint(180, 150), QPoint(330, 310), QPoint(420, 300)}) {
    QTest::mouseMove(View(), p);
  }
  // Exactly one outline is on the image, and it survives a full repaint.
  ASSERT_EQ(win_.EditingHost().Ledger().Shown().size(), 1u);
  const QImage with_ghost = win_.BackingImage().copy();
  EXPECT_NE(with_ghost, before);
  win_.Redraw();
  EXPECT_EQ(Painted(), with_ghost);
  Save(with_ghost, "editing_ghost.png");
  // Changing the tool takes it away.
  win_.SetTool(QCursor(Qt::ArrowCursor), kToolEdit, false);
  EXPECT_EQ(win_.BackingImage(), before);
}

TEST_F(CircuitWinEditingTest, RubberBandOfTheMoveToolSelects) {
  test::AddGuideCircuit(win_.Model());
  win_.SetTool(QCursor(Qt::ArrowCursor), kToolMove, false);
  QTest::mouseMove(View(), {80, 90});
  QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, {80, 90});
  for (QPoint p : {QPoint(150, 150), QPoint(240, 230), QPoint(260, 250)}) {
    QMouseEvent move(QEvent::MouseMove, p, View()->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(View(), &move);
  }
  const auto& shown = win_.EditingHost().Ledger().Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].rect, (IntRect{80, 90, 260, 250}));
  Save(Painted(), "editing_rubber_band.png");
  QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, {260, 250});
  EXPECT_GT(win_.Model().SelectedPartCount, 0);
  Save(Painted(), "editing_band_selection.png");
}

TEST_F(CircuitWinEditingTest, KeysReachTheEditingAndRepeatsAreIgnored) {
  const int page = View()->height() * 10 / win_.ZoomValue() - 30;
  QKeyEvent repeated(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(&win_, &repeated);
  EXPECT_EQ(win_.GetScrollOrigin(false).y, 0);
  QTest::keyClick(&win_, Qt::Key_PageDown);
  EXPECT_EQ(win_.GetScrollOrigin(false).y, page);
}

TEST_F(CircuitWinEditingTest, HoveredProbeShowsItsNameBesideTheMouse) {
  ProbeSlot slot;
  slot.x = 200;
  slot.y = 150;
  slot.net = kNetNotTraced;
  win_.Model().ScopeProbes[2] = slot;
  // A plain move with no button held, whatever earlier tests left in
  // QTest's own idea of the mouse.
  const QPoint over(203, 153);
  QMouseEvent hover(QEvent::MouseMove, over, View()->mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                    Qt::NoModifier);
  QApplication::sendEvent(View(), &hover);
  ASSERT_EQ(win_.CurrentTool(), kToolScopeProbe);
  EXPECT_TRUE(win_.EditingHost().TimerRunning(kTimerProbeTooltip));
  win_.EditTimer(kTimerProbeTooltip);
  QLabel* tip = win_.EditingHost().Tooltip();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->text(), "OSC1 CH2+");
  EXPECT_EQ(tip->pos(), QPoint(203 + 16, 153 + 18));
  QTest::mouseMove(View(), {400, 400});
  EXPECT_EQ(win_.EditingHost().Tooltip(), nullptr);
  EXPECT_EQ(win_.CurrentTool(), kToolEdit);
}

TEST_F(CircuitWinEditingTest, PageDataGoesBackThroughTheCheckedBlock) {
  test::AddGuideCircuit(win_.Model());
  const int parts = win_.Model().PartCount;
  const int wires = win_.Model().WireCount;
  CircuitWinPages& pages = win_.Pages();
  const std::vector<std::uint8_t> block = pages.SerializeSheet();
  ASSERT_FALSE(block.empty());
  // A block cut short changes nothing and says so.
  std::vector<std::uint8_t> damaged(block.begin(), block.begin() + block.size() / 2);
  EXPECT_FALSE(pages.PasteSheet(damaged));
  EXPECT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(win_.Model().PartCount, parts);
  // The whole block puts the sheet back as it was written.
  win_.Model().PartCount = 0;
  win_.Model().WireCount = 0;
  EXPECT_TRUE(pages.PasteSheet(block));
  EXPECT_EQ(win_.Model().PartCount, parts);
  EXPECT_EQ(win_.Model().WireCount, wires);
  EXPECT_EQ(win_.Model().Parts[0].x, 100);
}

}  // namespace
}  // namespace zb
