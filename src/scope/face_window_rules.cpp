#include "scope/face_window_rules.h"

#include <algorithm>
#include <cmath>

#include "scope/scope_limits.h"

namespace zb {

double FaceZoomForWidth(int width, bool operate_panel, bool panel_mode, bool maximised) {
  double k = 1.0;
  if (panel_mode) {
    k = operate_panel ? 1.0049019608 : 1.5890411;
    if (maximised) k *= 0.85;
  }
  const double share = operate_panel ? 0.8780487805 : 0.5172413793;
  const double divisor = operate_panel ? 180.0 : 120.0;
  auto zoom_for = [&](double w) {
    return std::min(kMaxFaceZoom, 10.0 * std::round(w * k * share / 10.0) / divisor);
  };
  const double zoom = zoom_for(width);
  if (!operate_panel) return zoom;
  // The pixels the face beside the panels adds to its pad are not screen:
  // without them the window that holds the face gives back its scale.
  return zoom_for(width - PanelFacePadExtra(zoom));
}

int PlainFaceWidthBesidePanels(int width, bool panel_mode) {
  // The pixels the face beside the panels adds to its pad have no part in
  // the plain face.
  const double zoom = FaceZoomForWidth(width, true, panel_mode, false);
  return static_cast<int>(std::lround((width - PanelFacePadExtra(zoom)) / kFaceAspect));
}

IntPoint FittedClientSize(const ScopeLayout& l, bool panel_mode) {
  if (panel_mode) {
    return {l.ScreenLeftPad + l.ScreenWidth + LayoutUnits(9, l.zoom), l.BlockHeight - 1};
  }
  return {l.FaceWidth(), l.FaceHeight()};
}

IntRect ClampScopePlacement(const IntRect& r, int screen_width, int screen_height) {
  const int w = r.Width(), h = r.Height();
  IntRect out = r;
  if (out.right < 150) out.left = 150 - w;
  if (out.left > screen_width - 100) out.left = screen_width - 100;
  if (out.top < 0) out.top = 0;
  if (out.top > screen_height - 100) out.top = screen_height - 100;
  out.right = out.left + w;
  out.bottom = out.top + h;
  return out;
}

PanelWord SplitPanelWord(int word) {
  if (word < 0) word = 0;
  PanelWord p;
  p.panel_mode = word % 10;
  p.attach_panels = (word / 10) % 10 != 0;
  p.size_factor =
      std::clamp(static_cast<double>(word / 100), kMinPanelSizeFactor, kMaxPanelSizeFactor);
  return p;
}

int PackPanelWord(double size_factor, bool operate_panel, int panel_mode) {
  // The factor's whole tenths; a factor of 7.5 must not reach the panels
  // digit.
  const double factor = std::isfinite(size_factor) ? std::clamp(size_factor, 0.0, 1e6) : 0.0;
  return static_cast<int>(factor) * 100 + (operate_panel ? 10 : 0) + panel_mode;
}

}  // namespace zb
