// The characteristic-graph window's rules: which graph list, the grid, and
// each graph computed through the dialog into the pane at its position.
#include "partlib/parts_graph_core.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "partlib/dialog_layouts.h"
#include "partlib/model_dialog_port.h"
#include "partlib/param_sections.h"

namespace zb {
namespace {

class GraphDialog : public ModelDialogPort {
 public:
  std::string loaded;
  std::vector<std::string> loads;
  std::vector<int> computed;  // graph ids
  std::vector<int> fail;      // ids whose computation fails
  int sub_type = 0;
  std::vector<std::vector<double>> buffers =
      std::vector<std::vector<double>>(kMaxCurves, std::vector<double>(kMaxCurvePoints, 1.0));

  void AdjustVariantSection(std::string& name) override { name += "_g"; }
  std::string GetTestCircuitName() const override { return loaded; }
  void LoadTestCircuit(std::string_view name, const ParamSection&, int) override {
    loaded = name;
    loads.emplace_back(name);
  }
  bool ComputeCurve(GraphRecord& record, std::string_view) override {
    computed.push_back(record.id);
    for (int f : fail) {
      if (f == record.id) return false;
    }
    for (int k = 0; k < record.param_axis.divisions; ++k) buffers[k][0] = record.id + k;
    return true;
  }
  std::span<const double> CurveBuffer(int k) const override { return buffers[k]; }
  int SubTypeSelection() const override { return sub_type; }
};

constexpr char kLayouts[] = ".Diod\n4\t20\t30\t1\tD\n";

// Five graphs shown (one hidden, one placed past the grid): 2 rows of 3
// panes.
constexpr char kSections[] =
    ".D_g\n"
    "[items]\tA\tB\tC\tD\tE\tF\tG\n"
    "[sizes]\t120\t100\n"
    "[contents]\t0\t4\t-1\t2\t6\t3\t-1\n"
    "10,0,0,0,V\t10,0,0,0,I\t10,3,0,2,P\tT1\t0\t0\t0,0,1,1,5\n"
    "10\t10\t10\tT1\n"
    "10\t10\t10\tT2\n"
    "10,10\t10,20\t10\tT2\n"
    "10\t10\t10\tT2\n"
    "10\t10\t10\tNone\n"
    "10\t10\t10\tT1\n"
    ".T1\n[contents]\nrr1 1 0 0 1\n"
    ".T2\n[contents]\nrr1 1 0 0 1\n";

class PartsGraphCoreTest : public ::testing::Test {
 protected:
  PartsGraphCoreTest() {
    layouts_.Parse(kLayouts);
    sections_.Parse(kSections);
  }
  DialogLayouts layouts_;
  ParamSections sections_;
  GraphDialog dialog_;
};

TEST_F(PartsGraphCoreTest, GridAndSizeComeFromTheGraphList) {
  PartsGraphCore g(layouts_, sections_, 0, dialog_);
  EXPECT_EQ(g.SectionName(), "D_g");
  EXPECT_EQ(g.Offset(), (IntPoint{20, 30}));
  EXPECT_EQ(g.Grid().rows, 2);
  EXPECT_EQ(g.Grid().columns, 3);
  EXPECT_EQ(g.PaneSize(), (IntPoint{158, 137}));
  EXPECT_EQ(g.ClientSize(), (IntPoint{3 * 159 - 1, 2 * 138 - 1}));
  EXPECT_EQ(g.PanePosition(4), (IntPoint{159, 138}));

  // No graph list: 100 x 100 and nothing to compute.
  PartsGraphCore none(layouts_, sections_, -1, dialog_);
  EXPECT_EQ(none.ClientSize(), (IntPoint{100, 100}));
  EXPECT_TRUE(none.RecomputeGraphs().empty());
}

TEST_F(PartsGraphCoreTest, EachGraphGoesToThePaneAtItsPosition) {
  PartsGraphCore g(layouts_, sections_, 0, dialog_);
  dialog_.fail = {53};
  dialog_.sub_type = 2;
  const std::vector<int> changed = g.RecomputeGraphs();
  // The hidden graph is not computed, the one past the grid neither; a
  // failed one keeps its pane empty; the missing circuit ends the walk.
  EXPECT_EQ(dialog_.computed, (std::vector<int>{50, 51, 53}));
  EXPECT_EQ(changed, (std::vector<int>{0, 4}));
  EXPECT_EQ(dialog_.loads, (std::vector<std::string>{"T1", "T2"}));
  const GraphPaneCore* first = g.Pane(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Title(), "A");
  EXPECT_EQ(first->Record().id, 50);
  ASSERT_EQ(first->Curves().size(), 3u);
  EXPECT_EQ(first->Curves()[2][0], 52.0);
  EXPECT_EQ(first->Curves()[0].size(), 121u);
  // The parameter axis' range times the sub-type's factor 5.
  EXPECT_EQ(first->Record().param_axis.max, 10.0);
  EXPECT_EQ(first->ParamText(), "P=0/5/10");
  EXPECT_EQ(g.Pane(4)->Record().x, 159);
  EXPECT_EQ(g.Pane(2), nullptr);

  // One graph again: only its row.
  dialog_.computed.clear();
  EXPECT_EQ(g.RecomputeGraphs(1), (std::vector<int>{4}));
  EXPECT_EQ(dialog_.computed, (std::vector<int>{51}));
}

TEST_F(PartsGraphCoreTest, OneGraphAloneAtTheWindowsOrigin) {
  // The one-pane window of a courseware graph box: any row, hidden or not,
  // at (0, 0) with the window's plot size.
  PartsGraphCore g(layouts_, sections_, 0, dialog_);
  g.SetPlotSize({24, 20});
  const GraphPaneCore* pane = g.ComputeSingleGraph(-1);
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->Record().id, 50);
  EXPECT_EQ(pane->Record().x, 0);
  EXPECT_EQ(pane->Record().y, 0);
  EXPECT_EQ(pane->Curves()[0].size(), 25u);
  pane = g.ComputeSingleGraph(3);
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->Record().id, 53);
  EXPECT_EQ(pane->Record().x, 0);
  EXPECT_EQ(pane->Curves()[0].size(), 11u);  // its own 10 divisions

  // A failed computation, an unknown circuit and a row past the list draw
  // nothing new: the pane keeps graph 3.
  dialog_.fail = {54};
  EXPECT_EQ(g.ComputeSingleGraph(4), nullptr);
  EXPECT_EQ(g.ComputeSingleGraph(5), nullptr);
  EXPECT_EQ(g.ComputeSingleGraph(7), nullptr);
  ASSERT_NE(g.SinglePane(), nullptr);
  EXPECT_EQ(g.SinglePane()->Record().id, 53);

  // The box's part is named right of the title, flush with the plot's end.
  g.SinglePane()->SetPartLabel("Q1");
  const GraphPanePlan plan = g.SinglePane()->Plan(GraphColors{});
  const auto label = std::find_if(plan.texts.begin(), plan.texts.end(),
                                  [](const GraphPanePlan::Text& t) { return t.text == "Q1"; });
  ASSERT_NE(label, plan.texts.end());
  EXPECT_EQ(label->align, GraphPanePlan::Align::kRight);
  EXPECT_EQ(label->x, plan.width - g.SinglePane()->Margins().right);
  EXPECT_EQ(label->y, g.SinglePane()->Margins().top + 2);
}

}  // namespace
}  // namespace zb
