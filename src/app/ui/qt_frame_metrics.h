#pragma once
// The main frame's measurements for the rules that place the start circuits
// and the instrument windows relative to it, in the device pixels stored
// placements use. Windows' client area lies below the menu bar; Qt's frame
// geometry holds it, so the menu bar is taken off where it matters.
#include "app/ui/cir_dec_frame.h"
#include "app/window_metrics.h"
#include "model/instrument_position.h"
#include "schematic/ui/instrument_owner.h"

namespace zb {

class QtFrameMetrics : public FrameMetrics {
 public:
  QtFrameMetrics(const TCirDecFrame& frame, InstrumentOwner& schematic,
                 const WindowMetrics& metrics)
      : frame_(frame), schematic_(schematic), metrics_(metrics) {}

  int SizingFrameHeight() const override { return metrics_.FrameBorderHeight(); }
  int CaptionHeight() const override { return metrics_.CaptionHeight(); }
  // A menu bar never wraps here: its height is the single-line height.
  int MenuHeight() const override;
  int FullScreenHeight() const override {
    return metrics_.WorkAreaHeight() - metrics_.CaptionHeight();
  }
  int ScreenWidth() const override { return metrics_.ScreenWidth(); }
  int ScreenHeight() const override { return metrics_.ScreenHeight(); }
  // The sizing frame of a maximised window lies beyond the work area.
  int MaximizedWindowHeight() const override {
    return metrics_.WorkAreaHeight() + 2 * metrics_.FrameBorderHeight();
  }

  WindowPlacement Placement() const override { return frame_.GetFramePlacement(); }
  bool FrameMinimized() const override { return frame_.isMinimized(); }
  bool FrameZoomed() const override { return frame_.isMaximized(); }
  int FrameWindowHeight() const override;
  IntPoint FrameWindowOrigin() const override;
  IntPoint FrameClientOrigin() const override;
  int SchematicLeft() const override;
  int SchematicHeight() const override;
  int StatusBarHeight() const override;
  int DockedBarHeight(bool top) const override;
  int SchematicZoom() const override { return schematic_.ZoomValue(); }
  IntPoint ScrollOrigin() const override { return schematic_.GetScrollOrigin(false); }

 private:
  int Device(int logical) const { return ToDevicePixels(logical, metrics_); }

  const TCirDecFrame& frame_;
  InstrumentOwner& schematic_;
  const WindowMetrics& metrics_;
};

}  // namespace zb
