#include "analyser/frq_window_rules.h"

#include <algorithm>
#include <cmath>

namespace zb {

namespace {

// Height over width of the normal window, with and without the panels.
constexpr double kShapeClosed = 0.6497687132043735;
constexpr double kShapeMaximisedOpen = 0.7219512195121951;
constexpr double kNormalHeightPerWidth = 0.5775862068965517;

int Round(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

std::optional<double> RelayoutScale(FrqWindowSizing& s, FrqSizeType type, int width, int height,
                                    bool panels_open, int panel_mode, FrqWidthSource source) {
  if (width <= 10) return std::nullopt;
  const double shape = static_cast<double>(height) / width;
  const bool maximised = type == FrqSizeType::kMaximised;
  if (!maximised) {
    if (panels_open && shape < kShapeClosed && s.Maximised) {
      width = Round(width * kFrqAspect);
    } else if (!panels_open && shape > kShapeClosed && s.Maximised) {
      width = Round(width / kFrqAspect);
    }
  } else {
    s.Maximised = true;
    s.MaximisedClient = {width, height};
    if (panels_open && shape < kShapeMaximisedOpen) width = static_cast<int>(height * 1.385135);
  }
  double d = 1.0;
  if (panel_mode != 0) {
    d = panels_open ? 0.9579439252336449 : 1.2960893854748603;
    if (maximised) d *= 0.85;
  }
  // The graph takes 150/205 (panels open) or 120/232 of the width, in
  // multiples of ten pixels.
  auto scale_for = [&](double w) {
    return std::min(kFrqMaxScale,
                    panels_open
                        ? 10 * std::round(w * d * 0.7317073170731707 * 0.1) * 0.006666666666666667
                        : 10 * std::round(w * d * 0.5172413793103449 * 0.1) * 0.008333333333333333);
  };
  double scale = scale_for(width);
  // The pixels the floating layout adds to its right area are not graph
  // (the compact view ends before it): without them the window that holds
  // the panel gives back its scale, and the normal width stays what it was.
  // A width from the normal size never held them.
  int extra = 0;
  if (panels_open && panel_mode == 0 && source == FrqWidthSource::kWindow) {
    extra = FrqFloatingRightAreaExtra(scale);
    scale = scale_for(width - extra);
  }
  if (!maximised) {
    if (s.SizeAdjusting && source == FrqWidthSource::kWindow) {
      s.NormalClientWidth = panels_open ? Round((width - extra) / kFrqAspect) : width;
      s.NormalClientHeight = Round(s.NormalClientWidth * kNormalHeightPerWidth);
    }
    s.Maximised = false;
  }
  return scale;
}

IntPoint FittedClientSize(const FrqLayout& l, int panel_mode) {
  if (panel_mode != 0) {
    return {l.LeftMargin + l.GraphWidth + l.SweepGroup.x, l.LayoutHeight - 1};
  }
  const int margin = l.OuterBorder1 + l.OuterBorder2;
  return {2 * margin + l.LayoutWidth + 2 * l.Border, 2 * margin + l.LayoutHeight + 2 * l.Border};
}

IntRect ClampFrqPlacement(const IntRect& r, int screen_width, int screen_height) {
  const int w = r.Width(), h = r.Height();
  IntRect out = r;
  out.left = std::max(-30, std::min(out.left, screen_width - 101));
  out.top = std::max(0, std::min(out.top, screen_height - 31));
  out.right = out.left + w;
  out.bottom = out.top + h;
  return out;
}

int TopTrace(const FrqSettings& s) { return s.TraceOrder[3]; }

void BringTraceToTop(std::array<int32_t, 4>& order, int channel) {
  auto it = std::find(order.begin(), order.end(), channel);
  if (it == order.end()) return;
  std::rotate(it, it + 1, order.end());
}

void SetTraceOrder(FrqSettings& s, int how) {
  switch (how) {
    case 0:
      s.TraceOrder = FrqSettings::kDefaultTraceOrder;
      s.ReadoutChannels = {0, 1};
      break;
    case 1: {
      const int top = TopTrace(s);
      if (top % 2 != 0) {
        s.ReadoutChannels[1] = top;
      } else {
        s.ReadoutChannels[0] = top;
      }
      if (s.ReadoutChannels[0] % 2 != 0) s.ReadoutChannels[0] -= 1;
      break;
    }
    case 2:
      s.ReadoutChannels[0] = TopTrace(s);
      break;
    default:
      break;
  }
}

}  // namespace zb
