// Marks at open terminals: which points stay open after every terminal and
// wire end is offered, the tester probes that take marks away, the circles
// drawn, and switching the option.
#include "schematic/open_pin_marks.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/record_text.h"
#include "platform/message_box_recorder.h"
#include "schematic/part_terminals.h"
#include "schematic/symbol_file.h"

namespace zb {
namespace {

struct CountingHost : ModelHost {
  const void* OwnerWindow() const override { return nullptr; }
  void InvalidateAll(bool erase) override {
    ++invalidations;
    last_erase = erase;
  }
  int invalidations = 0;
  bool last_erase = true;
};

struct ArcRecorder : CircuitPainter {
  void SetPen(const PenSpec& style) override { pen = style.color; }
  void Polyline(std::span<const IntPoint>) override {}
  void Pixel(int, int) override {}
  void Commands(std::span<const DrawCommand> commands) override {
    for (const DrawCommand& c : commands) {
      if (c.type == DrawCommand::Type::kArc) arcs.push_back({pen, c.points});
    }
  }
  void Text(int, int, std::string_view, int) override {}
  struct Arc {
    ColorRef pen;
    std::vector<SymbolPoint> points;
  };
  ColorRef pen = 0;
  std::vector<Arc> arcs;
};

TEST(OpenPinMarksTest, EndsCancelInPairs) {
  OpenPinMarks marks;
  marks.Offer(10, 10, 3, true);
  marks.Offer(10, 10, 4, true);  // another net at the same point
  marks.Offer(20, 20, 3, true);
  marks.Offer(10, 10, 3, true);  // the pair closes
  marks.Offer(10, 10, 3, true);  // a third end is ignored
  marks.Offer(30, 30, 5, false);
  EXPECT_EQ(std::vector<OpenPoint>(marks.Points().begin(), marks.Points().end()),
            (std::vector<OpenPoint>{{10, 10, 4}, {20, 20, 3}}));
  // A tester probe on net 3 takes the mark at its point away.
  marks.Offer(20, 20, kTesterProbeNetOffset + 3, false);
  marks.Offer(10, 10, kTesterProbeNetOffset + 9, false);
  EXPECT_EQ(std::vector<OpenPoint>(marks.Points().begin(), marks.Points().end()),
            (std::vector<OpenPoint>{{10, 10, 4}}));
}

class OpenPinCircuitTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ReadSymbolFile(symbols_, ZB_SOURCE_DATA_DIR, false));
    model_ = std::make_unique<CircuitModel>(host_);
    // A resistor (terminals (80, 100) and (120, 100)) with a wire from its
    // right terminal, a drawn line and a second wire from the first's end.
    PartRecord r;
    r.kind = kKindResistor;
    r.x = 100;
    r.y = 100;
    r.nets.fill(kNetNoTerminal);
    r.nets[0] = 1;
    r.nets[1] = 2;
    model_->Parts[0] = r;
    model_->PartCount = 1;
    model_->Wires[0] = {120, 100, 200, 100, 2, 0};
    model_->Wires[1] = {80, 100, 80, 300, kNetDrawnLine, 0};
    model_->Wires[2] = {200, 100, 200, 200, 2, 0};
    model_->WireCount = 3;
  }
  platform::MessageBoxRecorder boxes_;
  CountingHost host_;
  SymbolStore symbols_;
  std::unique_ptr<CircuitModel> model_;
};

TEST_F(OpenPinCircuitTest, RebuildFindsTheOpenEnds) {
  SymbolPartGeometry geometry(symbols_);
  OpenPinMarks marks;
  marks.Rebuild(*model_, &geometry);
  EXPECT_EQ(std::vector<OpenPoint>(marks.Points().begin(), marks.Points().end()),
            (std::vector<OpenPoint>{{80, 100, 1}, {200, 200, 2}}));
  // A tester probe at the wire's open end clears that mark; a parked one
  // nothing.
  model_->TesterProbes[0] = {200, 200, 2, {}};
  model_->TesterProbes[1] = {80, 100, kNetProbeUnused, {}};
  marks.Rebuild(*model_, &geometry);
  EXPECT_EQ(std::vector<OpenPoint>(marks.Points().begin(), marks.Points().end()),
            (std::vector<OpenPoint>{{80, 100, 1}}));
}

TEST_F(OpenPinCircuitTest, SwitchingTheOptionShowsTheCurrentConnections) {
  SymbolPartGeometry geometry(symbols_);
  OpenPinMarks marks;
  marks.Rebuild(*model_, &geometry);
  marks.enabled = false;
  // The circuit changes while the marks are off.
  model_->Wires[3] = {40, 100, 80, 100, 1, 0};
  model_->WireCount = 4;
  ToggleOpenPinMarks(marks, *model_, &geometry, host_);
  EXPECT_EQ(host_.invalidations, 1);
  EXPECT_FALSE(host_.last_erase);
  ArcRecorder p;
  PaintContext ctx;
  marks.Draw(p, ctx, 1, 0x0000FF);
  EXPECT_TRUE(p.arcs.empty());  // the repaint shows none
  marks.enabled = true;
  ToggleOpenPinMarks(marks, *model_, &geometry, host_);
  EXPECT_EQ(host_.invalidations, 2);
  EXPECT_EQ(std::vector<OpenPoint>(marks.Points().begin(), marks.Points().end()),
            (std::vector<OpenPoint>{{200, 200, 2}, {40, 100, 1}}));
}

TEST(OpenPinMarksTest, DrawsZoomedCircles) {
  OpenPinMarks marks;
  marks.Offer(100, 50, 1, true);
  PaintContext ctx;
  ctx.background = 0xABCDEF;
  struct Case {
    int zoom;
    int mode;
    bool grey;
    ColorRef pen;
    int cx;
    int cy;
    int r;
  };
  const Case cases[] = {
      {10, 1, false, 0x0000FF, 100, 50, 4},
      {20, 0, false, 0x0000FF, 200, 100, 9},  // (4 x 20 + 10) / 10
      {15, 1, true, 0x4C4C4C, 150, 75, 6},    // (4 x 15 + 7) / 10
      {4, 1, false, 0x0000FF, 40, 20, 2},     // the small mark, at least 2
      {10, -1, false, 0xABCDEF, 100, 50, 4},  // erased in the background
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " mode " << c.mode);
    ctx.zoom = c.zoom;
    ArcRecorder p;
    marks.Draw(p, ctx, c.mode, 0x0000FF, c.grey);
    ASSERT_EQ(p.arcs.size(), 1u);
    EXPECT_EQ(p.arcs[0].pen, c.pen);
    const std::vector<SymbolPoint> expected = {
        {c.cx - c.r, c.cy - c.r}, {c.cx + c.r, c.cy + c.r}, {c.cx, c.cy - c.r}, {c.cx, c.cy - c.r}};
    EXPECT_EQ(p.arcs[0].points, expected);
  }
}

}  // namespace
}  // namespace zb
