// The part-model dialogs compute in their handlers while the 50 ms tick
// runs: one in-dialog row recomputed at a queue tick must stay under 20 ms,
// a whole FET graph window under 300 ms. Shipped data and library models.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/circuit_model.h"
#include "partlib/diod_set_pro_core.h"
#include "partlib/fet_set_pro_core.h"
#include "partlib/model_library.h"
#include "partlib/op_amp_set_pro_core.h"
#include "partlib/parts_graph_core.h"
#include "partlib/parts_library.h"
#include "partlib/tr_set_pro_core.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

// Model host with no owner window: OwnerWindow gives null to anything that asks for a parent.
class BenchModelHost : public ModelHost {
 public:
  const void* OwnerWindow() const override { return nullptr; }
};

// Reads from the source tree's data folder: SetFolders comes first so the later reads know where
// to look. It then reads dialog layouts and parameter tables and loads the parts library, which
// fills the model libraries BenchDialog searches by name.
class BenchDialogHost : public ModelDialogHost {
 public:
  BenchDialogHost() {
    PartsLibraryFolders f;
    f.definitions = fs::path(ZB_SOURCE_DATA_DIR) / "VeZid";
    f.shipped = ZB_SOURCE_DATA_DIR;
    lib.SetFolders(f);
    lib.ReadDialogLayouts();
    lib.ReadParamTables();
    lib.LoadPartsLibrary(kFunctionCodeLibrary);
  }
  CircuitModel& Model() override { return model; }
  PartsLibrary& Library() override { return lib; }
  // Changes only the stored kind of the part at that index, with no further side effects.
  void ChangePartType(int index, PartKind kind) override { model.Parts[index].kind = kind; }
  // model_host is declared before model, so it is built first and the reference model takes in its
  // initializer already refers to a constructed object.
  BenchModelHost model_host;
  CircuitModel model{model_host};
  PartsLibrary lib;
};

// The dialog's window without a screen: fields keep their texts.
class BenchView : public ModelDialogView, public PramFieldHost, public TimerPort {
 public:
  const void* Owner() const override { return nullptr; }
  bool WindowExists() const override { return true; }
  bool IsShown() const override { return true; }
  void ShowDialog() override {}
  void HideDialog() override {}
  void PlaceControls() override {}
  void ClearModelList() override {}
  void AddModelName(std::string_view) override {}
  std::string ModelNameText() const override { return {}; }
  void SetModelNameText(std::string_view) override {}
  bool SelectModelName(std::string_view) override { return false; }
  int ModelSelection() const override { return -1; }
  std::string ModelListItem(int) const override { return {}; }
  void SetSubTypeItems(std::span<const std::string>) override {}
  void SelectSubTypeItem(int) override {}
  int SubTypeItem() const override { return 0; }
  void EnableSubTypes(bool) override {}
  std::string DesignatorText() const override { return {}; }
  void SetDesignatorText(std::string_view) override {}
  bool TakeDesignatorModified() override { return false; }
  void SetButtonCaption(int, std::string_view) override {}
  // The view is its own field host, so every table field's text lands in texts below, where
  // RecomputeRow reads the result back.
  PramFieldHost& TableFields() override { return *this; }
  void DropTable(const IntRect&) override {}
  void FitToTable(const IntRect&) override {}
  void RepaintTable() override {}
  void RepaintPicture() override {}
  bool ParamWindowExists() const override { return false; }
  std::string ParamWindowSection() const override { return {}; }
  void BuildParamWindow(bool) override {}
  void ShowParamWindow(bool) override {}
  void ParamWindowShowValues() override {}
  void ParamWindowApplyPending(bool) override {}
  void DropParamWindow() override {}
  bool GraphWindowExists() const override { return false; }
  std::string GraphWindowSection() const override { return {}; }
  void BuildGraphWindow(bool) override {}
  void ShowGraphWindow(bool) override {}
  void RecomputeGraphs(int) override {}
  void InvalidateGraphs(int) override {}
  void DropGraphWindow() override {}

  // Grows texts to reach the field's index and ignores the rectangle and flag. FieldText and
  // SetFieldText index texts directly, so they rely on this call having come first for that field.
  void CreateField(int field, const IntRect&, bool) override {
    if (field >= static_cast<int>(texts.size())) texts.resize(field + 1);
  }
  std::string FieldText(int field) const override { return texts[field]; }
  void SetFieldText(int field, std::string_view text) override { texts[field] = text; }
  // Reports no field as edited by the user.
  bool TakeModified(int) override { return false; }
  void FocusField(int) override {}

  // Reports every timer as started but never fires one; the benchmark calls the recomputation
  // itself.
  bool StartTimer(int, int) override { return true; }
  void KillTimer(int) override {}

  std::vector<std::string> texts;
};

// A dialog of family Core on part 1 of `kind` holding library model `model`.
template <class Core, class Record>
struct BenchDialog {
  // Builds a one-part circuit whose part 0 has designator 1. It copies the word and values of the
  // library model named `model` into record 0 of the selected table. If the name is absent the
  // record keeps its defaults; if it appears twice, the later copy wins.
  BenchDialog(PartKind kind, ModelFamily family, std::string_view model,
              std::span<Record> CircuitModel::*table) {
    host.model.PartCount = 1;
    host.model.Parts[0].kind = kind;
    host.model.Parts[0].SetDesignatorNumber(1);
    const ModelLibrary& lib = host.lib.Library(family);
    for (int i = 0; i < lib.Count(); ++i) {
      if (lib.Model(i).name != model) continue;
      // table is a pointer to member that picks the record span, e.g. &CircuitModel::DiodeParams
      // for a diode.
      Record& r = (host.model.*table)[0];
      r.word = lib.Model(i).word;
      for (std::size_t k = 0; k < r.values.size(); ++k) r.values[k] = lib.Model(i).values[k];
    }
    // The core is built only after record 0 holds the model. It is attached to the view before
    // SetupWindow, so setup has a view to create its fields in.
    core = std::make_unique<Core>(host, 0);
    core->Attach(view, view);
    core->SetupWindow();
  }
  // Members are destroyed in reverse order, so core goes before view and host, the two it was
  // given.
  BenchDialogHost host;
  BenchView view;
  std::unique_ptr<Core> core;
};

// One row of the in-dialog table, as a queue tick recomputes it.
template <class Core, class Record>
void RecomputeRow(benchmark::State& state, BenchDialog<Core, Record>& d, int row) {
  PramMng* table = d.core->Table();
  // One call outside the timed loop checks that the row computes at all. If SkipWithError is
  // called here, the benchmark loop below runs no iteration, so a null table is never used in it.
  if (table == nullptr || !table->RecomputeRow(row)) state.SkipWithError("row not computed");
  // Only these calls are timed; reading the library, building the dialog and the first call are
  // not.
  for (auto _ : state) benchmark::DoNotOptimize(table->RecomputeRow(row));
  // The computed value, to see the row did its work.
  for (int f = 0; table && f < table->FieldCount(); ++f) {
    if (table->RowOfField(f) == row && !table->Field(f).editable) {
      state.SetLabel(table->DisplayText(row, 1) + " = " + d.view.texts[f]);
    }
  }
}

void BM_RowDiodeRecoveryTime(benchmark::State& state) {
  BenchDialog<DiodSetProCore, DiodeParamRecord> d(kKindDiode, ModelFamily::kDiode, "GP100",
                                                  &CircuitModel::DiodeParams);
  RecomputeRow(state, d, 6);  // trr: a transient run
}
BENCHMARK(BM_RowDiodeRecoveryTime)->Unit(benchmark::kMillisecond);

void BM_RowTransistorTransitionFrequency(benchmark::State& state) {
  BenchDialog<TrSetProCore, TransistorParamRecord> d(kKindNpn, ModelFamily::kTransistor, "NPN-GP",
                                                     &CircuitModel::TransistorParams);
  RecomputeRow(state, d, 7);  // fT: current adjustment, then the AC search
}
BENCHMARK(BM_RowTransistorTransitionFrequency)->Unit(benchmark::kMillisecond);

void BM_RowMosfetTransconductance(benchmark::State& state) {
  BenchDialog<FetSetProCore, MosfetParamRecord> d(kKindNMos, ModelFamily::kMosfet, "NMOS-PWR",
                                                  &CircuitModel::MosfetParams);
  RecomputeRow(state, d, 2);  // |Yfs|: gate adjustment and two steps
}
BENCHMARK(BM_RowMosfetTransconductance)->Unit(benchmark::kMillisecond);

void BM_RowOpAmpSlewRate(benchmark::State& state) {
  BenchDialog<OpAmpSetProCore, OpAmpParamRecord> d(kKindOpAmpSupply, ModelFamily::kOpAmp,
                                                   "AMP-JFET", &CircuitModel::OpAmpParams);
  RecomputeRow(state, d, 5);  // SR: twenty transient steps
}
BENCHMARK(BM_RowOpAmpSlewRate)->Unit(benchmark::kMillisecond);

// Every graph of a FET graph window.
template <class Record>
void FetGraphWindow(benchmark::State& state, PartKind kind, ModelFamily family,
                    std::string_view model, std::span<Record> CircuitModel::*table) {
  BenchDialog<FetSetProCore, Record> d(kind, family, model, table);
  // The graph core takes the library's layouts and sections and the dialog core's own layout
  // section, so it draws the graphs of that FET's window.
  PartsGraphCore graphs(d.host.lib.Layouts(), d.host.lib.Sections(), d.core->LayoutSection(),
                        *d.core);
  // A FET graph window here holds ten graphs; any other count means one failed to compute, and the
  // timing is skipped.
  if (graphs.RecomputeGraphs().size() != 10u) state.SkipWithError("a graph failed");
  for (auto _ : state) benchmark::DoNotOptimize(graphs.RecomputeGraphs());
}

void BM_JfetGraphWindow(benchmark::State& state) {
  FetGraphWindow(state, kKindNJfet, ModelFamily::kJfet, "NJF-GP", &CircuitModel::JfetParams);
}
BENCHMARK(BM_JfetGraphWindow)->Unit(benchmark::kMillisecond);

void BM_MosfetGraphWindow(benchmark::State& state) {
  FetGraphWindow(state, kKindNMos, ModelFamily::kMosfet, "NMOS-SS", &CircuitModel::MosfetParams);
}
BENCHMARK(BM_MosfetGraphWindow)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zb
