// The guide circuit delivered with the program ("~IntroZb.zvm") is written by
// the program's own circuit-file writer. This test builds it and compares it
// with the delivered file; with ZB_WRITE_GUIDE=1 in the environment it writes
// the delivered file instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/circuit_save.h"
#include "companion/file_save.h"
#include "model/circuit_file_fixture.h"
#include "model/circuit_model.h"
#include "model/net_tracing.h"
#include "model/part_registration.h"
#include "model/wires_junctions.h"
#include "platform/global_memory.h"
#include "sample_circuit_writer.h"
#include "schematic/part_terminals.h"
#include "schematic/symbol_file.h"
#include "schematic/symbol_store.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

// A voltage divider: a 5 V supply across 1 kOhm and 2 kOhm to ground, the
// first circuit a learner measures.
std::vector<std::uint8_t> GuideImage() { return test::SupplyLoopImage(kKindResistor, "2k", 0); }

TEST(GuideCircuitTest, DeliveredFileIsTheWritersImage) {
  const std::vector<std::uint8_t> image = GuideImage();
  ASSERT_GT(image.size(), 100u);
  const fs::path delivered = fs::path(ZB_SOURCE_DATA_DIR) / "ZvmData" / "Doc" / "~IntroZb.zvm";
  EXPECT_EQ(test::DeliveredBytes(delivered, image, "ZB_WRITE_GUIDE"), image);
}

// The guide is the first circuit a new user sees: the reader must take it
// whole, with no feature switches set.
TEST(GuideCircuitTest, DeliveredFileReadsBack) {
  test::ReaderRig rig;
  rig.host.with_metrics = false;
  const fs::path delivered = fs::path(ZB_SOURCE_DATA_DIR) / "ZvmData" / "Doc" / "~IntroZb.zvm";
  ASSERT_EQ(rig.reader.Read(delivered, false), CircuitReadResult::kRead);
  EXPECT_TRUE(rig.Boxes().empty());
  EXPECT_EQ(rig.state.FunctionCodeWord, 0u);
  EXPECT_EQ(rig.model.PartCount, 4);
  EXPECT_EQ(rig.model.WireCount, 8);  // the bottom line is cut at the junction
  EXPECT_EQ(rig.model.JunctionCount, 1);
  // Saved traced: every terminal and wire carries a net, so the netlist
  // builds at once.
  for (int i = 0; i < rig.model.PartCount; ++i) {
    const PartRecord& part = rig.model.Parts[i];
    for (std::int32_t net : part.nets) {
      if (net == kNetNoTerminal) break;
      EXPECT_GE(net, 0) << "part " << i;
    }
  }
  for (int i = 0; i < rig.model.WireCount; ++i) EXPECT_GE(rig.model.Wires[i].net, 0) << i;
  // The divider's middle: R1's right lead and R2's left lead share a net.
  EXPECT_EQ(rig.model.Parts[1].nets[1], rig.model.Parts[2].nets[0]);
}

TEST(GuideCircuitTest, FunctionCodeIsStoredMasked) {
  WindowPlacement placement;
  CircuitSaveRecord record(nullptr, placement);
  EXPECT_EQ(record.Get().view_placement->masked_function_code, kFunctionCodeMask);
  record.SetFunctionCodeWord(0x15);
  EXPECT_EQ(record.Get().view_placement->masked_function_code, 0x15u ^ kFunctionCodeMask);
}

TEST(GuideCircuitTest, EmptyCircuitSavesWithoutAModel) {
  WindowPlacement placement;
  placement.normal = {1, 2, 3, 4};
  CircuitSaveRecord record(nullptr, placement);
  EXPECT_EQ(record.Get().part_count, 0);
  EXPECT_EQ(record.Get().view_placement->placement.normal.left, 1);
  EXPECT_EQ(record.Get().view_placement->placement.normal.bottom, 4);
  EXPECT_GT(test::SaveImage(record.Get()).size(), 30u);
}

}  // namespace
}  // namespace zb
