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
#include "model/part_registration.h"
#include "model/record_text.h"
#include "partlib/parts_library.h"
#include "platform/global_memory.h"
#include "sample_circuit_writer.h"
#include "schematic/part_terminals.h"
#include "schematic/symbol_file.h"
#include "schematic/symbol_store.h"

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

}  // namespace
}  // namespace zb
