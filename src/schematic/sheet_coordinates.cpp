/*
 * Converts between sheet units and client pixels with the zoom held in tenths (10 prints as 100%).
 * From that it derives the scroll range, the zoom step with its scroll and cursor placement, the
 * grid points, the junction glyph choice, the status text and the drawing's bounding box. All the
 * functions are pure. ComputeZoom finishes with ScrollRange and ClampScrollPosition, so the scroll
 * it returns always lies inside the range it returns.
 */
#include "schematic/sheet_coordinates.h"

#include <algorithm>
#include <cstdio>

#include "model/limits.h"
#include "schematic/schematic_ids.h"

namespace zb {
namespace {

// Largest multiple of `step` at or below v (step > 0).
int FloorMultiple(int v, int step) {
  // C++ division truncates toward zero, so a negative v with a remainder comes out one step too
  // high. For v = -7 and step 5, q is -1, lowered to -2, giving -10.
  int q = v / step;
  if (v % step != 0 && v < 0) --q;
  return q * step;
}

}  // namespace

int ClampStoredZoom(int zoom) { return std::clamp(zoom, kMinZoom, kMaxZoom); }

IntPoint ScrollOriginInSheet(IntPoint scroll_position, int zoom) {
  // A zero or negative zoom would divide by zero, so the pixel position is returned unchanged.
  if (zoom <= 0) return scroll_position;
  // Rounds to nearest. Position 25 at zoom 20 gives (250 + 10) / 20 = 13.
  return {(scroll_position.x * 10 + zoom / 2) / zoom, (scroll_position.y * 10 + zoom / 2) / zoom};
}

IntPoint ScrollRange(int zoom, int sheet_width, int sheet_height, int client_width,
                     int client_height) {
  return {ZoomCoord(sheet_width, zoom) - client_width,
          ZoomCoord(sheet_height, zoom) - client_height};
}

IntPoint ClampScrollPosition(IntPoint position, IntPoint range) {
  // std::clamp needs lo <= hi, hence the max with 0 when the sheet is smaller than the client
  // area.
  return {std::clamp(position.x, 0, std::max(0, range.x)),
          std::clamp(position.y, 0, std::max(0, range.y))};
}

IntRect SheetRectToClient(const IntRect& r, IntPoint origin, int zoom) {
  return {ZoomCoord(r.left - origin.x, zoom), ZoomCoord(r.top - origin.y, zoom),
          ZoomCoord(r.right - origin.x, zoom), ZoomCoord(r.bottom - origin.y, zoom)};
}

ZoomResult ComputeZoom(const ZoomRequest& q) {
  ZoomResult r;
  r.zoom = q.zoom;
  r.scroll = q.scroll;
  // The mouse point is snapped to the nearest multiple of 5 sheet units: 12 gives 10 and 13 gives
  // 15.
  const IntPoint p{(q.mouse.x + 2) / 5 * 5, (q.mouse.y + 2) / 5 * 5};
  // The default shift used by the target branch is 2/10 of the snapped point; that branch scales
  // it by half the zoom difference.
  IntPoint d{2 * p.x / 10, 2 * p.y / 10};
  int zoom = q.zoom;
  if (q.target == -1) {
    // Limits are tested before the step only. A step without a direction
    // counts as a step out and keeps the lower limit, so the zoom never
    // reaches 0.
    // A step from an odd zoom (a file may hold one) stops at the limit.
    if (q.direction == 1) {
      if (zoom >= kMaxZoom) return r;
      zoom = std::min(zoom + kZoomStep, kMaxZoom);
    } else {
      if (zoom <= kMinZoom) return r;
      zoom = std::max(zoom - kZoomStep, kMinZoom);
    }
    // The mouse point's pixel moves by the zoom's change.
    d = {(zoom - q.zoom) * p.x / 10, (zoom - q.zoom) * p.y / 10};
  } else if (q.target > 0) {
    const int target = ClampStoredZoom(q.target);
    if (target == zoom) return r;
    // The difference is halved with integer division. A target 4 tenths above gives f = 2; a
    // difference of 1 gives f = 0, so there is no shift.
    const int f = (target - zoom) / 2;
    d = {f * d.x, f * d.y};
    zoom = target;
  } else {
    // A target of 0 or below, other than -1, returns the request's zoom and scroll with changed
    // left false.
    return r;
  }
  const int z0 = q.zoom;
  // The snapped point in client pixels at the old zoom; m is its distance from the middle of the
  // client area.
  const IntPoint pc{z0 * p.x / 10 - q.scroll.x, z0 * p.y / 10 - q.scroll.y};
  const IntPoint m{pc.x - q.page.x / 2, pc.y - q.page.y / 2};
  const IntPoint delta{d.x + m.x, d.y + m.y};
  // When the new scroll would drop below 0, the point cannot be centred, so the cursor goes where
  // the point lands with a scroll of 0. Otherwise pc - m is the client middle.
  r.cursor.x = q.scroll.x + delta.x < 0 ? pc.x + d.x + q.scroll.x : pc.x - m.x;
  r.cursor.y = q.scroll.y + delta.y < 0 ? pc.y + d.y + q.scroll.y : pc.y - m.y;
  r.changed = true;
  r.zoom = zoom;
  r.range = ScrollRange(zoom, q.sheet_width, q.sheet_height, q.page.x, q.page.y);
  r.scroll = ClampScrollPosition({q.scroll.x + delta.x, q.scroll.y + delta.y}, r.range);
  return r;
}

std::string ZoomStatusText(int zoom, int standard_zoom, int node_count) {
  char head[96];
  std::snprintf(head, sizeof head, "[ 表示倍率 = %d%% / 標準表示倍率 = %d%% ] ", zoom * 10,
                standard_zoom * 10);
  char nodes[200];
  // Over the node limit the text gives the excess rather than the number still free.
  if (node_count > kMaxNodes) {
    std::snprintf(nodes, sizeof nodes,
                  "現在のノード数は ..... %d です。 減らさなければならないノード数は ... %d です。",
                  node_count, node_count - kMaxNodes);
  } else {
    std::snprintf(nodes, sizeof nodes,
                  "現在のノード数は ..... %d です。 あと残りノード数は ... %d です。", node_count,
                  kMaxNodes - node_count);
  }
  return std::string(head) + nodes;
}

int JunctionGlyphVariant(int zoom, int display_size_flag, int variant_count) {
  // Below zoom 16 the caller's flag picks the variant, and at zoom 6 or less variant 1 is forced.
  // The result is then held to 0..variant_count-1, so zoom 5 with one variant gives 0.
  int v = zoom < 16 ? display_size_flag : 0;
  if (zoom <= 6) v = 1;
  return std::max(0, std::min(v, variant_count - 1));
}

GridPlan PlanGrid(int fine_grid, int coarse_grid, int zoom) {
  GridPlan plan;
  // A fine grid of 5 at zoom 1 gives 0 pixels, and ForEachGridPoint then skips it.
  plan.fine = std::max(0, fine_grid * zoom / 10);
  if (coarse_grid > 0) {
    plan.coarse = std::max(0, coarse_grid * zoom / 10);
    // Coarse grids of 100 or more put their crosses half a step in: a grid of 100 at zoom 10 gives
    // step 100 and offset 50.
    plan.coarse_offset = coarse_grid < 100 ? 0 : plan.coarse / 2;
  }
  return plan;
}

void ForEachGridPoint(const GridPlan& plan, const IntRect& rect,
                      const std::function<void(int x, int y)>& dot,
                      const std::function<void(int x, int y)>& cross) {
  // A step below one pixel would never advance: such a grid is not drawn.
  if (plan.fine >= 1 && dot) {
    // Flooring to a multiple of the step keeps the points on one sheet-wide lattice, whatever
    // rectangle is asked for.
    for (int y = FloorMultiple(rect.top, plan.fine); y < rect.bottom; y += plan.fine) {
      if (y == 0) continue;
      for (int x = FloorMultiple(rect.left, plan.fine); x < rect.right; x += plan.fine) {
        if (x != 0) dot(x, y);
      }
    }
  }
  if (plan.coarse >= 1 && cross) {
    const int c = plan.coarse, off = plan.coarse_offset;
    // The offset is half a step, so the row one step before the first lies above top and no row
    // inside the rectangle is missed.
    for (int y = FloorMultiple(rect.top, c) + off; y < rect.bottom; y += c) {
      if (y == 0) continue;
      for (int x = FloorMultiple(rect.left, c) + off; x < rect.right; x += c) {
        if (x != 0) cross(x, y);
      }
    }
  }
}

IntRect DrawingExtent(const CircuitModel& model, std::span<const IntRect> extra) {
  // With no items and no extras the box stays inverted, with the sheet size as left and top.
  IntRect box{kSheetWidth, kSheetHeight, 0, 0};
  auto widen = [&box](int l, int t, int r, int b) {
    box.left = std::min(box.left, l);
    box.top = std::min(box.top, t);
    box.right = std::max(box.right, r);
    box.bottom = std::max(box.bottom, b);
  };
  const int parts = std::clamp<int>(model.PartCount, 0, static_cast<int>(model.Parts.size()));
  for (int i = 0; i < parts; ++i) {
    const PartRecord& p = model.Parts[i];
    widen(p.x - 30, p.y - 30, p.x + 30, p.y + 30);
  }
  const int wires = std::clamp<int>(model.WireCount, 0, static_cast<int>(model.Wires.size()));
  for (int i = 0; i < wires; ++i) {
    const WireRecord& w = model.Wires[i];
    // Wire ends may be in either order here, so each axis is ordered before widening.
    widen(std::min(w.x1, w.x2), std::min(w.y1, w.y2), std::max(w.x1, w.x2), std::max(w.y1, w.y2));
  }
  const int junctions =
      std::clamp<int>(model.JunctionCount, 0, static_cast<int>(model.Junctions.size()));
  for (int i = 0; i < junctions; ++i) {
    const JunctionRecord& j = model.Junctions[i];
    widen(j.x - 5, j.y - 5, j.x + 5, j.y + 5);
  }
  for (const IntRect& r : extra) widen(r.left, r.top, r.right, r.bottom);
  return box;
}

}  // namespace zb
