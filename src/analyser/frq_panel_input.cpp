/*
 * Turns presses, moves and releases on the analyser's panel into changes to the analyser's
 * settings and markers. It answers each with a FrqPanelResult whose flags tell the window what to
 * redraw and which timers or panel actions to run. MouseDown hit-tests the point, stores the
 * pressed control in held_ and acts at once. MouseMove drops the hold when the pointer leaves that
 * control's rectangle, and MouseUp ends it. The marker buttons' auto-repeat reads held_ through
 * RepeatFirst, RepeatStep and RepeatDouble, so these give a step only while a marker button is
 * held. The repeat step is one static value shared by every instance.
 */
#include "analyser/frq_panel_input.h"

#include <algorithm>
#include <array>

#include "analyser/frq_steps.h"
#include "analyser/frq_window_rules.h"

namespace zb {

namespace fc = frq_control;

namespace {

// Hit-test order: the groups' controls, then the single elements.
constexpr std::array kMarkerCodes = {fc::kMarkerLeft, fc::kMarkerRight, fc::kMarkerModeCycle,
                                     fc::kTraceSelectRow0, fc::kTraceSelectRow1};
constexpr std::array kToggleCodes = {fc::kDisplayToggle,  fc::kModeToggle,   fc::kMagScaleCycle,
                                     fc::kFreqAxisToggle, fc::kCurve1Toggle, fc::kCurve2Toggle,
                                     fc::kPanelToggle};
constexpr std::array kSweepCodes = {fc::kStartUp,      fc::kStartDown,        fc::kStopUp,
                                    fc::kStopDown,     fc::kCenterCoarseDown, fc::kCenterFineDown,
                                    fc::kCenterFineUp, fc::kCenterCoarseUp};
constexpr std::array kScaleCodes = {fc::kRangeUp, fc::kRangeDown, fc::kPosDown, fc::kPosUp};

// Only the left and right buttons move a marker and auto-repeat; the mode cycle and the trace
// selectors do not count here.
bool IsMarkerButton(int code) { return code == fc::kMarkerLeft || code == fc::kMarkerRight; }

}  // namespace

// A function-local static, so every FrqPanelInput reads and writes the same step: it starts at 1,
// RepeatFirst resets it to 1 and RepeatDouble doubles it.
int& FrqPanelInput::SharedRepeatStep() {
  static int step = 1;
  return step;
}

// The layout is asked with the current LogSweep, so a control's rectangle can change after the
// frequency-axis toggle.
FrqRect FrqPanelInput::Rect(int code) const {
  return a_.Layout().ControlRect(code, a_.Settings().LogSweep);
}

// Moves the point into panel coordinates by subtracting the layout origin, then tries the groups
// in the order of the arrays above; the first control that hits wins.
int FrqPanelInput::HitTest(IntPoint point) const {
  const IntPoint o = a_.Layout().Origin;
  const IntPoint p{point.x - o.x, point.y - o.y};
  auto hit = [&](int code) {
    const FrqRect r = Rect(code);
    // A rectangle of zero or negative width marks a control that is not laid out, so it never
    // hits.
    return r.w > 0 && r.Contains(p);
  };
  for (int code : kMarkerCodes) {
    if (hit(code)) return code;
  }
  for (int code : kToggleCodes) {
    if (hit(code)) return code;
  }
  // The compact view shows neither the groups nor MakeFile.
  if (PanelMode()) return fc::kNone;
  for (int code : kSweepCodes) {
    if (hit(code)) return code;
  }
  for (int code : kScaleCodes) {
    if (hit(code)) return code;
  }
  return hit(fc::kMakeFile) ? fc::kMakeFile : fc::kNone;
}

// With the panels open, a press advances the row's channel by 2 only when it is already the top
// trace (channel 2 on top becomes (2+2)%4 = 0); otherwise the press just raises it. With the
// panels closed, the channel cycles by one (3 becomes 0).
void FrqPanelInput::SelectTrace(int row, bool panels_open) {
  FrqSettings& s = a_.Settings();
  int32_t& channel = s.ReadoutChannels[static_cast<std::size_t>(row)];
  if (panels_open) {
    // Rows 0 and 1 keep their parity: 0 and 2, 1 and 3.
    if (TopTrace(s) == channel) channel = (channel + 2) % kFrqChannels;
  } else {
    channel = (channel + 1) % kFrqChannels;
  }
  // Either way the row's channel ends at the top of TraceOrder.
  BringTraceToTop(s.TraceOrder, channel);
}

FrqPanelResult FrqPanelInput::MouseDown(IntPoint point, const FrqPanelContext& context,
                                        FrqGraphPainter& graph) {
  FrqPanelResult r;
  // Returns an empty result and leaves held_ unchanged, so a later move or release does nothing
  // either.
  if (context.DialogOpen) return r;
  const int code = HitTest(point);
  if (code == fc::kNone) return r;
  // Runs before any setting changes, so the control acts at the analyser's own scale.
  if (context.OwnScale) context.OwnScale();
  FrqSettings& s = a_.Settings();
  if (code == fc::kMakeFile) {
    // A circuit too large to solve makes no file.
    r.MakeFile = !a_.HasError();
    return r;
  }
  // Every other control becomes the held one, which MouseMove, MouseUp and the repeat methods rely
  // on.
  held_ = code;
  r.Redraw = true;
  switch (code) {
    case fc::kStartDown:
    case fc::kStartUp:
    case fc::kStopDown:
    case fc::kStopUp:
    case fc::kCenterCoarseDown:
    case fc::kCenterFineDown:
    case fc::kCenterFineUp:
    case fc::kCenterCoarseUp:
      // The sweep restarts and the graph empties only when StepSweep reports a change.
      if (StepSweep(s, code)) {
        a_.RestartSweep();
        r.EmptyGraph = true;
      }
      break;
    case fc::kRangeUp:
    case fc::kRangeDown:
    case fc::kPosDown:
    case fc::kPosUp:
      StepScale(s, code);
      r.Curves = true;
      break;
    case fc::kCurve1Toggle:
      s.Curve1Shown = !s.Curve1Shown;
      r.Curves = true;
      break;
    case fc::kCurve2Toggle:
      s.Curve2Shown = !s.Curve2Shown;
      r.Curves = true;
      break;
    case fc::kFreqAxisToggle:
      // The other axis lays the sweep's points out anew, so the sweep restarts and the stored
      // curves are dropped from the graph.
      s.LogSweep = !s.LogSweep;
      a_.RestartSweep();
      r.EmptyGraph = true;
      break;
    case fc::kDisplayToggle:
      s.RealImagDisplay = !s.RealImagDisplay;
      r.Curves = r.Readouts = true;
      break;
    case fc::kMagScaleCycle:
      // Cycles 0, 1, 2, then back to 0. Scale 0 is the dB scale that the readouts use.
      s.MagnitudeScale = (s.MagnitudeScale + 1) % 3;
      r.Curves = r.Readouts = true;
      break;
    case fc::kModeToggle:
      s.ImpedanceMode = !s.ImpedanceMode;
      a_.RestartSweep();
      r.EmptyGraph = r.Readouts = true;
      break;
    case fc::kMarkerLeft:
    case fc::kMarkerRight:
      // The same signed step goes to MoveMarker and back to the window. StartRepeat starts timer
      // 1, which leads to RepeatFirst.
      r.MarkerStep = code == fc::kMarkerLeft ? -1 : 1;
      a_.Plot().MoveMarker(s, a_.GraphPlace(), r.MarkerStep, graph);
      r.Readouts = r.StartRepeat = true;
      break;
    case fc::kMarkerModeCycle:
      // Mode 0 follows marker 1, mode 1 follows marker 2, and mode 2 shows marker 2 minus marker
      // 1.
      s.MarkerMode = (s.MarkerMode + 1) % 3;
      r.Readouts = true;
      break;
    case fc::kTraceSelectRow0:
    case fc::kTraceSelectRow1:
      SelectTrace(code == fc::kTraceSelectRow0 ? 0 : 1, context.PanelsOpen);
      r.ChannelButtons = r.Readouts = r.Curves = true;
      break;
    case fc::kPanelToggle:
      // The work is done at the release.
      r.SetAttached = !context.PanelsAttached;
      break;
    default:
      break;
  }
  return r;
}

// Once the pointer leaves the held control, the hold is dropped and the release will do nothing.
FrqPanelResult FrqPanelInput::MouseMove(IntPoint point, const FrqPanelContext& context) {
  FrqPanelResult r;
  if (held_ == fc::kNone) return r;
  const IntPoint o = a_.Layout().Origin;
  const FrqRect rect = Rect(held_);
  const int x = point.x - o.x, y = point.y - o.y;
  // The comparisons are strict, so a pointer on the rectangle's edge already counts as outside.
  if (x > rect.x && x < rect.x + rect.w && y > rect.y && y < rect.y + rect.h) return r;
  r.Redraw = true;
  r.StopRepeat = IsMarkerButton(held_);
  r.ChannelButtons = held_ == fc::kTraceSelectRow0 || held_ == fc::kTraceSelectRow1;
  // Undoes the flag that the press set on the panel toggle, since moving off cancels the toggle.
  r.ClearAttached = held_ == fc::kPanelToggle && !context.PanelsOpen;
  held_ = fc::kNone;
  return r;
}

FrqPanelResult FrqPanelInput::MouseUp(const FrqPanelContext& /*context*/) {
  FrqPanelResult r;
  if (held_ == fc::kNone) return r;
  r.Redraw = true;
  r.StopRepeat = IsMarkerButton(held_) || held_ == fc::kMarkerModeCycle;
  // The panel toggle acts only here, after a press and a release with no move-off between them.
  r.TogglePanels = held_ == fc::kPanelToggle;
  r.ChannelButtons = held_ == fc::kTraceSelectRow0 || held_ == fc::kTraceSelectRow1;
  held_ = fc::kNone;
  return r;
}

int FrqPanelInput::RepeatFirst() {
  if (!IsMarkerButton(held_)) return 0;
  // Each new repeat run starts from a step of 1, and the first firing moves a single point.
  SharedRepeatStep() = 1;
  return held_ == fc::kMarkerLeft ? -1 : 1;
}

int FrqPanelInput::RepeatStep() const {
  if (!IsMarkerButton(held_)) return 0;
  const int step = SharedRepeatStep();
  return held_ == fc::kMarkerLeft ? -step : step;
}

void FrqPanelInput::RepeatDouble() {
  // Capped at the sweep's points: one step then crosses the whole graph.
  const int cap = std::max(1, a_.Plot().PointCount());
  SharedRepeatStep() = std::min(SharedRepeatStep() * 2, cap);
}

}  // namespace zb
