#pragma once
// Screen size and window-frame metrics. Every stored placement that depends on
// them takes them from here, so tests can fix them.
#include <cstdint>

namespace zb {

class WindowMetrics {
 public:
  virtual ~WindowMetrics() = default;
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  virtual int FrameBorderWidth() const = 0;   // one side of a sizing frame
  virtual int FrameBorderHeight() const = 0;  // top or bottom of a sizing frame
  virtual int CaptionHeight() const = 0;
};

class FixedWindowMetrics : public WindowMetrics {
 public:
  FixedWindowMetrics(int screen_width, int screen_height, int frame_width = 4, int frame_height = 4,
                     int caption = 19)
      : screen_width_(screen_width),
        screen_height_(screen_height),
        frame_width_(frame_width),
        frame_height_(frame_height),
        caption_(caption) {}
  int ScreenWidth() const override { return screen_width_; }
  int ScreenHeight() const override { return screen_height_; }
  int FrameBorderWidth() const override { return frame_width_; }
  int FrameBorderHeight() const override { return frame_height_; }
  int CaptionHeight() const override { return caption_; }

 private:
  int screen_width_, screen_height_, frame_width_, frame_height_, caption_;
};

}  // namespace zb
