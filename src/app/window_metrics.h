#pragma once
// Screen size and window-frame metrics. Every stored placement that depends on
// them takes them from here, so tests can fix them. Stored placements are in
// device pixels, as the screen has them, so that a display scale factor
// neither shrinks them nor changes what is written back.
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
  // Height a maximised window's client and caption may fill (the screen less
  // the desktop's panels).
  virtual int WorkAreaHeight() const { return ScreenHeight(); }
  // Device pixels per window-system unit (Qt's logical pixels).
  virtual double DevicePixelRatio() const { return 1.0; }
};

// Window-system units to the device pixels stored placements use, and back;
// rounded to the nearest pixel and kept within the int range.
int ToDevicePixels(int logical, const WindowMetrics& metrics);
int ToLogicalPixels(int device, const WindowMetrics& metrics);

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
  int WorkAreaHeight() const override {
    return work_area_height_ ? work_area_height_ : screen_height_;
  }
  double DevicePixelRatio() const override { return pixel_ratio_; }

  void SetWorkAreaHeight(int height) { work_area_height_ = height; }
  void SetDevicePixelRatio(double ratio) { pixel_ratio_ = ratio; }

 private:
  int screen_width_, screen_height_, frame_width_, frame_height_, caption_;
  int work_area_height_ = 0;  // 0: the screen's height
  double pixel_ratio_ = 1.0;
};

}  // namespace zb
