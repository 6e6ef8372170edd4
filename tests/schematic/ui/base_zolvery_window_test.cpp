// The instrument window base: colour following once per scheme change, the
// default operations, and its floating panels moving, showing, detaching and
// printing with the window.
#include "schematic/ui/base_zolvery_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zb {
namespace {

class QuietHost : public ModelHost {
 public:
  const void* OwnerWindow() const override { return nullptr; }
};

// The model is built on model_host_, which is declared before model_, so the host exists when the
// model's constructor gets a reference to it. The serial is public so that tests can change the
// colour scheme.
class FakeInstrumentHost : public InstrumentHost {
 public:
  FakeInstrumentHost() : model_(std::make_unique<CircuitModel>(model_host_)) {}
  CircuitModel& Model() override { return *model_; }
  std::int32_t ColorSerial() const override { return serial; }
  std::int32_t serial = 0;

 private:
  QuietHost model_host_;
  std::unique_ptr<CircuitModel> model_;
};

class FakePanel : public InstrumentPanel {
 public:
  FakePanel(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  double PanelScale() const override { return scale; }
  void SetPanelScale(double s) override {
    scale = s;
    // The scale is logged in tenths, rounded: 0.8 logs "8" and 1.2 logs "12".
    log_.push_back(name_ + " scale " + std::to_string(static_cast<int>(s * 10 + 0.5)));
  }
  void LayoutPanel(int flags) override {
    log_.push_back(name_ + " layout " + std::to_string(flags));
  }
  void RefreshPalette() override { log_.push_back(name_ + " palette"); }
  IntPoint PanelPosition() const override { return position; }
  void MovePanel(IntPoint p) override { position = p; }
  void ShowPanel(bool show) override { log_.push_back(name_ + (show ? " show" : " hide")); }

  double scale = 0.1;
  IntPoint position{};

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

class CountingWindow : public TBaseZolveryWindow {
 public:
  using TBaseZolveryWindow::TBaseZolveryWindow;
  void TakeDrawingObjects() override { ++taken; }
  int taken = 0;
};

TEST(BaseZolveryWindowTest, ColourSchemeIsFollowedOncePerChange) {
  FakeInstrumentHost host;
  CountingWindow window(nullptr, &host, "scope");
  std::vector<std::string> log;
  FakePanel operate("op", log), check("ck", log);
  window.Panels().operate_panel = &operate;
  window.Panels().check_panel = &check;
  // The serial is still 0, so this step takes no drawing objects.
  window.Step();
  EXPECT_EQ(window.taken, 0);
  host.serial = 1;
  // The serial changed once, so over five steps the objects are taken once. Each panel's palette
  // is refreshed, operate first.
  for (int i = 0; i < 5; ++i) window.Step();
  EXPECT_EQ(window.taken, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"op palette", "ck palette"}));
  host.serial = 2;
  window.Step();
  EXPECT_EQ(window.taken, 2);
}

TEST(BaseZolveryWindowTest, DefaultOperations) {
  FakeInstrumentHost host;
  // The last argument is returned by SteppedWindowId. The zoom asked for, 0.3, is answered with
  // 1.0.
  TBaseZolveryWindow window(nullptr, &host, "Circuit Analysis", 504);
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(window.HasError());
  EXPECT_EQ(window.SetZoom(0.3, true, false), 1.0);
  EXPECT_EQ(window.GetPanelMode(), 0);
  EXPECT_EQ(window.SteppedWindowId(), 504);
  EXPECT_EQ(window.Schematic(), &host);
  EXPECT_DOUBLE_EQ(window.Panels().aspect_ratio, 0.651428571);
  EXPECT_DOUBLE_EQ(window.Panels().panel_scale, 0.1);
}

TEST(ZolveryPanelsTest, PanelsMoveWithTheWindowUnlessMinimisedOrMaximised) {
  std::vector<std::string> log;
  FakePanel operate("op", log), check("ck", log);
  ZolveryPanels panels;
  panels.WindowMoved({0, 0}, {10, 10}, false);  // no panels: nothing
  panels.operate_panel = &operate;
  panels.check_panel = &check;
  operate.position = {300, 50};
  check.position = {300, 250};
  // Each offset is the panel's place less the old window place: (300, 50) - (100, 40) = (200, 10).
  // The panel then goes to the new window place plus the offset: (130, 20) + (200, 10) = (330,
  // 30).
  panels.WindowMoved({100, 40}, {130, 20}, false);
  EXPECT_EQ(operate.position, (IntPoint{330, 30}));
  EXPECT_EQ(check.position, (IntPoint{330, 230}));
  EXPECT_EQ(panels.operate_offset, (IntPoint{200, 10}));
  EXPECT_EQ(panels.check_offset, (IntPoint{200, 210}));
  // The third argument is true here, and neither panel moves.
  panels.WindowMoved({130, 20}, {0, 0}, true);
  EXPECT_EQ(operate.position, (IntPoint{330, 30}));
}

TEST(ZolveryPanelsTest, ShowAndHideFollowOnlyDirectCallsAndParentOpening) {
  std::vector<std::string> log;
  FakePanel operate("op", log), check("ck", log);
  ZolveryPanels panels;
  panels.operate_panel = &operate;
  panels.check_panel = &check;
  struct Case {
    bool show;
    int status;
    std::vector<std::string> expected;
  } cases[] = {
      {true, 0, {"ck show", "op show"}},
      {true, 3, {"ck show", "op show"}},
      {true, 1, {}},
      {false, 0, {"ck hide", "op hide"}},
      {false, 1, {}},  // parent minimised
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    log.clear();
    // Statuses 0 and 3 pass the call on, check panel first; status 1 passes nothing on, for
    // showing or hiding.
    panels.WindowShown(c.show, c.status);
    EXPECT_EQ(log, c.expected);
  }
}

TEST(ZolveryPanelsTest, DetachAndAttachAroundPrinting) {
  std::vector<std::string> log;
  FakePanel operate("op", log), check("ck", log);
  ZolveryPanels panels;
  panels.AttachPanels();  // nothing set aside: stays without panels
  EXPECT_EQ(panels.operate_panel, nullptr);
  panels.operate_panel = &operate;
  panels.check_panel = &check;
  // The panels are moved into the set_aside fields, leaving both live pointers null until
  // AttachPanels puts them back.
  panels.DetachPanels();
  EXPECT_EQ(panels.operate_panel, nullptr);
  EXPECT_EQ(panels.check_panel, nullptr);
  EXPECT_EQ(panels.set_aside_operate, &operate);
  panels.AttachPanels();
  EXPECT_EQ(panels.operate_panel, &operate);
  EXPECT_EQ(panels.check_panel, &check);
  EXPECT_EQ(panels.set_aside_operate, nullptr);
}

TEST(ZolveryPanelsTest, PanelsArePrintedBackFirstAtThePrintScale) {
  std::vector<std::string> log;
  FakePanel operate("op", log), check("ck", log);
  ZolveryPanels panels;
  panels.operate_panel = &operate;
  panels.check_panel = &check;
  operate.scale = 1.2;
  // The check panel is at the back (activated first, then the operate panel).
  panels.panel_order.BringToFront(static_cast<InstrumentPanel*>(&check));
  panels.panel_order.BringToFront(static_cast<InstrumentPanel*>(&operate));
  std::vector<std::string> drawn;
  // e = 12; ratio 14 gives s = (12 - 4) x 0.1.
  panels.DrawPanelsInto(14, [&](InstrumentPanel& p, int ratio, int e) {
    drawn.push_back((&p == &check ? "ck " : "op ") + std::to_string(ratio) + " " +
                    std::to_string(e));
    log.push_back("draw");
  });
  EXPECT_EQ(drawn, (std::vector<std::string>{"ck 14 12", "op 14 12"}));
  // Each panel is scaled to 0.8 and laid out before drawing, then set to 1.2 and laid out again.
  // That is the operate panel's scale beforehand, and the check panel gets it too, although its
  // own was 0.1.
  EXPECT_EQ(log, (std::vector<std::string>{"ck scale 8", "ck layout 0", "draw", "ck scale 12",
                                           "ck layout 0", "op scale 8", "op layout 0", "draw",
                                           "op scale 12", "op layout 0"}));
  // Without panels in the order nothing is drawn.
  ZolveryPanels empty;
  empty.operate_panel = &operate;
  drawn.clear();
  // The operate panel is set but the panel order is empty, so the callback never runs.
  empty.DrawPanelsInto(10, [&](InstrumentPanel&, int, int) { drawn.push_back("x"); });
  EXPECT_TRUE(drawn.empty());
}

TEST(ZolveryPanelsTest, APrintedPanelStandsBesideTheFaceAsOnTheScreen) {
  struct Case {
    const char* note;
    IntRect owner_frame;
    IntPoint owner_client;
    IntRect panel_frame;
    IntPoint panel_client;
    int ratio, e;
    IntPoint offset, size;
  };
  const Case cases[] = {
      // Without frames the panel keeps its distance and size at ratio 10.
      {"ratio 10",
       {100, 100, 300, 250},
       {200, 150},
       {330, 100, 430, 300},
       {100, 200},
       10,
       15,
       {230, 0},
       {100, 200}},
      // Borders 4, captions 26 and 16; the distance halves (230 / 2 rounded),
      // the size goes by (15 - 10) / 15.
      {"ratio 20 with frames",
       {100, 100, 308, 284},
       {200, 150},
       {330, 100, 438, 324},
       {100, 200},
       20,
       15,
       {115, -10},
       {33, 67}},
      // A ratio of 0 cannot be divided by: the panel stays as it stands.
      {"ratio 0",
       {100, 100, 300, 250},
       {200, 150},
       {330, 100, 430, 300},
       {100, 200},
       0,
       15,
       {230, 0},
       {100, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const PanelPrintPlace p = PlacePanelForPrint(c.owner_frame, c.owner_client, c.panel_frame,
                                                 c.panel_client, c.ratio, c.e);
    EXPECT_EQ(p.offset, c.offset);
    EXPECT_EQ(p.size, c.size);
  }
}

TEST(ZolveryPanelsTest, PanelScaleReachesBothPanels) {
  std::vector<std::string> log;
  FakePanel operate("op", log), check("ck", log);
  ZolveryPanels panels;
  // With no panels set, nothing is scaled or laid out. Once both are set, the operate panel is
  // scaled and laid out with flags 7 before the check panel.
  panels.SetPanelScale(0.5, 7);
  EXPECT_TRUE(log.empty());
  panels.operate_panel = &operate;
  panels.check_panel = &check;
  panels.SetPanelScale(0.5, 7);
  EXPECT_EQ(log,
            (std::vector<std::string>{"op scale 5", "op layout 7", "ck scale 5", "ck layout 7"}));
}

}  // namespace
}  // namespace zb
