#pragma once
// Executes the draw commands of the symbol interpreter on a QPainter, with
// the pen the caller selected; polygons are filled in the pen's colour. The
// same code paints the screen image, the printer and the clipboard picture.
#include <cstdint>
#include <span>

#include "schematic/symbol_drawing.h"

class QPainter;

namespace zb {

void PaintDrawCommands(QPainter& painter, std::span<const DrawCommand> commands);

// A part at its position at `zoom` (tenths).
void PaintPartSymbol(QPainter& painter, const SymbolStore& symbols, const PartRecord& part,
                     const PartDrawState& state, std::int32_t zoom);

// One variant of a symbol (a special symbol, a decoration) at a sheet point.
void PaintSymbolVariant(QPainter& painter, const SymbolRecord& symbol, int variant, std::int32_t x,
                        std::int32_t y, std::int32_t zoom);

}  // namespace zb
