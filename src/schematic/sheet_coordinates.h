#pragma once
// The schematic window's coordinate layer as pure functions: sheet units to
// pixels at a zoom in tenths, the zoom step with its centring and cursor
// placement, the scroll range, the status text of zoom and node count, sheet
// rectangles to client rectangles, the junction glyph variant, the grid
// points and the drawing extent.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "common/int_rect.h"
#include "common/zoom_geometry.h"
#include "model/circuit_model.h"

namespace zb {

// Zoom stored in a file or an undo record, limited to what the window shows.
int ClampStoredZoom(int zoom);

// Scroll origin in sheet units of a scroll position in pixels:
// (position x 10 + zoom / 2) / zoom for each coordinate.
IntPoint ScrollOriginInSheet(IntPoint scroll_position, int zoom);

// Scroller range: ((zoom x sheet + 5) / 10 - client) for each axis; negative
// when the sheet is smaller than the client area.
IntPoint ScrollRange(int zoom, int sheet_width, int sheet_height, int client_width,
                     int client_height);

// A position brought back into 0..range (0 when the range is negative).
IntPoint ClampScrollPosition(IntPoint position, IntPoint range);

// The client rectangle of a sheet rectangle: the scroll origin (sheet units)
// subtracted, each coordinate scaled.
IntRect SheetRectToClient(const IntRect& sheet_rect, IntPoint scroll_origin_sheet, int zoom);

struct ZoomRequest {
  int target = -1;    // -1 one step in `direction`; > 0 that zoom
  int direction = 0;  // 1 in, -1 out
  int zoom = 10;      // current zoom
  IntPoint mouse{};   // last mouse point, sheet units
  IntPoint scroll{};  // scroller position, pixels
  IntPoint page{};    // client size, pixels
  int sheet_width = 0;
  int sheet_height = 0;
};

struct ZoomResult {
  bool changed = false;
  int zoom = 10;
  IntPoint scroll{};  // new scroller position, inside the new range
  IntPoint range{};   // new scroller range
  IntPoint cursor{};  // client point the mouse cursor is put on
};

// The zoom operation: nothing when the limits or the target say so;
// otherwise the new zoom, the scroll position that puts the mouse point in
// the middle of the client area, and where the cursor goes so that it stays
// on that point.
ZoomResult ComputeZoom(const ZoomRequest& request);

// "[ 表示倍率 = 100% / 標準表示倍率 = 100% ] " followed by the node text
// (UTF-8).
std::string ZoomStatusText(int zoom, int standard_zoom, int node_count);

// The junction glyph variant at a zoom.
int JunctionGlyphVariant(int zoom, int display_size_flag, int variant_count);

// Grid steps in pixels: fine dots and coarse crosses (with the crosses'
// offset). A step below one pixel is not drawn.
struct GridPlan {
  int fine = 0;
  int coarse = 0;
  int coarse_offset = 0;
};
GridPlan PlanGrid(int fine_grid, int coarse_grid, int zoom);

// Calls `dot` for every fine grid point and `cross` for every coarse one
// inside the half-open rectangle (pixels of the whole sheet), except where x
// or y is 0.
void ForEachGridPoint(const GridPlan& plan, const IntRect& rect,
                      const std::function<void(int x, int y)>& dot,
                      const std::function<void(int x, int y)>& cross);

// Bounding box of parts (position +-30), wires, junctions (+-5) and the
// extra rectangles (sheet objects); inverted (left > right) when empty.
IntRect DrawingExtent(const CircuitModel& model, std::span<const IntRect> extra = {});

}  // namespace zb
