// The press and release of the tools, the placing outline and the stepping
// of switches and variable resistors.
#include <algorithm>

#include "common/text_scan.h"
#include "model/net_tracing.h"
#include "model/part_registration.h"
#include "model/record_text.h"
#include "model/value_text_steps.h"
#include "model/wires_junctions.h"
#include "schematic/edit_controller.h"
#include "schematic/hit_test.h"
#include "schematic/part_hover_boxes.h"
#include "schematic/point_lookup.h"
#include "schematic/probe_marker_geometry.h"
#include "schematic/schematic_queries.h"

namespace zb {

namespace {

// This is shown by WireToolButtonDown once WireCount has reached kMaxWires.
inline constexpr std::string_view kWireLimitReachedText =
    "これ以上配線できません！\n配線が制限本数を越えてしまいました。";
// This is shown by JunctionToolButtonDown once JunctionCount has reached kMaxJunctions.
inline constexpr std::string_view kJunctionLimitText =
    "これ以上接合点を置けません！\n接合点が制限個数を越えています。";

// A probe's box on the sheet, invalidated when it is picked up.
IntRect ProbeBox(const ProbeSlot& slot) { return {slot.x, slot.y, slot.x + 21, slot.y + 17}; }

}  // namespace

// --- Press.

bool EditController::ToolButtonDown() {
  // The press is dispatched by the current tool. It returns false only for the settings tool;
  // every other case, including a bad knob index, returns true.
  const int tool = CurrentTool;
  if (tool == kToolScopeProbe || tool == kToolTesterProbe) {
    ProbeToolButtonDown();
  } else if (tool == kToolWire) {
    WireToolButtonDown();
  } else if (tool == kToolJunction) {
    JunctionToolButtonDown();
  } else if (tool == kToolDelete || tool == kToolMove) {
    Cursor(tool == kToolDelete ? kCursorDeletePressed : kCursorMovePressed);
    selection_->SelectionPress();
  } else if (tool == kToolSettings) {
    // The settings tool toggles a logic pin at the mouse, opens the part editor there and takes
    // capture.
    selection_->ToggleLogicPin(MousePoint);
    host_.EditPartAt(MousePoint);
    Capture = true;
    return false;
  } else if (IsPartTool(tool)) {
    PartToolButtonDown();
  } else if (tool == kToolOperate1) {
    // A part whose variant is not zero is toggled only on release, through ToggleOnRelease in
    // ToolButtonUp. One at zero has its gang toggled at the press.
    if (KnobPart < 0 || KnobPart >= model_.PartCount) return true;
    CurrentTool = kToolOperate2;
    Cursor(kToolOperate2);
    if (model_.Parts[KnobPart].variant != 0) {
      ToggleOnRelease = true;
    } else {
      model_.CircuitChanged = 1;
      selection_->ToggleSwitchGang(KnobPart);
    }
    model_.Modified = 1;
  } else if (tool == kToolKnob) {
    KnobButtonDown();
  } else if (tool == kToolStepUp || tool == kToolStepDown) {
    if (KnobPart < 0 || KnobPart >= model_.PartCount) return true;
    // One step is taken at the press. The first timer starts only if it succeeded, and StepTimer
    // then keeps stepping while the button is held.
    if (UpdateSourceText(model_, KnobPart, tool == kToolStepUp ? 1 : -1)) {
      model_.Modified = 1;
      model_.CircuitChanged = 1;
      model_.host().InvalidatePart(KnobPart);
      BuildNetlist(true);
      host_.StartTimer(kTimerStepFirst, kStepFirstMilliseconds);
    }
  }
  return true;
}

// A probe is picked up only when the hovered index is in range for its own list. The probe's box
// is invalidated before its slot is moved, so the old area is painted again.
void EditController::ProbeToolButtonDown() {
  if (model_.SelectionActive) selection_->SelectionPress();
  Capture = true;
  if (CurrentTool == kToolScopeProbe && HoverScopeProbe >= 0 &&
      HoverScopeProbe < static_cast<int>(model_.ScopeProbes.size())) {
    ProbeSlot& slot = model_.ScopeProbes[static_cast<std::size_t>(HoverScopeProbe)];
    Invalidate(ProbeBox(slot), 0);
    host_.HideProbeMarker(HoverScopeProbe);
    ScopeProbeDragged = true;
    ShowProbeOutline(kSymbolScopeProbe);
    // An oscilloscope probe leaves the circuit at once.
    slot.net = 0;
    // The scope probe's slot is cleared and moved off the sheet before the netlist is rebuilt, so
    // the rebuilt netlist no longer holds the probe.
    slot.x = slot.y = kProbeLiftedCoordinate;
    BuildNetlist(true);
    CloseTooltip();
    InvalidateAll();
  } else if (CurrentTool == kToolScopeProbe && HoverAnalyzerProbe >= 0 &&
             HoverAnalyzerProbe < static_cast<int>(model_.AnalyzerProbes.size())) {
    // An analyser probe stays on its net until it is dropped.
    Invalidate(ProbeBox(model_.AnalyzerProbes[static_cast<std::size_t>(HoverAnalyzerProbe)]), 0);
    AnalyzerProbeDragged = true;
    ShowProbeOutline(kSymbolAnalyzerProbe);
    CloseTooltip();
  } else if (CurrentTool == kToolTesterProbe && HoverTesterProbe >= 0 &&
             HoverTesterProbe < static_cast<int>(model_.TesterProbes.size())) {
    Invalidate(ProbeBox(model_.TesterProbes[static_cast<std::size_t>(HoverTesterProbe)]), 0);
    TesterProbeDragged = true;
    ShowProbeOutline(kSymbolTesterProbe);
    CloseTooltip();
    // Only even tester indices hide a marker, at kFirstTesterMarker + index, and call
    // PlaceTesterWindow.
    if (HoverTesterProbe % 2 == 0) {
      host_.PlaceTesterWindow(HoverTesterProbe, false);
      host_.HideProbeMarker(kFirstTesterMarker + HoverTesterProbe);
    }
  }
}

// One click adds at most one segment, from WirePrev to WireMoving. The first click of a chain only
// fixes its start point. A click where WirePrev equals WireMoving adds nothing but still takes
// capture and marks the model modified.
void EditController::WireToolButtonDown() {
  if (model_.WireCount >= kMaxWires) {
    model_.host().ShowMessage(kWireLimitReachedText, kWireAddCaption);
    // The mode is read before EndWireChain runs, so the choice to go back to the arrow follows the
    // mode the chain was drawn in.
    const bool back_to_arrow = WireMode == kWireModeFromArrow || WireMode == kWireModeRedraw;
    EndWireChain();
    if (back_to_arrow) {
      WireMode = kWireModePlain;
      ResetTool();
    }
    InvalidateAll();
    return;
  }
  if (StartNewChain) {
    ChainStart = WirePrev = WireMoving = SnappedPoint;
    StartNewChain = false;
    model_.RubberBandStopped = false;
  } else if (WirePrev != WireMoving) {
    const SheetPoint from = WirePrev, to = WireMoving;
    // The segment becomes a wire, or its area is painted anew.
    if (wire_shown_) feedback_.Forget(FeedbackKind::kWire);
    wire_shown_ = false;
    const IntRect segment{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x),
                          std::max(from.y, to.y)};
    const bool redraw = WireMode == kWireModeRedraw;
    // Only redraw mode passes SavedWire, the wire lifted for re-routing.
    if (!AddWire(model_, from, to, redraw ? &SavedWire : nullptr)) {
      // A failed wire keeps no collected points. In arrow or redraw mode the chain ends and the
      // tool resets, while a plain chain stays open for another click.
      model_.ChangedPoints.clear();
      if (WireMode == kWireModeFromArrow || WireMode == kWireModeRedraw) {
        EndWireChain();
        WireMode = kWireModePlain;
        ResetTool();
      }
      Invalidate(segment, 10);
      return;
    }
    model_.CircuitChanged = 1;
    // Junctions are tried at both ends of the new segment.
    AddJunctionAtPoint(from);
    AddJunctionAtPoint(to);
    if (redraw) {
      // The lifted wire is drawn again: the edit is whole.
      model_.UndoEnabled = true;
      AddJunctionAtPoint(SavedWireEnds[0]);
      AddJunctionAtPoint(SavedWireEnds[1]);
      // Only now that the lifted wire is drawn again elsewhere: a cancelled
      // re-route puts it back on its junctions.
      DropJunctionsLeftStraight(model_, SavedWireEnds);
    }
    // A wire drawn on from a junction at a wire's end leaves it on a
    // straight run.
    DropJunctionsLeftStraight(model_);
    CheckCollectedPoints();
    IntRect area = segment;
    // The repaint always covers ChainStart, and covers the saved wire's ends only in redraw mode.
    // For example, a segment (10,10)-(50,10) with ChainStart (0,30) repaints (0,10,50,30), widened
    // by 10.
    for (SheetPoint p : {ChainStart, SavedWireEnds[0], SavedWireEnds[1]}) {
      if (!redraw && p != ChainStart) continue;
      area = {std::min(area.left, p.x), std::min(area.top, p.y), std::max(area.right, p.x),
              std::max(area.bottom, p.y)};
    }
    Invalidate(area, 10);
    // A segment ending on ChainStart closes the chain: the next click begins a new one.
    if (to == ChainStart) {
      // Back at its start: the chain is closed.
      StartNewChain = true;
      WirePrev = WireMoving = ChainStart;
      if (WireMode == kWireModeFromArrow || WireMode == kWireModeRedraw) {
        WireMode = kWireModePlain;
        ResetTool();
      }
    } else {
      // After the first segment of a re-route, the mode becomes from-arrow. The saved wire's
      // junctions are then handled only once.
      if (WireMode == kWireModeRedraw) WireMode = kWireModeFromArrow;
      WirePrev = WireMoving = to;
    }
  }
  Capture = true;
  model_.Modified = 1;
}

void EditController::JunctionToolButtonDown() {
  if (model_.JunctionCount >= kMaxJunctions) {
    model_.host().ShowMessage(kJunctionLimitText, kJunctionAddCaption);
    InvalidateAll();
    return;
  }
  const SheetPoint p = SnappedPoint;
  // Capture and the modified mark follow only a junction that was actually added. The point is
  // repainted in every case.
  if (AddJunctionAtPoint(p)) {
    CheckCollectedPoints();
    Capture = true;
    model_.Modified = 1;
  }
  Invalidate({p.x, p.y, p.x, p.y}, 10);
}

// The part is placed at the snapped point, with the outline's rotation and mirror bits.
void EditController::PartToolButtonDown() {
  PartPlacement placement;
  placement.kind = CurrentTool;
  placement.x = SnappedPoint.x;
  placement.y = SnappedPoint.y;
  placement.rotation = GhostRotation;
  placement.mirror_bits = GhostMirror;
  // The new part is read below as the last record, at PartCount - 1.
  if (RegisterPart(model_, -1, false, placement) != kRegisterDone) return;
  // The part stands where its outline was; the repaint of its area takes
  // the outline away.
  ConsumeGhost();
  Invalidate({placement.x, placement.y, placement.x, placement.y}, 80);
  model_.Modified = 1;
  const PartRecord& placed = model_.Parts[static_cast<std::size_t>(model_.PartCount - 1)];
  // After a digital filter, or a delay with an odd variant, the tool switches to the edit tool.
  // The outline is marked to be built again.
  if (placed.kind == kKindDigitalFilter || (placed.kind == kKindDelay && (placed.variant & 1))) {
    CurrentTool = ReturnTool = kToolEdit;
    Cursor(kToolEdit);
    ToolSetMark = 1;
    GhostReinit = true;
  }
}

void EditController::KnobButtonDown() {
  if (KnobPart < 0 || KnobPart >= model_.PartCount) return;
  const PartRecord& part = model_.Parts[static_cast<std::size_t>(KnobPart)];
  // A press inside the part's decrement box steps down, and any other press steps up.
  const int step = InPartRect(part, kKnobDecrementBox, MousePoint) ? -1 : 1;
  StepPartPosition(KnobPart, step);
  // The direction is kept for KnobTimer, which steps by it while the button is held.
  KnobDirection = step;
  model_.Modified = 1;
  model_.CircuitChanged = 1;
  // Unlike KnobTimer, the netlist is rebuilt here even when the step left the variant unchanged.
  BuildNetlist(true);
  host_.StartTimer(kTimerKnobFirst, kKnobFirstMilliseconds);
}

// --- Release.

bool EditController::ToolButtonUp() {
  // Releasing the button frees the mouse and stops the press's timers. The operate tool goes back
  // to its resting state and may toggle a gang that waited for the release.
  host_.CaptureMouse(false);
  switch (CurrentTool) {
    case kToolDelete:
    case kToolMove:
      Cursor(CurrentTool);
      break;
    case kToolOperate2:
      CurrentTool = kToolOperate1;
      Cursor(kToolOperate1);
      if (ToggleOnRelease && KnobPart >= 0 && KnobPart < model_.PartCount) {
        model_.CircuitChanged = 1;
        selection_->ToggleSwitchGang(KnobPart);
      }
      ToggleOnRelease = false;
      break;
    case kToolKnob:
      host_.KillTimer(kTimerKnobFirst);
      host_.KillTimer(kTimerKnobRepeat);
      break;
    case kToolStepUp:
    case kToolStepDown:
      host_.KillTimer(kTimerStepFirst);
      host_.KillTimer(kTimerStepRepeat);
      break;
    default:
      break;
  }
  // This runs for every tool and returns at once when no probe is being dragged.
  DropProbe();
  bool ok = true;
  if (CurrentTool == kToolDelete || CurrentTool == kToolMove || CurrentTool == kToolEdit ||
      PendingState != kPendingNone) {
    // The selection's release gives the method's result. Every other case returns true.
    ok = selection_->SelectionRelease();
  }
  if (CurrentTool == kToolSettings) {
    const SheetPoint p = MousePoint;
    // The drag frame is drawn only when SettingsClicked was already set by an earlier release, and
    // only within 5 units of the sheet's right and bottom edges. Drawing again over the old frame
    // erases it before the new one is drawn.
    if (p.x >= 0 && p.x <= kSheetWidth - 5 && p.y >= 0 && p.y <= kSheetHeight - 5 &&
        SettingsClicked) {
      if (drag_frame_shown_) feedback_.Xor(FeedbackItem::DragFrame(drag_frame_at_));
      drag_frame_at_ = p;
      feedback_.Xor(FeedbackItem::DragFrame(p));
      drag_frame_shown_ = true;
    }
    SettingsClicked = true;
  }
  Capture = false;
  // The netlist is rebuilt on every release.
  BuildNetlist(true);
  return ok;
}

// The dragged probe is dropped on the point SnapToItem finds near the mouse. Only a scope probe
// has its net cleared again. Afterwards no probe is dragged or hovered, and the tool returns to
// ReturnTool, except that a probe tool gives way to the edit tool.
void EditController::DropProbe() {
  if (!ScopeProbeDragged && !AnalyzerProbeDragged && !TesterProbeDragged) return;
  EraseGhost();
  SnapContext context;
  context.snapped_mouse = SnappedPoint;
  const SheetPoint p = SnapToItem(model_.Parts.first(static_cast<std::size_t>(model_.PartCount)),
                                  model_.Wires.first(static_cast<std::size_t>(model_.WireCount)),
                                  model_.host().Geometry(), MousePoint, context);
  if (ScopeProbeDragged && HoverScopeProbe >= 0) {
    ProbeSlot& slot = model_.ScopeProbes[static_cast<std::size_t>(HoverScopeProbe)];
    slot.x = p.x;
    slot.y = p.y;
    slot.net = 0;
  } else if (AnalyzerProbeDragged && HoverAnalyzerProbe >= 0) {
    ProbeSlot& slot = model_.AnalyzerProbes[static_cast<std::size_t>(HoverAnalyzerProbe)];
    slot.x = p.x;
    slot.y = p.y;
  } else if (TesterProbeDragged && HoverTesterProbe >= 0) {
    ProbeSlot& slot = model_.TesterProbes[static_cast<std::size_t>(HoverTesterProbe)];
    slot.x = p.x;
    slot.y = p.y;
    if (HoverTesterProbe % 2 == 0) host_.PlaceTesterWindow(HoverTesterProbe, true);
  }
  ScopeProbeDragged = AnalyzerProbeDragged = TesterProbeDragged = false;
  model_.CircuitChanged = 1;
  HoverScopeProbe = HoverAnalyzerProbe = HoverTesterProbe = kNoHoverProbe;
  CurrentTool = ReturnTool;
  if (CurrentTool == kToolScopeProbe || CurrentTool == kToolTesterProbe) CurrentTool = kToolEdit;
  Cursor(CurrentTool);
  InvalidateAll();
}

// --- Stepped parts.

int EditController::StepPartPosition(int index, int step) {
  // The position count is the value text's second token, and the picture count is the symbol's
  // variant_count. Parts with no symbol, no positions or a single picture are not stepped.
  if (index < 0 || index >= model_.PartCount) return kStepNotStepped;
  PartRecord& part = model_.Parts[static_cast<std::size_t>(index)];
  const std::vector<std::string_view> tokens = SplitTokens(RecordText(part.value_text), " ");
  const int positions = tokens.size() >= 2 ? LeadingInt(tokens[1]) : 0;
  const SymbolRecord* symbol = symbols_.PartSymbol(part.kind);
  const int pictures = symbol ? symbol->variant_count : 0;
  if (positions <= 0 || pictures <= 1) return kStepNotStepped;
  const int old_picture = SteppedPartPicture(part.variant, positions, pictures);
  int result = kStepSamePicture;
  // The sum is taken in 64 bits so that variant + step cannot overflow. It is then clamped to the
  // range 0 to positions. For example, with 10 positions, variant 9 and step 2, the sum of 11
  // becomes 10 and gives kStepClampedHigh.
  std::int64_t position = static_cast<std::int64_t>(part.variant) + step;
  if (position < 0) {
    position = 0;
    result = kStepClampedLow;
  } else if (position > positions) {
    position = positions;
    result = kStepClampedHigh;
  }
  part.variant = static_cast<std::int32_t>(position);
  // A change of picture repaints the part, and this result wins over a clamp result.
  if (SteppedPartPicture(part.variant, positions, pictures) != old_picture) {
    model_.host().InvalidatePart(index);
    return kStepPictureChanged;
  }
  return result;
}

// --- Placing outline.

SymbolStrokes EditController::BuildGhostOutline() const {
  // Kinds that are not part tools or table kinds give an empty outline.
  if (!IsPartTool(GhostKind) || !IsTablePartKind(GhostKind)) return {};
  // The outline is the part as it will be placed: its kind's first picture,
  // turned and mirrored, with the pin stubs of the logic parts.
  PartRecord part;
  part.kind = GhostKind;
  part.SetRotation(GhostRotation);
  // The two mirror bits are placed at bits 2 and 3 of the attribute.
  part.attribute = static_cast<std::uint16_t>(part.attribute | ((GhostMirror & 3) << 2));
  if (GhostKind == kKindVariableResistor) part.variant = 5;
  // The circuit holds one sample-and-hold: with one placed the delay's own
  // outline shows.
  if (GhostKind == kKindDelay && model_.SampleHoldRequest && GetType63Value(model_) == 0.0) {
    part.variant = 1;
  }
  // The value text is given so that the outline is built like a placed part.
  SetRecordText(part.value_text, DefaultValueText(GhostKind, part.variant));
  return BuildPartStrokes(symbols_, part, PartDrawState{});
}

// The ghost shown is erased first. The probe outline is the symbol's first variant, placed at the
// snapped point.
void EditController::ShowProbeOutline(int symbol) {
  EraseGhost();
  const SymbolRecord& record = symbols_.main[static_cast<std::size_t>(symbol)];
  const auto points = record.VariantPoints(0);
  ghost_outline_ = {record.stroke_counts, {points.begin(), points.end()}};
  ghost_at_ = SnappedPoint;
  XorGhost();
}

// Drawing in XOR mode both shows and erases the outline, so ghost_shown_ flips on each call. It
// must match what is on screen, or the next XOR leaves a stray outline.
void EditController::XorGhost() {
  feedback_.Xor(FeedbackItem::Ghost(ghost_at_, ghost_outline_));
  ghost_shown_ = !ghost_shown_;
}

void EditController::EraseGhost() {
  if (ghost_shown_) XorGhost();
}

// The feedback forgets the outline without drawing it again, so no XOR is left to undo.
// GhostConsumed records that the outline was used.
void EditController::ConsumeGhost() {
  feedback_.Forget(FeedbackKind::kGhost);
  ghost_shown_ = false;
  GhostConsumed = true;
}

// The outline is rebuilt from the current ghost settings. It is drawn again only if it was shown
// before.
void EditController::RedrawGhost() {
  const bool shown = ghost_shown_;
  EraseGhost();
  ghost_outline_ = BuildGhostOutline();
  if (shown) XorGhost();
}

}  // namespace zb
