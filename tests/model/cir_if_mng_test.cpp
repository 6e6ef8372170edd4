/*
 * Tests CirIfMng, the undo history, against a small model and a fake window. History builds a
 * CircuitModel, a FakeUndoWindow acting as both UndoHost and UndoInstruments, and the history over
 * them. Each test changes a resistor's value text, sheet objects, instrument records or the view,
 * calls TakeSnapshot as a checkpoint, then walks Undo and Redo and checks what came back. The fake
 * writes and reads its state through WriteSelectionBlock and ReadSelectionBlock, so stored steps
 * round-trip through the block format. Instruments are byte arrays in optionals, so a test can
 * open, edit or close one directly.
 */
#include "model/cir_if_mng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/standard_messages.h"
#include "fake_model_host.h"
#include "model/record_text.h"
#include "model/selection_block.h"
#include "platform/global_memory.h"
#include "platform/message_box_recorder.h"

namespace zb {
namespace {

// A window for the history: parts without tails, wires and junctions written
// as blocks from the model, sheet objects as (kind, id, rectangle, text), and
// fake instruments whose records are plain bytes.
class FakeUndoWindow : public UndoHost, public UndoInstruments {
 public:
  // A sheet object as the fake keeps it; the defaulted equality lets tests compare whole object
  // lists after a redo.
  struct Object {
    std::int32_t kind = kKindTextBox;
    std::int32_t id = 0;
    IntRect rect{};
    std::string text;
    friend bool operator==(const Object&, const Object&) = default;
  };

  // Only a reference is kept, so the model must outlive the window, as History's member order
  // ensures.
  explicit FakeUndoWindow(CircuitModel& model) : m_(model) {}

  // Returns 0 both for refuse_mode and when the written block is larger than area, which is how a
  // test makes a state not fit. Otherwise it returns the byte count copied into the front of area.
  std::size_t SerializeBlock(int mode, std::span<std::uint8_t> area) override {
    if (mode == refuse_mode) return 0;
    SelectionBlock b;
    // Only the items mode carries parts (with empty tails), wires and junctions, each up to the
    // model's current counts.
    if (mode == kBlockModeItems) {
      for (int i = 0; i < m_.PartCount; ++i) b.parts.push_back({m_.Parts[i], {}});
      b.wires.assign(m_.Wires.begin(), m_.Wires.begin() + m_.WireCount);
      b.junctions.assign(m_.Junctions.begin(), m_.Junctions.begin() + m_.JunctionCount);
    }
    // Objects are written in every mode; the rectangle is packed into the record at the sheet
    // offsets, so the history only sees record bytes.
    for (const Object& o : objects) {
      BlockObject& stored = b.objects.emplace_back();
      stored.kind = o.kind;
      stored.id = o.id;
      SetI32(stored.record, record_offset::kSheetLeft, o.rect.left);
      SetI32(stored.record, record_offset::kSheetTop, o.rect.top);
      SetI32(stored.record, record_offset::kSheetRight, o.rect.right);
      SetI32(stored.record, record_offset::kSheetBottom, o.rect.bottom);
      stored.text = o.text;
    }
    const auto bytes = WriteSelectionBlock(b, mode, false);
    if (bytes.size() > area.size()) return 0;
    std::copy(bytes.begin(), bytes.end(), area.begin());
    return bytes.size();
  }
  // The mode is logged before the block is read, so a failed read still shows in pasted_modes; a
  // read error returns false and leaves the model and objects unchanged.
  bool PasteBlock(std::span<const std::uint8_t> block, int mode) override {
    pasted_modes.push_back(mode);
    SelectionBlock b;
    if (ReadSelectionBlock(block, mode, false, b) != BlockError::kNone) return false;
    // An items block replaces the part, wire and junction counts and arrays wholesale.
    if (mode == kBlockModeItems) {
      m_.PartCount = static_cast<std::int32_t>(b.parts.size());
      for (std::size_t i = 0; i < b.parts.size(); ++i) m_.Parts[i] = b.parts[i].record;
      m_.WireCount = static_cast<std::int32_t>(b.wires.size());
      std::copy(b.wires.begin(), b.wires.end(), m_.Wires.begin());
      m_.JunctionCount = static_cast<std::int32_t>(b.junctions.size());
      std::copy(b.junctions.begin(), b.junctions.end(), m_.Junctions.begin());
    }
    // An objects block replaces the whole list, unpacking each rectangle from the same offsets
    // SerializeBlock wrote, in the block's order.
    if (mode == kBlockModeObjects) {
      objects.clear();
      for (const BlockObject& o : b.objects) {
        using namespace record_offset;
        objects.push_back({o.kind,
                           o.id,
                           {GetI32(o.record, kSheetLeft), GetI32(o.record, kSheetTop),
                            GetI32(o.record, kSheetRight), GetI32(o.record, kSheetBottom)},
                           o.text});
      }
    }
    return true;
  }
  // The window is its own instrument provider.
  UndoInstruments* Instruments() override { return this; }
  StoredInstrumentRecords* InstrumentRecords() override { return &records; }
  UndoView CurrentView() const override { return view; }
  // The zoom is stored but the centre is only logged, so the view's other fields are left as they
  // were and tests check the centre in zoom_centres.
  void ApplyUndoZoom(std::int32_t zoom, IntPoint centre) override {
    view.zoom = zoom;
    zoom_centres.push_back(centre);
  }
  void ApplyUndoBackColor(std::uint32_t color) override { view.back_color = color; }
  void ApplyUndoScroll(IntPoint origin) override { view.scroll_origin = origin; }

  // --- Instruments: oscilloscopes 0..1 and testers 0..7.
  bool IdentifyInstrument(const void* window, InstrumentKind& kind, int& number) const override {
    // Only oscilloscopes are identified, by the address of their scope_windows entry; a tester or
    // any other pointer gives false.
    for (int n = 0; n < kScopes; ++n) {
      if (window == &scope_windows[n]) {
        kind = InstrumentKind::kScope;
        number = n;
        return true;
      }
    }
    return false;
  }
  bool HasInstrument(InstrumentKind kind, int number) const override {
    return kind == InstrumentKind::kScope
               ? scopes[number].has_value()
               : kind == InstrumentKind::kTester && testers[number].has_value();
  }
  // Dereferences the optional, so it may only be called for an instrument that HasInstrument
  // reports.
  void SaveRecord(InstrumentKind kind, int number, std::span<std::uint8_t> record) override {
    if (kind == InstrumentKind::kScope)
      std::copy(scopes[number]->begin(), scopes[number]->end(), record.begin());
    if (kind == InstrumentKind::kTester)
      std::copy(testers[number]->begin(), testers[number]->end(), record.begin());
  }
  // Each load is logged with its mode. The bytes go into the existing optional, so the instrument
  // must be created first.
  void LoadRecord(InstrumentKind kind, int number, std::span<const std::uint8_t> record,
                  int mode) override {
    loads.push_back({kind, number, mode});
    if (kind == InstrumentKind::kScope)
      std::copy(record.begin(), record.end(), scopes[number]->begin());
    if (kind == InstrumentKind::kTester)
      std::copy(record.begin(), record.end(), testers[number]->begin());
  }
  // An oscilloscope also goes to the front of the model's z-order; testers never enter it.
  // Creation always succeeds and is logged with mode 0.
  bool CreateInstrument(InstrumentKind kind, int number) override {
    if (kind == InstrumentKind::kScope) {
      scopes[number].emplace();
      m_.ZOrder.BringToFront(&scope_windows[number]);
    } else {
      testers[number].emplace();
    }
    created.push_back({kind, number, 0});
    return true;
  }
  void ShowInstrument(InstrumentKind kind, int number) override {
    shown.push_back({kind, number, 0});
  }
  // Removing the scope from the z-order keeps ZOrder.GetCount equal to the number of open
  // oscilloscopes.
  void CloseInstrument(InstrumentKind kind, int number) override {
    if (kind == InstrumentKind::kScope) {
      scopes[number].reset();
      m_.ZOrder.Remove(&scope_windows[number]);
    } else {
      testers[number].reset();
    }
  }
  // Opens a scope from the test side like CreateInstrument, but without logging it as created.
  void OpenScope(int n) {
    scopes[n].emplace();
    m_.ZOrder.BringToFront(&scope_windows[n]);
  }

  // A logged instrument call; mode is 0 for create and show entries.
  struct Call {
    InstrumentKind kind;
    int number;
    int mode;
  };
  std::vector<Object> objects;
  std::array<std::optional<OscRecordBytes>, kScopes> scopes;
  std::array<std::optional<TesterRecordBytes>, kTesters> testers;
  // Only the addresses of these ints matter: they identify scope windows to the z-order and to
  // IdentifyInstrument.
  std::array<int, kScopes> scope_windows{};
  // The record table the history keeps up to date at every checkpoint.
  StoredInstrumentRecords records;
  std::vector<Call> loads, created, shown;
  std::vector<int> pasted_modes;
  std::vector<IntPoint> zoom_centres;
  UndoView view;
  // The block mode whose serialisation is refused; -1 matches no mode the tests use.
  int refuse_mode = -1;

 private:
  CircuitModel& m_;
};

// Members are built in declaration order (host, model, window, undo), so the model exists before
// the window and the history that both reference it.
struct History {
  History() : window(model), undo(model, window) {}

  // A resistor whose value text tells the states apart.
  void SetState(std::string_view value) {
    if (model.PartCount == 0) {
      PartRecord& p = model.Parts[0];
      p.kind = kKindResistor;
      p.SetDesignatorNumber(1);
      p.x = 100;
      p.y = 100;
      p.nets.fill(kNetNoTerminal);
      model.PartCount = 1;
    }
    SetRecordText(model.Parts[0].value_text, value);
  }
  std::string State() const { return std::string(RecordText(model.Parts[0].value_text)); }
  // Returns GetPoints' result: 0 with only the base step, 1 after one step, and -1 once the
  // history has been emptied, as the tests expect.
  int Newest() const {
    int o, c, n;
    return undo.GetPoints(o, c, n);
  }

  test::FakeModelHost host;
  CircuitModel model{host};
  FakeUndoWindow window;
  CirIfMng undo;
};

// The sections the first checkpoint writes into step 0; no other section has a blob there.
constexpr int kWrittenSections[] = {1, 2, 3, 4, 5, 8, 10, 11, 13};

// Undo's result is false at the oldest step and also when only sheet objects came back, so the
// true results below come from steps that restored the resistor.
TEST(CirIfMng, EmptyOldestAndNewestDoNothing) {
  History h;
  EXPECT_FALSE(h.undo.Redo());
  EXPECT_FALSE(h.undo.Undo());  // its checkpoint makes the base step, at which it stands
  EXPECT_EQ(h.Newest(), 0);
  for (int s = 0; s < kUndoSections; ++s) {
    const bool written = std::find(std::begin(kWrittenSections), std::end(kWrittenSections), s) !=
                         std::end(kWrittenSections);
    EXPECT_EQ(h.undo.HasBlob(s, 0), written) << s;
  }
  h.undo.TakeSnapshot();  // nothing changed: no new step
  EXPECT_EQ(h.Newest(), 0);

  h.SetState("2k");
  h.undo.TakeSnapshot();
  EXPECT_EQ(h.Newest(), 1);
  // A step stores only the sections that changed; the view section is written even though the view
  // did not change.
  EXPECT_FALSE(h.undo.HasBlob(kUndoObjectSection, 1));  // only what changed
  EXPECT_TRUE(h.undo.HasBlob(kUndoViewSection, 1));
  EXPECT_FALSE(h.undo.Redo());
  EXPECT_TRUE(h.undo.Undo());
  EXPECT_FALSE(h.undo.Undo());
  EXPECT_TRUE(h.undo.Redo());
  EXPECT_EQ(h.State(), "2k");
  EXPECT_FALSE(h.undo.Redo());
}

// The base step sits in slot 0 and each step moves one slot on. After 31 steps the newest is back
// in slot 0 and the oldest is slot 1, so the slots wrap at 31. Counting back 29 undos from slot 0
// lands on slot 2, which holds "2", and the next undo is refused.
TEST(CirIfMng, ThirtyOneChangesThenTwentyNineUndos) {
  History h;
  for (int state = 1; state <= 31; ++state) {
    h.SetState(std::to_string(state));
    h.undo.TakeSnapshot();
  }
  // The 31st step overwrote the first; the second is now the oldest.
  int oldest, current, newest;
  h.undo.GetPoints(oldest, current, newest);
  EXPECT_EQ(oldest, 1);
  EXPECT_EQ(newest, 0);
  for (int i = 0; i < 29; ++i) ASSERT_TRUE(h.undo.Undo()) << i;
  EXPECT_EQ(h.State(), "2");
  for (int s : kWrittenSections) EXPECT_TRUE(h.undo.HasBlob(s, oldest)) << s;
  EXPECT_FALSE(h.undo.Undo());
  EXPECT_EQ(h.State(), "2");
}

// A checkpoint taken after an undo replaces the redo steps, so undo from "d" goes back to "b".
TEST(CirIfMng, ChangeAfterUndoDropsTheRedoTail) {
  History h;
  for (const char* state : {"a", "b", "c"}) {
    h.SetState(state);
    h.undo.TakeSnapshot();
  }
  ASSERT_TRUE(h.undo.Undo());
  EXPECT_TRUE(h.undo.CanRedo());
  h.SetState("d");
  h.undo.TakeSnapshot();
  EXPECT_FALSE(h.undo.CanRedo());
  EXPECT_FALSE(h.undo.Redo());
  ASSERT_TRUE(h.undo.Undo());
  EXPECT_EQ(h.State(), "b");
}

// Changing only the right and bottom edges is no step; moving the left edge is one. Undoing it
// pastes only the objects mode.
TEST(CirIfMng, TextBoxMoveUndoesWithoutAnItemRestore) {
  History h;
  h.SetState("1k");
  h.window.objects.push_back({kKindTextBox, 4, {10, 10, 60, 22}, "note"});
  h.undo.TakeSnapshot();
  // A text box's size follows its text: no step.
  h.window.objects[0].rect = {10, 10, 80, 40};
  h.undo.TakeSnapshot();
  EXPECT_EQ(h.Newest(), 0);
  h.window.objects[0].rect = {30, 10, 80, 40};
  h.undo.TakeSnapshot();
  EXPECT_EQ(h.Newest(), 1);
  h.window.pasted_modes.clear();
  EXPECT_FALSE(h.undo.Undo());  // only sheet objects came back: no netlist rebuild
  EXPECT_EQ(h.window.pasted_modes, std::vector<int>{kBlockModeObjects});
  // Back to its stored form (a real text box sizes itself to its text).
  EXPECT_EQ(h.window.objects[0].rect, (IntRect{10, 10, 60, 22}));
}

// The objects are written in their windows' stacking order, which a
// restore changes when it stacks them by kind: the same objects in another
// order are no change, so the checkpoint after an undo keeps the redo step.
TEST(CirIfMng, SheetObjectsInAnotherOrderAreNoChange) {
  using Object = FakeUndoWindow::Object;
  const Object graph{kKindGraph, 4, {320, 20, 440, 120}, "120,100,0,0"};
  const Object picture{kKindPicture, 1, {40, 60, 104, 100}, "1 .\\course.bmp"};
  // Two text boxes alike but for their numbers, which do not count for them.
  const Object note{kKindTextBox, 0, {40, 20, 60, 30}, "note"};
  // Differs from note only in id, which the comparison ignores for text boxes.
  const Object same_note{kKindTextBox, 2, {40, 20, 60, 30}, "note"};
  History h;
  h.SetState("1k");
  h.window.objects = {graph, note, picture, same_note};
  h.undo.TakeSnapshot();
  const struct {
    const char* what;
    std::vector<Object> objects;
    bool step;
  } cases[] = {
      {"restacked", {picture, graph, same_note, note}, false},
      {"reversed", {same_note, picture, note, graph}, false},
      {"one gone", {picture, graph, note}, true},
      {"a note twice, the picture gone", {note, graph, note, same_note}, true},
      {"the graph renumbered",
       {picture, {kKindGraph, 5, graph.rect, graph.text}, note, same_note},
       true},
      {"the graph emptied",
       {picture, {kKindGraph, 4, graph.rect, "120,100,-1,-1"}, note, same_note},
       true},
  };
  // Each case starts from the four objects with a cleared history and a fresh base step, restored
  // at the end of the loop.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    h.window.objects = c.objects;
    h.undo.TakeSnapshot();
    EXPECT_EQ(h.Newest(), c.step ? 1 : 0);
    if (c.step) {
      EXPECT_FALSE(h.undo.Undo());  // sheet objects only: no netlist rebuild
      // The window stacks what came back by kind.
      std::reverse(h.window.objects.begin(), h.window.objects.end());
      h.undo.TakeSnapshot();
      EXPECT_TRUE(h.undo.CanRedo());
      h.undo.Redo();
      // Redo brings back the case's objects in the case's own order.
      EXPECT_EQ(h.window.objects, c.objects);
    }
    h.window.objects = {graph, note, picture, same_note};
    h.undo.Clear();
    h.undo.TakeSnapshot();
  }
}

TEST(CirIfMng, InstrumentRecordsMakeStepsOnlyByTheirProbes) {
  struct Case {
    const char* name;
    bool tester;
    std::size_t offset;
    std::int32_t before;
    std::int32_t after;
    bool step;
  } cases[] = {
      {"oscilloscope probe moved", false, 304 + 8, 100, 140, true},
      {"oscilloscope time scale", false, 200, 1, 2, false},
      {"probe not placed before", false, 304 + 4, kProbeNotPlaced, 500, false},
      {"tester setting", true, 40, 0, 1, true},
      {"tester window place", true, 12, 0, 300, false},
  };
  // Each case gets a fresh History. The tester is put straight into its optional, so it stays out
  // of the z-order, while scope 1 opens through OpenScope.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    History h;
    if (c.tester) {
      h.window.testers[3].emplace();
      SetI32(*h.window.testers[3], c.offset, c.before);
    } else {
      h.window.OpenScope(1);
      SetI32(*h.window.scopes[1], c.offset, c.before);
    }
    h.undo.TakeSnapshot();
    SetI32(c.tester ? std::span<std::uint8_t>(*h.window.testers[3])
                    : std::span<std::uint8_t>(*h.window.scopes[1]),
           c.offset, c.after);
    h.undo.TakeSnapshot();
    EXPECT_EQ(h.Newest(), c.step ? 1 : 0);
    // The window's record tables follow every checkpoint.
    if (!c.tester) {
      // The scope's record table holds the new value even in the cases that take no step.
      EXPECT_EQ(GetI32(h.window.records.scope[1], c.offset), c.after);
    }
  }
}

TEST(CirIfMng, ClosedOscilloscopeComesBackWithItsNumberAndRectangle) {
  History h;
  h.window.OpenScope(1);
  SetI32(*h.window.scopes[1], record_offset::kWindowX, 300);
  SetI32(*h.window.scopes[1], record_offset::kWindowY, 200);
  // The settings are copied before closing, because CloseInstrument resets the optional.
  const OscRecordBytes settings = *h.window.scopes[1];
  h.undo.TakeSnapshot();
  h.window.CloseInstrument(InstrumentKind::kScope, 1);
  h.undo.TakeSnapshot();  // as the closing window's destructor does
  EXPECT_EQ(h.Newest(), 1);

  // Undo recreates scope 1 through CreateInstrument, which puts it back in the z-order, loads the
  // saved record once and shows it once.
  EXPECT_TRUE(h.undo.Undo());
  ASSERT_TRUE(h.window.scopes[1].has_value());
  EXPECT_EQ(*h.window.scopes[1], settings);
  ASSERT_EQ(h.window.loads.size(), 1u);
  EXPECT_EQ(h.window.loads[0].number, 1);
  EXPECT_EQ(h.window.loads[0].mode, -1);  // in full, window rectangle included
  EXPECT_EQ(h.window.shown.size(), 1u);
  EXPECT_EQ(h.model.ZOrder.GetCount(), 1);

  // Redo closes the oscilloscope again.
  EXPECT_TRUE(h.undo.Redo());
  EXPECT_FALSE(h.window.scopes[1].has_value());
}

TEST(CirIfMng, UndoRestoresNumberingCountsAndTheView) {
  History h;
  h.window.view = {10, {50, 60}, 0xFFFFFF, {0, 0}};
  h.undo.TakeSnapshot();
  h.SetState("1k");
  // Numbering and generator counts change with the part, so the same step must restore them.
  h.model.PartsNum.CollectUseNum(kKindResistor, 1);
  h.model.GeneratorCount = 1;
  h.window.view = {20, {70, 80}, 0x00FF00, {400, 300}};
  h.undo.TakeSnapshot();
  // Cleared so that the checks after Undo can see the history set them.
  h.model.AnalysisResetBits = 0;
  h.model.Modified = 0;

  EXPECT_TRUE(h.undo.Undo());
  EXPECT_EQ(h.model.PartCount, 0);
  EXPECT_EQ(h.model.PartsNum.GetMaxNum(kKindResistor), 0);
  EXPECT_EQ(h.model.GeneratorCount, 0);
  // The fake stores only the zoom, so the view's second field keeps {70,80}; the centre the undo
  // passed, {50,60}, is checked in zoom_centres.
  EXPECT_EQ(h.window.view, (UndoView{10, {70, 80}, 0xFFFFFF, {0, 0}}));
  ASSERT_EQ(h.window.zoom_centres.size(), 1u);
  EXPECT_EQ(h.window.zoom_centres[0], (IntPoint{50, 60}));
  EXPECT_EQ(h.model.AnalysisResetBits, -1);
  EXPECT_EQ(h.model.Modified, 1);

  h.model.AnalysisResetBits = 0;
  EXPECT_TRUE(h.undo.Redo());
  EXPECT_EQ(h.model.PartsNum.GetMaxNum(kKindResistor), 1);
  EXPECT_EQ(h.model.GeneratorCount, 1);
  EXPECT_EQ(h.window.view.zoom, 20);
  EXPECT_EQ(h.model.AnalysisResetBits, -1);
}

// While UndoEnabled is false a checkpoint takes no step and Undo is refused. The waiting change
// becomes a single step at the first checkpoint after undo is enabled again.
TEST(CirIfMng, CheckpointsWaitWhileUndoIsDisabled) {
  History h;
  h.SetState("a");
  h.undo.TakeSnapshot();
  h.model.UndoEnabled = false;
  h.SetState("b");
  h.undo.TakeSnapshot();
  EXPECT_EQ(h.Newest(), 0);
  EXPECT_FALSE(h.undo.Undo());
  EXPECT_EQ(h.State(), "b");
  h.model.UndoEnabled = true;
  h.undo.TakeSnapshot();
  EXPECT_EQ(h.Newest(), 1);
}

// Refusing the objects block makes the "c" checkpoint fail. The history is emptied (Newest -1) and
// the oversize box is shown once although two checkpoints fail. The next checkpoint that fits
// starts a new base at 0, and a later failure shows the box again.
TEST(CirIfMng, StateThatDoesNotFitEmptiesTheHistoryAndSaysSoOnce) {
  platform::MessageBoxRecorder boxes;
  History h;
  h.SetState("a");
  h.undo.TakeSnapshot();
  h.SetState("b");
  h.undo.TakeSnapshot();
  h.window.refuse_mode = kBlockModeObjects;
  h.SetState("c");
  h.undo.TakeSnapshot();
  h.undo.TakeSnapshot();
  EXPECT_EQ(h.Newest(), -1);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].caption, kUndoOversizeCaption);
  EXPECT_FALSE(h.undo.Undo());  // nothing may skip the unrecorded change
  EXPECT_EQ(h.State(), "c");

  h.window.refuse_mode = -1;
  h.undo.TakeSnapshot();
  EXPECT_EQ(h.Newest(), 0);
  // Fitting again re-arms the message.
  h.window.refuse_mode = kBlockModeItems;
  h.undo.TakeSnapshot();
  EXPECT_EQ(boxes.boxes().size(), 2u);
}

// A failed allocation of the work area shows the out-of-memory text followed by the code, takes no
// step, and requests no quit.
TEST(CirIfMng, NoWorkAreaShowsItsCodeAndTakesNoStep) {
  platform::MessageBoxRecorder boxes;
  History h;
  h.SetState("a");
  h.undo.TakeSnapshot();
  h.SetState("b");
  const int quits = QuitRequestCount();
  platform::FailNextGlobalAlloc(kUndoMemoryCode);
  h.undo.TakeSnapshot();
  platform::ClearGlobalAllocFailures();
  EXPECT_EQ(h.Newest(), 0);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text, std::string(kOutOfMemoryText) + "UDCI-10");
  EXPECT_EQ(QuitRequestCount(), quits);  // the program goes on
}

}  // namespace
}  // namespace zb
