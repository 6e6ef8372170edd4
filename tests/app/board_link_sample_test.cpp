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
#include "sample_circuit_writer.h"
#include "schematic/part_terminals.h"
#include "schematic/symbol_file.h"
#include "schematic/symbol_store.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

// 5 V charging 1 uF through 1 kOhm: the board sends a supply, a resistor
// and a capacitor.
std::vector<std::uint8_t> SampleImage() {
  return test::SupplyLoopImage(kKindCapacitor, "1u", kBoardLinkBit);
}

const fs::path kDelivered = fs::path(ZB_SOURCE_DATA_DIR) / "ZvmData" / "Doc" / "BoardLink.zvm";

TEST(BoardLinkSampleTest, DeliveredFileIsTheWritersImage) {
  const std::vector<std::uint8_t> image = SampleImage();
  ASSERT_GT(image.size(), 100u);
  EXPECT_EQ(test::DeliveredBytes(kDelivered, image, "ZB_WRITE_SAMPLES"), image);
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
