#pragma once
// Where a sweep point lies on the analyser's graph: the two values a
// channel shows at a point (magnitude and phase, or the real and imaginary
// parts), their height for the magnitude scale in force (dB, linear,
// logarithmic) or the phase scale, and the rule that keeps a curve segment
// inside the graph's band.
#include <optional>

#include "analyser/frq_settings.h"

namespace zb {

// Heights beyond this many pixels are cut to it.
inline constexpr double kFrqLevelLimit = 30000.0;
// A dB value is taken of at least this magnitude (so 0 gives -400 dB).
inline constexpr double kFrqSmallestMagnitude = 1e-20;

// Pixels above the graph's top line of `value` on the magnitude scale in
// force, for a graph H pixels high; cut to +-30000 (a value that is no
// number lies at the bottom).
double MapLevel(const FrqSettings& settings, int graph_height, double value);
// Pixels above the centre line of a phase in degrees (45 degrees a
// division), cut the same way.
double MapPhase(int graph_height, double degrees);

// The phase of re + j im in degrees, -180 .. 180.
double PhaseDegrees(double re, double im);

// The values of one point of a channel as the curves show them: curve 1 the
// magnitude (or the real part), curve 2 the phase (or the imaginary part);
// dB values already taken. Invalid when a part is not finite.
struct FrqPointValues {
  double Curve1 = 0.0;
  double Curve2 = 0.0;
  bool Valid = false;
};
FrqPointValues PointValues(const FrqSettings& settings, double re, double im);

// The rows of the two curves of a valid point on a graph whose top line is
// at `top`.
struct FrqPointRows {
  int Y1 = 0;
  int Y2 = 0;
};
FrqPointRows PointRows(const FrqSettings& settings, const FrqPointValues& values, int top,
                       int graph_height);

// A segment as DrawLine takes it: the end point itself is not painted.
struct FrqSegment {
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  friend bool operator==(const FrqSegment&, const FrqSegment&) = default;
};
// The segment from the new point (x, yn) to the previous one (xp, yp)
// against the band top - 1 .. top + H: drawn whole when both lie inside, a
// vertical stroke to the band's edge when one does, nothing when neither.
std::optional<FrqSegment> ClipSegment(int x, int yn, int xp, int yp, int top, int graph_height);

}  // namespace zb
