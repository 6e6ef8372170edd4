/*
 * Computes the analyser panel's pixel geometry for a layout scale S, inline or floating.
 * ComputeFrqLayout fills a FrqLayout in order: base margins and graph size, the floating margin
 * trade and right-area padding, font heights, the derived window coordinates, then group and
 * element rectangles relative to the panel origin. For a floating layout it moves the single
 * elements to the operate panel's places. ControlRect later resolves a control code by shifting a
 * group member by its group's top-left. Sweep-group members depend on the sweep kind, and a
 * control absent from that kind comes back with w 0.
 */
#include "analyser/frq_layout.h"

#include <algorithm>
#include <cmath>

namespace zb {

namespace fc = frq_control;

namespace {

// Unlike FrqPx, which truncates n S + 0.5 and so takes -2.5 to -2, this takes -2.5 to -3; the
// operate panel's places have negative y values.
int HalfAwayFromZero(double v) { return static_cast<int>(v > 0 ? v + 0.5 : v - 0.5); }

FrqRect Scaled(double x, double y, double w, double h, double s) {
  return {FrqPx(x, s), FrqPx(y, s), FrqPx(w, s), FrqPx(h, s)};
}

// Keeps the size's w and h and takes only the place from p.
FrqRect At(IntPoint p, FrqRect size) { return {p.x, p.y, size.w, size.h}; }

// The floating margins at S: large panels keep narrower margins, the graph
// taking what they give up in steps of ten pixels.
struct FloatingMargins {
  int left, right, graph_gain;
};
// Above S = 1, each margin shrinks towards its design number times S^0.7 (left) or S^0.6 (right),
// in whole tens, and the graph gains the sum. At S = 2: left 52 - 42 = 10 gives 42, right 42 - 32
// = 10 gives 32, and the graph gains 20. At or below 1 the margins stay as scaled and the gain is
// 0.
FloatingMargins FloatingMarginsAt(double s) {
  FloatingMargins m{FrqPx(26, s), FrqPx(21, s), 0};
  if (s > 1.0) {
    // The value is scaled first, so FrqPx at 1.0 only rounds it; S^0.7 < S keeps the step
    // non-negative.
    const int left_step = (m.left - FrqPx(26 * std::pow(s, 0.7), 1.0)) / 10 * 10;
    const int right_step = (m.right - FrqPx(21 * std::pow(s, 0.6), 1.0)) / 10 * 10;
    m.left -= left_step;
    m.right -= right_step;
    m.graph_gain = left_step + right_step;
  }
  return m;
}

}  // namespace

int FrqPx(double n, double scale) { return static_cast<int>(n * scale + 0.5); }

int FrqFloatingRightAreaExtra(double s) {
  // The 1e-9 allowance lets the default scale itself count as reached. At that scale the right
  // margin is FrqPx(21, 0.7333) = 15, so 7 pixels are added.
  if (s < kFrqFloatingDefaultScale - 1e-9) return 0;
  return std::max(0, 22 - FloatingMarginsAt(s).right);
}

// Each design point becomes n x Sp, rounded half away from zero.
FrqPanelPlaces OperatePanelPlaces(double sp) {
  auto p = [sp](double x, double y) -> IntPoint {
    return {HalfAwayFromZero(x * sp), HalfAwayFromZero(y * sp)};
  };
  FrqPanelPlaces places;
  places.ModeToggle = p(39, -31);
  places.DisplayToggle = p(39, -20);
  places.Curve1Toggle = p(58, -20);
  places.Curve2Toggle = p(92, -20);
  places.FreqAxisToggle = p(53, -8);
  places.MagScaleCycle = p(90, -8);
  places.PanelToggle = p(112, -8);
  places.MakeFile = p(38, 51);
  return places;
}

// A log sweep has start and stop arrows; a linear sweep has the four centre arrows, with the stop
// codes acting as span. Controls of the other kind get an empty rect.
FrqRect SweepControlRect(int code, bool log_sweep, double s) {
  switch (code) {
    case fc::kStartDown:
      return log_sweep ? Scaled(3, 19, 16, 7, s) : FrqRect{};
    case fc::kStartUp:
      return log_sweep ? Scaled(23, 19, 16, 7, s) : FrqRect{};
    case fc::kStopDown:
      return Scaled(3, 38, 16, 7, s);
    case fc::kStopUp:
      return Scaled(23, 38, 16, 7, s);
    case fc::kCenterCoarseDown:
      return log_sweep ? FrqRect{} : Scaled(2, 19, 9, 8, s);
    case fc::kCenterFineDown:
      return log_sweep ? FrqRect{} : Scaled(12, 19, 8, 8, s);
    case fc::kCenterFineUp:
      return log_sweep ? FrqRect{} : Scaled(22, 19, 8, 8, s);
    case fc::kCenterCoarseUp:
      return log_sweep ? FrqRect{} : Scaled(31, 19, 9, 8, s);
    default:
      return {};
  }
}

FrqRect ScaleControlRect(int code, double s) {
  switch (code) {
    case fc::kRangeUp:
      return Scaled(23, 30, 16, 7, s);
    case fc::kRangeDown:
      return Scaled(3, 30, 16, 7, s);
    case fc::kPosDown:
      return Scaled(23, 49, 16, 7, s);
    case fc::kPosUp:
      return Scaled(3, 49, 16, 7, s);
    default:
      return {};
  }
}

FrqRect ScaleReadoutRect(double s) { return Scaled(2, 19, 38, 9, s); }

FrqLayout ComputeFrqLayout(double s, bool floating) {
  FrqLayout l;
  l.Scale = s;
  l.Floating = floating;
  l.OuterBorder1 = FrqPx(floating ? 1 : 2, s);
  l.OuterBorder2 = FrqPx(2, s);
  l.Border = 1;
  l.GraphWidth = FrqPx(floating ? 150 : 120, s);
  // Rounded down to a multiple of 8 because the level maps use H/8 pixels a division; floating at
  // the default scale, 88.5 truncates to 88, which is kept.
  l.GraphHeight = FrqPx(floating ? 120 : 80, s) / 8 * 8;
  l.LeftMargin = FrqPx(floating ? 26 : 21, s);
  l.TopMargin = FrqPx(floating ? 7 : 17, s);
  l.RightArea = FrqPx(floating ? 21 : 81, s);
  l.BottomMargin = FrqPx(floating ? 13 : 27, s);
  // The floating margins replace the ones above, and the graph widens by what they give up, so the
  // layout width changes only by the right-area padding.
  if (floating) {
    const FloatingMargins m = FloatingMarginsAt(s);
    l.LeftMargin = m.left;
    l.RightArea = m.right + FrqFloatingRightAreaExtra(s);
    l.GraphWidth += m.graph_gain;
  }

  // At S = 1: 12, then min(22, trunc(10.6 x 1.05)) = 11 inline, or trunc(10.6 x 1.2) = 12
  // floating.
  l.Font1Height = static_cast<int>(7 * s + 5);
  l.Font2Height =
      std::min(22, static_cast<int>((l.Font1Height * 0.55 + 4) * (floating ? 1.2 : 1.05)));
  // The frequency labels stand 3 pixels under the graph, a cell of the
  // small panel font high: the floating margin keeps them off the border.
  if (floating) l.BottomMargin = std::max(l.BottomMargin, l.Font2Height + 3);

  l.InnerX = l.InnerY = l.OuterBorder1 + l.OuterBorder2 + 1;
  l.GraphLeft = l.InnerX + l.LeftMargin;
  l.GraphTop = l.InnerY + l.TopMargin;
  l.LayoutWidth = l.LeftMargin + l.GraphWidth + l.RightArea;
  l.LayoutHeight = l.TopMargin + l.GraphHeight + l.BottomMargin;
  l.PanelOffset = {l.OuterBorder1 + l.OuterBorder2 + 1, l.OuterBorder1 + l.OuterBorder2 + 3};
  l.Origin = {l.GraphLeft + l.GraphWidth, l.InnerY};

  // Negative x places lie left of the graph's right edge, since the origin sits there.
  l.SweepGroup = Scaled(38, 3, 42, 47, s);
  l.ScaleGroup = floating ? Scaled(81, 3, 42, 58, s) : Scaled(38, 52, 42, 58, s);
  l.MarkerGroup = floating ? Scaled(-140, 111, 153, 23, s) : Scaled(-140, 111, 175, 11, s);

  l.DisplayToggle = Scaled(-138, 4, 16, 9, s);
  l.MagScaleCycle = Scaled(-120, 4, floating ? 20 : 18, 9, s);
  l.Curve1Toggle = Scaled(-100, 4, 30, 9, s);
  l.ModeToggle = Scaled(-67, 4, floating ? 48 : 22, 9, s);
  l.Curve2Toggle = Scaled(-42, 4, 30, 9, s);
  l.PanelToggle = Scaled(-10, 4, 10, 9, s);
  l.FreqAxisToggle = Scaled(15, 100, 20, 9, s);
  l.MakeFile = Scaled(38, 112, 42, 10, s);
  // This must follow the Scaled assignments above: At keeps each rect's computed w and h and
  // replaces only x and y.
  if (floating) l.SetPanelValues(OperatePanelPlaces(s));

  if (floating) {
    l.MarkerLeft = Scaled(3, 13, 14, 8, s);
    l.MarkerModeDisplay = Scaled(18, 13, 9, 8, s);
    l.MarkerRight = Scaled(28, 13, 14, 8, s);
    l.FrequencyReadout = Scaled(2, 2, 41, 9, s);
    l.ChannelButton = Scaled(47, 2, 10, 9, s);
    l.MagnitudeReadout = Scaled(59, 2, 43, 9, s);
    l.PhaseReadout = Scaled(103, 2, 47, 9, s);
  } else {
    l.MarkerLeft = Scaled(1, 1, 10, 9, s);
    l.MarkerModeDisplay = Scaled(12, 1, 7, 9, s);
    l.MarkerRight = Scaled(20, 1, 10, 9, s);
    l.FrequencyReadout = Scaled(31, 1, 40, 9, s);
    l.ChannelButton = Scaled(73, 1, 10, 9, s);
    l.MagnitudeReadout = Scaled(84, 1, 43, 9, s);
    l.PhaseReadout = Scaled(128, 1, 46, 9, s);
  }
  // Rows of the channel button and readouts are stacked one pixel apart.
  l.RowStep = l.MagnitudeReadout.h + 1;

  return l;
}

void FrqLayout::SetPanelValues(const FrqPanelPlaces& p) {
  ModeToggle = At(p.ModeToggle, ModeToggle);
  DisplayToggle = At(p.DisplayToggle, DisplayToggle);
  Curve1Toggle = At(p.Curve1Toggle, Curve1Toggle);
  Curve2Toggle = At(p.Curve2Toggle, Curve2Toggle);
  FreqAxisToggle = At(p.FreqAxisToggle, FreqAxisToggle);
  MagScaleCycle = At(p.MagScaleCycle, MagScaleCycle);
  PanelToggle = At(p.PanelToggle, PanelToggle);
  MakeFile = At(p.MakeFile, MakeFile);
}

FrqRect FrqLayout::ControlRect(int code, bool log_sweep) const {
  const FrqRect m = MarkerGroup;
  switch (code) {
    case fc::kStartDown:
    case fc::kStartUp:
    case fc::kStopDown:
    case fc::kStopUp:
    case fc::kCenterCoarseDown:
    case fc::kCenterFineDown:
    case fc::kCenterFineUp:
    case fc::kCenterCoarseUp: {
      const FrqRect r = SweepControlRect(code, log_sweep, Scale);
      // A w of 0 marks a control the current sweep kind lacks; it is returned unshifted, and
      // Contains is false for any point, since x < p.x < x + 0 cannot hold.
      return r.w ? r.Offset(SweepGroup.x, SweepGroup.y) : r;
    }
    case fc::kRangeUp:
    case fc::kRangeDown:
    case fc::kPosDown:
    case fc::kPosUp:
      return ScaleControlRect(code, Scale).Offset(ScaleGroup.x, ScaleGroup.y);
    case fc::kCurve1Toggle:
      return Curve1Toggle;
    case fc::kCurve2Toggle:
      return Curve2Toggle;
    case fc::kFreqAxisToggle:
      return FreqAxisToggle;
    case fc::kDisplayToggle:
      return DisplayToggle;
    case fc::kMagScaleCycle:
      return MagScaleCycle;
    case fc::kModeToggle:
      return ModeToggle;
    case fc::kMakeFile:
      return MakeFile;
    case fc::kPanelToggle:
      return PanelToggle;
    case fc::kMarkerLeft:
      return MarkerLeft.Offset(m.x, m.y);
    case fc::kMarkerRight:
      return MarkerRight.Offset(m.x, m.y);
    case fc::kMarkerModeCycle:
      return MarkerModeDisplay.Offset(m.x, m.y);
    case fc::kTraceSelectRow0:
      return ChannelButton.Offset(m.x, m.y);
    case fc::kTraceSelectRow1:
      // Only the floating layout has a second trace row.
      return Floating ? ChannelButton.Offset(m.x, m.y + RowStep) : FrqRect{};
    default:
      return {};
  }
}

}  // namespace zb
