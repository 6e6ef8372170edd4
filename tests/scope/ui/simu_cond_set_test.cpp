// The conditions dialog (3830) on its oscilloscope's state: what it shows,
// the corrections of its timers, the check box, and OK.
#include "scope/ui/simu_cond_set.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

#include "common/si_value.h"
#include "common/standard_messages.h"

namespace zb {
namespace {

TEST(SimuCondSetTest, ShowsTheRunCorrectsTypingAndOkWritesTheScope) {
  ScopeState s;
  s.SweepTime = 0.005;
  // The sweep spans 120 dots at this time per dot.
  s.TimePerDot = 0.005 / 120;
  s.SubPoints = 10;
  const ScopeLayout layout = ComputeScopeLayout(1.0, false, false);
  TSimuCondSet dialog(nullptr, s, layout);
  WidgetControls& c = dialog.Controls();
  EXPECT_EQ(DialogOpenFlag, 1);
  EXPECT_EQ(c.Text(kSimuCondWidth), std::to_string(layout.ScreenWidth));
  EXPECT_EQ(c.Text(kSimuCondSubPoints), "10");
  // With FixStep off, only the sub-points edit takes input.
  EXPECT_FALSE(c.Enabled(kSimuCondFixStepEdit));
  EXPECT_TRUE(c.Enabled(kSimuCondSubPoints));

  c.SetText(kSimuCondSubPoints, "0");
  dialog.CheckSubPoints();
  EXPECT_EQ(c.Text(kSimuCondSubPoints), "1");
  c.SetText(kSimuCondSubPoints, "20000");
  dialog.CheckSubPoints();
  EXPECT_EQ(c.Text(kSimuCondSubPoints), "10000");

  // A real click on the check box swaps which of the two edits is enabled.
  static_cast<QAbstractButton*>(c.Widget(kSimuCondFixStep))->click();
  EXPECT_TRUE(c.Checked(kSimuCondFixStep));
  EXPECT_FALSE(c.Enabled(kSimuCondSubPoints));
  EXPECT_TRUE(c.Enabled(kSimuCondFixStepEdit));
  // 1n over a 0.005 sweep would be 5,000,000 steps, so CheckStep caps them at 100000 and writes
  // back 0.005 / 100000 = 5e-8.
  c.SetText(kSimuCondFixStepEdit, "1n");
  dialog.CheckStep();
  EXPECT_EQ(c.Text(kSimuCondStepsPerScreen), "100000");
  EXPECT_DOUBLE_EQ(ParseSiValue(c.Text(kSimuCondFixStepEdit)), 5e-8);

  c.SetText(kSimuCondSubPoints, "25");
  // accept writes the typed sub-points as forced, the fixed-step flag and the corrected step into
  // the scope's state.
  dialog.accept();
  EXPECT_EQ(s.SubPointsForced, 25);
  EXPECT_TRUE(s.FixStep);
  EXPECT_DOUBLE_EQ(s.StepNow, 5e-8);
}

TEST(SimuCondSetTest, FftViewDisablesTheFixedStep) {
  ScopeState s;
  s.FftMode = 1;
  s.FixStep = true;
  TSimuCondSet dialog(nullptr, s, ComputeScopeLayout(1.0, false, false));
  // FixStep being set still leaves both fixed-step controls disabled in the FFT view.
  EXPECT_FALSE(dialog.Controls().Enabled(kSimuCondFixStep));
  EXPECT_FALSE(dialog.Controls().Enabled(kSimuCondFixStepEdit));
  EXPECT_TRUE(dialog.Controls().Enabled(kSimuCondSubPoints));
}

}  // namespace
}  // namespace zb
