/*
 * Computes the check and operate panels' window and client sizes, shown-area offsets, button
 * places, default places beside the owner and stored relative positions from a scale factor, and
 * clamps a panel onto the screen. Sizes scale everything but a fixed frame part; scaled pixel
 * values are rounded half up through T.
 */
#include "scope/panel_geometry.h"

#include <algorithm>
#include <cstdint>

namespace zb {

namespace {

// Truncates toward zero; callers add 0.5, so non-negative values round half up.
int T(double v) { return static_cast<int>(v); }

// The frame and small caption the window sizes allow for: the part of the
// size that does not scale.
constexpr int kPanelFrameWidth = 7;
constexpr int kPanelFrameHeight = 24;

}  // namespace

IntPoint PanelBaseSize(PanelKind kind) {
  return kind == PanelKind::kCheck ? IntPoint{129, 50} : IntPoint{85, 172};
}

IntPoint PanelWindowSize(PanelKind kind, double a) {
  const IntPoint base = PanelBaseSize(kind);
  // Everything but 7 pixels across and 25 down scales. Check panel at a = 2: 129·2 − 7 + 0.5 =
  // 251.5 gives 251, and 50·2 − 25 + 0.5 = 75.5 gives 75.
  return {T(base.x * a - 7 * (a - 1) + 0.5), T(base.y * a - 25 * (a - 1) + 0.5)};
}

IntPoint PanelClientSize(PanelKind kind, double a) {
  // One pixel more each way: the controls' frames close on x + w and
  // y + h, which rounding at some scales puts just past the size.
  const IntPoint window = PanelWindowSize(kind, a);
  return {window.x - kPanelFrameWidth + 1, window.y - kPanelFrameHeight + 1};
}

int ScaledHeight(int non_client_height, int base_height, double a) {
  return non_client_height + T(base_height * a - 25 * (a - 1) + 0.5) - kPanelFrameHeight;
}

IntPoint PanelAreaShift(PanelKind kind, double a) {
  if (kind == PanelKind::kCheck) return {-T(128 * a + 0.5), T(96 * a + 0.5)};
  return {-T(2 * a + 0.5), -T(25 * a + 0.5)};
}

std::array<IntPoint, 5> OperatePanelButtons(double a) {
  return {{{T(73 * a + 0.5), -T(20 * a + 0.5)},
           {T(9 * a + 0.5), -T(20 * a + 0.5)},
           {T(27 * a + 0.5), -T(9 * a + 0.5)},
           {T(9 * a + 0.5), -T(9 * a + 0.5)},
           {T(61 * a + 0.5), -T(9 * a + 0.5)}}};
}

IntPoint DefaultPanelPosition(PanelKind kind, const IntRect& owner) {
  const double w = owner.Width(), h = owner.Height();
  if (kind == PanelKind::kCheck) {
    // At the base face size 232 × 134 the check panel sits at the owner's left and bottom edges.
    // Each extra multiple of the base width moves it 40 pixels right, and each extra multiple of
    // the base height moves it 40 pixels up.
    return {owner.left + T((w / 232 - 1) * 40), owner.bottom - T((h / 134 - 1) * 40)};
  }
  return {owner.left + T(0.715 * w) - T((w / 232 - 1) * 20),
          owner.top - 20 + T((w / 232 - 1) * 60)};
}

IntPoint StoreRelativePosition(IntPoint panel, IntPoint owner) {
  auto keep = [](std::int64_t v) {
    // Zero and negative offsets move one lower, which keeps 0 free as the "none" mark. A panel
    // exactly at the owner is stored as −1, and back() turns that into 0.
    if (v <= 0) --v;
    return static_cast<int>(std::clamp<std::int64_t>(v, -1'000'000, 1'000'000));
  };
  return {keep(std::int64_t{panel.x} - owner.x), keep(std::int64_t{panel.y} - owner.y)};
}

bool RestoreRelativePosition(IntPoint stored, IntPoint owner, IntPoint& panel) {
  if (stored.x == 0) return false;
  auto back = [](int v) { return v < 0 ? v + 1 : v; };
  panel = {back(stored.x) + owner.x, back(stored.y) + owner.y};
  return true;
}

IntRect ClampPanelPlacement(const IntRect& r, int screen_width, int screen_height) {
  const int w = r.Width(), h = r.Height();
  IntRect out = r;
  // Setting left to 50 − w puts the right edge exactly at 50.
  if (out.right < 50) out.left = 50 - w;
  if (out.left >= screen_width - 30) out.left = screen_width - 30;
  if (out.top < 0) out.top = 0;
  if (out.top >= screen_height - 40) out.top = screen_height - 40;
  out.right = out.left + w;
  out.bottom = out.top + h;
  return out;
}

}  // namespace zb
