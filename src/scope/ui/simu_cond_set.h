#pragma once
// "オシロスコープの設定" (3830): how finely one oscilloscope's run computes
// (sub-points per dot or a fixed step), with the step time, the steps per
// screen and the screen's size. The sub-points are kept in range every
// second (timer 7), the step 1.5 s after it was last typed (timer 10); OK
// writes the oscilloscope's fields, which its next tick applies.
#include <QBasicTimer>
#include <QDialog>

#include "common/ui/widget_controls.h"
#include "scope/scope_layout.h"
#include "scope/scope_state.h"

namespace zb {

inline constexpr int kSimuCondSetId = 3830;
inline constexpr int kSimuCondSubPoints = 3831;
inline constexpr int kSimuCondStepTime = 3832;
inline constexpr int kSimuCondFixStep = 3835;
inline constexpr int kSimuCondFixStepEdit = 3836;
inline constexpr int kSimuCondStepsPerScreen = 3837;
inline constexpr int kSimuCondWidth = 3838;
inline constexpr int kSimuCondHeight = 3839;

class TSimuCondSet : public QDialog {
  Q_OBJECT

 public:
  TSimuCondSet(QWidget* parent, ScopeState& state, const ScopeLayout& layout);
  ~TSimuCondSet() override;

  void accept() override;
  // Timer 7: the sub-points kept within range and the step time shown.
  void CheckSubPoints();
  // Timer 10: the typed step kept within range and the steps shown.
  void CheckStep();
  WidgetControls& Controls() { return controls_; }

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  void CmFixStep();

  ScopeState& s_;
  WidgetControls controls_;
  QBasicTimer sub_points_timer_;
  QBasicTimer step_timer_;
};

}  // namespace zb
