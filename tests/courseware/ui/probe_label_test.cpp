// The probe tooltip as the courseware's label window (kind 412): made by
// the hover timer of the schematic window, sized to its text in its font,
// cut at its buffer on a character boundary, never a sheet object, gone
// with an empty text.
#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPointer>

#include "courseware_window_rig.h"
#include "model/limits.h"
#include "model/part_kind.h"
#include "schematic/schematic_ids.h"

namespace zb {
namespace {

using ProbeLabelTest = test::CoursewareWindowRig;

TEST_F(ProbeLabelTest, TheHoveredProbesNameIsALabelSizedToItsText) {
  ProbeSlot slot;
  slot.x = 200;
  slot.y = 150;
  slot.net = kNetNotTraced;
  win_.Model().ScopeProbes[2] = slot;
  const QPoint over(203, 153);
  QMouseEvent hover(QEvent::MouseMove, over, win_.viewport()->mapToGlobal(over), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(win_.viewport(), &hover);
  ASSERT_EQ(win_.CurrentTool(), kToolScopeProbe);
  win_.EditTimer(kTimerProbeTooltip);
  auto* label = dynamic_cast<SimpleWin*>(win_.EditingHost().TooltipWindow());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->WindowId(), kKindProbeLabel);
  EXPECT_EQ(label->LabelText(), "OSC1 CH2+");
  EXPECT_EQ(label->pos(), QPoint(203 + 16, 153 + 18));
  const QFontMetrics m(SimpleWin::LabelFont());
  EXPECT_EQ(label->size(), m.size(Qt::TextSingleLine, "OSC1 CH2+") + QSize(5, 4));
  EXPECT_TRUE(label->isVisible());
  // A label is no sheet object: nothing counts, saves or selects it.
  EXPECT_TRUE(sheet_->Objects().empty());

  const QImage image = Grab("probe_label.png");
  const QPoint at = label->mapTo(&win_, QPoint(0, 0));
  EXPECT_EQ(image.pixelColor(at + QPoint(1, label->height() - 2)), QColor(255, 255, 200));
  EXPECT_EQ(image.pixelColor(at + QPoint(label->width() / 2, 0)), QColor(Qt::black));

  // The buffer holds 126 bytes; a double-byte character is not split.
  label->SetLabelText(std::string(200, 'x'));
  EXPECT_EQ(label->LabelText(), std::string(126, 'x'));
  label->SetLabelText(std::string(125, 'a') + "\x82\xa0");
  EXPECT_EQ(label->LabelText(), std::string(125, 'a'));
  // The label keeps its place when its text changes.
  EXPECT_EQ(label->pos(), QPoint(203 + 16, 153 + 18));

  // An empty text destroys the label.
  QPointer<SimpleWin> guard(label);
  label->SetLabelText("");
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
  EXPECT_EQ(win_.EditingHost().TooltipWindow(), nullptr);
}

}  // namespace
}  // namespace zb
