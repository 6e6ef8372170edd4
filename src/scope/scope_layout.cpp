/*
 * Turns one zoom into every pixel rectangle of the oscilloscope face, each offset and size being a
 * count of layout units scaled and rounded by LayoutUnits. ComputeScopeLayout fills a ScopeLayout
 * in one pass: first the margins, pads and screen, then the controls through Placer objects
 * anchored at the screen's right edge and the block's top, with nested Placers for the cells
 * inside a block. The readout and FFT-strip methods derive further cells from rectangles that pass
 * has already set. SetPanelValues later moves five of those buttons, so it must run after
 * ComputeScopeLayout.
 */
#include "scope/scope_layout.h"

#include <algorithm>

namespace zb {

// Adds 0.5 before the cast, so 15 units at zoom 0.5 become 8 pixels and 15 units at 0.72 become
// 11.
int LayoutUnits(double k, double zoom) { return static_cast<int>(k * zoom + 0.5); }

namespace {

// A rectangle placed relative to an origin, each value in layout units.
struct Placer {
  // The pixel origin is already rounded, so a nested rectangle sits at its parent's rounded corner
  // plus its own rounded offset, not at one rounding of the summed units.
  int ox, oy;
  double zoom;
  FaceRect operator()(double x, double y, double w, double h) const {
    return {ox + LayoutUnits(x, zoom), oy + LayoutUnits(y, zoom), LayoutUnits(w, zoom),
            LayoutUnits(h, zoom)};
  }
  // A child placer keeps the zoom and takes the rectangle's pixel corner as its origin; the
  // rectangle's width and height play no part.
  Placer At(const FaceRect& r) const { return {r.x, r.y, zoom}; }
};

}  // namespace

int PanelFacePadExtra(double zoom) {
  // The tolerance keeps exactly the default scale, computed as 130.0 / 180.0, on the padded side;
  // below that scale nothing is added.
  if (zoom < kPanelFaceDefaultZoom - 1e-9) return 0;
  // At the default scale 15 units round to 11, so 6 pixels are added; at 1.0 the extra is 2, and
  // from 1.1 up it is 0.
  return std::max(0, LayoutUnits(17, 1.0) - LayoutUnits(15, zoom));
}

ScopeLayout ComputeScopeLayout(double zoom, bool panels, bool fft) {
  auto u = [zoom](double k) { return LayoutUnits(k, zoom); };
  ScopeLayout l;
  l.zoom = zoom;
  l.panels = panels;
  l.MarginA = panels ? u(1) : u(2);
  l.MarginB = u(2);
  l.MarginC = u(1);
  l.ScreenWidth = panels ? u(180) : u(120);
  // Dividing and then multiplying by 8 rounds the height down to a multiple of eight: at the
  // default panel scale 128 units round to 92, and the screen gets 88 rows.
  l.FullScreenHeight = (panels ? u(128) : u(80)) / 8 * 8;
  // With fft the screen is halved, so at zoom 1.0 without panels 80 rows become 40.
  l.ScreenHeight = (fft ? (panels ? u(64) : u(40)) : (panels ? u(128) : u(80))) / 8 * 8;
  l.ScreenLeftPad = panels ? u(15) + PanelFacePadExtra(zoom) : u(17);
  l.ScreenTopPad = panels ? u(6) : u(17);
  l.ScreenRightPad = panels ? u(2) : u(85);
  l.ScreenBottomPad = panels ? u(6) : u(27);
  // At zoom 1.0 without panels the block starts at 2 + 2 + 1 = 5 pixels and the screen at 5 + 17 =
  // 22.
  l.BlockX = l.MarginA + l.MarginB + l.EdgeX;
  l.BlockY = l.MarginA + l.MarginB + l.EdgeY;
  l.ScreenOriginX = l.BlockX + l.ScreenLeftPad;
  l.ScreenOriginY = l.BlockY + l.ScreenTopPad;
  l.BlockWidth = l.ScreenLeftPad + l.ScreenWidth + l.ScreenRightPad;
  // Uses the unrounded full screen height, so the block keeps its size when the screen is rounded
  // to a multiple of eight or halved for FFT.
  l.BlockHeight = l.ScreenTopPad + (panels ? u(128) : u(80)) + l.ScreenBottomPad;
  l.Gap = u(1);
  // Outside the FFT view this equals ScreenOriginY; with the halved screen at zoom 1.0 it lies 80
  // - 40 = 40 rows below the origin.
  l.SpectrumTop = l.ScreenOriginY + l.FullScreenHeight - l.ScreenHeight;
  // The floor of 2 keeps the cross visible where 4 units round lower, as at zoom 0.3.
  l.MarkerHalfWidth = std::max(2, u(4));
  l.MarkerHalfHeight = std::max(2, u(4));

  // Controls: x from the screen's right edge, y from the block's top.
  const Placer at{l.ScreenRight(), l.BlockY, zoom};
  // Both panels place their areas from the corner of the control column
  // (the NEW button's): so each shows its area a margin of two units from
  // its own corner, within the size it is given.
  l.ControlOrigin = {at.ox + u(9), at.oy + u(3)};
  l.MeasureOrigin = l.ControlOrigin;
  l.NewButton = at(9, 3, 31, 10);
  l.FreezeButton = at(42, 3, 41, 10);

  l.TimeBaseBlock = at(9, 14, 36, 29);
  const Placer tb = at.At(l.TimeBaseBlock);
  l.TimeBaseCaption = tb(0, 0, 36, 10);
  l.TimeBaseValue = tb(2, 10, 32, 9);
  l.TimeBaseDown = tb(3, 21, 14, 7);
  l.TimeBaseUp = tb(19, 21, 14, 7);

  l.TriggerModeBlock = at(47, 14, 36, 29);
  const Placer tm = at.At(l.TriggerModeBlock);
  l.SingleButton = tm(0, 0, 36, 9);
  l.NormButton = tm(0, 10, 36, 9);
  l.AutoButton = tm(0, 20, 36, 9);
  l.FftRateDown = tm(3, 21, 14, 7);
  l.FftRateUp = tm(19, 21, 14, 7);

  l.TriggerStrip = at(9, 45, 74, 10);
  const Placer ts = at.At(l.TriggerStrip);
  l.TriggerSourceButton = ts(0, 0, 20, 10);
  l.TriggerSlopeButton = ts(21, 0, 14, 10);
  // The four cells step right by 8 units plus the one-unit gap; at zoom 1.0 they start 38, 47, 56
  // and 65 pixels into the strip.
  for (int i = 0; i < 4; ++i) {
    FaceRect r = ts(38, 1, 8, 8);
    r.x += i * (u(8) + l.Gap);
    l.TriggerMarkerButtons[i] = r;
  }

  for (int b = 0; b < 2; ++b) {
    ChannelBlockRects& c = l.ChannelBlocks[b];
    c.block = at(b == 0 ? 9 : 47, 57, 36, 66);
    const Placer cb = at.At(c.block);
    c.title = cb(0, 0, 36, 9);
    c.kind = cb(0, 9, 36, 8);
    // Moves the top edge down one pixel while the bottom edge stays where it was.
    c.kind.y += 1;
    c.kind.h -= 1;
    c.scale_value = cb(2, 19, 32, 9);
    c.scale_down = cb(3, 30, 14, 7);
    c.scale_up = cb(19, 30, 14, 7);
    c.trace_down = cb(3, 47, 14, 7);
    c.trace_up = cb(19, 47, 14, 7);
    c.coupling = cb(3, 56, 30, 8);
  }

  // Negative x offsets place these buttons left of the screen's right edge; a negative offset
  // rounds toward zero, so -119 units is 118 pixels at 1.0.
  l.FftButton = at(-119, 4, 30, 9);
  l.ChannelCountButton = at(-37, 4, 22, 9);
  l.PanelButton = at(-13, 4, 10, 9);

  // The measurement area under the screen.
  l.SoundSetButton = at(-117, 102, 25, 9);
  l.SoundWriteButton = at(-117, 113, 25, 9);
  l.ProgressFrames[0] = at(-90, 104, 90, 8);
  l.ProgressFrames[1] = at(-90, 115, 90, 8);
  l.MeasurePanel = at(-117, 101, 44, 23);
  const Placer mp = at.At(l.MeasurePanel);
  l.CursorBox = mp(2, 2, 40, 10);
  l.CursorBack = mp(3, 13, 14, 8);
  l.CursorForward = mp(28, 13, 14, 8);
  l.CursorSelectButton = mp(18, 13, 9, 8);
  l.ReadoutArea = at(-72, 101, 72, 23);
  l.CursorChannelButtonA = at(-71, 101, 23, 11);
  l.CursorChannelButtonB = at(-71, 112, 23, 11);
  l.SpButton = at(-136, 102, 16, 9);
  l.ExportButton = at(-136, 113, 16, 9);

  // At zoom 1.0 this is 12 pixels; the small font then becomes trunc(13 x 0.55) = 7, or 8 with the
  // panels' 1.22 factor, and is never above 18.
  l.FontLarge = static_cast<int>(7 * zoom + 5);
  l.FontSmall = std::min(18, static_cast<int>((l.FontLarge + 1) * 0.55 * (panels ? 1.22 : 1.0)));
  return l;
}

FaceRect ScopeLayout::ReadoutLabel(int channel, int last_channel) const {
  // Even channels take the upper button's rectangle, odd channels the lower one.
  FaceRect r = channel % 2 == 0 ? CursorChannelButtonA : CursorChannelButtonB;
  // One channel: its label stands in the middle of the area.
  if (last_channel == 0) r.y = ReadoutArea.y + (ReadoutArea.h - r.h) / 2;
  return r;
}

FaceRect ScopeLayout::ReadoutValue(int channel, int last_channel) const {
  const FaceRect label = ReadoutLabel(channel, last_channel);
  // The value starts one pixel right of the label and stops two pixels short of the area's right
  // edge.
  FaceRect r{label.Right() + 1, label.y, ReadoutArea.Right() - label.Right() - 2, label.h};
  // Odd channels and a single channel reach the area's bottom edge.
  if (channel % 2 == 1 || last_channel == 0) r.h = ReadoutArea.Bottom() - r.y;
  // For a single channel this overrides the height set above: the value spans the whole area,
  // inset by one pixel at top and bottom.
  if (last_channel == 0) {
    r.y = ReadoutArea.y + 1;
    r.h = ReadoutArea.h - 2;
  }
  return r;
}

FaceRect ScopeLayout::FftChannelStrip(int channel) const {
  const int w = FftButton.w;
  // The strips lie right of the button, each a quarter of its width: with w 30, channel 0 runs
  // from 30 to 37.5 pixels past the button's x, truncated only after x is added.
  const int x = static_cast<int>((channel * 0.25 + 1) * w + FftButton.x);
  const int x2 = static_cast<int>(((channel + 1) * 0.25 + 1) * w + FftButton.x);
  return {x, FftButton.y, x2 - x, FftButton.h};
}

// The block's corner, which is also the screen's origin minus its left and top pads.
IntPoint PanelModeOffset(const ScopeLayout& layout) { return {layout.BlockX, layout.BlockY}; }

void SetPanelValues(ScopeLayout& layout, const std::array<IntPoint, 5>& positions) {
  // The offsets are pixels, not layout units, and only the corner moves; each button keeps the
  // width and height ComputeScopeLayout gave it.
  auto place = [&](FaceRect& r, IntPoint p) {
    r.x = layout.ScreenRight() + p.x;
    r.y = layout.BlockY + p.y;
  };
  place(layout.PanelButton, positions[0]);
  place(layout.FftButton, positions[1]);
  place(layout.SpButton, positions[2]);
  place(layout.ExportButton, positions[3]);
  place(layout.ChannelCountButton, positions[4]);
}

}  // namespace zb
