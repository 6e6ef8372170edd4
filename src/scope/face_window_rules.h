#pragma once
// How the oscilloscope window and its face follow each other: the layout
// scale a window width gives, the client size that exactly holds the face,
// the placement kept on the screen, and the packed panel word the frame's
// settings keep per scope number.
#include "common/int_point.h"
#include "common/int_rect.h"
#include "scope/scope_layout.h"

namespace zb {

// The layout scale for a client `width`: steps of ten pixels of screen
// width, at most 13.25.
double FaceZoomForWidth(int width, bool operate_panel, bool panel_mode, bool maximised);

// The plain face's width that a window beside the floating panels, `width`
// wide, stands for (kept for closing the panels).
int PlainFaceWidthBesidePanels(int width, bool panel_mode);

// The client size that holds the face exactly (panel mode: the screen with
// its left pad and a narrow right margin, from the block's corner).
IntPoint FittedClientSize(const ScopeLayout& layout, bool panel_mode);

// A stored placement kept on the screen: its right edge at least 150 pixels
// from the screen's left, its left edge at most screen width - 100, its top
// within 0 .. screen height - 100; the size is kept.
IntRect ClampScopePlacement(const IntRect& rect, int screen_width, int screen_height);

// The packed panel word WinLs + 10 WinSp + 100 WinOp.
struct PanelWord {
  int panel_mode = 0;
  bool attach_panels = false;
  double size_factor = 5.0;
};
// A negative word reads as 0; the factor is kept within 5 .. 100.
PanelWord SplitPanelWord(int word);
// trunc(factor) x 100 + 10 (operate panel shown) + panel mode.
int PackPanelWord(double size_factor, bool operate_panel, int panel_mode);

}  // namespace zb
