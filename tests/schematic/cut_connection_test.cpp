// Edits that take a connection away: afterwards every net is the one a fresh
// trace of the same drawing gives, on the ground net as on any other. The
// circuit is the one a beginner draws: a supply, an LED and a ground, the
// cathode wired back in a chain (right, down, left) to the minus side.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "model/net_tracing.h"
#include "model/wires_junctions.h"
#include "net_checks.h"
#include "schematic/hit_test.h"
#include "selection_fixture.h"

namespace zb::test {
namespace {

// V1 at (100,300): plus (80,300), minus (120,300). LED at (200,200): anode
// (180,200), cathode (220,200). The minus side runs right and down to the
// ground at (160,360).
constexpr int kLed = 1;
constexpr SheetPoint kCathode{220, 200};

enum class ChainEnd {
  kJunctionOnGroundWire,  // the chain's last wire ends on the ground wire
  kOwnGround,             // the chain ends on a second ground symbol
  kJunctionNoGround,      // as the first, with no ground anywhere
  kThroughSwitch,         // the first, with a closed switch in the chain's top
};

class CutConnectionTest : public SelectionTest {
 protected:
  void Wire(SheetPoint a, SheetPoint b) {
    ASSERT_TRUE(AddWire(m(), a, b));
    Trace();
  }
  void Junction(SheetPoint p) {
    ASSERT_TRUE(AddJunction(m(), p));
    Trace();
  }
  void Trace() {
    std::vector<SheetPoint> points;
    UniquePoints(m().ChangedPoints, points);
    m().ChangedPoints.clear();
    CheckConnections(m(), points);
  }

  void Draw(ChainEnd end) {
    Place(kKindDcSupply, 100, 300);
    Place(kKindLed, 200, 200);
    if (end != ChainEnd::kJunctionNoGround) Place(kKindGround, 160, 360);
    Wire({80, 300}, {80, 200});
    Wire({80, 200}, {180, 200});
    Wire({120, 300}, {160, 300});
    Wire({160, 300}, {160, 360});
    if (end == ChainEnd::kThroughSwitch) {
      const int sw = Place(kKindSwitch, 260, 200);  // terminals (240,200), (280,200)
      m().Parts[sw].variant = 1;
      Wire(kCathode, {240, 200});
    } else {
      Wire(kCathode, {280, 200});
    }
    Wire({280, 200}, {280, 330});
    if (end == ChainEnd::kOwnGround) {
      Place(kKindGround, 200, 330);
      Wire({280, 330}, {200, 330});
    } else {
      Wire({280, 330}, {160, 330});
      Junction({160, 330});
    }
  }

  // The same drawing traced from nothing, as a fresh drawing of it is.
  std::vector<int> FreshShape() { return FreshNetShape(m(), fresh_); }

  using Edit = std::function<void()>;
  // The delete tool's click at `p`.
  Edit DeleteToolAt(SheetPoint p) {
    return [this, p] {
      e().SetTool(kToolDelete);
      Click(p);
    };
  }
  // The arrow lifts the wire end at `end` and draws the wire again to `to`;
  // the right button ends the chain.
  void LiftAndRedraw(SheetPoint end, SheetPoint to) {
    e().SetTool(kToolEdit);
    Move(end);
    ASSERT_EQ(e().WireMode, kWireModeOverEnd);
    e().EvLButtonDown(end, 0);
    e().EvLButtonUp(end, 0);
    Move(to);
    Click(to);
    e().EvRButtonDown({to.x + 40, to.y + 100}, 0);
  }

  void WireTool(SheetPoint a, SheetPoint b) { DrawWireWithTool(e(), a, b); }
  // The move tool drags what lies in the band (around one item).
  void MoveBand(IntRect band, SheetPoint from, SheetPoint to) {
    SelectBand(band);
    ASSERT_EQ(m().SelectedPartCount + m().SelectedWireCount + m().SelectedJunctionCount, 1);
    Drag(from, to);
  }

  // Part terminals and wire ends at a point.
  int ItemsAt(SheetPoint p) {
    PointLinks links;
    CollectPointLinks(m(), links, p.x, p.y, true);
    return links.part_count + links.wire_count;
  }

  int WireAt(SheetPoint a, SheetPoint b) const {
    for (int w = 0; w < model_->WireCount; ++w) {
      const WireRecord& r = model_->Wires[w];
      if (SheetPoint{r.x1, r.y1} == a && SheetPoint{r.x2, r.y2} == b) return w;
    }
    return -1;
  }

  CircuitModel fresh_{win_};
};

TEST_F(CutConnectionTest, EveryWayAConnectionGoesGivesTheNetsOfAFreshDrawing) {
  auto delete_band = [this](IntRect band) {
    return [this, band] {
      SelectBand(band);
      ASSERT_EQ(m().SelectedPartCount + m().SelectedWireCount, 1);
      s().DeleteSelection(true);
    };
  };
  auto move_band = [this](IntRect band, SheetPoint from, SheetPoint to) {
    return [this, band, from, to] {
      SelectBand(band);
      ASSERT_EQ(m().SelectedPartCount + m().SelectedWireCount, 1);
      Drag(from, to);
    };
  };
  // The arrow picks up the middle wire by its lower end and draws it again
  // short of the corner.
  const Edit lift_and_redraw = [this] {
    LiftAndRedraw({280, 330}, {280, 300});
    ASSERT_EQ(WireAt({280, 200}, {280, 300}), m().WireCount - 1);
  };
  const Edit open_switch = [this] { s().ToggleSwitchGang(3); };

  struct Case {
    const char* name;
    ChainEnd end;
    Edit edit;
    bool cathode_on_ground;  // afterwards
  };
  const Case cases[] = {
      {"delete tool on the chain's last wire", ChainEnd::kJunctionOnGroundWire,
       DeleteToolAt({220, 330}), false},
      {"delete tool on the chain's middle wire", ChainEnd::kJunctionOnGroundWire,
       DeleteToolAt({280, 260}), false},
      {"delete tool on the last wire to its own ground", ChainEnd::kOwnGround,
       DeleteToolAt({240, 330}), false},
      {"delete tool on the middle wire to its own ground", ChainEnd::kOwnGround,
       DeleteToolAt({280, 260}), false},
      // Everything but the ground symbol leaves node 0.
      {"delete tool on the only wire to the ground", ChainEnd::kJunctionOnGroundWire,
       DeleteToolAt({160, 350}), false},
      {"Del on a band around the middle wire", ChainEnd::kJunctionOnGroundWire,
       delete_band({270, 190, 290, 340}), false},
      {"Del on a band around the chain's first wire", ChainEnd::kJunctionOnGroundWire,
       delete_band({210, 190, 290, 210}), false},
      {"the middle wire's end lifted and drawn short", ChainEnd::kJunctionOnGroundWire,
       lift_and_redraw, false},
      {"the junction deleted", ChainEnd::kJunctionOnGroundWire, DeleteToolAt({160, 330}), false},
      {"the middle wire moved away", ChainEnd::kJunctionOnGroundWire,
       move_band({270, 190, 290, 340}, {280, 260}, {380, 260}), false},
      {"the LED moved away", ChainEnd::kJunctionOnGroundWire,
       move_band({170, 180, 230, 220}, {200, 200}, {200, 100}), false},
      {"the switch in the chain opened", ChainEnd::kThroughSwitch, open_switch, false},
      {"the closed switch in the chain deleted", ChainEnd::kThroughSwitch, DeleteToolAt({260, 200}),
       false},
      {"the ground moved away", ChainEnd::kJunctionOnGroundWire,
       move_band({150, 355, 170, 380}, {160, 365}, {460, 365}), false},
      {"control: the last wire deleted off ground", ChainEnd::kJunctionNoGround,
       DeleteToolAt({220, 330}), false},
      {"control: the middle wire deleted off ground", ChainEnd::kJunctionNoGround,
       DeleteToolAt({280, 260}), false},
      // A wire whose loss parts nothing: the cathode stays on ground.
      {"delete tool on the supply's lead to the LED", ChainEnd::kJunctionOnGroundWire,
       DeleteToolAt({130, 200}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Draw(c.end);
    if (HasFatalFailure()) return;
    ASSERT_EQ(NetShape(m()), FreshShape()) << "as drawn";
    const bool grounded = c.end != ChainEnd::kJunctionNoGround;
    ASSERT_EQ(m().Parts[kLed].nets[1] == kNetGround, grounded);
    c.edit();
    if (HasFatalFailure()) return;
    EXPECT_EQ(NetShape(m()), FreshShape());
    EXPECT_EQ(m().Parts[kLed].nets[1] == kNetGround, c.cathode_on_ground);
  }
}

// Three or four items at a point without a junction join in straight
// pairs; an item an edit leaves unpaired there is parted from the net it
// shared, ground as any other, as a fresh drawing of the result is.
TEST_F(CutConnectionTest, AnItemLeftUnpairedAtAPointLeavesItsNet) {
  // R1 lies horizontally, its left terminal wired left and down to a
  // ground; a branch from that terminal down puts a junction on it.
  const auto resistor_grounded_through_a_junction = [this] {
    const int r = Place(kKindResistor, 200, 200);  // (180,200), (220,200)
    Place(kKindGround, 140, 260);
    WireTool({180, 200}, {140, 200});
    WireTool({140, 200}, {140, 260});
    WireTool({180, 200}, {180, 240});
    ASSERT_EQ(m().JunctionCount, 1);
    DeleteToolAt({180, 220})();
    ASSERT_EQ(m().JunctionCount, 1);  // R1's terminal still branches there
    ASSERT_EQ(m().Parts[r].nets[0], kNetGround);
  };
  // S1 closed, a ground below its right terminal wired straight up to it.
  const auto switch_grounded_from_below = [this] {
    const int sw = Place(kKindSwitch, 260, 200);  // (240,200), (280,200)
    s().ToggleSwitchGang(sw);
    Place(kKindGround, 280, 260);
    WireTool({280, 260}, {280, 200});
    ASSERT_EQ(m().Parts[sw].nets[0], kNetGround);
  };
  // D1 turned once: anode (200,220) with its lead upward, wired from the
  // left; a ground and a wire wait elsewhere.
  const auto diode_with_a_ground_and_wire_aside = [this] {
    Place(kKindDiode, 200, 200, 1);
    Place(kKindGround, 300, 300);
    WireTool({160, 220}, {200, 220});
    WireTool({300, 220}, {300, 260});
  };
  const Edit wire_moved_under_anode = [this] {
    MoveBand({295, 215, 305, 265}, {300, 240}, {200, 240});
  };
  const Edit ground_moved_onto_anode = [this] {
    MoveBand({290, 295, 310, 315}, {300, 305}, {200, 225});
  };

  struct Case {
    const char* name;
    Edit draw;
    Edit edit;
    int part;       // whose first terminal is checked
    bool grounded;  // afterwards
  };
  const Case cases[] = {
      {"the ground moved off its wire", resistor_grounded_through_a_junction,
       [this] {
         MoveBand({130, 255, 150, 275}, {140, 265}, {200, 265});
       },
       0, false},
      {"the junction deleted where an in-line wire leaves the switch", switch_grounded_from_below,
       [this] {
         WireTool({280, 200}, {320, 200});
         ASSERT_EQ(m().JunctionCount, 1);
         DeleteToolAt({280, 200})();
         ASSERT_EQ(m().JunctionCount, 0);
         ASSERT_EQ(ItemsAt({280, 200}), 3);
       },
       0, false},
      {"an in-line wire drawn without a junction", switch_grounded_from_below,
       [this] {
         Wire({280, 200}, {320, 200});
       },
       0, false},
      {"the junction deleted where two are left over beside a pair",
       [this] {
         Place(kKindDiode, 200, 180, 1);  // anode (200,200), lead upward
         Place(kKindGround, 200, 200);
         WireTool({200, 200}, {200, 260});
         WireTool({200, 200}, {260, 200});
         e().SetTool(kToolJunction);
         Click({200, 200});
         ASSERT_EQ(m().JunctionCount, 1);
         ASSERT_EQ(m().Parts[0].nets[0], kNetGround);
       },
       [this] {
         DeleteToolAt({200, 200})();
         ASSERT_EQ(m().JunctionCount, 0);
         ASSERT_EQ(ItemsAt({200, 200}), 4);
       },
       0, false},
      {"the wire, then the ground brought to the anode", diode_with_a_ground_and_wire_aside,
       [&] {
         wire_moved_under_anode();
         ground_moved_onto_anode();
         ASSERT_EQ(ItemsAt({200, 220}), 4);
       },
       0, false},
      {"the ground, then the wire brought to the anode", diode_with_a_ground_and_wire_aside,
       [&] {
         ground_moved_onto_anode();
         wire_moved_under_anode();
         ASSERT_EQ(ItemsAt({200, 220}), 4);
       },
       0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.draw();
    if (HasFatalFailure()) return;
    ASSERT_EQ(NetShape(m()), FreshShape()) << "as drawn";
    c.edit();
    if (HasFatalFailure()) return;
    EXPECT_EQ(NetShape(m()), FreshShape());
    EXPECT_EQ(m().Parts[c.part].nets[0] == kNetGround, c.grounded);
  }
}

// A tee on (100,100)-(300,100) with its branch down from (200,100); the
// branch was drawn first, so the arrow lifts it by its end at the tee.
TEST_F(CutConnectionTest, AJunctionWhereNothingBranchesAnyMoreGoes) {
  const Edit delete_selected = [this] {
    s().AddToSelection(kHitWire, WireAt({200, 100}, {200, 200}));
    ASSERT_EQ(m().SelectedWireCount, 1);
    s().DeleteSelection(true);
  };
  // The move tool drags the one wire under the press.
  const Edit move_away = [this] {
    e().SetTool(kToolMove);
    Drag({200, 170}, {250, 170});
    ASSERT_EQ(WireAt({250, 100}, {250, 200}), 0);
  };
  const Edit lift_and_redraw = [this] { LiftAndRedraw({200, 100}, {200, 150}); };
  const Edit lift_and_cancel = [this] {
    e().SetTool(kToolEdit);
    Move({200, 100});
    e().EvLButtonDown({200, 100}, 0);
    e().EvLButtonUp({200, 100}, 0);
    Move({200, 150});
    e().EvKeyDown(kKeyEscape, 1, 0);
  };
  // The tee's junction taken by a band and dropped inside another run.
  const Edit junction_onto_a_run = [this] {
    MoveBand({195, 95, 205, 105}, {200, 100}, {300, 150});
    ASSERT_EQ(WireAt({250, 150}, {350, 150}), m().WireCount - 1);
  };
  enum class Extra { kNone, kCross, kPartOnTee, kSecondRun };
  struct Case {
    const char* name;
    Extra extra;
    Edit edit;
    int junctions;  // left at the tee afterwards
  };
  const Case cases[] = {
      {"delete tool on the branch", Extra::kNone, DeleteToolAt({200, 170}), 0},
      {"Del on the selected branch", Extra::kNone, delete_selected, 0},
      {"the branch moved away", Extra::kNone, move_away, 0},
      {"the branch lifted at the tee and drawn away from it", Extra::kNone, lift_and_redraw, 0},
      // Something still branches, or nothing changed.
      {"the branch lifted and put back", Extra::kNone, lift_and_cancel, 1},
      {"one arm of a cross deleted", Extra::kCross, DeleteToolAt({200, 170}), 1},
      {"the branch deleted beside a part on the tee", Extra::kPartOnTee, DeleteToolAt({200, 170}),
       1},
      {"an arm of the straight run deleted", Extra::kNone, DeleteToolAt({150, 100}), 1},
      // Where a part was the last branch.
      {"the branch, then the part on the tee deleted", Extra::kPartOnTee,
       [&] {
         DeleteToolAt({200, 170})();
         DeleteToolAt({200, 80})();
       },
       0},
      {"the branch deleted, the part on the tee moved away", Extra::kPartOnTee,
       [&] {
         DeleteToolAt({200, 170})();
         MoveBand({185, 55, 215, 95}, {200, 80}, {400, 80});
       },
       0},
      // A junction that comes to stand on a straight run.
      {"a wire drawn on from the junction left at the run's end", Extra::kNone,
       [&] {
         DeleteToolAt({250, 100})();
         DeleteToolAt({200, 170})();
         ASSERT_EQ(m().JunctionCount, 1);
         WireTool({200, 100}, {300, 100});
       },
       0},
      {"the junction moved inside another run", Extra::kSecondRun, junction_onto_a_run, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Wire({200, 100}, {200, 200});
    Wire({100, 100}, {300, 100});
    if (c.extra == Extra::kCross) Wire({200, 50}, {200, 100});
    if (c.extra == Extra::kPartOnTee) Place(kKindResistor, 200, 80, 1);  // lower end (200,100)
    if (c.extra == Extra::kSecondRun) Wire({250, 150}, {350, 150});
    Junction({200, 100});
    if (HasFatalFailure()) return;
    c.edit();
    if (HasFatalFailure()) return;
    int at_tee = 0;
    for (int j = 0; j < m().JunctionCount; ++j) {
      at_tee += m().Junctions[j].x == 200 && m().Junctions[j].y == 100;
    }
    EXPECT_EQ(at_tee, c.junctions);
    // Without its junction the run is one wire again.
    EXPECT_EQ(WireAt({100, 100}, {300, 100}) >= 0, c.junctions == 0);
    EXPECT_EQ(StraightJunction(m()), -1);
    EXPECT_EQ(NetShape(m()), FreshShape());
  }
}

}  // namespace
}  // namespace zb::test
