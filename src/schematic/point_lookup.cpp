#include "schematic/point_tests.h"

#include <algorithm>

namespace zb {

namespace {

template <typename T>
std::span<const T> Prefix(std::span<T> table, int count) {
  return {table.data(), std::min<std::size_t>(table.size(), count > 0 ? count : 0)};
}

}  // namespace

SheetPoint SnapToFive(SheetPoint point) { return {(point.x + 2) / 5 * 5, (point.y + 2) / 5 * 5}; }

int WireEndAt(std::span<const WireRecord> wires, std::int32_t x, std::int32_t y, int& index) {
  for (std::size_t i = 0; i < wires.size(); ++i) {
    const WireRecord& w = wires[i];
    if (w.IsDrawnLine()) continue;
    if (w.x1 == x && w.y1 == y) {
      index = static_cast<int>(i);
      return 0;
    }
    if (w.x2 == x && w.y2 == y) {
      index = static_cast<int>(i);
      return 1;
    }
  }
  return -1;
}

ItemTables CircuitItemTables(const CircuitModel& model, const PartGeometry* geometry) {
  ItemTables t;
  t.parts = Prefix(model.Parts, model.PartCount);
  t.wires = Prefix(model.Wires, model.WireCount);
  t.junctions = Prefix(model.Junctions, model.JunctionCount);
  t.geometry = geometry;
  return t;
}

int ItemEndAt(const ItemTables& tables, std::int32_t x, std::int32_t y, int kind, int index) {
  if (index < 0) return -1;
  const auto i = static_cast<std::size_t>(index);
  switch (kind) {
    case 1:
      if (i >= tables.junctions.size()) return -1;
      return tables.junctions[i].x == x && tables.junctions[i].y == y ? 0 : -1;
    case 2: {
      if (i >= tables.wires.size()) return -1;
      const WireRecord& w = tables.wires[i];
      if (w.x1 == x && w.y1 == y) return 0;
      if (w.x2 == x && w.y2 == y) return 1;
      return -1;
    }
    case 3: {
      if (i >= tables.parts.size() || tables.geometry == nullptr) return -1;
      TerminalList terminals;
      tables.geometry->PartTerminals(tables.parts[i], terminals, false);
      const int n = std::clamp(terminals.count, 0, kPartTerminalSlots);
      for (int t = 0; t < n; ++t) {
        const SheetPoint p = terminals.points[static_cast<std::size_t>(t)];
        if (p.x == x && p.y == y) return t;
      }
      return -1;
    }
    default:
      return -1;
  }
}

}  // namespace zb
