#pragma once
// What the bar layout needs of the windows that carry the two bars: the
// harbor that docks them at the frame's edges or lets them float, and the
// measurements of their parent windows. The Qt frame implements it; tests
// use a fake.
#include "common/int_point.h"
#include "common/int_rect.h"

namespace zb {

inline constexpr int kToolBar = 0;
inline constexpr int kPartsBar = 1;

enum class DockEdge { kNone, kTop, kBottom, kLeft, kRight };
// How a bar tiles its gadgets: a row, a column, or rows and columns (a
// floating bar, after its rectangular dimensions were set).
enum class BarDirection { kHorizontal, kVertical, kRectangular };

struct BarWindowState {
  bool in_harbor = false;
  bool floating = false;
  // The bar's parent window (its dock or its floating frame): x, y,
  // x + width, y + height; all 0 when it has none.
  IntRect parent{};
  DockEdge edge = DockEdge::kNone;
  // The dock's position and size in the frame, and the bar's position in
  // the dock.
  IntRect dock{};
  IntPoint position{};
};

class BarHarbor {
 public:
  virtual ~BarHarbor() = default;
  virtual void Remove(int bar) = 0;
  // The harbor chooses the place along the edge.
  virtual void InsertDocked(int bar, DockEdge edge) = 0;
  virtual void InsertFloating(int bar, IntPoint top_left) = 0;
  // The bar's gadgets, direction or rectangular dimensions changed.
  virtual void Relayout(int bar) = 0;
  virtual BarWindowState State(int bar) const = 0;
  // Screen size (cx, cy) and the frame's window rectangle.
  virtual IntPoint ScreenSize() const = 0;
  virtual IntRect FrameRect() const = 0;
};

}  // namespace zb
