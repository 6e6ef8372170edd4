// Net tracing on the shipped symbols: the editor's own placing and wiring
// operations, with terminal and lead points from data/symbol.txt, so that the
// lead directions the tracer pairs by are the ones a user draws with.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/circuit_model.h"
#include "model/net_tracing.h"
#include "model/part_registration.h"
#include "model/wires_junctions.h"
#include "platform/message_box_recorder.h"
#include "schematic/part_terminals.h"
#include "schematic/symbol_file.h"
#include "schematic/symbol_store.h"

namespace zb {
namespace {

class ShippedSymbolHost : public ModelHost {
 public:
  ShippedSymbolHost() : geometry_(symbols_) {
    EXPECT_TRUE(ReadSymbolFile(symbols_, ZB_SOURCE_DATA_DIR, false));
  }
  const void* OwnerWindow() const override { return nullptr; }
  const PartGeometry* Geometry() const override { return &geometry_; }

 private:
  SymbolStore symbols_;
  SymbolPartGeometry geometry_;
};

class ShippedSymbolNetsTest : public testing::Test {
 protected:
  void SetUp() override { model_ = std::make_unique<CircuitModel>(host_); }
  CircuitModel& m() { return *model_; }

  void Place(PartKind kind, int x, int y, int rotation = 0) {
    ASSERT_EQ(RegisterPart(m(), -1, false, PartPlacement{kind, x, y, rotation}), kRegisterDone);
  }
  // Wires are traced over the points the edit collected, as the editor does.
  void Wire(SheetPoint a, SheetPoint b) {
    ASSERT_TRUE(AddWire(m(), a, b));
    const std::vector<SheetPoint> points = std::move(m().ChangedPoints);
    m().ChangedPoints.clear();
    CheckConnections(m(), points);
  }
  std::int32_t Net(int part, int pin) const { return model_->Parts[part].nets[pin]; }
  std::int32_t WireNet(SheetPoint a, SheetPoint b) const {
    for (int w = 0; w < model_->WireCount; ++w) {
      const WireRecord& r = model_->Wires[w];
      if (SheetPoint{r.x1, r.y1} == a && SheetPoint{r.x2, r.y2} == b) return r.net;
    }
    ADD_FAILURE() << "no such wire";
    return -100;
  }

  platform::MessageBoxRecorder boxes_;
  ShippedSymbolHost host_;
  std::unique_ptr<CircuitModel> model_;
};

// Ground at (100,200) with a wire up to (100,100); a second wire from there
// across to R1's left terminal (200,100); R2 standing on (100,100), its lead
// in line with the wire to ground. The crossing wire is not joined to the
// pair, so R1 must leave ground whichever order the items come in.
TEST_F(ShippedSymbolNetsTest, ThirdItemWithoutJunctionPartsTheLeftoverFromGround) {
  const SheetPoint corner{100, 100};
  const SheetPoint down{100, 200};
  const SheetPoint across{200, 100};
  struct Order {
    const char* name;
    bool r2_first;
  };
  for (const Order& order : {Order{"wires, then R2", false}, Order{"R2, then wires", true}}) {
    SCOPED_TRACE(order.name);
    model_ = std::make_unique<CircuitModel>(host_);
    Place(kKindGround, 100, 200);
    Place(kKindResistor, 220, 100);  // R1: terminals (200,100), (240,100)
    const int r1 = 1;
    const int r2 = 2;
    if (order.r2_first) Place(kKindResistor, 100, 80, 1);
    Wire(corner, down);
    Wire(corner, across);
    if (!order.r2_first) Place(kKindResistor, 100, 80, 1);
    if (HasFatalFailure()) return;

    TerminalList t;
    ASSERT_EQ(PartTerminalPoints(m(), m().Parts[r2], t), 2);
    const int lower = t.points[0] == corner ? 0 : 1;
    ASSERT_EQ(t.points[lower], corner);
    EXPECT_EQ(WireNet(corner, down), kNetGround);
    EXPECT_EQ(Net(r2, lower), kNetGround);
    EXPECT_GE(WireNet(corner, across), 1);
    EXPECT_EQ(Net(r1, 0), WireNet(corner, across));
    EXPECT_NE(Net(r1, 1), Net(r1, 0));
    EXPECT_NE(Net(r2, 1 - lower), Net(r1, 0));
  }
}

}  // namespace
}  // namespace zb
