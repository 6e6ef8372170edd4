#pragma once
// Drawing primitives that take sheet coordinates and the schematic zoom, and
// the small drawing helpers the graphs share. All draw with the painter's
// current pen and brush, so the same calls paint screen, printer and
// clipboard picture.
#include <QColor>
#include <QFont>
#include <QPainter>

#include "common/graph_layout.h"
#include "common/int_rect.h"
#include "common/zoom_geometry.h"

namespace zb {

// From (x1, y1) to (x2, y2) without painting the end point itself, so that
// lines drawn end to end never paint a shared pixel twice (which matters in
// XOR drawing).
void DrawLine(QPainter& p, int x1, int y1, int x2, int y2);
void DrawLine(QPainter& p, const GraphLine& line);

// A full circle of the zoomed centre and radius (at least 2 units), unfilled.
void ZoomedCircle(QPainter& p, IntPoint centre, int radius, int zoom);
// The zoomed outline as one closed five-point polyline.
void ZoomedFrame(QPainter& p, int left, int top, int right, int bottom, int zoom);
// As ZoomedFrame with the scaled right and bottom pulled in by one.
void ZoomedFrameInner(QPainter& p, int left, int top, int right, int bottom, int zoom);
// The four zoomed corners as a polygon filled with the current brush.
void ZoomedFillRect(QPainter& p, int left, int top, int right, int bottom, int zoom);

// Fills the pixels from (left, top) up to, not including, (right, bottom).
void FillGraphRect(QPainter& p, const IntRect& r, const QColor& colour);

// Writes a label at its anchor as its alignment says, in the painter's font
// and pen colour.
void DrawGraphText(QPainter& p, const GraphLabel& label);
// Where the glyphs of that label put ink when it is written in `font`
// (right and bottom excluded).
IntRect GraphTextInk(const QFont& font, const GraphLabel& label);

}  // namespace zb
