// The property dispatcher against a fake dialog factory: which items have a
// dialog, what an OK and a Cancel do to the circuit, the part-model dialogs
// (one per part), a logic part's terminals after its dialog, and the filter
// designer's write-back with the refusal of a record too large to design.
#include "schematic/part_property_dispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/record_text.h"
#include "platform/message_box_recorder.h"
#include "schematic/schematic_dialog_ids.h"

namespace zb {
namespace {

namespace dlg = part_dialog;

// Logic parts have two terminals, three with variant 1; other parts two.
class FakeGeometry : public PartGeometry {
 public:
  // Terminals sit 20 units apart on the part's row, starting 20 left of its x: a part at x = 100
  // with two terminals gets 80 and 100, and a variant-1 AND gets 80, 100 and 120. The trailing
  // flag is ignored, and 0 is always returned.
  int PartTerminals(const PartRecord& part, TerminalList& out, bool) const override {
    out.count = part.kind == kKindAnd && part.variant == 1 ? 3 : 2;
    for (int k = 0; k < out.count; ++k) out.points[k] = {part.x - 20 + 20 * k, part.y};
    return 0;
  }
};

// One object serves as both the model's host and the dispatcher's host. Each callback only bumps a
// counter or appends to a list, so tests can count builds, repaints, graph notices, scroll stops,
// undo snapshots and mouse releases.
class FakeWindow : public ModelHost, public PropertyDispatchHost {
 public:
  const void* OwnerWindow() const override { return nullptr; }
  const PartGeometry* Geometry() const override { return &geometry; }
  // As the netlist builder does: the generation moves only for a change.
  void BuildNetlist(int checkpoint) override {
    // The checkpoint is logged on every call, even when nothing changed. This lets tests tell how
    // often a build was requested apart from whether the generation moved.
    builds.push_back(checkpoint);
    if (model->CircuitChanged) {
      ++model->NetlistGeneration;
      model->CircuitChanged = 0;
    }
  }
  void InvalidateAll(bool) override { ++invalidations; }
  void NotifyGraphs(int part) override { graphs.push_back(part); }
  void StopAutoScroll() override { ++scroll_stops; }
  void TakeUndoSnapshot() override { ++snapshots; }

  std::uint32_t FunctionCodeWord() const override { return function_code; }
  void ReleaseCapture() override { ++releases; }
  // With sheet_objects = 2, indexes 0 and 1 exist and 2 does not.
  bool HasSheetObject(int index) const override { return index < sheet_objects; }
  // The index is ignored, and every sheet object returns the same preset result.
  int OpenSheetObjectSettings(int) override { return sheet_result; }

  // Set by the fixture's constructor; BuildNetlist dereferences it, so it must be set before any
  // dispatch.
  CircuitModel* model = nullptr;
  FakeGeometry geometry;
  std::vector<int> builds, graphs;
  int invalidations = 0, scroll_stops = 0, snapshots = 0, releases = 0;
  std::uint32_t function_code = 0;
  int sheet_objects = 0;
  // Cancel by default, so a sheet-object dialog changes nothing unless a test asks for OK.
  int sheet_result = kDialogCancel;
};

// Stands in for every dialog. It logs which dialog ran for which part and with what prompt, then
// applies the test's edit hook, then returns the preset result. The hook runs whatever the result,
// so a Cancel can still leave the part edited.
class FakeDialogs : public PartDialogFactory {
 public:
  int RunPartDialog(int dialog, int part, std::string_view prompt) override {
    runs.push_back({dialog, part});
    prompts.emplace_back(prompt);
    if (edit) edit(part);
    return result;
  }
  int RunFilterDesigner(FilterDesignWork& work) override {
    // The work is copied into the log before the design hook changes it, so designer_work shows
    // what the dispatcher handed in, not what the designer wrote back.
    designer_work.push_back(work);
    if (design) design(work);
    return result;
  }
  // True once a setup dialog is open for the part. A second request for the same part then reuses
  // that dialog instead of opening another, which is why three requests on two parts give two
  // opens.
  bool UpdatePartSetupDlg(PartKind, int part) override { return open_models.count(part) != 0; }
  void OpenPartSetupPro(int part, std::string_view category) override {
    open_models[part] = std::string(category);
    ++model_opens;
  }

  struct Run {
    int dialog;
    int part;
  };
  std::vector<Run> runs;
  std::vector<std::string> prompts;
  std::vector<FilterDesignWork> designer_work;
  std::map<int, std::string> open_models;
  int model_opens = 0;
  // OK by default, so dispatches accept their dialog unless a test sets Cancel.
  int result = kDialogOk;
  std::function<void(int)> edit;
  std::function<void(FilterDesignWork&)> design;
};

class DispatcherTest : public ::testing::Test {
 protected:
  // The model is built from window_ and the dispatcher from all three members. The declaration
  // order below (window_, model_, dialogs_, dispatcher_) is what makes each one exist before it is
  // used.
  DispatcherTest() { window_.model = &model_; }

  // Appends a part 100 units right of the previous slot on row y = 100, with no nets joined and
  // the value "1k", and returns its index. With PartCount = 1, the new part goes to index 1 at x =
  // 200.
  int Add(PartKind kind, std::int32_t variant = 0, int number = 1) {
    PartRecord p;
    p.kind = kind;
    p.variant = variant;
    p.SetDesignatorNumber(number);
    p.x = 100 + 100 * model_.PartCount;
    p.y = 100;
    p.nets.fill(kNetNoTerminal);
    SetRecordText(p.value_text, "1k");
    model_.Parts[model_.PartCount] = p;
    return model_.PartCount++;
  }

  FakeWindow window_;
  CircuitModel model_{window_};
  FakeDialogs dialogs_;
  PartPropertyDispatcher dispatcher_{model_, dialogs_, window_};
};

// A false last argument only asks whether the item has a dialog; true acts. For items without one,
// both calls return false, and only the acting call releases the mouse.
TEST_F(DispatcherTest, ItemsWithoutADialogOpenNothingButReleaseTheMouse) {
  struct Case {
    const char* what;
    int mode;
    PartKind kind;
    std::int32_t variant;
  };
  const Case cases[] = {
      {"ground", kEditPart, kKindGround, 0}, {"switch", kEditPart, kKindSwitch, 0},
      {"adder", kEditPart, kKindAdder, 0},   {"differentiator", kEditPart, kKindDifferentiator, 0},
      {"delay", kEditPart, kKindDelay, 0},   {"sample-and-hold", kEditPart, kKindDelay, 1},
      {"wire", kEditWire, kKindResistor, 0}, {"junction", kEditJunction, kKindResistor, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Resetting the count reuses slot 0 for each case, so every case dispatches index 0.
    model_.PartCount = 0;
    const int index = Add(c.kind, c.variant);
    const int releases = window_.releases;
    EXPECT_FALSE(dispatcher_.EditPartProperties(c.mode, index, false));
    EXPECT_EQ(window_.releases, releases);
    EXPECT_FALSE(dispatcher_.EditPartProperties(c.mode, index, true));
    EXPECT_EQ(window_.releases, releases + 1);
  }
  EXPECT_TRUE(dialogs_.runs.empty());
  EXPECT_TRUE(window_.builds.empty());
  EXPECT_EQ(model_.Modified, 0);
  // Indexes outside the tables have nothing either.
  EXPECT_FALSE(dispatcher_.EditPartProperties(kEditPart, 5, false));
  // A negative index is refused as well as one past the part count.
  EXPECT_FALSE(dispatcher_.EditPartProperties(kEditPart, -1, false));
}

// Kinds 64 and 100 have no dialog of their own and fall to the input-parameter dialog. Only
// resistor and coil get a prompt.
TEST_F(DispatcherTest, EachKindOpensItsDialog) {
  struct Case {
    PartKind kind;
    int dialog;
    bool prompt;
  };
  const Case cases[] = {
      {kKindOpAmp, dlg::kOpAmpSet, false},
      {kKindOpAmpSupply, dlg::kOpAmpSet, false},
      {kKindResistor, dlg::kValParam, true},
      {kKindCoil, dlg::kValParam, true},
      {kKindDiode, dlg::kDiodSet, false},
      {kKindPnp, dlg::kTrSet, false},
      {kKindFlipFlop, dlg::kLogicSet, false},
      {kKindDcSupply, dlg::kPowerSply, false},
      {kKindGenerator, dlg::kSigGen, false},
      {kKindZener, dlg::kZdSet, false},
      {kKindLed, dlg::kLedSet, false},
      {kKindPJfet, dlg::kJfetSet, false},
      {kKindPMosBackGate, dlg::kMosfetSet, false},
      {kKindVariableResistor, dlg::kVrSet, false},
      {kKindTransformerBothTaps, dlg::kTrans, false},
      {64, dlg::kInputParameter, false},
      {100, dlg::kInputParameter, false},
  };
  // Cancel keeps each case from rebuilding or marking the circuit, so no state carries over into
  // the next case.
  dialogs_.result = kDialogCancel;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    model_.PartCount = 0;
    dialogs_.runs.clear();
    dialogs_.prompts.clear();
    const int index = Add(c.kind);
    // Asking reports that a dialog exists without running it.
    EXPECT_TRUE(dispatcher_.EditPartProperties(kEditPart, index, false));
    EXPECT_TRUE(dialogs_.runs.empty());
    EXPECT_TRUE(dispatcher_.EditPartProperties(kEditPart, index, true));
    ASSERT_EQ(dialogs_.runs.size(), 1u);
    EXPECT_EQ(dialogs_.runs[0].dialog, c.dialog);
    EXPECT_EQ(dialogs_.runs[0].part, index);
    EXPECT_EQ(!dialogs_.prompts[0].empty(), c.prompt);
  }
}

// Even a Cancelled dialog releases the mouse once; nothing else in the window or model moves.
TEST_F(DispatcherTest, CancelChangesNothing) {
  const int r = Add(kKindResistor);
  dialogs_.result = kDialogCancel;
  const int generation = model_.NetlistGeneration;
  EXPECT_TRUE(dispatcher_.EditPartProperties(kEditPart, r, true));
  EXPECT_EQ(model_.NetlistGeneration, generation);
  EXPECT_EQ(model_.Modified, 0);
  EXPECT_TRUE(window_.builds.empty());
  EXPECT_TRUE(window_.graphs.empty());
  EXPECT_EQ(window_.releases, 1);
}

TEST_F(DispatcherTest, OkRebuildsCountsOnceAndNotifiesTheGraphs) {
  Add(kKindResistor);
  // A second resistor makes the edited index 1, so the graph notice is seen to name the edited
  // part and not slot 0.
  const int r = Add(kKindResistor, 0, 2);
  dialogs_.edit = [this](int part) { SetRecordText(model_.Parts[part].value_text, "4.7k"); };
  // The edit before left a change for the builder to see.
  model_.CircuitChanged = 1;
  const int generation = model_.NetlistGeneration;
  EXPECT_TRUE(dispatcher_.EditPartProperties(kEditPart, r, true));
  // Exactly one build is requested after OK, with checkpoint 1.
  EXPECT_EQ(window_.builds, std::vector<int>{1});
  EXPECT_EQ(model_.NetlistGeneration, generation + 1);
  EXPECT_EQ(model_.Modified, 1);
  EXPECT_GE(window_.invalidations, 1);
  EXPECT_EQ(window_.graphs, std::vector<int>{r});
  EXPECT_EQ(window_.scroll_stops, 1);
  EXPECT_EQ(window_.releases, 1);
}

// Designators 3 and 4 select parameter records 2 and 3, since a record is the number minus one.
// There is no edit hook, so the value texts can come only from these records.
TEST_F(DispatcherTest, FetValueTextFollowsTheRecordAfterOk) {
  const int j = Add(kKindNJfet, 0, 3);
  const int m = Add(kKindNMos, 0, 4);
  model_.JfetParams[2][JfetParam::BETA] = 0.001;
  model_.JfetParams[2][JfetParam::VTO] = -2.0;
  model_.MosfetParams[3][MosfetParam::BETA] = 0.004;
  model_.MosfetParams[3][MosfetParam::VTO] = 1.5;
  EXPECT_TRUE(dispatcher_.EditPartProperties(kEditPart, j, true));
  EXPECT_TRUE(dispatcher_.EditPartProperties(kEditPart, m, true));
  // BETA x VTO^2 = 4 mA and BETA x |VTO| = 6 mA/V, four digits.
  EXPECT_EQ(RecordText(model_.Parts[j].value_text), "4m");
  EXPECT_EQ(RecordText(model_.Parts[m].value_text), "6m");
}

TEST_F(DispatcherTest, ModelDialogsAreModelessAndOnePerPart) {
  // A nonzero function code switches op-amps and transistors to the modeless setup dialogs.
  window_.function_code = 1;
  const int a = Add(kKindOpAmp);
  const int q = Add(kKindNpn);
  const int r = Add(kKindResistor);
  EXPECT_TRUE(dispatcher_.EditPartProperties(kEditPart, a, true));
  EXPECT_TRUE(dispatcher_.EditPartProperties(kEditPart, a, true));
  EXPECT_TRUE(dispatcher_.EditPartProperties(kEditPart, q, true));
  EXPECT_EQ(dialogs_.model_opens, 2);
  EXPECT_EQ(dialogs_.open_models[a], "OpAmp");
  EXPECT_EQ(dialogs_.open_models[q], "Tr");
  // They change the circuit themselves; the constants dialogs stay shut.
  EXPECT_TRUE(window_.builds.empty());
  EXPECT_TRUE(dialogs_.runs.empty());
  // Kinds without a model family keep their own dialog.
  EXPECT_TRUE(dispatcher_.EditPartProperties(kEditPart, r, true));
  EXPECT_EQ(dialogs_.runs.size(), 1u);
}

// The edit hook turns the AND into variant 1, which the fake geometry gives three terminals. After
// OK, nets 0 to 2 must be joined, and net 3 stays without a terminal.
TEST_F(DispatcherTest, LogicPartIsJoinedAgainWithItsNewTerminals) {
  const int g = Add(kKindAnd);
  dialogs_.edit = [this](int part) { model_.Parts[part].variant = 1; };
  EXPECT_TRUE(dispatcher_.EditPartProperties(kEditPart, g, true));
  const PartRecord& p = model_.Parts[g];
  for (int k = 0; k < 3; ++k) EXPECT_NE(p.nets[k], kNetNoTerminal) << k;
  EXPECT_EQ(p.nets[3], kNetNoTerminal);
}

// A selected part is drawn from its selection copy: after OK the copy is the
// edited part (new terminals, new value), the other copies stay as they are.
TEST_F(DispatcherTest, OkRefreshesTheSelectionCopyOfTheEditedPart) {
  // The copies follow SelectedParts: copy 0 is the resistor, copy 1 the gate.
  const int g = Add(kKindAnd);
  const int r = Add(kKindResistor);
  model_.SelectionActive = true;
  model_.SelectedParts = {r, g};
  model_.SelectedPartCount = 2;
  model_.PartCopy[0] = model_.Parts[r];
  model_.PartCopy[1] = model_.Parts[g];
  dialogs_.edit = [this](int part) {
    if (model_.Parts[part].kind == kKindAnd) {
      model_.Parts[part].variant = 1;
    } else {
      SetRecordText(model_.Parts[part].value_text, "22k");
    }
  };
  EXPECT_TRUE(dispatcher_.EditPartProperties(kEditPart, r, true));
  EXPECT_EQ(RecordText(model_.PartCopy[0].value_text), "22k");
  EXPECT_EQ(model_.PartCopy[1].variant, 0);
  EXPECT_TRUE(dispatcher_.EditPartProperties(kEditPart, g, true));
  EXPECT_EQ(model_.PartCopy[1].variant, 1);
  EXPECT_EQ(model_.PartCopy[1].nets, model_.Parts[g].nets);

  // Cancel leaves the copy as it is.
  dialogs_.result = kDialogCancel;
  // The hook still edits the part itself under Cancel; only the selection copy is checked to be
  // untouched.
  dialogs_.edit = [this](int part) { SetRecordText(model_.Parts[part].value_text, "47k"); };
  EXPECT_TRUE(dispatcher_.EditPartProperties(kEditPart, r, true));
  EXPECT_EQ(RecordText(model_.PartCopy[0].value_text), "22k");
}

// The filter of designator 2 is record 1. Its decades come from the record's frequencies:
// ceil(log10 0.1) = -1 and log10 1e6 = 6. After OK, the designer's points, taps and window are
// copied into the record, and one build follows.
TEST_F(DispatcherTest, FilterDesignIsWrittenBackAndEveryAnalysisRestarts) {
  const int f = Add(kKindDigitalFilter, 0, 2);
  model_.FilterCoefs[1] = FilterCoefRecord::NewFilter(8, 0.1, 1e6);
  // Cleared first, so the -1 (all bits set) at the end can only come from the dispatcher
  // restarting every analysis.
  model_.AnalysisResetBits = 0;
  dialogs_.design = [](FilterDesignWork& w) {
    w.record.point_count = 3;
    w.record.real = {1.0, 0.5, 0.25};
    w.record.imag = {0.0, 0.1, 0.2};
    w.record.tap_count = 64;
    w.record.window = 2;
  };
  EXPECT_TRUE(dispatcher_.EditPartProperties(kEditPart, f, true));
  ASSERT_EQ(dialogs_.designer_work.size(), 1u);
  const FilterDesignWork& handed = dialogs_.designer_work[0];
  EXPECT_EQ(handed.start_decade, -1);  // ceil(log10 0.1)
  EXPECT_EQ(handed.end_decade, 6);
  // The handed work still holds the record's 8 points, since it was logged before the hook wrote
  // 3.
  EXPECT_EQ(handed.record.real.size(), 8u);

  const FilterCoefRecord& rec = model_.FilterCoefs[1];
  EXPECT_EQ(rec.point_count, 3);
  EXPECT_EQ(rec.real, (std::vector<double>{1.0, 0.5, 0.25}));
  EXPECT_EQ(rec.imag, (std::vector<double>{0.0, 0.1, 0.2}));
  EXPECT_EQ(rec.tap_count, 64);
  EXPECT_EQ(rec.window, 2);
  EXPECT_EQ(model_.AnalysisResetBits, -1);
  // The defaults expect the handed count of 8, not the 3 written back.
  EXPECT_EQ(model_.FilterDefaults.point_count, 8);
  EXPECT_EQ(window_.builds.size(), 1u);
}

TEST_F(DispatcherTest, FilterLargerThanTheDesignArraysIsNotOpened) {
  // Captures the message box, so the refusal shows up as exactly one box.
  platform::MessageBoxRecorder boxes;
  const int f = Add(kKindDigitalFilter, 0, 1);
  // One point more than the design arrays hold makes the record too large to open.
  model_.FilterCoefs[0] = FilterCoefRecord::NewFilter(kFilterDesignPoints + 1);
  const FilterCoefRecord before = model_.FilterCoefs[0];
  EXPECT_TRUE(dispatcher_.EditPartProperties(kEditPart, f, true));
  EXPECT_TRUE(dialogs_.designer_work.empty());
  EXPECT_EQ(boxes.boxes().size(), 1u);
  EXPECT_TRUE(model_.FilterCoefs[0] == before);
  EXPECT_TRUE(window_.builds.empty());
  // A refused filter still releases the mouse, with no build and the record unchanged.
  EXPECT_EQ(window_.releases, 1);
}

TEST_F(DispatcherTest, FilterNumbersOutsideTheRecordTableOpenNothing) {
  // Designators come from files and pastes; the record is number - 1 of 10.
  for (int number : {0, 11, 1000}) {
    SCOPED_TRACE(number);
    // The count is not reset, so each part takes a new index. Number 0 maps to record -1 and 11 or
    // 1000 past record 9, and all three must open nothing.
    const int f = Add(kKindDigitalFilter, 0, number);
    EXPECT_TRUE(dispatcher_.EditPartProperties(kEditPart, f, true));
    EXPECT_TRUE(dialogs_.designer_work.empty());
    EXPECT_TRUE(window_.builds.empty());
  }
}

// Asking with false reports whether the sheet object exists (1 yes, 2 no). Acting marks the
// circuit and takes an undo snapshot only on OK, while both acting calls release the mouse, giving
// 2 releases.
TEST_F(DispatcherTest, SheetObjectSettingsMarkTheCircuitOnlyWhenChanged) {
  window_.sheet_objects = 2;
  EXPECT_TRUE(dispatcher_.EditPartProperties(kEditSheetObject, 1, false));
  EXPECT_FALSE(dispatcher_.EditPartProperties(kEditSheetObject, 2, false));
  window_.sheet_result = kDialogCancel;
  EXPECT_TRUE(dispatcher_.EditPartProperties(kEditSheetObject, 0, true));
  EXPECT_EQ(model_.Modified, 0);
  EXPECT_EQ(window_.snapshots, 0);
  window_.sheet_result = kDialogOk;
  EXPECT_TRUE(dispatcher_.EditPartProperties(kEditSheetObject, 0, true));
  EXPECT_EQ(model_.Modified, 1);
  EXPECT_EQ(window_.snapshots, 1);
  EXPECT_EQ(window_.releases, 2);
}

}  // namespace
}  // namespace zb
