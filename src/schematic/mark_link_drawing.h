#pragma once
// The check marks of the Mark-button links, drawn with the circuit: the
// link symbol at every mark point of a held slot, in red.
#include <vector>

#include "schematic/circuit_paint.h"
#include "schematic/sheet_object_book.h"
#include "schematic/symbol_store.h"

namespace zb {

// The check mark at `at` (sheet units, before the zoom): one polyline per
// stroke of the symbol, stroke k (3 - k) x zoom / 10 pixels wide (at least
// one), its points (at + offset) x zoom / 10.
struct CheckMarkStroke {
  int width = 1;
  std::vector<IntPoint> points;
};
std::vector<CheckMarkStroke> CheckMarkStrokes(const SymbolRecord& mark, IntPoint at, int zoom);

// Each stroke of the symbol is a polyline; stroke k is drawn (3 - k) x zoom
// / 10 pixels wide (at least one), its points (mark + offset) x zoom / 10.
void DrawMarkLinks(const SheetObjectBook& book, const SymbolRecord& mark, int zoom,
                   CircuitPainter& painter);

}  // namespace zb
