// The window's short timers: the repeat of a held knob or value step, the
// probe tooltip and the wait for an outside document's viewer.
#include <algorithm>
#include <string>

#include "common/text_scan.h"
#include "model/record_text.h"
#include "model/value_text_steps.h"
#include "platform/outside_window.h"
#include "schematic/edit_controller.h"
#include "schematic/sheet_coordinates.h"

namespace zb {

namespace {

// The outside analysis program whose window ends the pause of a document.
inline constexpr std::string_view kOutsideViewerClass = "Wembrolixer";

}  // namespace

// The range is the position count read from a part's value text, and the result sets the pace of a
// held knob. Each band divides 500 ms by a whole count, so the divisor is never zero: 30 gives
// 500/3 = 166 ms stepping by one, 150 gives 500/7 = 71 ms stepping by two, and 1000 gives 500/10 =
// 50 ms stepping by ten. The period is then raised to kMinKnobRepeatMilliseconds if it falls below
// it.
KnobRepeat KnobRepeatFor(int range, int direction) {
  KnobRepeat r;
  // Fewer than ten positions (or none written) repeat nothing: the first
  // step of the click stands.
  if (range < 10) return r;
  r.repeats = true;
  if (range <= 50) {
    r.period = 500 / (range / 10);
    r.step = direction;
  } else if (range <= 200) {
    r.period = 500 / (range / 20);
    r.step = 2 * direction;
  } else {
    r.period = 500 / (range / 100);
    r.step = 10 * direction;
  }
  r.period = std::max(r.period, kMinKnobRepeatMilliseconds);
  return r;
}

// The first index that is not negative wins, in the order scope, analyser, tester. Scope 11 gives
// "OSC2 CH2-" (11/8+1, (11/2)%4+1, odd is minus). Analyser 7 gives "FRQ2 CH2" and analyser 5 gives
// "FRQ2 Start". Tester 3 gives "DMM2 Minus". When all three are negative the text is empty.
std::string ProbeTooltipText(int scope, int analyzer, int tester) {
  if (scope >= 0) {
    return "OSC" + std::to_string(scope / 8 + 1) + " CH" + std::to_string((scope / 2) % 4 + 1) +
           (scope % 2 == 0 ? "+" : "-");
  }
  if (analyzer >= 0) {
    const std::string name = "FRQ" + std::to_string(analyzer / 5 + 1);
    return analyzer % 5 == 0 ? name + " Start" : name + " CH" + std::to_string(analyzer % 5);
  }
  if (tester >= 0) {
    return "DMM" + std::to_string(tester / 2 + 1) + (tester % 2 == 0 ? " Plus" : " Minus");
  }
  return {};
}

// This equals (mouse - origin) * zoom / 10 + origin, plus offsets of 16 and 18, so a zoom of 10
// leaves the point unscaled. For example, mouse x 100, zoom 20 and origin x 50 give 200 + 16 - 50
// = 166.
IntPoint ProbeTooltipPosition(SheetPoint mouse, int zoom, SheetPoint origin) {
  return {mouse.x * zoom / 10 + 16 - origin.x * (zoom - 10) / 10,
          mouse.y * zoom / 10 + 18 - origin.y * (zoom - 10) / 10};
}

// The first and repeat ids of a kind share one handler, which tells them apart by id. Any other id
// is ignored.
void EditController::EvTimer(int id) {
  switch (id) {
    case kTimerKnobFirst:
    case kTimerKnobRepeat:
      KnobTimer(id);
      break;
    case kTimerStepFirst:
    case kTimerStepRepeat:
      StepTimer(id);
      break;
    case kTimerProbeTooltip:
      TooltipTimer();
      break;
    case kTimerOutsideDocument:
      OutsideDocumentTimer();
      break;
    default:
      break;
  }
}

// Losing focus stops both knob timers, so a held knob stops stepping when the window is left. A
// bad part index stops only the timer that fired.
void EditController::KnobTimer(int id) {
  if (!host_.HasFocus()) {
    host_.KillTimer(kTimerKnobFirst);
    host_.KillTimer(kTimerKnobRepeat);
    return;
  }
  if (KnobPart < 0 || KnobPart >= model_.PartCount) {
    host_.KillTimer(id);
    return;
  }
  // The one-shot first timer is replaced by the repeat timer. This tick then also takes a step, so
  // the repeat begins at once.
  if (id == kTimerKnobFirst) {
    host_.KillTimer(kTimerKnobFirst);
    const PartRecord& part = model_.Parts[static_cast<std::size_t>(KnobPart)];
    const std::vector<std::string_view> tokens = SplitTokens(RecordText(part.value_text), " ");
    const KnobRepeat repeat =
        KnobRepeatFor(tokens.size() >= 2 ? LeadingInt(tokens[1]) : -1, KnobDirection);
    // With no repeat there is no second step: only the step taken at the press stands.
    if (!repeat.repeats) return;
    KnobRepeatStep = repeat.step;
    host_.StartTimer(kTimerKnobRepeat, repeat.period);
  }
  // The variant is compared rather than the result, because a step that keeps the picture returns
  // kStepSamePicture even though the position moved.
  const std::int32_t before = model_.Parts[static_cast<std::size_t>(KnobPart)].variant;
  const int result = StepPartPosition(KnobPart, KnobRepeatStep);
  if (model_.Parts[static_cast<std::size_t>(KnobPart)].variant != before) {
    model_.CircuitChanged = 1;
    model_.Modified = 1;
    BuildNetlist(true);
  }
  // The repeat stops at either end. A clamped step that also changes the picture returns
  // kStepPictureChanged, so the repeat runs one tick more and stops on the next clamp.
  if (result == kStepClampedLow || result == kStepClampedHigh) {
    host_.KillTimer(kTimerKnobRepeat);
  }
}

// The first timer fires once. Each successful step restarts the repeat timer, and a failed update
// returns before that restart.
void EditController::StepTimer(int id) {
  if (!host_.HasFocus()) {
    host_.KillTimer(kTimerStepFirst);
    host_.KillTimer(kTimerStepRepeat);
    return;
  }
  if (id == kTimerStepFirst) host_.KillTimer(kTimerStepFirst);
  if (KnobPart < 0 || KnobPart >= model_.PartCount) return;
  // The step-up tool steps by +1, and any other tool by -1.
  if (!UpdateSourceText(model_, KnobPart, CurrentTool == kToolStepUp ? 1 : -1)) return;
  model_.Modified = 1;
  model_.CircuitChanged = 1;
  model_.host().InvalidatePart(KnobPart);
  BuildNetlist(true);
  host_.StartTimer(kTimerStepRepeat, kStepRepeatMilliseconds);
}

// The timer is one-shot and is killed first. Nothing is shown when no probe is hovered.
void EditController::TooltipTimer() {
  host_.KillTimer(kTimerProbeTooltip);
  if (HoverScopeProbe < 0 && HoverAnalyzerProbe < 0 && HoverTesterProbe < 0) return;
  const EditView view = host_.View();
  // The zoom is held at 1 or more for the origin lookup. The position below uses the raw zoom.
  const SheetPoint origin = ScrollOriginInSheet(view.scroll, std::max(view.zoom, 1));
  host_.CloseTooltip();
  host_.ShowProbeTooltip(ProbeTooltipPosition(MousePoint, view.zoom, origin),
                         ProbeTooltipText(HoverScopeProbe, HoverAnalyzerProbe, HoverTesterProbe));
}

// This polls. While a top-level window of that class exists the timer keeps running; once none is
// left, the frame is shown again and the instruments resume.
void EditController::OutsideDocumentTimer() {
  if (platform::TopLevelWindowExists(kOutsideViewerClass)) return;
  host_.KillTimer(kTimerOutsideDocument);
  host_.ShowFrame(true);
  host_.ResumeInstruments();
}

// These six timers are stopped here, but the outside-document timer is not on the list and keeps
// running.
void EditController::KillEffectTimers() {
  for (int id : {kTimerKnobFirst, kTimerKnobRepeat, kTimerStepFirst, kTimerStepRepeat,
                 kTimerProbeTooltip, kTimerHighlight}) {
    host_.KillTimer(id);
  }
}

// This closes a tooltip already shown and also cancels one still waiting on its timer.
void EditController::CloseTooltip() {
  host_.CloseTooltip();
  host_.KillTimer(kTimerProbeTooltip);
}

}  // namespace zb
