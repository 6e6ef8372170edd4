// An edit's net work on a large drawing: 250 resistors in a row, each wired
// down to one ground bus through a junction (about 500 wires, 250
// junctions), so that every edit on the bus re-traces a ground net of some
// 750 items. One iteration cuts a resistor's wire to the bus and draws it
// again, each followed by the re-trace the editor runs.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ladder_circuit.h"
#include "model/net_tracing.h"
#include "model/wires_junctions.h"

namespace zb::bench {
namespace {

constexpr int kResistors = 250;
constexpr int kRowY = 200;
constexpr int kBusY = 300;

std::int32_t TerminalX(int i) { return 100 + 40 * i + 10; }

void Retrace(CircuitModel& m) {
  std::vector<SheetPoint> points;
  UniquePoints(m.ChangedPoints, points);
  m.ChangedPoints.clear();
  CheckConnections(m, points);
}

void BuildGroundBus(CircuitModel& m) {
  for (int i = 0; i < kResistors; ++i) {
    PartRecord& p = m.Parts[m.PartCount++];
    p = PartRecord{};
    p.kind = kKindResistor;
    p.SetDesignatorNumber(i + 1);
    p.x = 100 + 40 * i;
    p.y = kRowY;
    p.nets.fill(kNetNoTerminal);
    p.nets[0] = p.nets[1] = kNetNotTraced;
  }
  PartRecord& ground = m.Parts[m.PartCount++];
  ground = PartRecord{};
  ground.kind = kKindGround;
  ground.x = TerminalX(0) - 30;  // its terminal (x + 10) at the bus's start
  ground.y = kBusY;
  ground.nets.fill(kNetNoTerminal);
  ground.nets[0] = kNetGround;
  AddWire(m, {TerminalX(0) - 20, kBusY}, {TerminalX(kResistors - 1), kBusY});
  for (int i = 0; i < kResistors; ++i) {
    AddWire(m, {TerminalX(i), kRowY}, {TerminalX(i), kBusY});
    AddJunction(m, {TerminalX(i), kBusY});
  }
  std::vector<SheetPoint> all = m.ChangedPoints;
  for (int p = 0; p < m.PartCount; ++p) {
    TerminalList t;
    const int n = PartTerminalPoints(m, m.Parts[p], t);
    all.insert(all.end(), t.points.begin(), t.points.begin() + n);
  }
  m.ChangedPoints.clear();
  CheckConnections(m, all);
}

int WireAt(const CircuitModel& m, SheetPoint a, SheetPoint b) {
  for (int w = 0; w < m.WireCount; ++w) {
    const WireRecord& r = m.Wires[w];
    if (r.x1 == a.x && r.y1 == a.y && r.x2 == b.x && r.y2 == b.y) return w;
  }
  return -1;
}

void BM_CutAndRedrawAWireToTheGroundBus(benchmark::State& state) {
  BenchHost host;
  auto model = std::make_unique<CircuitModel>(host);
  CircuitModel& m = *model;
  BuildGroundBus(m);
  const SheetPoint top{TerminalX(kResistors / 2), kRowY};
  const SheetPoint bottom{TerminalX(kResistors / 2), kBusY};
  for (auto _ : state) {
    DeleteWire(m, WireAt(m, top, bottom));
    Retrace(m);
    AddWire(m, top, bottom);
    Retrace(m);
  }
  if (m.Parts[kResistors / 2].nets[0] != kNetGround) state.SkipWithError("not grounded");
}
BENCHMARK(BM_CutAndRedrawAWireToTheGroundBus)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zb::bench
