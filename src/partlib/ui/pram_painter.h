#pragma once
// Executes a parameter table's drawing plan: black and grey grid lines,
// black texts on a transparent background in the table font. Row texts keep
// the table's character grid (7 pixels a half-width character, 14 a
// full-width one), so they line up with the field windows.
#include <QPainter>

#include "partlib/pram_mng.h"

namespace zb {

void PaintPramTable(QPainter& painter, const PramPaintPlan& plan);

}  // namespace zb
