#pragma once
// What the instrument tick needs of a window it steps. The instrument window
// base derives from it; the tick never knows the concrete windows.
namespace zb {

class SteppedWindow {
 public:
  virtual ~SteppedWindow() = default;
  virtual void Step() = 0;
  virtual bool HasError() = 0;
  // The window id; the continuous analysis has its own (504).
  virtual int SteppedWindowId() const { return 0; }
};

}  // namespace zb
