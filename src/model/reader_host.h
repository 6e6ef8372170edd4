#pragma once
// What the circuit-file reader needs of the program around the model: the
// schematic window and main frame, the instrument windows, and the
// courseware objects. The schematic window implements these; tests use
// fakes. Every operation has a harmless default so that a host implements
// only what it has.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/instrument_position.h"
#include "model/stored_records.h"

namespace zb {

class GeneratorLines;
class SignalFileSlots;

enum class InstrumentKind { kScope, kAnalyzer, kTester };

// A bar layout taken from a file, decoded.
struct BarLayoutState {
  int fast_bar = 0;      // bar order
  int floating_bar = 0;  // floating flags
  bool tool_bar_shown = true;
  bool parts_bar_shown = true;
  std::array<std::int32_t, 4> tool_bar_rect{};  // left, top, right, bottom
  std::array<std::int32_t, 4> parts_bar_rect{};
};

struct BackgroundBrush {
  std::uint32_t style = 0;
  std::uint32_t colour = 0;
  std::int32_t hatch = 0;
};

class CircuitReaderHost {
 public:
  virtual ~CircuitReaderHost() = default;

  // --- Schematic window.
  virtual void KillEffectTimers() {}
  // Closes every open part-setup dialog.
  virtual void ClosePartSetupDialogs() {}
  // Back to the edit mode, link slots cleared without redraw, find dialog
  // reset.
  virtual void ResetEditState() {}
  // Forgets sheet-object windows held for a pending mouse action and the
  // first tester, button, answer box and text box.
  virtual void ClearSheetObjectReferences() {}
  virtual void ClearOpenPoints() {}
  virtual void ClearProbeHover() {}
  // Guide pages have no grid; other circuits take the frame's grids.
  virtual void ApplyGrid(bool guide_page) { (void)guide_page; }
  virtual void SetSheetSize(int width, int height) {
    (void)width;
    (void)height;
  }
  // Time step of the continuous analysis, seconds.
  virtual void SetAnalysisTimeStep(double seconds) { (void)seconds; }
  virtual void SetBackgroundBrush(const BackgroundBrush& brush) { (void)brush; }
  // The brush read becomes the window's background and its pens follow
  // (only after a file that stores one).
  virtual void ActivateBackgroundBrush() {}
  // Right and bottom of the drawing, sheet units.
  virtual void GetDrawingExtent(int& right, int& bottom) {
    right = 0;
    bottom = 0;
  }
  virtual void UpdateScrollRange() {}
  // Model libraries as the function-code word asks.
  virtual void LoadPartsLibrary(std::uint32_t function_code) { (void)function_code; }
  // Empties the clipboard only when the program's own format on it holds a
  // block that fails the checks; other programs' data stays.
  virtual void ClearOwnClipboardData() {}
  virtual void ClearUndoHistory() {}
  virtual void FocusSchematic() {}
  virtual int StandardZoom() const { return 10; }

  // --- Application and frame.
  // The circuit as File New leaves it (used when a read fails half-way).
  virtual void ResetCircuit() {}
  virtual GeneratorLines* SourceLines() { return nullptr; }
  // The sound-file window's input slots (closed when the lines are reset).
  virtual SignalFileSlots* SignalFiles() { return nullptr; }
  // Opens a generator's signal file (stored name, relative names below the
  // documents folder); false when it cannot be opened.
  virtual bool OpenSignalFile(std::string_view stored_name, int generator) {
    (void)stored_name;
    (void)generator;
    return false;
  }
  // Whether a digital-filter coefficient file (stored name, relative names
  // below the user folder) can be opened.
  virtual bool FilterFileExists(std::string_view stored_name) {
    (void)stored_name;
    return false;
  }
  virtual void ApplyBarLayout(const BarLayoutState& state, bool relayout) {
    (void)state;
    (void)relayout;
  }
  // The frame takes placement, zoom and scroll origin when `apply` is set;
  // the file's version says how its zoom is stored.
  virtual void RestorePlacement(const ViewRecordBytes& view, double file_version, bool apply) {
    (void)view;
    (void)file_version;
    (void)apply;
  }
  // Tool-bar buttons of the oscilloscope (803) and analyser (804).
  virtual void SetInstrumentButton(int command, bool pressed) {
    (void)command;
    (void)pressed;
  }
  // Screen and frame measurements; null when there is no frame, and then
  // instrument positions are left as stored.
  virtual const FrameMetrics* Metrics() const { return nullptr; }

  // --- Instrument windows.
  // Closes and deletes every instrument window as the user closes one: the
  // numbers go back and the probes are parked.
  virtual void CloseAllInstruments() {}
  virtual bool HasInstrumentWindow(InstrumentKind kind, int number) const {
    (void)kind;
    (void)number;
    return false;
  }
  // Closes the window as the user does and deletes it.
  virtual void DeleteInstrument(InstrumentKind kind, int number) {
    (void)kind;
    (void)number;
  }
  // Makes the window of that number (not shown yet) and brings it to the
  // front of the model's stacking list; false when the number is not free.
  virtual bool CreateInstrument(InstrumentKind kind, int number) {
    (void)kind;
    (void)number;
    return false;
  }
  // The window takes its record's placement rather than the settings'.
  virtual void SetPlacedFromFile(InstrumentKind kind, int number) {
    (void)kind;
    (void)number;
  }
  virtual void LoadTesterState(int number, const TesterRecordBytes& record) {
    (void)number;
    (void)record;
  }
  // Which instrument a window of the stacking list is; false for none.
  virtual bool IdentifyInstrument(const void* window, InstrumentKind& kind, int& number) const {
    (void)window;
    (void)kind;
    (void)number;
    return false;
  }
  // Applies the whole record (window rectangle included) and creates the
  // window.
  virtual void ShowInstrument(InstrumentKind kind, int number) {
    (void)kind;
    (void)number;
  }
  virtual bool InstrumentVisible(InstrumentKind kind, int number) const {
    (void)kind;
    (void)number;
    return false;
  }
  // Moves tester `number`'s window next to its probe.
  virtual void PlaceTesterWindow(int number) { (void)number; }
};

// An answer box on the page: its question name and entered text.
struct AnswerBoxEntry {
  std::string question;
  std::string answer;
};

// The courseware objects of a page. The object constructors raise the
// counts; the reader checks them against the limits.
class CoursewareHost {
 public:
  virtual ~CoursewareHost() = default;

  virtual void DeleteAllSheetObjects() {}
  virtual void ResetSheetObjectCounts() {}
  virtual int TextObjectCount() const { return 0; }
  virtual int ButtonAndPictureCount() const { return 0; }
  virtual int GraphCount() const { return 0; }

  // A text or answer box (kind 400 or 408) from the model's sheet-object slot
  // `slot` (record and text already read).
  virtual void CreateTextObject(int kind, int slot) {
    (void)kind;
    (void)slot;
  }
  // Pictures, buttons and graphs take a work record and text; `circuit_path`
  // is the file being read, against which relative names resolve (the
  // present circuit path is put back afterwards). A picture ends its edit
  // state; a button becomes the first button when there is none, checks its
  // target and is deleted again when it is not kept in files; a graph joins
  // the list that LayoutGraphs lays out.
  virtual void CreatePicture(const std::array<std::uint8_t, kSheetObjectRecordSize>& record,
                             std::string_view text, std::string_view circuit_path) {
    (void)record;
    (void)text;
    (void)circuit_path;
  }
  virtual void CreateButton(const std::array<std::uint8_t, kSheetObjectRecordSize>& record,
                            std::string_view text, std::string_view circuit_path) {
    (void)record;
    (void)text;
    (void)circuit_path;
  }
  virtual void CreateGraph(const std::array<std::uint8_t, kSheetObjectRecordSize>& record,
                           std::string_view text) {
    (void)record;
    (void)text;
  }
  // Lays out the graphs made during the read.
  virtual void LayoutGraphs() {}
  // The shown answer boxes; the first becomes the window's first answer box.
  virtual std::vector<AnswerBoxEntry> CollectAnswerBoxes() { return {}; }
  virtual int PageNumberOf(std::string_view page_name) {
    (void)page_name;
    return -1;
  }
  virtual void CheckAnswer(int page, std::string_view question, std::string_view answer) {
    (void)page;
    (void)question;
    (void)answer;
  }
  virtual void Evaluate(int page) { (void)page; }
  // The window's second list of shown sheet objects, collected again.
  virtual void RebuildSheetObjectList() {}
};

}  // namespace zb
