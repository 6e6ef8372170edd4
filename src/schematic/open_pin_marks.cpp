/*
 * Finds the points where ends of a net stay unmatched. Rebuild clears both lists, then offers each
 * part terminal, each wire end and each placed tester probe to Offer. Offer cancels ends in pairs
 * through points_ and seen_, and Draw circles each point left in points_. ToggleOpenPinMarks
 * rebuilds only while enabled.
 */
#include "schematic/open_pin_marks.h"

#include <algorithm>

#include "common/zoom_geometry.h"

namespace zb {

namespace {

bool SameEnd(const OpenPoint& listed, std::int32_t x, std::int32_t y, std::int32_t net) {
  // Example: a listed net 7 at (10, 20) matches a probe offered with 20007 at the same point.
  return listed.x == x && listed.y == y &&
         (listed.net == net || listed.net + kTesterProbeNetOffset == net);
}

}  // namespace

void OpenPinMarks::Clear() {
  points_.clear();
  seen_.clear();
}

void OpenPinMarks::Offer(std::int32_t x, std::int32_t y, std::int32_t net, bool may_add) {
  const auto it = std::find_if(points_.begin(), points_.end(),
                               [&](const OpenPoint& p) { return SameEnd(p, x, y, net); });
  // The match moves to seen_, so with three ends of one net at a point, the first is listed, the
  // second removes it, and the third finds it in seen_.
  if (it != points_.end()) {
    seen_.push_back(*it);
    points_.erase(it);
    return;
  }
  // Probes are offered without may_add, so they can only remove points.
  if (!may_add) return;
  if (std::any_of(seen_.begin(), seen_.end(),
                  [&](const OpenPoint& p) { return SameEnd(p, x, y, net); })) {
    return;
  }
  points_.push_back({x, y, net});
}

void OpenPinMarks::Rebuild(const CircuitModel& model, const PartGeometry* geometry) {
  Clear();
  const int parts = std::clamp(model.PartCount, 0, static_cast<int>(model.Parts.size()));
  // Without geometry no part terminals are offered; wires and probes still are.
  if (geometry != nullptr) {
    for (int i = 0; i < parts; ++i) {
      const PartRecord& part = model.Parts[static_cast<std::size_t>(i)];
      TerminalList terminals;
      geometry->PartTerminals(part, terminals, false);
      // The terminal count is held within kPartTerminalSlots; terminal t uses the part's net t.
      const int n = std::clamp(terminals.count, 0, kPartTerminalSlots);
      for (int t = 0; t < n; ++t) {
        const SheetPoint p = terminals.points[static_cast<std::size_t>(t)];
        Offer(p.x, p.y, part.nets[static_cast<std::size_t>(t)], true);
      }
    }
  }
  const int wires = std::clamp(model.WireCount, 0, static_cast<int>(model.Wires.size()));
  for (int i = 0; i < wires; ++i) {
    const WireRecord& w = model.Wires[static_cast<std::size_t>(i)];
    if (w.IsDrawnLine()) continue;
    Offer(w.x1, w.y1, w.net, true);
    Offer(w.x2, w.y2, w.net, true);
  }
  for (const ProbeSlot& probe : model.TesterProbes) {
    if (probe.net == kNetProbeUnused) continue;
    Offer(probe.x, probe.y, kTesterProbeNetOffset + probe.net, false);
  }
}

void OpenPinMarks::Draw(CircuitPainter& painter, const PaintContext& context, int mode,
                        ColorRef mark_color, bool grey) const {
  if (!enabled) return;
  // Erasing uses the background colour, and grey applies only when drawing.
  ColorRef color = mode < 0 ? context.background : mark_color;
  if (mode >= 0 && grey) color = ToGrey(color);
  painter.SetPen({color});
  const int radius =
      context.zoom < kOpenMarkSmallBelowZoom ? kOpenMarkSmallRadius : kOpenMarkRadius;
  for (const OpenPoint& p : points_) {
    const ZoomedCircleShape s = ZoomedCircleGeometry({p.x, p.y}, radius, context.zoom);
    DrawCommand circle;
    circle.type = DrawCommand::Type::kArc;
    // The arc is given its bounding box, and its start and end are both the top point.
    const SymbolPoint top{s.centre.x, s.centre.y - s.radius};
    circle.points = {{s.centre.x - s.radius, s.centre.y - s.radius},
                     {s.centre.x + s.radius, s.centre.y + s.radius},
                     top,
                     top};
    painter.Commands({&circle, 1});
  }
}

void ToggleOpenPinMarks(OpenPinMarks& marks, const CircuitModel& model,
                        const PartGeometry* geometry, ModelHost& window) {
  // Switching off leaves the old list in place; Draw skips it while disabled.
  if (marks.enabled) marks.Rebuild(model, geometry);
  window.InvalidateAll(false);
}

}  // namespace zb
