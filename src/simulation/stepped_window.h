#pragma once
// What the instrument tick needs of a window it steps: the continuous
// analysis, the instrument windows and the board link. The tick never knows
// the concrete windows.
namespace zb {

// The continuous analysis' window id; the tick paces it by the analysis
// interval.
inline constexpr int kCirAnalysisWindowId = 504;

class SteppedWindow {
 public:
  virtual ~SteppedWindow() = default;
  virtual void Step() = 0;
  virtual bool HasError() = 0;
  virtual int SteppedWindowId() const { return 0; }
};

}  // namespace zb
