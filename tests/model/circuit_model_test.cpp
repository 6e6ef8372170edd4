/*
 * Tests of the circuit model built over a fake host: a new model has every table at its capacity
 * and every counter at its start value, neighbouring tables share no storage, and each memory
 * block that cannot be had is reported and leaves only its own tables empty. The last test shows
 * how SelectArraySet moves the part, wire and probe views between the primary and second sets, and
 * when it refuses to. Allocation failures are armed per test through the platform layer, which the
 * fixture clears around each test.
 */
#include "model/circuit_model.h"

#include <gtest/gtest.h>

#include <string>

#include "common/standard_messages.h"
#include "fake_model_host.h"
#include "platform/message_box_recorder.h"

namespace zb {
namespace {

class CircuitModelTest : public testing::Test {
 protected:
  // Clearing armed failures before and after each test keeps one that a test armed but did not use
  // from failing a later model.
  void SetUp() override { platform::ClearGlobalAllocFailures(); }
  void TearDown() override {
    platform::ClearGlobalAllocFailures();
    // The failure test leaves StartupStatus at 500; resetting it keeps later tests from starting
    // in that state.
    StartupStatus = 0;
  }
  test::FakeModelHost host_;
};

// A single model is checked against one table of sizes and one of start values, so a failing entry
// names its table or field through the streamed label.
TEST_F(CircuitModelTest, StartsWithEveryTableAtItsCapacityAndItsCountersAtTheirStart) {
  CircuitModel m(host_);
  ASSERT_TRUE(m.IsComplete());
  struct Size {
    const char* table;
    std::size_t size;
    std::size_t capacity;
  } sizes[] = {
      {"Parts", m.Parts.size(), 500},
      {"PartsSecond", m.PartsSecond.size(), 500},
      {"PartCopy", m.PartCopy.size(), 500},
      {"Wires", m.Wires.size(), 1010},
      {"WiresSecond", m.WiresSecond.size(), 1010},
      {"WireCopy", m.WireCopy.size(), 1010},
      {"Junctions", m.Junctions.size(), 410},
      {"JunctionCopy", m.JunctionCopy.size(), 410},
      {"DelayRecords", m.DelayRecords.size(), 500},
      {"OpAmpParams", m.OpAmpParams.size(), 700},
      {"DiodeParams", m.DiodeParams.size(), 700},
      {"TransistorParams", m.TransistorParams.size(), 700},
      {"JfetParams", m.JfetParams.size(), 700},
      {"MosfetParams", m.MosfetParams.size(), 700},
      {"LogicParams", m.LogicParams.size(), 700},
      {"TransformerParams", m.TransformerParams.size(), 700},
      {"PartsLibraryTables[4]", m.PartsLibraryTables[4].size(), 4200},
      {"NetlistLines", m.NetlistLines.size(), 2650},
      {"NetlistLinePart", m.NetlistLinePart.size(), 2650},
      {"NetWork1", m.NetWork1.size(), 20000},
      {"NetWork2", m.NetWork2.size(), 20000},
      {"NetTableA", m.NetTableA.size(), 2400},
      {"NetTableB", m.NetTableB.size(), 1200},
      {"SheetObjectRecords", m.SheetObjectRecords.size(), 460},
      {"SheetObjectTexts", m.SheetObjectTexts.size(), 460},
      {"ScopeProbes", m.ScopeProbes.size(), 16},
      {"AnalyzerProbes", m.AnalyzerProbes.size(), 10},
      {"TesterProbes", m.TesterProbes.size(), 16},
      {"SelectedParts", m.SelectedParts.size(), 500},
      {"SelectedWires", m.SelectedWires.size(), 1010},
      {"SelectedJunctions", m.SelectedJunctions.size(), 410},
      {"FilterCoefs", m.FilterCoefs.size(), 10},
      {"FilterNames", m.FilterNames.size(), 10},
      {"PartWork", m.PartWork.size(), 4800},
      {"PointWork", m.PointWork.size(), 9600},
      {"LinkWork", m.LinkWork.size(), 4800},
  };
  // Size is compared with capacity, not just with a non-zero value, so a table allocated short by
  // even one record fails here.
  for (const Size& s : sizes) EXPECT_EQ(s.size, s.capacity) << s.table;

  struct Value {
    const char* field;
    std::int64_t value;
    std::int64_t start;
  } values[] = {
      {"PartCount", m.PartCount, 0},
      {"WireCount", m.WireCount, 0},
      {"JunctionCount", m.JunctionCount, 0},
      {"NetlistLineCount", m.NetlistLineCount, 0},
      {"GeneratorCount", m.GeneratorCount, 0},
      {"FilterCount", m.FilterCount, 0},
      {"NetlistGeneration", m.NetlistGeneration, 0},
      {"ProbeNetGeneration", m.ProbeNetGeneration, 0},
      {"FrqProbeNetGeneration", m.FrqProbeNetGeneration, 0},
      {"CircuitResetCount", m.CircuitResetCount, 0},
      {"CircuitChanged", m.CircuitChanged, 1},
      {"NetlistReady", m.NetlistReady, 0},
      {"FrqNetlistReady", m.FrqNetlistReady, 0},
      {"Modified", m.Modified, 0},
      {"AnalysisResetBits", m.AnalysisResetBits, -1},
      {"AnalysisInterval", m.AnalysisInterval, 0},
      {"AutoAnalysis", m.AutoAnalysis, 1},
      {"SingleStepMode", m.SingleStepMode, 0},
      {"SingleStepRequest", m.SingleStepRequest, 0},
      {"PauseCount", m.PauseCount, 0},
      {"TesterCount", m.TesterCount, 0},
      {"UndoEnabled", m.UndoEnabled, 1},
      {"InstrumentsOperable", m.InstrumentsOperable, 1},
      {"primary set selected", m.PrimarySetSelected(), 1},
      {"numbering capacity", m.PartsNum.capacity(), 2650},
      {"first new number", m.PartsNum.GetNewNum(31), 1},
      {"stacking capacity", m.ZOrder.capacity(), 30},
      {"stacked windows", m.ZOrder.GetCount(), 0},
      {"net work end mark 1", m.NetWork1[19998], 4998},
      {"net work end mark 2", m.NetWork1[19999], 4999},
      {"new filter points", m.FilterDefaults.point_count, 4098},
      {"new filter taps", m.FilterDefaults.tap_count, 256},
      {"filter set 0 taps", m.FilterCoefs[0].tap_count, 0},
  };
  // Values are widened to 64 bits so that counts, flags, sizes and the -1 reset bits can share one
  // table.
  for (const Value& v : values) EXPECT_EQ(v.value, v.start) << v.field;
  EXPECT_EQ(m.FilterDefaults.low_frequency, 0.1);
  EXPECT_EQ(m.FilterDefaults.high_frequency, 1e6);
  EXPECT_EQ(m.FilterDefaults.real.size(), 4098u);
  EXPECT_EQ(m.Ids.NextId(), 0);

  for (auto probes : {m.ScopeProbes, m.AnalyzerProbes, m.TesterProbes}) {
    for (const ProbeSlot& slot : probes) EXPECT_EQ(slot.net, kNetProbeUnused);
  }
  for (const ProbeSlot& slot : m.ScopeProbesSecond) EXPECT_EQ(slot.net, kNetProbeUnused);
  // The last record of a table is compared with a default one, showing that its whole extent is
  // set up, not just its first record.
  EXPECT_EQ(m.Parts[499], PartRecord{});
  EXPECT_EQ(m.OpAmpParams[699], OpAmpParamRecord{});
  EXPECT_EQ(m.NetlistLines[2649][0], 0);
  EXPECT_EQ(m.SheetObjectTexts[459][3199], 0);
}

// Each write goes to the last record of one table and each check reads the first record of the
// table next to it. A shared or overlapping block would show there as the written value, not the
// start value.
TEST_F(CircuitModelTest, TablesDoNotOverlap) {
  CircuitModel m(host_);
  m.Parts[499].kind = 77;
  m.PartsSecond[0].kind = 78;
  m.WiresPrimary[1009].net = 5;
  m.OpAmpParams[699].word = 3;
  m.SheetObjectRecords[459][303] = 1;
  EXPECT_EQ(m.PartsSecond[0].kind, 78);
  EXPECT_EQ(m.WiresSecond[0].net, kNetNotTraced);
  EXPECT_EQ(m.SheetObjectTexts[0][0], 0);
  EXPECT_EQ(m.DelayRecords[0].word, 0);
}

// Each block that cannot be had shows the memory message with its code, in
// the order the blocks are taken; the model is then incomplete.
TEST_F(CircuitModelTest, AllocationFailuresAreReportedInBlockOrder) {
  // Quit requests are counted as a difference because other tests may already have raised the
  // global count.
  const int quits_before = QuitRequestCount();
  platform::MessageBoxRecorder boxes;
  // The failures are armed in a different order from the one expected below, so the boxes must
  // follow the order in which the model takes its blocks, not the order of arming.
  for (const char* code : {"CC-30", "CC-20", "CC-10", "CC-40", "CC-50"}) {
    platform::FailNextGlobalAlloc(code);
  }
  {
    CircuitModel m(host_);
    EXPECT_FALSE(m.IsComplete());
    EXPECT_TRUE(m.Parts.empty());
    EXPECT_TRUE(m.NetlistLines.empty());
    EXPECT_TRUE(m.SheetObjectRecords.empty());
    // Even on an incomplete model a forced switch is reported as taken, and the parts view stays
    // empty, not pointing into storage that was never had.
    EXPECT_TRUE(m.SelectArraySet(false, true));
    EXPECT_TRUE(m.Parts.empty());
  }
  const char* expected[] = {"CC-50", "CC-40", "CC-10", "CC-20", "CC-30"};
  ASSERT_EQ(boxes.boxes().size(), 5u);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(expected[i]);
    const auto& box = boxes.boxes()[i];
    EXPECT_EQ(box.text, std::string(kOutOfMemoryText) + expected[i]);
    EXPECT_EQ(box.caption, kOutOfMemoryCaption);
    EXPECT_EQ(box.owner, host_.OwnerWindow());
  }
  // Five failed blocks give five boxes and five quit requests, one for each block.
  EXPECT_EQ(StartupStatus, 500);
  EXPECT_EQ(QuitRequestCount() - quits_before, 5);
}

// Only CC-20 fails, so the tables it holds are empty while tables in other blocks keep their full
// sizes.
TEST_F(CircuitModelTest, OneMissingBlockLeavesOnlyItsTablesEmpty) {
  platform::MessageBoxRecorder boxes;
  platform::FailNextGlobalAlloc("CC-20");
  CircuitModel m(host_);
  EXPECT_FALSE(m.IsComplete());
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text, std::string(kOutOfMemoryText) + "CC-20");
  EXPECT_TRUE(m.Parts.empty());
  EXPECT_TRUE(m.Junctions.empty());
  EXPECT_TRUE(m.DelayRecords.empty());
  EXPECT_EQ(m.OpAmpParams.size(), 700u);
  EXPECT_EQ(m.NetWork2.size(), 20000u);
  EXPECT_EQ(m.ScopeProbes.size(), 16u);
}

// The first argument selects the primary set when true and the second set when false; the second
// argument forces the switch.
TEST_F(CircuitModelTest, SelectArraySetSwitchesPartsWiresAndProbesTogether) {
  CircuitModel m(host_);
  // While the circuit has changed only a forced switch is taken.
  ASSERT_EQ(m.CircuitChanged, 1);
  // CircuitChanged starts at 1, so this unforced switch is refused and the views stay on the
  // primary set.
  EXPECT_FALSE(m.SelectArraySet(false, false));
  EXPECT_EQ(m.Parts.data(), m.PartsPrimary.data());

  EXPECT_TRUE(m.SelectArraySet(false, true));
  EXPECT_FALSE(m.PrimarySetSelected());
  EXPECT_EQ(m.Parts.data(), m.PartsSecond.data());
  EXPECT_EQ(m.Wires.data(), m.WiresSecond.data());
  EXPECT_EQ(m.ScopeProbes.data(), m.ScopeProbesSecond.data());
  EXPECT_EQ(m.AnalyzerProbes.data(), m.AnalyzerProbesSecond.data());
  EXPECT_EQ(m.TesterProbes.data(), m.TesterProbesSecond.data());

  // Once the circuit is marked unchanged, an unforced switch back to the primary set is taken, and
  // every view returns to it together.
  m.CircuitChanged = 0;
  EXPECT_TRUE(m.SelectArraySet(true, false));
  EXPECT_EQ(m.Parts.data(), m.PartsPrimary.data());
  EXPECT_EQ(m.Wires.data(), m.WiresPrimary.data());
  EXPECT_EQ(m.ScopeProbes.data(), m.ScopeProbesPrimary.data());
  EXPECT_EQ(m.AnalyzerProbes.data(), m.AnalyzerProbesPrimary.data());
  EXPECT_EQ(m.TesterProbes.data(), m.TesterProbesPrimary.data());
}

}  // namespace
}  // namespace zb
