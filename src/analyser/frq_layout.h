#pragma once
// The analyser's panel laid out for one layout scale S, inline (every
// element in the window) or floating (the elements in the two floating
// panels): the graph, its margins, the groups and every control. Element
// places are relative to the panel origin, the graph's right edge at the
// panel's inner top edge; every design number n becomes trunc(n S + 0.5)
// pixels.
#include <array>

#include "common/int_point.h"

namespace zb {

// Control codes of the panel.
namespace frq_control {
inline constexpr int kNone = 0;
inline constexpr int kStartDown = 10;
inline constexpr int kStartUp = 11;
inline constexpr int kStopDown = 12;  // SpanDown in a linear sweep
inline constexpr int kStopUp = 13;    // SpanUp in a linear sweep
inline constexpr int kCurve1Toggle = 14;
inline constexpr int kCurve2Toggle = 15;
inline constexpr int kFreqAxisToggle = 16;
inline constexpr int kDisplayToggle = 17;
inline constexpr int kMagScaleCycle = 18;
inline constexpr int kModeToggle = 20;
inline constexpr int kRangeUp = 21;
inline constexpr int kRangeDown = 22;
inline constexpr int kPosDown = 30;
inline constexpr int kPosUp = 31;
inline constexpr int kMakeFile = 40;  // never held
inline constexpr int kMarkerLeft = 50;
inline constexpr int kMarkerRight = 51;
inline constexpr int kTraceSelectRow0 = 52;
inline constexpr int kTraceSelectRow1 = 53;
inline constexpr int kCenterCoarseDown = 60;
inline constexpr int kCenterFineDown = 61;
inline constexpr int kCenterFineUp = 62;
inline constexpr int kCenterCoarseUp = 63;
inline constexpr int kMarkerModeCycle = 130;
inline constexpr int kPanelToggle = 150;
}  // namespace frq_control

// x, y relative to the panel origin (or to a group's top-left where said);
// w, h in pixels.
struct FrqRect {
  int x = 0, y = 0, w = 0, h = 0;

  // Strictly inside, as the hit test asks.
  bool Contains(IntPoint p) const { return p.x > x && p.x < x + w && p.y > y && p.y < y + h; }
  FrqRect Offset(int dx, int dy) const { return {x + dx, y + dy, w, h}; }
  friend bool operator==(const FrqRect&, const FrqRect&) = default;
};

// The eight single elements whose floating places the operate panel gives.
struct FrqPanelPlaces {
  IntPoint ModeToggle, DisplayToggle, Curve1Toggle, Curve2Toggle;
  IntPoint FreqAxisToggle, MagScaleCycle, PanelToggle, MakeFile;
  friend bool operator==(const FrqPanelPlaces&, const FrqPanelPlaces&) = default;
};

struct FrqLayout {
  double Scale = 0.0;
  bool Floating = false;

  int OuterBorder1 = 0, OuterBorder2 = 0, Border = 1;
  int GraphWidth = 0;   // W, one sweep point per column
  int GraphHeight = 0;  // H, a multiple of 8
  int LeftMargin = 0, TopMargin = 0, RightArea = 0, BottomMargin = 0;

  // Derived, in window pixels.
  int InnerX = 0, InnerY = 0;  // the panel's inner top-left corner
  int GraphLeft = 0, GraphTop = 0;
  int LayoutWidth = 0, LayoutHeight = 0;
  IntPoint PanelOffset{};  // the origin shift of panel mode
  IntPoint Origin{};       // the panel origin: (GraphLeft + W, InnerY)

  // Groups and the single elements, relative to the panel origin.
  FrqRect SweepGroup, ScaleGroup, MarkerGroup;
  FrqRect ModeToggle, DisplayToggle, MagScaleCycle, FreqAxisToggle;
  FrqRect Curve1Toggle, Curve2Toggle, PanelToggle, MakeFile;

  // The marker group's elements, relative to the group's top-left; row r of
  // the channel button and the two readouts lies r x RowStep lower.
  FrqRect MarkerLeft, MarkerModeDisplay, MarkerRight, FrequencyReadout;
  FrqRect ChannelButton, MagnitudeReadout, PhaseReadout;
  int RowStep = 0;

  // Fonts: the panel font (labels and readouts) and the small panel font
  // (axis labels).
  int Font1Height = 0;
  int Font2Height = 0;

  // A control's rectangle relative to the panel origin (w 0 when the code
  // names none). The sweep group's controls follow the sweep kind.
  FrqRect ControlRect(int code, bool log_sweep) const;
  // The operate panel's eight places.
  void SetPanelValues(const FrqPanelPlaces& places);
};

// The scale the default window (232 pixels wide) gives the floating
// layout: 151 x 0.7317 makes a graph of 110 pixels.
inline constexpr double kFrqFloatingDefaultScale = 110.0 / 150.0;

// Design number n at scale S: trunc(n S + 0.5) (so -140 at S = 1 is -139).
int FrqPx(double n, double scale);

// The pixels the floating layout adds to its right area: from its default
// scale up the area is never narrower than 22 pixels, which hold the phase
// labels right of the graph at the legible size.
int FrqFloatingRightAreaExtra(double scale);

FrqLayout ComputeFrqLayout(double scale, bool floating);

// The eight places of the floating column at the panel's scale Sp, each
// n x Sp rounded half away from zero.
FrqPanelPlaces OperatePanelPlaces(double panel_scale);

// Group members relative to their group, log or linear sweep.
FrqRect SweepControlRect(int code, bool log_sweep, double scale);
FrqRect ScaleControlRect(int code, double scale);
FrqRect ScaleReadoutRect(double scale);

}  // namespace zb
