// The training-board sample ("BoardLink.zvm") is written by the program's own
// circuit-file writer: a small RC circuit with the board link switched on.
// This test builds it and compares it with the delivered file; with
// ZB_WRITE_SAMPLES=1 in the environment it writes the delivered file instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/circuit_save.h"
#include "board/board_link.h"
#include "companion/file_save.h"
#include "model/circuit_file_fixture.h"
#include "model/circuit_model.h"
#include "model/net_tracing.h"
#include "model/part_registration.h"
#include "model/wires_junctions.h"
#include "platform/global_memory.h"
#include "schematic/part_terminals.h"
#include "schematic/symbol_file.h"
#include "schematic/symbol_store.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

// The editor's view of the model: terminal points from the shipped symbols.
class SampleHost : public ModelHost {
 public:
  SampleHost() : geometry_(symbols_) {
    EXPECT_TRUE(ReadSymbolFile(symbols_, ZB_SOURCE_DATA_DIR, false));
  }
  const void* OwnerWindow() const override { return nullptr; }
  const PartGeometry* Geometry() const override { return &geometry_; }

 private:
  SymbolStore symbols_;
  SymbolPartGeometry geometry_;
};

void Place(CircuitModel& m, PartKind kind, int x, int y, const char* value) {
  ASSERT_EQ(RegisterPart(m, -1, false, PartPlacement{kind, x, y}), kRegisterDone);
  PartRecord& part = m.Parts[m.PartCount - 1];
  part.value_text.fill(0);
  std::strncpy(part.value_text.data(), value, part.value_text.size() - 1);
}

// Traces the points an edit collected, as the editor does after each edit.
void Retrace(CircuitModel& m) {
  const std::vector<SheetPoint> points = std::move(m.ChangedPoints);
  m.ChangedPoints.clear();
  CheckConnections(m, points);
}

// 5 V charging 1 uF through 1 kOhm: the board sends a supply, a resistor
// and a capacitor.
void BuildSample(CircuitModel& m) {
  Place(m, kKindDcSupply, 100, 200, "5");  // + at (80,200), - at (120,200)
  Place(m, kKindResistor, 180, 140, "1k");
  Place(m, kKindCapacitor, 260, 140, "1u");
  Place(m, kKindGround, 200, 220, "");
  const SheetPoint wires[][2] = {
      {{80, 140}, {80, 200}},   {{80, 140}, {160, 140}},  {{200, 140}, {240, 140}},
      {{280, 140}, {320, 140}}, {{320, 140}, {320, 200}}, {{120, 200}, {320, 200}},
      {{200, 200}, {200, 220}},
  };
  for (const auto& w : wires) {
    ASSERT_TRUE(AddWire(m, w[0], w[1]));
    Retrace(m);
  }
  ASSERT_TRUE(AddJunction(m, {200, 200}));
  Retrace(m);
}

std::vector<std::uint8_t> SampleImage() {
  SampleHost host;
  auto owned = std::make_unique<CircuitModel>(host);
  CircuitModel& model = *owned;
  EXPECT_TRUE(model.IsComplete());
  BuildSample(model);
  WindowPlacement placement;
  placement.normal = {128, 128, 1152, 896};
  CircuitSaveRecord record(&model, placement);
  record.SetFunctionCodeWord(kBoardLinkBit);
  platform::GlobalHandle block = platform::GlobalAlloc(1'100'000);
  const int length = FileSave(&record.Get(), &block, 0);
  const auto* data = static_cast<const std::uint8_t*>(platform::GlobalLock(block));
  std::vector<std::uint8_t> bytes;
  if (length > 0) bytes.assign(data, data + length);
  platform::GlobalFree(block);
  return bytes;
}

const fs::path kDelivered = fs::path(ZB_SOURCE_DATA_DIR) / "ZvmData" / "Doc" / "BoardLink.zvm";

TEST(BoardLinkSampleTest, DeliveredFileIsTheWritersImage) {
  const std::vector<std::uint8_t> image = SampleImage();
  ASSERT_GT(image.size(), 100u);
  if (const char* w = std::getenv("ZB_WRITE_SAMPLES"); w && std::string(w) == "1") {
    std::ofstream(kDelivered, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));
  }
  std::ifstream in(kDelivered, std::ios::binary);
  const std::vector<std::uint8_t> shipped((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
  EXPECT_EQ(shipped, image);
}

TEST(BoardLinkSampleTest, ReadsBackWithTheLinkOnAndItsPartsTraced) {
  test::ReaderRig rig;
  rig.host.with_metrics = false;
  ASSERT_EQ(rig.reader.Read(kDelivered, false), CircuitReadResult::kRead);
  EXPECT_TRUE(rig.Boxes().empty());
  EXPECT_EQ(rig.state.FunctionCodeWord & kBoardLinkBit, kBoardLinkBit);
  ASSERT_EQ(rig.model.PartCount, 4);
  for (int i = 0; i < rig.model.PartCount; ++i) {
    const PartRecord& part = rig.model.Parts[i];
    for (std::int32_t net : part.nets) {
      if (net == kNetNoTerminal) break;
      EXPECT_GE(net, 0) << "part " << i;
    }
  }
  // The resistor's right lead meets the capacitor.
  EXPECT_EQ(rig.model.Parts[1].nets[1], rig.model.Parts[2].nets[0]);
  EXPECT_NE(rig.model.Parts[2].nets[0], rig.model.Parts[2].nets[1]);
}

}  // namespace
}  // namespace zb
