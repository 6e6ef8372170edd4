#pragma once
// The editing of the schematic by mouse and keyboard: the current tool and
// every field of the window's edit state, fed with client points, buttons,
// keys and modifier bits by the window. It places parts, draws wires and
// junctions, operates switches, knobs and value steps, picks up probes,
// answers the edit-state queries, draws the temporary pictures through the
// feedback interface, selects by rectangle and runs the window's editing
// timers, and rebuilds the netlist after the edits with its own builder.
// What the selection set then does (drag, commit, delete, turn) is the
// selection editor's; the courseware's objects and page commands are
// reached through their hosts.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/int_rect.h"
#include "model/circuit_model.h"
#include "schematic/edit_feedback.h"
#include "schematic/edit_host.h"
#include "schematic/page_command_host.h"
#include "schematic/schematic_ids.h"
#include "schematic/selection_editor.h"
#include "schematic/selection_set.h"
#include "schematic/sheet_object_input.h"
#include "schematic/symbol_store.h"

namespace zb {

class NetlistBuilder;
class SelectionEditing;

// Wire modes: the wire tool's chain and the arrow tool's pointer over a
// point where a wire or a junction can be started.
inline constexpr int kWireModePlain = 0;
inline constexpr int kWireModeFromArrow = 1;  // ends back in the arrow tool
inline constexpr int kWireModeRedraw = 2;     // a lifted wire is drawn again
inline constexpr int kWireModeOverEnd = 3;    // arrow over a wire end or terminal
inline constexpr int kWireModeOverWire = 4;   // arrow where a junction can go

// DragKind: what follows the mouse.
inline constexpr int kDragNone = 0;
inline constexpr int kDragPastedSet = 1;
inline constexpr int kDragMovedSet = 2;
inline constexpr int kDragNewObject = 3;

// Pending state of a pasted or moved set.
inline constexpr int kPendingNone = 0;
inline constexpr int kPendingFloating = 1;
inline constexpr int kPendingPlaced = 2;
// A new sheet object made for the placing follows the mouse; a click places
// that object itself, a cancel deletes it.
inline constexpr int kPendingNewObject = 3;

inline constexpr int kNoHoverProbe = -10;
// A picked oscilloscope probe waits off the sheet until it is dropped.
inline constexpr std::int32_t kProbeLiftedCoordinate = -30000;

// Probe tables as the probe states name them.
inline constexpr int kProbeTableScope = 0;
inline constexpr int kProbeTableAnalyzer = 1;
inline constexpr int kProbeTableTester = 2;
// Probe selection states.
inline constexpr std::int32_t kProbeInsideBand = 1;
inline constexpr std::int32_t kProbeSelected = 2;

// Results of StepPartPosition.
inline constexpr int kStepNotStepped = 0;
inline constexpr int kStepPictureChanged = 1;
inline constexpr int kStepClampedHigh = 2;
inline constexpr int kStepSamePicture = 3;
inline constexpr int kStepClampedLow = -1;

// The repeat of a held knob: period and step per firing of timer 51.
struct KnobRepeat {
  bool repeats = false;
  int period = 0;  // milliseconds
  int step = 0;
};
// From the range token of the value text (-1 when missing) and the
// direction of the click.
KnobRepeat KnobRepeatFor(int range, int direction);

// The probe tooltip's text for the hover slots (-10 none), empty when none
// is hovered; and its position handed to the label window.
std::string ProbeTooltipText(int scope_slot, int analyzer_slot, int tester_slot);
IntPoint ProbeTooltipPosition(SheetPoint mouse, int zoom, SheetPoint scroll_origin);

// Auto-scroll while dragging: the sheet units the view moves by for a
// client point, given the client size and the previous point.
IntPoint AutoScrollAmount(IntPoint client_point, IntPoint client_size, IntPoint last_point);

class EditController {
 public:
  // `selection` is the window's selection set, whose sheet objects the
  // editing selects.
  EditController(CircuitModel& model, SelectionSet& selection, const SymbolStore& symbols,
                 EditHost& host, EditFeedback& feedback);
  ~EditController();
  EditController(const EditController&) = delete;
  EditController& operator=(const EditController&) = delete;

  CircuitModel& Model() { return model_; }
  SelectionSet& Set() { return set_; }
  const CircuitModel& Model() const { return model_; }
  const SymbolStore& Symbols() const { return symbols_; }
  EditHost& Host() { return host_; }
  EditFeedback& Feedback() { return feedback_; }

  // The selection editing (null: the controller's own), the courseware's
  // sheet objects and page commands (null: none).
  void SetSelectionEditor(SelectionEditor* editor);
  SelectionEditor& Selection() { return *selection_; }
  SelectionEditing& Selecting() { return *own_selection_; }
  void SetSheetObjects(SheetObjectInput* objects);
  SheetObjectInput& SheetObjects() { return *objects_; }
  void SetPageCommands(PageCommandHost* pages);
  PageCommandHost& PageCommands() { return *pages_; }

  // Rebuilds the netlist after an edit (with an undo checkpoint when
  // `snapshot` is set); the host then shows the node count. Every rebuild of
  // the window's circuit runs here, so the builder keeps what one build
  // remembers for the next.
  void BuildNetlist(bool snapshot);

  // --- Window messages (client points in pixels, modifier bits).
  void EvLButtonDown(IntPoint client, int modifiers);
  void EvMouseMove(IntPoint client, int modifiers, bool left_button);
  bool EvLButtonUp(IntPoint client, int modifiers);
  void EvLButtonDblClk(IntPoint client, int modifiers);
  void EvRButtonDown(IntPoint client, int modifiers);
  // `repeat` above 1 is an auto-repeated key: ignored.
  void EvKeyDown(int key, int repeat, int modifiers);
  void EvKeyUp(int key, int modifiers);
  void EvChar(char32_t ch);
  // One of the editing timers fired.
  void EvTimer(int timer_id);
  // Asked before the program closes: a pending pasted set is dropped.
  void CanClose();

  // --- Mouse point.
  // Converts a point (client pixels when `client`) to sheet units and snaps
  // it.
  void TrackMousePoint(IntPoint point, bool client);
  // (v + 2) / 5 x 5 per axis.
  static SheetPoint WireGridPoint(SheetPoint point);
  // A wire end, junction or part terminal at the point.
  bool PointMeetsItem(SheetPoint point) const;

  // --- Tools.
  // Makes a tool current; `keep_tool` goes to the drop of a pending paste.
  void SetTool(int tool, bool keep_tool = false);
  void ResetTool() { SetTool(kToolEdit); }
  // Zoom mode direction (1 in, -1 out, 0 off).
  void SetZoomMode(int direction);
  bool ToolButtonDown();
  bool ToolButtonUp();
  void HoverTools();
  void LeaveHoverTool();
  int StepPartPosition(int part, int step);

  // --- Edit states and selection queries.
  bool HasSelection() const;
  bool IsPartSelected(int index) const;
  bool IsEditMode() const;
  bool IsEditSelecting() const;
  bool IsMoveReady() const;
  int GetActiveKind() const;
  bool IsIdle() const;
  bool CanEditTextObject(const SheetObject* object, bool strict) const;
  int TextSelectState(const SheetObject* object) const;
  // A sheet object that goes leaves the selection with its frame.
  void RemoveFromList(SheetObject* object, bool from_selection);
  bool CanEditSingleSelection() const;
  // The enabler of the command that opens the selection's dialog.
  bool PartDialogEnabled() const { return !SetDragActive && CanEditSingleSelection(); }
  void RestoreEditMode();

  // --- Feedback, wire pickup, junction clicks.
  void TrackMouseFeedback();
  void MoveSelectionFeedback(int x, int y, bool absolute);
  // The selection set drawn at or taken off its copies' places.
  void XorSelection();
  bool SelectionImageShown() const { return selection_shown_; }
  void EndRubberBand();
  void DrawTextSelection(int n);
  // A selected sheet object's frame shown (in the tool's pen) or taken off.
  void ShowObjectFrame(SelectedSheetObject& object, bool shown);
  bool PickWireStart(SheetPoint point);
  bool AddJunctionOnWire(SheetPoint point);
  bool AddJunctionAtPoint(SheetPoint point);
  // The rubber-band wire follows the mouse, horizontal or vertical.
  void SnapWireEnd();
  // The placing outline at the snapped point, built anew when its kind,
  // turn or mirror changed (the R and M keys of the placing tool).
  void RedrawGhost();
  // The outline is off the screen (the window is painted anew under it):
  // the next mouse move only draws it.
  void ConsumeGhost();

  // --- Rectangle selection and single-item drag.
  bool SelectInRectangle();
  bool BeginDrag();
  // The selection by the rubber band: everything inside it.
  bool SelectRubberBand();
  // Drag offset: the first selected item's position less the snapped
  // point (the raw point for a sheet object).
  void SelectionOrigin();
  IntRect SelectionBounds() const;
  // All selections and probe states emptied; frames of the sheet objects
  // come off the screen.
  void ClearSelection();
  // The selected sheet objects dropped, their frames taken off the screen:
  // a frame left shown would be drawn again at every paint.
  void DropSelectedObjects();
  // The rubber band drawn at or taken off its rectangle.
  void XorRubberBand();

  // --- Timers.
  void KillEffectTimers();
  void CloseTooltip();

  // --- Courseware.
  void RunButtonCommand(const ButtonCommand& command);
  // The page data file of a page file (bare name, ".dat") in the user folder.
  std::filesystem::path PageDataPath(std::string_view page_file) const;
  // Text-entry mark: a client point, or (-1, -1) to hide it.
  void SetTextMark(IntPoint client);

  // --- The window's edit state. Tool and mouse.
  int CurrentTool = kToolEdit;
  int ReturnTool = kToolEdit;  // after a hover tool, zoom mode or placing
  int ToolAfterPaste = kToolEdit;
  int ToolSetMark = 0;
  bool EditSwitch = true;  // the frame's edit switch has no command: always on
  int ZoomMode = 0;
  int Modifiers = 0;
  SheetPoint ViewOrigin{};
  SheetPoint MousePoint{};
  SheetPoint MouseDelta{};
  SheetPoint SnappedPoint{};
  SheetPoint SnappedDelta{};
  SheetPoint GridPoint{};  // the last point taken to 5 units
  int SnapStep = 10;
  IntPoint AutoScrollLast{};
  // Wire tool.
  bool StartNewChain = true;  // also the idle flag: no wire is being drawn
  SheetPoint ChainStart{};
  SheetPoint WirePrev{};
  SheetPoint WireMoving{};
  std::array<SheetPoint, 2> SavedWireEnds{};
  WireRecord SavedWire{};
  int WireMode = kWireModePlain;
  // Hover and operating tools.
  int HoverScopeProbe = kNoHoverProbe;
  int HoverAnalyzerProbe = kNoHoverProbe;
  int HoverTesterProbe = kNoHoverProbe;
  bool ScopeProbeDragged = false;
  bool AnalyzerProbeDragged = false;
  bool TesterProbeDragged = false;
  int KnobPart = -1;
  int KnobDirection = 0;
  int KnobRepeatStep = 0;
  bool ToggleOnRelease = false;
  // Placing outline.
  bool GhostReinit = true;
  bool GhostConsumed = false;
  int GhostKind = 0;
  int GhostRotation = 0;
  int GhostMirror = 0;
  // Drag and selection.
  bool Capture = false;
  // The last left press came to this window (a sheet object may drop one);
  // only the release of such a press places a pasted set.
  bool PressTaken = false;
  bool SetDragActive = false;
  int DragKind = kDragNone;
  int PendingState = kPendingNone;
  bool DragCopy = false;
  bool DragRawPoint = false;
  IntPoint DragOffset{};
  SheetPoint PressPoint{};
  IntRect RubberBand{};
  IntRect PreviousBand{};
  bool RubberBandShown = false;
  bool XorContextHeld = false;
  bool IncludeJunctions = true;
  bool IncludeWires = true;
  bool IncludeParts = true;
  int PickedPart = -1;
  SheetObject* SheetObjectTarget = nullptr;
  // The selected sheet objects with their frames (the window's selection set).
  std::vector<SelectedSheetObject>& SelObjects;
  bool CtrlHighlight = false;
  bool PopupMenuOpen = false;
  int DoubleClickedKind = -1;
  int DoubleClickedIndex = -1;
  bool SettingsClicked = false;
  IntPoint TextMark{-1, -1};

 private:
  bool Ctrl() const { return (Modifiers & kModifierCtrl) != 0; }
  bool Shift() const { return (Modifiers & kModifierShift) != 0; }
  void Cursor(int code) { host_.SetToolCursor(code); }
  void Invalidate(const IntRect& r, int grow);
  void InvalidateAll() { model_.host().InvalidateAll(false); }
  // Re-traces the collected points and empties the list.
  void CheckCollectedPoints();
  // Ends the wire chain: the rubber-band wire goes, a lifted wire is put
  // back (wire mode 2).
  void EndWireChain();
  void RestoreLiftedWire();
  void XorWireSegment();
  // The placing outline of the current kind at the snapped point.
  SymbolStrokes BuildGhostOutline() const;
  void XorGhost();
  void EraseGhost();
  // A picked-up probe follows the mouse as the outline of its symbol.
  void ShowProbeOutline(int symbol);
  bool GhostShown() const { return ghost_shown_; }
  void ProbeToolButtonDown();
  void WireToolButtonDown();
  void JunctionToolButtonDown();
  void PartToolButtonDown();
  void KnobButtonDown();
  void DropProbe();
  bool HoverProbe();
  bool HoverPart();
  void HoverWirePoint();
  void EndHoverTool();
  void KnobTimer(int timer_id);
  void StepTimer(int timer_id);
  void TooltipTimer();
  void OutsideDocumentTimer();
  void ArrowKey(int key);
  void EscapeKey();
  void EnterKey();
  void ScrollBy(int dx, int dy);
  void OpenPageButton(const ButtonCommand& command);
  void BackButton();
  void DocumentButton(const ButtonCommand& command);
  // Asks before a document or web link opens, and says why a refused one
  // did not; true when it opened.
  bool AskAndOpenDocument(std::string_view target, int kind);
  bool SavePageData(std::string_view page_file);
  void LoadPageData(std::string_view page_file);

  CircuitModel& model_;
  SelectionSet& set_;
  const SymbolStore& symbols_;
  EditHost& host_;
  EditFeedback& feedback_;
  std::unique_ptr<SelectionEditing> own_selection_;
  std::unique_ptr<NetlistBuilder> netlist_builder_;
  SelectionEditor* selection_ = nullptr;
  SheetObjectInput no_objects_;
  SheetObjectInput* objects_ = &no_objects_;
  PageCommandHost no_pages_;
  PageCommandHost* pages_ = &no_pages_;
  SymbolStrokes ghost_outline_;
  SheetPoint ghost_at_{};
  bool ghost_shown_ = false;
  bool wire_shown_ = false;
  bool selection_shown_ = false;
  SheetPoint drag_frame_at_{};
  bool drag_frame_shown_ = false;
};

}  // namespace zb
