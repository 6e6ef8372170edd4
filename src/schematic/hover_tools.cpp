// The hover test: probes, operating tools of interactive parts and the
// arrow tool's wire and junction points; and the end of a hover tool.
#include <algorithm>

#include "model/function_code_word.h"
#include "model/net_tracing.h"
#include "model/record_text.h"
#include "model/value_text_steps.h"
#include "schematic/edit_controller.h"
#include "schematic/part_hover_boxes.h"
#include "schematic/point_lookup.h"

namespace zb {

// Each quarter turn maps (x,y) to (y,-x), and the corners are re-sorted. {-14,-7,14,7} turned once
// becomes {-7,-14,7,14}. `& 3` makes 4 turns equal 0 and -1 equal 3.
IntRect TurnedRect(const IntRect& r, int quarter_turns) {
  SheetPoint a{r.left, r.top}, b{r.right, r.bottom};
  for (int q = 0; q < (quarter_turns & 3); ++q) {
    a = {a.y, -a.x};
    b = {b.y, -b.x};
  }
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

namespace {

// Offsets relative to a reference point, with left and top included.
bool InBox(const IntRect& box, int dx, int dy) {
  return dx >= box.left && dx < box.right && dy >= box.top && dy < box.bottom;
}

// Strictly inside (x - 2, y - 2)-(x + 10, y + 10) of a probe's position.
bool OnProbe(const ProbeSlot& slot, SheetPoint p) {
  return p.x > slot.x - 2 && p.x < slot.x + 10 && p.y > slot.y - 2 && p.y < slot.y + 10;
}

// The first wire, drawn lines left out, passing through the point between
// its ends, from `start`.
int ConductorThrough(std::span<const WireRecord> wires, SheetPoint p, int start) {
  for (int i = WireAt(wires, p, start, false); i >= 0; i = WireAt(wires, p, i + 1, false)) {
    if (!wires[static_cast<std::size_t>(i)].IsDrawnLine()) return i;
  }
  return -1;
}

}  // namespace

// The box is turned by the part's rotation and tested against the point's offset from the part's
// position.
bool InPartRect(const PartRecord& part, const IntRect& box, SheetPoint p) {
  return InBox(TurnedRect(box, part.Rotation()), p.x - part.x, p.y - part.y);
}

// Attribute bit 0 picks the turned box; the part's rotation is not consulted.
bool InSwitchBox(const PartRecord& part, SheetPoint p) {
  return InBox((part.attribute & 1) ? kSwitchBoxTurned : kSwitchBox, p.x - part.x, p.y - part.y);
}

// A square of side 2 × kStepSquareHalf around `c`, with its left and top edges included.
bool InStepSquare(SheetPoint c, SheetPoint p) {
  return InBox({-kStepSquareHalf, -kStepSquareHalf, kStepSquareHalf, kStepSquareHalf}, p.x - c.x,
               p.y - c.y);
}

// The hover indices are cleared on every call. Probes take priority over any tool, wire points are
// checked only with the edit tool, and part tools are offered with the settings or edit tool.
void EditController::HoverTools() {
  HoverScopeProbe = HoverAnalyzerProbe = HoverTesterProbe = kNoHoverProbe;
  if (HoverProbe()) return;
  if (CurrentTool != kToolSettings && CurrentTool != kToolEdit) return;
  if (CurrentTool == kToolEdit) HoverWirePoint();
  HoverPart();
}

// Analyser probes also switch to the scope probe tool; LeaveHoverTool tells them apart by which
// hover index is set. ReturnTool is saved so that EndHoverTool can restore it.
bool EditController::HoverProbe() {
  struct Table {
    std::span<const ProbeSlot> slots;
    std::span<const std::int32_t> selected;
    int* hover;
    int tool;
  };
  const Table tables[] = {
      {model_.ScopeProbes, model_.ScopeProbeSelected, &HoverScopeProbe, kToolScopeProbe},
      {model_.AnalyzerProbes, model_.AnalyzerProbeSelected, &HoverAnalyzerProbe, kToolScopeProbe},
      {model_.TesterProbes, model_.TesterProbeSelected, &HoverTesterProbe, kToolTesterProbe},
  };
  for (const Table& t : tables) {
    for (std::size_t s = 0; s < t.slots.size(); ++s) {
      const ProbeSlot& slot = t.slots[s];
      // Unused and selected slots are skipped, so a selected probe never switches the tool.
      if (slot.net == kNetProbeUnused || t.selected[s] == kProbeSelected) continue;
      if (!OnProbe(slot, MousePoint)) continue;
      ReturnTool = CurrentTool;
      CurrentTool = t.tool;
      Cursor(t.tool);
      *t.hover = static_cast<int>(s);
      host_.StartTimer(kTimerProbeTooltip, kTooltipMilliseconds);
      return true;
    }
  }
  return false;
}

// Works on GridPoint rather than MousePoint. Nothing happens while a selection exists or a
// modifier key is held.
void EditController::HoverWirePoint() {
  if (!EditSwitch || (host_.FunctionCodeWord() & kFunctionKeepCircuit) || HasSelection() ||
      Ctrl() || Shift()) {
    return;
  }
  const SheetPoint p = GridPoint;
  PointLinks links;
  CollectPointLinks(model_, links, p.x, p.y, true);
  const int ends = links.wire_count + links.part_count;
  const auto wires = model_.Wires.first(static_cast<std::size_t>(model_.WireCount));
  const int through = ConductorThrough(wires, p, 0);
  const bool second = through >= 0 && ConductorThrough(wires, p, through + 1) >= 0;
  // Over-wire mode applies when no conductor passes through but more than two ends meet away from
  // a junction, or when a conductor passes through and a second conductor or any end is also
  // there. Two ends alone give end mode, and nothing there leaves WireMode unchanged.
  if ((through < 0 && links.junction < 0 && ends > 2) || (through >= 0 && (second || ends >= 1))) {
    WireMode = kWireModeOverWire;
    Cursor(kToolJunction);
  } else if (ends >= 1 && ends <= 3) {
    WireMode = kWireModeOverEnd;
    Cursor(kToolWire);
  }
}

// The first unselected part in table order that offers a tool wins. A switch operates only under
// the edit tool, but a knob under either tool. KnobPart records the part for LeaveHoverTool.
bool EditController::HoverPart() {
  for (int i = 0; i < model_.PartCount; ++i) {
    if (IsPartSelected(i)) continue;
    const PartRecord& part = model_.Parts[static_cast<std::size_t>(i)];
    int tool = 0;
    if (part.kind == kKindVariableResistor && InPartRect(part, kKnobBox, MousePoint)) {
      tool = kToolKnob;
    } else if (part.kind == kKindSwitch && CurrentTool == kToolEdit &&
               InSwitchBox(part, MousePoint)) {
      tool = kToolOperate1;
    } else if ((part.kind == kKindResistor || part.kind == kKindCapacitor ||
                part.kind == kKindCoil || part.kind == kKindDcSupply ||
                part.kind == kKindGenerator ||
                (part.kind == kKindMultiplier && (part.variant & 1))) &&
               HasStepControl(part.kind, RecordText(part.value_text))) {
      TerminalList inner;
      // Step controls need at least two inner terminal points; otherwise the part offers no tool.
      if (PartTerminalPoints(model_, part, inner, true) >= 2) {
        // Up at the second lead, down at the first; bit 1 swaps them.
        const bool swapped = (part.attribute & 2) != 0;
        const SheetPoint up = inner.points[swapped ? 0 : 1];
        const SheetPoint down = inner.points[swapped ? 1 : 0];
        if (InStepSquare(up, MousePoint)) {
          tool = kToolStepUp;
        } else if (InStepSquare(down, MousePoint)) {
          tool = kToolStepDown;
        }
      }
    }
    if (tool == 0) continue;
    ReturnTool = CurrentTool;
    CurrentTool = tool;
    KnobPart = i;
    Cursor(tool);
    return true;
  }
  return false;
}

void EditController::LeaveHoverTool() {
  // End mode is reset only when StartNewChain is set.
  if (WireMode == kWireModeOverWire || (WireMode == kWireModeOverEnd && StartNewChain)) {
    WireMode = kWireModePlain;
    Cursor(CurrentTool);
  }
  const SheetPoint p = MousePoint;
  switch (CurrentTool) {
    case kToolScopeProbe:
    case kToolTesterProbe: {
      // While any probe is being dragged the probe tool is kept.
      if (ScopeProbeDragged || AnalyzerProbeDragged || TesterProbeDragged) return;
      const ProbeSlot* slot = nullptr;
      if (HoverScopeProbe >= 0) {
        slot = &model_.ScopeProbes[static_cast<std::size_t>(HoverScopeProbe)];
      } else if (HoverAnalyzerProbe >= 0) {
        slot = &model_.AnalyzerProbes[static_cast<std::size_t>(HoverAnalyzerProbe)];
      } else if (HoverTesterProbe >= 0) {
        slot = &model_.TesterProbes[static_cast<std::size_t>(HoverTesterProbe)];
      }
      if (slot && OnProbe(*slot, p)) return;
      HoverScopeProbe = HoverAnalyzerProbe = HoverTesterProbe = kNoHoverProbe;
      CloseTooltip();
      EndHoverTool();
      return;
    }
    case kToolOperate1: {
      if (KnobPart >= 0 && KnobPart < model_.PartCount &&
          InSwitchBox(model_.Parts[static_cast<std::size_t>(KnobPart)], p)) {
        return;
      }
      EndHoverTool();
      return;
    }
    case kToolKnob:
    case kToolStepUp:
    case kToolStepDown: {
      // The box checked on leaving matches the tool that was entered.
      const IntRect& box = CurrentTool == kToolKnob     ? kKnobBox
                           : CurrentTool == kToolStepUp ? kStepUpBox
                                                        : kStepDownBox;
      if (KnobPart >= 0 && KnobPart < model_.PartCount &&
          InPartRect(model_.Parts[static_cast<std::size_t>(KnobPart)], box, p)) {
        return;
      }
      // All four knob and step timers are stopped so that no repeat outlives the hover tool.
      host_.KillTimer(kTimerKnobFirst);
      host_.KillTimer(kTimerKnobRepeat);
      host_.KillTimer(kTimerStepFirst);
      host_.KillTimer(kTimerStepRepeat);
      EndHoverTool();
      return;
    }
    default:
      return;
  }
}

// Restores the tool saved by HoverProbe or HoverPart.
void EditController::EndHoverTool() {
  CurrentTool = ReturnTool;
  Cursor(CurrentTool);
}

}  // namespace zb
