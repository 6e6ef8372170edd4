/*
 * Builds the editing controller over a real circuit model and netlist builder, with one fake
 * window playing the model's host, the editor's host and its feedback sink. The fake reads the
 * symbols in its constructor, then records every call it receives in public fields that the tests
 * read back. Xor toggles items in a ledger, so a test can count what is still drawn. EditTest
 * creates the model from the window, then the builder from the model, hands the builder back to
 * the window, and only then creates the controller, so netlist requests reach a live builder.
 */
#pragma once
// The editing controller on a circuit with the shipped symbols, a window
// host that records timers, cursors, tooltips, menus and scrolls, and a
// feedback ledger standing in for the XOR drawing.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/circuit_model.h"
#include "model/netlist_builder.h"
#include "model/part_registration.h"
#include "platform/message_box_recorder.h"
#include "schematic/edit_controller.h"
#include "schematic/part_terminals.h"
#include "schematic/symbol_file.h"

namespace zb::test {

class FakeEditWindow : public ModelHost, public EditHost, public EditFeedback {
 public:
  // geometry_ is constructed from symbols, which is declared earlier and so already exists; the
  // symbol file is read afterwards, in the body.
  FakeEditWindow() : geometry_(symbols) {
    // EXPECT rather than ASSERT: if the symbol file cannot be read, the failure is recorded and
    // the fixture still finishes constructing.
    EXPECT_TRUE(ReadSymbolFile(symbols, ZB_SOURCE_DATA_DIR, false));
  }

  // ModelHost.
  const void* OwnerWindow() const override { return nullptr; }
  const PartGeometry* Geometry() const override { return &geometry_; }
  // Records the raw snapshot value, then forwards to the builder only once EditTest::SetUp has
  // linked one; any nonzero value is passed on as true.
  void BuildNetlist(int snapshot) override {
    builds.push_back(snapshot);
    if (builder) builder->BuildNetlist(snapshot != 0);
  }
  // Counts repaints; the argument is ignored.
  void InvalidateAll(bool) override { ++repaints; }
  void TakeUndoSnapshot() override { ++snapshots; }

  // EditHost.
  EditView View() const override { return view; }
  // Records the origin and moves the scroll into client units: at zoom 10 the scroll equals the
  // sheet point, and at zoom 20 an origin of (30, 40) gives (60, 80).
  void ScrollToSheet(SheetPoint origin) override {
    scrolled_to.push_back(origin);
    view.scroll = {origin.x * view.zoom / 10, origin.y * view.zoom / 10};
  }
  // Keeps the latest period for each timer id, and KillTimer erases the id, so an empty map means
  // no timer is running.
  void StartTimer(int id, int ms) override { timers[id] = ms; }
  void KillTimer(int id) override { timers.erase(id); }
  bool HasFocus() const override { return focus; }
  void SetToolCursor(int code) override { cursor = code; }
  void ShowProbeTooltip(IntPoint position, std::string_view text) override {
    tooltip = std::string(text);
    tooltip_at = position;
  }
  void CloseTooltip() override { tooltip.clear(); }
  void HideProbeMarker(int marker) override { hidden_markers.insert(marker); }
  void PlaceTesterWindow(int slot, bool show) override { tester_windows[slot] = show; }
  // Shares builds with BuildNetlist, storing 1 or 0, so a test sees both kinds of request in call
  // order.
  void NetlistBuilt(bool snapshot) override { builds.push_back(snapshot ? 1 : 0); }
  void PauseInstruments() override { ++pauses; }
  void ResumeInstruments() override { ++resumes; }
  void ShowContextMenu(int mode, int tool, bool switches) override {
    menus.push_back({mode, tool, switches});
  }
  void RunCommand(int command) override { commands.push_back(command); }
  void ShowFrame(bool show) override { frame_shown = show; }
  std::uint32_t FunctionCodeWord() const override { return function_code; }
  // Logs each query and answers with dialog_answer, which lets a test decide whether a dialog
  // exists for the item.
  bool EditPartProperties(int mode, int index, bool open) override {
    dialog_asks.push_back({mode, index, open});
    return dialog_answer;
  }

  // EditFeedback.
  void Xor(const FeedbackItem& item) override {
    // Toggling rather than adding mirrors XOR drawing: drawing the same item twice erases it.
    ledger.Toggle(item);
    ++xor_count;
  }
  void Forget(FeedbackKind kind) override { ledger.Forget(kind); }
  // Counts the ledger items of one kind that are currently shown.
  int Shown(FeedbackKind kind) const {
    int n = 0;
    for (const FeedbackItem& i : ledger.Shown()) n += i.kind == kind;
    return n;
  }

  SymbolStore symbols;
  NetlistBuilder* builder = nullptr;
  // Zoom 10 and a scroll of 0, 0, the case in which sheet points and client points coincide.
  EditView view{10, {0, 0}, {800, 600}};
  std::map<int, int> timers;
  bool focus = true;
  // Stays -1 until the controller sets a cursor.
  int cursor = -1;
  std::string tooltip;
  IntPoint tooltip_at{};
  std::set<int> hidden_markers;
  std::map<int, bool> tester_windows;
  std::vector<SheetPoint> scrolled_to;
  struct Menu {
    int mode, tool;
    bool switches;
  };
  std::vector<Menu> menus;
  std::vector<int> commands;
  struct DialogAsk {
    int mode, index;
    bool open;
  };
  std::vector<DialogAsk> dialog_asks;
  bool dialog_answer = true;
  std::vector<int> builds;
  int repaints = 0;
  int snapshots = 0;
  int pauses = 0;
  int resumes = 0;
  // Starts shown, so a test only sees false after ShowFrame(false).
  bool frame_shown = true;
  // Returned by FunctionCodeWord; the courseware tests use it to switch page-data writing on or
  // off.
  std::uint32_t function_code = 0;
  FeedbackLedger ledger;
  int xor_count = 0;

 private:
  SymbolPartGeometry geometry_;
};

// A sheet object that only has a kind and a rectangle.
class SheetObjectStub : public SheetObject {
 public:
  // The kind also serves as the window id; the rectangle defaults to empty.
  explicit SheetObjectStub(std::int32_t kind, IntRect rect = {}) : kind_(kind), rect_(rect) {}
  std::int32_t WindowId() const override { return kind_; }
  bool HasWindow() const override { return true; }
  bool IsSheetObject() const override { return true; }
  IntRect SheetRect() const override { return rect_; }
  bool SelectableFlag() const override { return true; }
  // Does nothing, because the stubs live on the test's stack.
  void DestroyAndDelete() override {}
  std::int32_t Identifier() const override { return 0; }
  void SetIdentifier(std::int32_t) override {}
  void SaveRecord(SheetObjectImage&, std::string&) override {}
  void LoadRecord(const SheetObjectImage&, std::string_view) override {}
  void SetSheetRect(const IntRect& rect) override { rect_ = rect; }
  // Counts EndEdit calls so a test can check that a tool change ended editing.
  void EndEdit() override { ++end_edits; }
  int end_edits = 0;

 private:
  std::int32_t kind_;
  IntRect rect_;
};

// The wire tool from `a` straight to `b` (client points at zoom 10 with the
// view at 0, 0 are sheet points), then Escape to end the chain.
inline void DrawWireWithTool(EditController& e, SheetPoint a, SheetPoint b) {
  // Each point gets a move, a press and a release, as a user's click would; the second click ends
  // the segment at b.
  e.SetTool(kToolWire);
  for (const SheetPoint p : {a, b}) {
    e.EvMouseMove(p, 0, false);
    e.EvLButtonDown(p, 0);
    e.EvLButtonUp(p, 0);
  }
  e.EvKeyDown(kKeyEscape, 1, 0);
}

class EditTest : public testing::Test {
 protected:
  // The order matters: the builder needs the model, the window must hold the builder before any
  // netlist request, and the controller takes the model, the selection, the symbols and the window
  // in two roles.
  void SetUp() override {
    model_ = std::make_unique<CircuitModel>(win_);
    builder_ = std::make_unique<NetlistBuilder>(*model_);
    win_.builder = builder_.get();
    edit_ = std::make_unique<EditController>(*model_, selection_, win_.symbols, win_, win_);
  }
  CircuitModel& m() { return *model_; }
  EditController& e() { return *edit_; }

  // Returns PartCount minus one, so the first placement in a fresh model gives 0 and the second
  // gives 1.
  int Place(PartKind kind, int x, int y, int rotation = 0) {
    EXPECT_EQ(RegisterPart(m(), -1, false, PartPlacement{kind, x, y, rotation}), kRegisterDone);
    return m().PartCount - 1;
  }
  // A click of the left button at a sheet point (zoom 10, view at 0, 0).
  void Click(SheetPoint p, int modifiers = 0) {
    e().EvMouseMove(p, modifiers, false);
    e().EvLButtonDown(p, modifiers);
    e().EvLButtonUp(p, modifiers);
  }
  void Move(SheetPoint p, int modifiers = 0, bool held = false) {
    e().EvMouseMove(p, modifiers, held);
  }
  // The texts of the message boxes recorded so far, in order.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const auto& b : boxes_.boxes()) texts.push_back(b.text);
    return texts;
  }

  // Declared first, so it is constructed before and destroyed after every member that may show a
  // message box.
  platform::MessageBoxRecorder boxes_;
  // Declared before model_ and edit_, so it outlives both of them even though both refer to it.
  FakeEditWindow win_;
  std::unique_ptr<CircuitModel> model_;
  std::unique_ptr<NetlistBuilder> builder_;
  // Declared before edit_, so the controller's reference to it stays valid until the controller is
  // destroyed.
  SelectionSet selection_;
  std::unique_ptr<EditController> edit_;
};

}  // namespace zb::test
