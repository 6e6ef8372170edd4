/*
 * A test rig for the part-model dialog cores, built from recording fakes. RigDialogHost owns a
 * circuit model and the parts library read from the source data folder. RigView turns every window
 * call into a public field or counter the test reads back, and RigTimers runs timers on a clock
 * moved only by Advance. Family joins one dialog core to all three on a single part at index 0.
 * Take loads a library model before Compute or Graph runs a row or curve, and RecordedBoxes
 * captures and answers message boxes while it lives.
 */
#pragma once
// A rig for the part-model dialogs' rules: a circuit with parts of the
// families, the shipped parts-library data, a window of plain controls and
// timers on a clock the test advances by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fake_pram_host.h"
#include "model/circuit_model.h"
#include "model/record_text.h"
#include "partlib/model_dialog_host.h"
#include "partlib/model_dialog_view.h"
#include "partlib/model_library.h"
#include "partlib/parts_library.h"
#include "partlib/parts_setup_pro_core.h"
#include "partlib/timer_port.h"
#include "platform/cp932.h"
#include "platform/message_box.h"

namespace zb::test {

// Appends each request to its own vector in call order. OwnerWindow returns this object's address,
// so the owner handle is never null.
class RigModelHost : public ModelHost {
 public:
  const void* OwnerWindow() const override { return this; }
  void BuildNetlist(int checkpoint) override { builds.push_back(checkpoint); }
  void InvalidatePart(int part) override { invalidated.push_back(part); }
  void NotifyGraphs(int part) override { notified.push_back(part); }
  std::vector<int> builds, invalidated, notified;
};

class RigDialogHost : public ModelDialogHost {
 public:
  RigDialogHost() {
    // Definitions come from the "VeZid" folder under the data directory and shipped data from the
    // directory itself. Layouts and parameter tables are read before the parts library is loaded.
    PartsLibraryFolders f;
    f.definitions = std::filesystem::path(ZB_SOURCE_DATA_DIR) / "VeZid";
    f.shipped = ZB_SOURCE_DATA_DIR;
    lib.SetFolders(f);
    lib.ReadDialogLayouts();
    lib.ReadParamTables();
    lib.LoadPartsLibrary(kFunctionCodeLibrary);
  }
  CircuitModel& Model() override { return model; }
  PartsLibrary& Library() override { return lib; }
  void ChangePartType(int index, PartKind kind) override {
    // Logs the request and also applies it to the model, so a test sees both what was asked and
    // its effect.
    kind_changes.emplace_back(index, kind);
    model.Parts[index].kind = kind;
  }
  // A part of `kind` with designator `number` and label text `label`.
  int AddPart(PartKind kind, int number, std::string_view label = "{---}") {
    // The new index is the old count, 0 for the first part. The record is reset before it is
    // filled, so an earlier part's fields cannot carry over.
    const int index = model.PartCount++;
    PartRecord& p = model.Parts[index];
    p = PartRecord{};
    p.kind = kind;
    p.SetDesignatorNumber(number);
    SetRecordText(p.label_text, label);
    return index;
  }
  void RemovePart(int index) {
    // Later parts shift down one slot, so their indices drop by one. The old last slot keeps its
    // stale copy beyond PartCount.
    for (int i = index; i + 1 < model.PartCount; ++i) model.Parts[i] = model.Parts[i + 1];
    --model.PartCount;
  }

  RigModelHost model_host;
  CircuitModel model{model_host};
  PartsLibrary lib;
  std::vector<std::pair<int, PartKind>> kind_changes;
};

// Timers on a clock the test moves: each running timer fires at its period
// until killed, in the order they fall due.
class RigTimers : public TimerPort {
 public:
  bool StartTimer(int id, int ms) override {
    // Starting an id that is already running restarts it from the current time with the new
    // period.
    timers[id] = {ms, now + ms};
    return true;
  }
  void KillTimer(int id) override { timers.erase(id); }
  bool Running(int id) const { return timers.count(id) != 0; }
  // Moves the clock, firing every timer that falls due through `fire`.
  template <class Fire>
  void Advance(int ms, Fire fire) {
    // Each pass fires the earliest timer due at or before `end`; on a tie the smallest id wins,
    // because the map is ordered and the comparison is strict. With period 100 at time 0,
    // Advance(250) fires at 100 and 200, leaves the next due at 300 and ends at 250.
    const long end = now + ms;
    for (;;) {
      int id = -1;
      long due = end + 1;
      for (const auto& [k, t] : timers) {
        if (t.second < due) {
          due = t.second;
          id = k;
        }
      }
      if (id < 0 || due > end) break;
      now = due;
      // The timer is rescheduled before `fire` runs, so the callback may kill or restart it
      // without its entry being overwritten afterwards.
      timers[id].second = due + timers[id].first;
      fire(id);
    }
    // The clock reaches `end` even when nothing fires.
    now = end;
  }
  long now = 0;
  std::map<int, std::pair<int, long>> timers;  // id -> period, next due
};

// Setters store into public fields and counters count calls. Tests set fields such as
// designator_modified or supply_modified to stand for user edits the dialog then reads.
class RigView : public ModelDialogView {
 public:
  const void* Owner() const override { return this; }
  bool WindowExists() const override { return exists; }
  bool IsShown() const override { return shown; }
  void ShowDialog() override { shown = true; }
  void HideDialog() override { shown = false; }
  void PlaceControls() override { ++placed; }

  void ClearModelList() override { models.clear(); }
  void AddModelName(std::string_view name) override { models.emplace_back(name); }
  std::string ModelNameText() const override { return model_text; }
  void SetModelNameText(std::string_view text) override { model_text = text; }
  bool SelectModelName(std::string_view text) override {
    for (std::size_t i = 0; i < models.size(); ++i) {
      // Matching is a case-insensitive prefix match over CP932 text, and the first listed item
      // wins. For example, "npn" picks "NPN-GP" and replaces the text with the full item. With no
      // match, the selection and text are left unchanged.
      const std::string item = platform::AsciiUpperCp932Copy(models[i]);
      if (item.rfind(platform::AsciiUpperCp932Copy(text), 0) == 0) {
        model_selection = static_cast<int>(i);
        model_text = models[i];
        return true;
      }
    }
    return false;
  }
  int ModelSelection() const override { return model_selection; }
  std::string ModelListItem(int index) const override { return models.at(index); }

  void SetSubTypeItems(std::span<const std::string> items) override {
    sub_types.assign(items.begin(), items.end());
  }
  void SelectSubTypeItem(int index) override { sub_type = index; }
  int SubTypeItem() const override { return sub_type; }
  void EnableSubTypes(bool enabled) override { sub_types_enabled = enabled; }

  std::string DesignatorText() const override { return designator; }
  void SetDesignatorText(std::string_view text) override { designator = text; }
  bool TakeDesignatorModified() override {
    // One-shot: the flag is cleared as it is read, so a second call returns false until a test
    // sets it again.
    const bool m = designator_modified;
    designator_modified = false;
    return m;
  }
  void SetButtonCaption(int id, std::string_view caption) override { captions[id] = caption; }

  PramFieldHost& TableFields() override { return fields; }
  // Dropping the table discards every field value by replacing the fake with a fresh one.
  void DropTable(const IntRect&) override { fields = FakeFields{}; }
  void FitToTable(const IntRect& table) override { fitted = table; }
  void RepaintTable() override {}
  void RepaintPicture() override { ++pictures; }

  bool ParamWindowExists() const override { return param_exists; }
  std::string ParamWindowSection() const override { return param_section; }
  void BuildParamWindow(bool show) override {
    // Each build marks the window as existing and logs its show flag, so tests can count builds
    // separately from shows.
    param_exists = true;
    param_built.push_back(show);
  }
  void ShowParamWindow(bool show) override { param_shown = show; }
  void ParamWindowShowValues() override { ++param_values; }
  void ParamWindowApplyPending(bool) override { ++param_applied; }
  void DropParamWindow() override { param_exists = false; }

  bool GraphWindowExists() const override { return graph_exists; }
  std::string GraphWindowSection() const override { return graph_section; }
  void BuildGraphWindow(bool show) override {
    graph_exists = true;
    graph_built.push_back(show);
  }
  void ShowGraphWindow(bool show) override { graph_shown = show; }
  void RecomputeGraphs(int graph) override { recomputed_graphs.push_back(graph); }
  void InvalidateGraphs(int) override {}
  void DropGraphWindow() override { graph_exists = false; }

  int CheckedChoice() const override { return choice; }
  void CheckChoice(int id) override { choice = id; }
  std::string SupplyText() const override { return supply; }
  void SetSupplyText(std::string_view text) override { supply = text; }
  bool TakeSupplyModified() override {
    const bool m = supply_modified;
    supply_modified = false;
    return m;
  }

  // Defaults: the window exists and is shown, and -1 means nothing is selected.
  bool exists = true;
  bool shown = true;
  int placed = 0;
  std::vector<std::string> models;
  std::string model_text;
  int model_selection = -1;
  std::vector<std::string> sub_types;
  int sub_type = -1;
  bool sub_types_enabled = true;
  std::string designator;
  bool designator_modified = false;
  std::map<int, std::string> captions;
  FakeFields fields;
  IntRect fitted{};
  int pictures = 0;
  bool param_exists = false, param_shown = false;
  std::string param_section;
  std::vector<bool> param_built;
  int param_values = 0, param_applied = 0;
  bool graph_exists = false, graph_shown = false;
  std::string graph_section;
  std::vector<bool> graph_built;
  std::vector<int> recomputed_graphs;
  int choice = 0;
  std::string supply;
  bool supply_modified = false;
};

// Records the message boxes shown while it lives and answers them.
class RecordedBoxes {
 public:
  explicit RecordedBoxes(int answer = platform::kIdOk) : answer_(answer) {
    // The previous handler is kept and restored in the destructor, so handlers stack correctly
    // across nested recorders.
    previous_ = platform::SetMessageBoxHandler(
        [this](const void*, std::string_view text, std::string_view caption, unsigned) {
          // Each box's text and caption are recorded and answered with the current answer, which
          // Answer can change for later boxes.
          texts.emplace_back(text);
          captions.emplace_back(caption);
          return answer_;
        });
  }
  ~RecordedBoxes() { platform::SetMessageBoxHandler(previous_); }
  void Answer(int button) { answer_ = button; }
  std::vector<std::string> texts, captions;

 private:
  int answer_;
  platform::MessageBoxHandler previous_;
};

// Loads the test circuit named `name` into the dialog.
inline bool LoadCircuit(PartsSetupProCore& dialog, PartsLibrary& lib, std::string_view name) {
  const int s = lib.Sections().FindSection(name);
  // Returns false for an unknown section name; otherwise returns whether the circuit reports
  // itself loaded.
  if (s < 0) return false;
  dialog.LoadTestCircuit(name, lib.Sections().Section(s), 0);
  return dialog.Circuit().Loaded();
}

// A dialog of family Core on one part of `kind`, its window attached.
template <class Core>
struct Family {
  Family(PartKind kind, std::string_view label = "{---}") {
    // The part gets designator 1 at index 0. The core is bound to that index, attached to the view
    // and timers, and only then selected.
    host.AddPart(kind, 1, label);
    dialog = std::make_unique<Core>(host, 0);
    dialog->Attach(view, timers);
    dialog->SelectPart(0);
  }
  // The first library model of `family` named `name`, as the edit copy.
  bool Take(ModelFamily family, std::string_view name) {
    // Exact-name linear search; the first match is loaded as the edit copy. With no match the edit
    // copy is untouched.
    const ModelLibrary& lib = host.lib.Library(family);
    for (int i = 0; i < lib.Count(); ++i) {
      if (lib.Model(i).name == name) {
        dialog->LoadLibraryEntry(lib.Model(i));
        return true;
      }
    }
    return false;
  }
  // With `reload` false the circuit is loaded only when another one is, as
  // the dialog's table and graph window do, so that what one computation
  // leaves in the engine meets the next.
  double Compute(std::string_view circuit, std::string_view row,
                 std::vector<std::string> conditions, bool* ok = nullptr, bool reload = true) {
    if (reload || dialog->GetTestCircuitName() != circuit) {
      EXPECT_TRUE(LoadCircuit(*dialog, host.lib, circuit));
    }
    double result = 0.0;
    const bool computed = dialog->ComputeParameter(result, conditions, row);
    if (ok) *ok = computed;
    // When the caller passes `ok`, a failed computation is not flagged here, leaving the check to
    // the caller.
    EXPECT_TRUE(ok || computed) << row;
    return result;
  }
  // Graph `id` of the graph list in use, its record read as the window does.
  GraphRecord Graph(std::string_view list, int id, bool* ok = nullptr, bool reload = true) {
    const ParamSections& s = host.lib.Sections();
    const ParamSection& sec = s.Section(s.FindSection(list));
    // The row is the graph id minus kGraphIdBase. Cells 0–2 hold the x, y and parameter axis
    // definitions paired with cells 4–6, and cell 3 names the test circuit. The parameter axis is
    // read with size 1.
    const int row = id - kGraphIdBase;
    GraphRecord r;
    r.id = id;
    r.x_axis = ReadAxisDef(sec.Cell(row, 0), sec.Cell(row, 4), sec.sizes[0]);
    r.y_axis = ReadAxisDef(sec.Cell(row, 1), sec.Cell(row, 5), sec.sizes[1]);
    r.param_axis = ReadAxisDef(sec.Cell(row, 2), sec.Cell(row, 6), 1);
    AdjustAxisRange(r.x_axis, 0);
    AdjustAxisRange(r.y_axis, 0);
    AdjustAxisRange(r.param_axis, 0);
    // Uses the same reload rule as Compute, with the circuit named by the graph row.
    if (reload || dialog->GetTestCircuitName() != sec.Cell(row, 3)) {
      EXPECT_TRUE(LoadCircuit(*dialog, host.lib, sec.Cell(row, 3)));
    }
    const bool computed = dialog->ComputeCurve(r, sec.items[row]);
    // Unlike Compute, a failure raises no expectation here; only `ok` reports it.
    if (ok) *ok = computed;
    return r;
  }
  // Members are destroyed in reverse order, so the dialog is destroyed before the view, timers and
  // host it refers to.
  RigDialogHost host;
  RigView view;
  RigTimers timers;
  std::unique_ptr<Core> dialog;
};

}  // namespace zb::test
