#pragma once
// The analyser's panel under the mouse: the hit test, and what a press, a
// move and a release do on each control. The rules change the analyser's
// settings and markers; the window draws what the result asks for, runs the
// marker buttons' timers, opens and closes the floating panels and runs the
// response-file maker.
#include <functional>

#include "analyser/frq_analyser.h"
#include "common/int_point.h"

namespace zb {

// Where the press happens.
struct FrqPanelContext {
  // A dialog of the program or the print preview is open: presses are
  // ignored.
  bool DialogOpen = false;
  bool PanelsOpen = false;  // the floating panels exist
  // The panels-attached flag (PanelToggle is drawn pressed while it is set).
  bool PanelsAttached = false;
  // Called once a press has found its control, before the control acts: a
  // floating panel lays the analyser out at the panel's scale to pass a
  // click on, and what the control sets is counted in the analyser's own.
  std::function<void()> OwnScale;
};

struct FrqPanelResult {
  bool Redraw = false;      // the panel again (the held control's look)
  bool EmptyGraph = false;  // the sweep changed: the graph without curves
  bool Curves = false;      // the stored curves again (scales, display)
  bool Readouts = false;
  bool ChannelButtons = false;
  int MarkerStep = 0;        // the marker of the marker mode moved so many points
  bool StartRepeat = false;  // timer 1 of the marker buttons
  bool StopRepeat = false;   // timers 1, 2 and 3
  bool SetAttached = false;
  bool ClearAttached = false;
  bool TogglePanels = false;  // open or close the floating panels
  bool MakeFile = false;      // run the response-file maker
};

class FrqPanelInput {
 public:
  explicit FrqPanelInput(FrqAnalyser& analyser) : a_(analyser) {}

  // The control under `point` (panel coordinates of the window), 0 for
  // none; kMakeFile for the MakeFile button.
  int HitTest(IntPoint point) const;

  FrqPanelResult MouseDown(IntPoint point, const FrqPanelContext& context, FrqGraphPainter& graph);
  FrqPanelResult MouseMove(IntPoint point, const FrqPanelContext& context);
  FrqPanelResult MouseUp(const FrqPanelContext& context);

  int Held() const { return held_; }
  // The marker buttons' auto-repeat: timer 1 fired (one point, then timers 2
  // and 3), timer 2 (the shared step), timer 3 (the step doubles, up to the
  // marker point count). The moved step, signed; 0 when nothing is held.
  int RepeatFirst();
  int RepeatStep() const;
  void RepeatDouble();
  // One value shared by all analysers.
  static int& SharedRepeatStep();

 private:
  FrqRect Rect(int code) const;
  bool PanelMode() const { return a_.Settings().PanelMode != 0; }
  void SelectTrace(int row, bool panels_open);

  FrqAnalyser& a_;
  int held_ = frq_control::kNone;
};

}  // namespace zb
