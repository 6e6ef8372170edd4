#pragma once
// The geometry of an instrument's floating panels: their sizes at a scale,
// the part of the owner's face each shows, their default places beside the
// owner, how their positions are kept relative to it, and how they stay on
// the screen.
#include <array>

#include "common/int_point.h"
#include "common/int_rect.h"

namespace zb {

enum class PanelKind { kCheck, kOperate };

// Base sizes at scale 1: the check panel 129 x 50, the operate panel
// 85 x 172.
IntPoint PanelBaseSize(PanelKind kind);

// T(W a - 7 (a - 1) + 0.5) and T(H a - 25 (a - 1) + 0.5).
IntPoint PanelWindowSize(PanelKind kind, double scale);
// The client that holds the panel's area at its scale: the window size
// less the frame it allows for (7 across, 24 down, as ScaledHeight takes
// it); the window system adds its own frame around it.
IntPoint PanelClientSize(PanelKind kind, double scale);
// The height once the window exists, from its real non-client height.
int ScaledHeight(int non_client_height, int base_height, double scale);

// Where the shown area lies relative to the owner's control or measurement
// origin at the panel's scale.
IntPoint PanelAreaShift(PanelKind kind, double scale);
// The five owner buttons the operate panel shows (panels, FFT, S/P,
// export, channel count), relative to the owner's screen right edge and
// block top.
std::array<IntPoint, 5> OperatePanelButtons(double scale);

// The place of a panel with no stored position, beside the owner window's
// rectangle.
IntPoint DefaultPanelPosition(PanelKind kind, const IntRect& owner);

// A panel position relative to its owner as it is stored: 0 means none, so
// each value of 0 or less is stored one lower.
IntPoint StoreRelativePosition(IntPoint panel, IntPoint owner);
// The stored form back to a screen position; a stored x of 0 means none
// (false).
bool RestoreRelativePosition(IntPoint stored, IntPoint owner, IntPoint& panel);

// A panel kept on the screen at set-up: its right edge at least at 50, its
// left edge at most screen width - 30, its top within 0 .. screen height -
// 40. The size is kept.
IntRect ClampPanelPlacement(const IntRect& rect, int screen_width, int screen_height);

}  // namespace zb
