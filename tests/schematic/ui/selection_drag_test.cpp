// Moving and copying on the real schematic window, offscreen: a set chosen
// by the move tool's rubber band follows the mouse in the inverting
// drawing, its release moves the parts with their nets traced again, Ctrl
// at the release copies them; a picture of the dragged set (PNG under the
// build folder).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <filesystem>

#include "common/standard_messages.h"
#include "guide_fixture.h"
#include "model/net_tracing.h"
#include "model/part_registration.h"
#include "model/wires_junctions.h"
#include "platform/message_box_recorder.h"
#include "schematic/ui/circuit_win.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

class SelectionDragTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(test::ShowSchematicWindow(win_)); }
  QWidget* View() { return win_.viewport(); }
  CircuitModel& M() { return win_.Model(); }
  void Press(QPoint p, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QTest::mouseMove(View(), p);
    QTest::mousePress(View(), Qt::LeftButton, keys, p);
  }
  // Moves with the left button held.
  void DragTo(QPoint p, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QMouseEvent move(QEvent::MouseMove, p, View()->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                     keys);
    QApplication::sendEvent(View(), &move);
  }
  void Release(QPoint p, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QTest::mouseRelease(View(), Qt::LeftButton, keys, p);
  }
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

TEST_F(SelectionDragTest, MoveToolDragsABandSelectionAndCtrlCopiesIt) {
  // A resistor wired to a capacitor, and an NPN transistor beside them.
  ASSERT_EQ(RegisterPart(M(), -1, false, {kKindResistor, 200, 200}), kRegisterDone);
  ASSERT_EQ(RegisterPart(M(), -1, false, {kKindCapacitor, 300, 200}), kRegisterDone);
  ASSERT_EQ(RegisterPart(M(), -1, false, {kKindNpn, 200, 120}), kRegisterDone);
  ASSERT_TRUE(AddWire(M(), {220, 200}, {280, 200}));
  CheckConnections(M(), M().ChangedPoints);
  M().ChangedPoints.clear();
  win_.BuildNetlist(1);
  ASSERT_EQ(M().Parts[0].nets[1], M().Parts[1].nets[0]);
  const int generation = M().NetlistGeneration;
  win_.Redraw();
  const QImage before = Painted();

  // The band around the resistor and the transistor.
  win_.SetTool(QCursor(Qt::ArrowCursor), kToolMove, false);
  Press({150, 80});
  DragTo({200, 150});
  DragTo({250, 250});
  Release({250, 250});
  ASSERT_EQ(M().SelectedPartCount, 2);
  // Pressed inside the band, the set follows the mouse.
  Press({200, 200});
  DragTo({220, 260});
  DragTo({200, 300});
  EXPECT_EQ(M().PartCopy[0].y, 300);
  EXPECT_EQ(M().Parts[0].y, 200);
  const QImage dragged = Painted();
  EXPECT_NE(dragged, before);
  Save(dragged, "selection_dragged_set.png");
  Release({200, 300});
  EXPECT_FALSE(win_.Editing().HasSelection());
  EXPECT_EQ(M().Parts[0].y, 300);
  EXPECT_EQ(M().Parts[2].y, 220);
  // The resistor left the wire: its end is a net of its own now, and the
  // netlist was built again.
  EXPECT_NE(M().Parts[0].nets[1], M().Parts[1].nets[0]);
  EXPECT_EQ(M().Wires[0].net, M().Parts[1].nets[0]);
  EXPECT_GT(M().NetlistGeneration, generation);
  EXPECT_TRUE(win_.EditingHost().Ledger().Shown().empty());

  // The resistor alone again, copied with Ctrl onto the capacitor's right
  // end.
  Press({150, 250});
  DragTo({250, 350});
  Release({250, 350});
  ASSERT_EQ(M().SelectedPartCount, 1);
  Press({200, 300});
  DragTo({270, 250}, Qt::ControlModifier);
  DragTo({340, 200}, Qt::ControlModifier);
  Save(Painted(), "selection_copied_set.png");
  Release({340, 200}, Qt::ControlModifier);
  ASSERT_EQ(M().PartCount, 4);
  EXPECT_EQ(M().Parts[0].y, 300);
  const PartRecord& copy = M().Parts[3];
  EXPECT_EQ(copy.kind, kKindResistor);
  EXPECT_EQ(copy.x, 340);
  EXPECT_EQ(copy.y, 200);
  EXPECT_EQ(copy.nets[0], M().Parts[1].nets[1]);
  EXPECT_TRUE(boxes_.boxes().empty());
  Save(Painted(), "selection_after_copy.png");
  // Ctrl goes up again, so that later tests start with no key held.
  QTest::keyRelease(View(), Qt::Key_Control);
  EXPECT_EQ(QGuiApplication::keyboardModifiers(), Qt::NoModifier);
}

}  // namespace
}  // namespace zb
