// Reading the analyser's line copy into its element tables: the rules the
// netlist builder's lines never exercise, given as lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "analyser/ac_preparation.h"
#include "frq_bench.h"

namespace zb {
namespace {

// "name nodes... value" up to the first slot without terminal.
std::string Row(const ElementRecord& e) {
  std::string row(e.NameText());
  for (int32_t n : e.Nodes) {
    if (n == kNetNoTerminal) break;
    row += " " + std::to_string(n);
  }
  char value[32];
  std::snprintf(value, sizeof value, " %g", e.Value);
  return row + value;
}

std::vector<std::string> Rows(std::span<const ElementRecord> table, int count) {
  std::vector<std::string> rows;
  for (int i = 0; i < count; ++i) rows.push_back(Row(table[i]));
  return rows;
}

struct Parsed {
  explicit Parsed(const std::vector<std::string>& lines, bool impedance = false) {
    b.model.OpAmpParams[0][OpAmpParam::GAIN] = -5.0;
    b.model.OpAmpParams[1][OpAmpParam::GAIN] = 2e5;
    for (size_t i = 0; i < lines.size(); ++i) model.SetLine(static_cast<int>(i), lines[i]);
    model.LineCount = static_cast<int>(lines.size());
    AcPreparation(model).Parse(raw.Circuit(&host), 0, impedance);
  }
  test::Bench b;
  test::ModelEngineHost host{b.model};
  test::RawCircuit raw{{}};
  AcModel model;
};

using Lines = std::vector<std::string>;

TEST(AcModelParseTest, LinesBecomeTableEntries) {
  struct Case {
    const char* name;
    Lines lines;
    Lines general;
    Lines active;
  } cases[] = {
      // A slot without terminal ends the list; negatives before it are
      // ground.
      {"node -2 ends the list", {"mi2 3 -1 -2 5 0 1"}, {}, {"mi2 3 0 1"}},
      {"op-amp gain not above 0 taken as 10000",
       {"bb1 5 2 3 0 1e5", "bb2 5 2 4 0 1e5"},
       {},
       {"bb1 5 2 3 0.0001", "bb2 5 2 4 5e-06"}},
      {"a delay of rate 0 divides nothing", {"ml1 3 2 0 0"}, {}, {"ml1 3 2 0"}},
      {"designators outside 1..700 are refused",
       {"qn701 1 2 0 0 180", "dd0 1 0 0 1", "rr1 1 2 0 1000", "ma900 1 2 3 0 0"},
       {"rr1 1 2 0.001"},
       {}},
      {"lines of 1e24 are left out, 0 ohm is a short",
       {"rr1a 1 0 0 1e+24", "rr2 1 2 0 0", "ll1 2 0 0 0"},
       {"rr2 1 2 1e+24", "ll1 2 0 1e+24"},
       {}},
      {"a flip-flop holds both outputs at ground",
       {"mt1 -3 -3 -3 -3 2 1 -3 1 0"},
       {"rr 2 0 1e+12", "rr 1 0 1e+12"},
       {}},
      {"a closed switch on one node joins nothing; others are listed",
       {"s11a1 2 2 1 0", "s11a2 2 3 1 0", "s11a3 3 4 0 0"},
       {"s11a2 2 3 0", "s11a3 3 4 0"},
       {}},
      {"a voltage source is a short, a current source an open",
       {"ev1 1 2 0 5", "ee2 3 0 1 1", "rr1 1 3 0 1000"},
       // Merged: node 1 into 2, the highest (3) takes the freed 1.
       {"rr1 2 1 0.001"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parsed p(c.lines);
    EXPECT_EQ(Rows(p.model.General, p.model.GeneralCount), c.general);
    EXPECT_EQ(Rows(p.model.Active, p.model.ActiveCount), c.active);
    EXPECT_FALSE(p.model.TooLarge);
  }
}

TEST(AcModelParseTest, ProbeLinesOfThisAnalyserGiveTheProbeNodes) {
  Parsed p({".fout 3 0", ".FOUT 4 2", ".fout 7 5", ".fout 2 9", "rr1 3 4 0 1", "rr2 4 0 0 1"});
  EXPECT_EQ(p.model.ProbeNodes, (std::array<int32_t, kFrqProbes>{1, 0, 4, 0, 0}));
}

// Every helper element must find room in its table: a model whose helpers
// would pass the 2650 entries is too large, not cut short.
TEST(AcModelParseTest, HelpersPastTheTablesMakeTheModelTooLarge) {
  Lines lines(kFrqLines, "rr1 1 2 0 1000");
  lines.push_back(".fout 2 1");
  {
    Parsed full(lines);
    EXPECT_FALSE(full.model.TooLarge);
    EXPECT_EQ(full.model.GeneralCount, kFrqLines);
  }
  Parsed impedance(lines, true);
  EXPECT_TRUE(impedance.model.TooLarge);
}

TEST(AcModelParseTest, NodesAtTheLimitMakeTheModelTooLarge) {
  Parsed below({"rr1 1 298 0 1000"});
  EXPECT_FALSE(below.model.TooLarge);
  EXPECT_EQ(below.model.NodeCount, 299);
  Parsed at({"rr1 1 299 0 1000"});
  EXPECT_TRUE(at.model.TooLarge);
  Parsed transformer({"rr1 1 297 0 1000", "t31 1 0 2 0 3 0 0 0.1"});
  EXPECT_TRUE(transformer.model.TooLarge);
  // A closed switch across two nodes has a row for its current.
  Parsed closed({"rr1 1 297 0 1000", "s11a1 1 2 1 0", "s11a2 3 4 0 0"});
  EXPECT_EQ(closed.model.NodeCount, 299);
  Parsed huge({"rr1 1 2147483647 0 1000"});
  EXPECT_TRUE(huge.model.TooLarge);
}

}  // namespace
}  // namespace zb
