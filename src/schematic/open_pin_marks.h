#pragma once
// The marks at open part terminals: every point where exactly one terminal
// or wire end of a net ends gets a small circle while the window's option
// (command 310) is on. The painting refreshes the list and draws the marks;
// switching the option rebuilds it or lets the repaint drop the marks.
#include <cstdint>
#include <span>
#include <vector>

#include "model/circuit_model.h"
#include "model/part_geometry.h"
#include "schematic/circuit_paint.h"

namespace zb {

// Tester probes are offered with their net this much higher; they only take
// marks away.
inline constexpr std::int32_t kTesterProbeNetOffset = 20000;
// Mark radii in sheet units: below zoom 5 the small one.
inline constexpr int kOpenMarkRadius = 4;
inline constexpr int kOpenMarkSmallRadius = 2;
inline constexpr int kOpenMarkSmallBelowZoom = 5;

struct OpenPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t net = 0;
  friend bool operator==(const OpenPoint&, const OpenPoint&) = default;
};

class OpenPinMarks {
 public:
  // The window's option; on at construction.
  bool enabled = true;

  // The list anew: the terminals of every part, both ends of every wire that
  // is not a drawn line, then the placed tester probes, which may only
  // remove points.
  void Rebuild(const CircuitModel& model, const PartGeometry* geometry);
  void Clear();
  std::span<const OpenPoint> Points() const { return points_; }

  // One end offered: a point already listed with that net (a tester probe's
  // net counts 20000 lower) is removed and remembered, so two ends cancel and
  // a third is ignored; else it is listed when `may_add`.
  void Offer(std::int32_t x, std::int32_t y, std::int32_t net, bool may_add);

  // Nothing while the option is off. Erasing (mode < 0) draws in the
  // background colour, else in `mark_color` (grey with `grey`); each point
  // as a zoomed circle.
  void Draw(CircuitPainter& painter, const PaintContext& context, int mode, ColorRef mark_color,
            bool grey = false) const;

 private:
  std::vector<OpenPoint> points_;
  std::vector<OpenPoint> seen_;
};

// After the option command switched `marks.enabled`: on, the list is rebuilt
// for the current connections; either way the window repaints, and the
// repaint draws the marks only while the option is on.
void ToggleOpenPinMarks(OpenPinMarks& marks, const CircuitModel& model,
                        const PartGeometry* geometry, ModelHost& window);

}  // namespace zb
