// The sample circuit of the part-model dialogs ("PartModels.zvm"): one part
// of each model family with a shipped library model, and bit 0 of the
// function-code word set, so a double click opens the family's model dialog.
// Written by the program's own circuit-file writer; with
// ZB_WRITE_PART_MODELS=1 in the environment this test writes the delivered
// file instead of comparing with it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/circuit_save.h"
#include "common/fet_param.h"
#include "common/si_value.h"
#include "companion/file_save.h"
#include "model/circuit_file_fixture.h"
#include "model/circuit_model.h"
#include "model/netlist_builder.h"
#include "model/part_registration.h"
#include "model/record_text.h"
#include "partlib/parts_library.h"
#include "platform/global_memory.h"
#include "sample_circuit_writer.h"
#include "schematic/part_terminals.h"
#include "schematic/schematic_engine_host.h"
#include "schematic/schematic_ids.h"
#include "schematic/symbol_file.h"
#include "schematic/symbol_store.h"
#include "simulation/cir_analysis.h"
#include "simulation/device_models.h"
#include "simulation/element_dispatch.h"
#include "simulation/engine_core.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

const fs::path kDelivered = fs::path(ZB_SOURCE_DATA_DIR) / "ZvmData" / "Doc" / "PartModels.zvm";

class SampleHost : public test::SymbolModelHost {
 public:
  SampleHost() {
    PartsLibraryFolders f;
    f.definitions = fs::path(ZB_SOURCE_DATA_DIR) / "VeZid";
    f.shipped = ZB_SOURCE_DATA_DIR;
    library.SetFolders(f);
    library.LoadPartsLibrary(kFunctionCodeLibrary);
  }
  bool DefaultPartModel(PartKind kind, std::string& name, std::vector<double>& values) override {
    return library.DefaultPartModel(kind, name, values);
  }
  PartsLibrary library;
};

// Places a part of `kind` and gives it library model `model` of `family`,
// as applying that model in its dialog does.
template <class Record, class ValueText>
void Place(CircuitModel& m, SampleHost& host, PartKind kind, int x, ModelFamily family,
           std::string_view model, std::span<Record> table, std::string_view label_tail,
           ValueText value) {
  ASSERT_EQ(RegisterPart(m, -1, false, PartPlacement{kind, x, 160}), kRegisterDone);
  PartRecord& part = m.Parts[m.PartCount - 1];
  const ModelLibrary& lib = host.library.Library(family);
  for (int i = 0; i < lib.Count(); ++i) {
    if (lib.Model(i).name != model) continue;
    Record& r = table[part.DesignatorNumber() - 1];
    r.word = lib.Model(i).word;
    for (std::size_t k = 0; k < r.values.size(); ++k) r.values[k] = lib.Model(i).values[k];
    SetRecordText(part.value_text, value(r));
  }
  SetRecordText(part.label_text, "{---}\t" + std::string(model) + std::string(label_tail));
}

std::vector<std::uint8_t> SampleImage() {
  SampleHost host;
  auto owned = std::make_unique<CircuitModel>(host);
  CircuitModel& m = *owned;
  EXPECT_TRUE(m.IsComplete());
  // Value texts as the dialogs' Apply writes them.
  Place(
      m, host, kKindOpAmpSupply, 120, ModelFamily::kOpAmp, "AMP-BIP", m.OpAmpParams, "\t15",
      [](const OpAmpParamRecord& r) { return FormatSiValue(r[OpAmpParam::GAIN], kKindGenerator); });
  Place(m, host, kKindDiode, 240, ModelFamily::kDiode, "GP100", m.DiodeParams, "",
        [](const DiodeParamRecord& r) {
          return FormatSiValue(r[DiodeParam::IS] * 1e13, kKindDiode);
        });
  Place(m, host, kKindNpn, 340, ModelFamily::kTransistor, "NPN-GP", m.TransistorParams, "",
        [](const TransistorParamRecord& r) {
          return FormatSiValue(r[TransistorParam::BF], kKindGenerator);
        });
  Place(m, host, kKindNJfet, 440, ModelFamily::kJfet, "NJF-GP", m.JfetParams, "",
        [](const JfetParamRecord& r) {
          return FormatSiValue(ScaleFetParam(kKindNJfet, r[JfetParam::BETA], r[JfetParam::VTO]),
                               kKindGenerator, 4);
        });
  WindowPlacement placement;
  placement.normal = {128, 128, 1152, 896};
  CircuitSaveRecord record(&m, placement);
  record.SetFunctionCodeWord(kFunctionCodeLibrary);
  return test::SaveImage(record.Get());
}

TEST(PartModelsCircuitTest, DeliveredFileIsTheWritersImage) {
  const std::vector<std::uint8_t> image = SampleImage();
  ASSERT_GT(image.size(), 100u);
  EXPECT_EQ(test::DeliveredBytes(kDelivered, image, "ZB_WRITE_PART_MODELS"), image);
}

TEST(PartModelsCircuitTest, ReadsBackWithTheLibraryBitAndItsModels) {
  test::ReaderRig rig;
  rig.host.with_metrics = false;
  ASSERT_EQ(rig.reader.Read(kDelivered, false), CircuitReadResult::kRead);
  EXPECT_TRUE(rig.Boxes().empty());
  EXPECT_EQ(rig.state.FunctionCodeWord & kFunctionCodeLibrary, kFunctionCodeLibrary);
  ASSERT_EQ(rig.model.PartCount, 4);
  const PartKind kinds[] = {kKindOpAmpSupply, kKindDiode, kKindNpn, kKindNJfet};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rig.model.Parts[i].kind, kinds[i]);
  EXPECT_EQ(RecordText(rig.model.Parts[2].label_text), "{---}\tNPN-GP");
  // Q numbers are shared by the transistors and FETs.
  EXPECT_EQ(rig.model.TransistorParams[rig.model.Parts[2].DesignatorNumber() - 1].word, 1);
  EXPECT_NEAR(rig.model.JfetParams[rig.model.Parts[3].DesignatorNumber() - 1][JfetParam::VTO], -2.0,
              1e-9);
}

// IC1's inputs are left open: only its input network reaches them, a bias
// diode from each to one internal node, both off. As the file opens, in the
// continuous analysis and in the transient engine, they hold still step
// after step within the supply, and that is what a tester there reads (the
// node voltages the analysis publishes).
TEST(PartModelsCircuitTest, TheOpAmpsOpenInputsHoldStill) {
  test::ReaderRig rig;
  rig.host.with_metrics = false;
  ASSERT_EQ(rig.reader.Read(kDelivered, false), CircuitReadResult::kRead);
  CircuitModel& m = rig.model;
  m.PinAttributes.ReadFile(fs::path(ZB_SOURCE_DATA_DIR) / "VeZid");
  NetlistBuilder builder(m);
  builder.BuildNetlist(false);
  ASSERT_EQ(m.NetlistReady, 1);
  ASSERT_EQ(m.Parts[0].kind, kKindOpAmpSupply);
  const std::int32_t inputs[] = {m.Parts[0].nets[0], m.Parts[0].nets[1]};
  for (std::int32_t node : inputs) ASSERT_GT(node, 0);
  constexpr int kSteps = 300;
  // Step after step within the voltage test's least tolerance of the first.
  auto holds = [](const std::vector<double>& v, const char* engine) {
    for (size_t i = 0; i < v.size(); ++i) {
      EXPECT_LT(std::abs(v[i]), 15.0) << engine << " step " << i;
      EXPECT_NEAR(v[i], v[0], 1e-6) << engine << " step " << i;
    }
  };

  SchematicEngineHost host(m);
  std::vector<double> tester[2];
  {
    // A tester placed on the inputs starts the continuous analysis at the
    // automatic interval.
    m.AnalysisInterval = kAutoAnalysisInterval;
    TCirAnalysis analysis(m, host);
    analysis.SetTimeStep(rig.state.AnalysisTimeStep);
    AnalysisResultView view;
    for (int step = 0; step <= kSteps; ++step) {
      analysis.Step();
      if (step == 0) continue;  // the operating point
      ASSERT_EQ(analysis.HasResult, 1);
      analysis.GetBuffers(view);
      for (int i = 0; i < 2; ++i) tester[i].push_back(view.V(inputs[i]));
    }
  }
  for (const auto& v : tester) holds(v, "continuous analysis");

  std::vector<std::string> lines;
  for (int i = 0; i < m.NetlistLineCount; ++i) {
    std::string line(RecordText(m.NetlistLines[i]));
    if (!line.empty() && line.back() == '\n') line.pop_back();
    lines.push_back(line);
  }
  const std::vector<std::string_view> views(lines.begin(), lines.end());
  ElementDispatch dispatch;
  RegisterAllElementRoutines(dispatch);
  EngineCore core(EnginePolicy::Transient(), dispatch, host);
  core.Build({views, {}}, BuildMode::kFreshStart);
  const ConvergenceTable table = ConvergenceTable::Defaults();
  ASSERT_TRUE(core.SolveWithTable(kDcStep, kDcStep, table));
  core.SourceMarker = -1.0;
  std::vector<double> solved[2];
  for (int step = 0; step < kSteps; ++step) {
    EXPECT_TRUE(core.SolveWithTable(rig.state.AnalysisTimeStep, rig.state.AnalysisTimeStep, table))
        << step;
    for (int i = 0; i < 2; ++i) solved[i].push_back(core.PrevStep()[inputs[i]]);
  }
  for (const auto& v : solved) holds(v, "transient engine");
}

}  // namespace
}  // namespace zb
