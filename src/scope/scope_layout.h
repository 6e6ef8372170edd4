#pragma once
// The oscilloscope face as one computation from its scale: every rectangle
// is a fixed number of layout units times the scale, rounded. Two variants:
// the face alone, and the face while the floating panels are attached (only
// the screen stays on it). Control rectangles are in face pixels.
#include <array>

#include "common/int_point.h"

namespace zb {

// A rectangle of the face; a point hits it strictly inside (both bounds
// exclusive).
struct FaceRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  int Right() const { return x + w; }
  int Bottom() const { return y + h; }
  bool Contains(IntPoint p) const { return x < p.x && p.x < x + w && y < p.y && p.y < y + h; }
  friend bool operator==(const FaceRect&, const FaceRect&) = default;
};

// k layout units at `zoom` pixels per unit: trunc(k zoom + 0.5), truncated
// toward zero (so -119 at 1.0 is -118).
int LayoutUnits(double k, double zoom);

struct ChannelBlockRects {
  FaceRect block, title, kind, scale_value, scale_down, scale_up, trace_down, trace_up, coupling;
};

struct ScopeLayout {
  double zoom = 1.0;
  bool panels = false;  // the floating-panel variant

  int EdgeX = 1, EdgeY = 1;
  int MarginA = 0, MarginB = 0, MarginC = 0;
  int ScreenWidth = 0, ScreenHeight = 0;
  int FullScreenHeight = 0;  // the height outside the FFT view
  int ScreenLeftPad = 0, ScreenTopPad = 0, ScreenRightPad = 0, ScreenBottomPad = 0;
  int BlockX = 0, BlockY = 0;
  int ScreenOriginX = 0, ScreenOriginY = 0;
  int BlockWidth = 0, BlockHeight = 0;
  int Gap = 0;
  // The spectrum lies under the halved time screen, sharing its bottom line.
  int SpectrumTop = 0;
  // Half sizes of the trigger marker's cross.
  int MarkerHalfWidth = 0, MarkerHalfHeight = 0;

  FaceRect NewButton, FreezeButton;
  FaceRect TimeBaseBlock, TimeBaseCaption, TimeBaseValue, TimeBaseDown, TimeBaseUp;
  FaceRect TriggerModeBlock, SingleButton, NormButton, AutoButton, FftRateDown, FftRateUp;
  FaceRect TriggerStrip, TriggerSourceButton, TriggerSlopeButton;
  std::array<FaceRect, 4> TriggerMarkerButtons;  // level up, level down, point left, point right
  std::array<ChannelBlockRects, 2> ChannelBlocks;
  FaceRect FftButton, ChannelCountButton, PanelButton;
  FaceRect SoundSetButton, SoundWriteButton;
  std::array<FaceRect, 2> ProgressFrames;  // the source bar above, the sound bar below
  FaceRect MeasurePanel, CursorBox, CursorBack, CursorForward, CursorSelectButton;
  FaceRect ReadoutArea;
  FaceRect CursorChannelButtonA, CursorChannelButtonB;
  FaceRect SpButton, ExportButton;
  // Where the floating panels' areas are placed from (the controls right
  // of the screen, the measurement area below it): both the top-left corner
  // of the control column.
  IntPoint ControlOrigin{}, MeasureOrigin{};

  // Face fonts: "Arial" at these pixel heights.
  int FontLarge = 0;
  int FontSmall = 0;

  // The face without bezel: the rectangle the whole face fills.
  int FaceWidth() const { return 2 * BlockX + BlockWidth + MarginC; }
  int FaceHeight() const { return 2 * BlockY + BlockHeight + MarginC; }
  int ScreenRight() const { return ScreenOriginX + ScreenWidth; }
  // The cells of the readout area: the label and the value of a channel.
  FaceRect ReadoutLabel(int channel, int last_channel) const;
  FaceRect ReadoutValue(int channel, int last_channel) const;
  // The FFT button's per-channel strip c.
  FaceRect FftChannelStrip(int channel) const;
};

// The scale the default window (232 pixels wide) gives the face beside its
// floating panels: 151 x 0.878 makes 130 screen pixels.
inline constexpr double kPanelFaceDefaultZoom = 130.0 / 180.0;

// The pixels the face beside the floating panels adds to its left pad: from
// its default scale up the pad is never narrower than the plain face's at
// its own default (17 pixels), which holds the zero-marker flags and the dB
// labels at the legible size.
int PanelFacePadExtra(double zoom);

// The face at `zoom`; `panels` chooses the floating-panel variant, `fft` the
// halved screen.
ScopeLayout ComputeScopeLayout(double zoom, bool panels, bool fft);

// Where the window's origin lies in panel mode.
IntPoint PanelModeOffset(const ScopeLayout& layout);

// The five face buttons the operate panel places on itself (panels, FFT,
// S/P, export, channel count), at positions relative to the screen's right
// edge and the block's top.
void SetPanelValues(ScopeLayout& layout, const std::array<IntPoint, 5>& positions);

}  // namespace zb
