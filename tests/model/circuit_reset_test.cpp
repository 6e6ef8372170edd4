#include "model/circuit_reset.h"

#include <gtest/gtest.h>

#include "model/generator_lines.h"
#include "model/netlist_fixture.h"
#include "model/signal_file_slots.h"

namespace zb {
namespace {

TEST(CircuitResetTest, ProbesGoToTheirDefaultPlaces) {
  test::Bench b;
  // Every field of every slot gets a value no default uses, so each expectation below proves the
  // field was written.
  for (ProbeSlot& s : b.model.ScopeProbesPrimary) s = {500, 500, 7, {'x'}};
  for (ProbeSlot& s : b.model.AnalyzerProbesPrimary) s = {500, 500, 7, {'x'}};
  for (ProbeSlot& s : b.model.TesterProbesPrimary) s = {500, 500, 7, {'x'}};
  // A parked probe is still moved to its default place but keeps kNetProbeUnused, as the "parked"
  // case expects.
  b.model.ScopeProbesPrimary[3].net = kNetProbeUnused;
  SetDefaultProbePlaces(b.model);
  // The expected places follow a grid. Scope probes alternate between columns 10 and 30, two to a
  // row, rows 10 apart: index 14 is row (14 - 8) / 2 = 3 of scope 2, so y = 90 + 30 = 120. Each
  // tester's plus and minus lie 10 apart and testers lie 30 apart, so tester 8 minus is at y = 220
  // + 7 * 30 + 10 = 440.
  const struct {
    const char* name;
    const ProbeSlot& slot;
    int x, y, net;
  } cases[] = {
      {"scope 1 probe 1", b.model.ScopeProbesPrimary[0], 10, 40, 0},
      {"scope 1 probe 2", b.model.ScopeProbesPrimary[1], 30, 40, 0},
      {"scope 1 probe 4, parked", b.model.ScopeProbesPrimary[3], 30, 50, kNetProbeUnused},
      {"scope 1 probe 8", b.model.ScopeProbesPrimary[7], 30, 70, 0},
      {"scope 2 probe 1", b.model.ScopeProbesPrimary[8], 10, 90, 0},
      {"scope 2 probe 7", b.model.ScopeProbesPrimary[14], 10, 120, 0},
      {"analyser 1 start", b.model.AnalyzerProbesPrimary[0], 10, 150, 0},
      {"analyser 1 CH4", b.model.AnalyzerProbesPrimary[4], 10, 190, 0},
      {"analyser 2 CH1", b.model.AnalyzerProbesPrimary[6], 30, 160, 0},
      {"tester 1 plus", b.model.TesterProbesPrimary[0], 10, 220, 0},
      {"tester 1 minus", b.model.TesterProbesPrimary[1], 10, 230, 0},
      {"tester 8 minus", b.model.TesterProbesPrimary[15], 10, 440, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.slot.x, c.x);
    EXPECT_EQ(c.slot.y, c.y);
    EXPECT_EQ(c.slot.net, c.net);
    // The text is emptied as well as the position reset.
    EXPECT_EQ(c.slot.text[0], 0);
  }
}

// Records each slot it is asked to close. Opening always fails and names are empty, so nothing is
// actually opened.
class Slots : public SignalFileSlots {
 public:
  void CloseFile(int slot) override { closed.push_back(slot); }
  bool OpenSignalFile(std::string_view, int) override { return false; }
  std::string GetFileName(int) const override { return {}; }
  std::vector<int> closed;
};

TEST(CircuitResetTest, NewEmptiesTheCircuitAndKeepsTheOtherGeneratorLines) {
  test::Bench b;
  b.AddPart(kKindGenerator, 2, {1, 0}, "ext 0 0 0 1 0 0 0");
  b.AddPart(kKindResistor, 1, {1, 0}, "10k");
  b.model.Modified = 1;
  b.model.AnalysisInterval = 200;
  GeneratorLines lines;
  // Sets a non-default line for generator 1 in the ext table and in table 0, so the test can see
  // which of the two the reset restores.
  ASSERT_TRUE(lines.SetLine(kGeneratorTableExt, 1, "ext 0 1 0 1 0 0 0"));
  ASSERT_TRUE(lines.SetLine(0, 1, "sin 0 0 2k 1 0 0 0"));
  Slots slots;
  ResetCircuitModel(b.model, &lines, &slots);
  EXPECT_EQ(b.model.PartCount, 0);
  EXPECT_EQ(b.model.Modified, 0);
  EXPECT_EQ(b.model.AnalysisInterval, 0);
  // Numbering restarts, so the next resistor would again be number 1.
  EXPECT_EQ(b.model.PartsNum.GetNewNum(kKindResistor), 1);
  // The ext line goes back to its table default, while the table 0 line set above is kept.
  EXPECT_EQ(lines.Line(kGeneratorTableExt, 1), "ext 0 -1 0 1 0 0 0");
  EXPECT_EQ(lines.Line(0, 1), "sin 0 0 2k 1 0 0 0");
  // All eight signal file slots are closed, in order.
  EXPECT_EQ(slots.closed, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

}  // namespace
}  // namespace zb
