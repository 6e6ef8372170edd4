// The shipped circuits open with every net and every wire and junction as
// stored: the checks for a ground the drawing does not reach and for a
// junction left on a straight wire find nothing to mend in them.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "guide_fixture.h"
#include "model/circuit_file_fixture.h"
#include "platform/message_box_recorder.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

std::vector<std::int32_t> Nets(const CircuitModel& m) {
  std::vector<std::int32_t> nets;
  for (int p = 0; p < m.PartCount; ++p)
    nets.insert(nets.end(), m.Parts[p].nets.begin(), m.Parts[p].nets.end());
  for (int w = 0; w < m.WireCount; ++w) nets.push_back(m.Wires[w].net);
  return nets;
}

// Every wire's ends and every junction, in table order.
std::vector<std::int32_t> Drawing(const CircuitModel& m) {
  std::vector<std::int32_t> items;
  for (int w = 0; w < m.WireCount; ++w) {
    const WireRecord& r = m.Wires[w];
    items.insert(items.end(), {r.x1, r.y1, r.x2, r.y2});
  }
  for (int j = 0; j < m.JunctionCount; ++j) {
    items.insert(items.end(), {m.Junctions[j].x, m.Junctions[j].y});
  }
  return items;
}

TEST(SampleNetsTest, ShippedCircuitsKeepTheirStoredNets) {
  StartupStatus = 0;
  platform::MessageBoxRecorder boxes;
  const fs::path doc = fs::path(ZB_SOURCE_DATA_DIR) / "ZvmData" / "Doc";
  for (const char* name : {"~IntroZb.zvm", "PartModels.zvm", "BoardLink.zvm", "Course/page1.zvm",
                           "Course/page2.zvm"}) {
    SCOPED_TRACE(name);
    // Without symbols nothing is traced: the nets as the file stores them.
    test::ReaderRig stored;
    ASSERT_EQ(stored.reader.Read(doc / name, false), CircuitReadResult::kRead);

    TCircuitWin win;
    win.SetSymbolFolder(ZB_SOURCE_DATA_DIR);
    ASSERT_TRUE(win.LoadSymbols(false));
    ASSERT_EQ(test::ReadCircuitInto(win, doc / name), CircuitReadResult::kRead);
    EXPECT_EQ(Nets(win.Model()), Nets(stored.model));
    EXPECT_EQ(Drawing(win.Model()), Drawing(stored.model));
  }
}

}  // namespace
}  // namespace zb
