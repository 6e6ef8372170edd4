#pragma once
// How the analyser window and its panel follow each other: the layout scale
// a client width gives (with the floating panels open the window shrinks to
// 0.651 of its normal width), the client size that holds the panel exactly,
// the stored placement kept on the screen, and the trace order that decides
// which channel lies on top and which channels the readout rows show.
#include <array>
#include <cstdint>
#include <optional>

#include "analyser/frq_layout.h"
#include "analyser/frq_settings.h"
#include "common/int_point.h"
#include "common/int_rect.h"

namespace zb {

inline constexpr double kFrqAspect = 0.651428571;
inline constexpr double kFrqMaxScale = 13.25;
inline constexpr int kFrqNormalClientWidth = 232;
inline constexpr int kFrqNormalClientHeight = 134;
// The re-layout height PerformCreate and the panel toggle ask for.
inline constexpr int kFrqRelayoutHeight = 100;

enum class FrqSizeType { kRestored, kMinimised, kMaximised };

// What the window keeps between its size events.
struct FrqWindowSizing {
  bool Maximised = false;
  // Off while the window sets its own size, so that the size event that
  // follows does not change the normal size.
  bool SizeAdjusting = true;
  int NormalClientWidth = kFrqNormalClientWidth;
  int NormalClientHeight = kFrqNormalClientHeight;
  IntPoint MaximisedClient{};
};

// Where a re-layout's width comes from: a size event of the window, or the
// normal size itself (creation and the panel toggle ask for its width, times
// 0.651 with the panels open), which then stays as it is.
enum class FrqWidthSource { kWindow, kNormalSize };

// Steps 1 to 5 of the re-layout: the sizing state follows the event and the
// new layout scale comes back; none for a width of 10 or less.
std::optional<double> RelayoutScale(FrqWindowSizing& sizing, FrqSizeType type, int width,
                                    int height, bool panels_open, int panel_mode,
                                    FrqWidthSource source = FrqWidthSource::kWindow);

// The client size that holds the layout exactly: the panel within its
// outer borders, or in panel mode the graph with its left margin and the
// toggles row up to the sweep group.
IntPoint FittedClientSize(const FrqLayout& layout, int panel_mode);

// A placement from the frame's settings kept on the screen: left edge in
// -30 .. screen width - 101, top edge in 0 .. screen height - 31; the size
// is kept.
IntRect ClampFrqPlacement(const IntRect& normal, int screen_width, int screen_height);

// TBaseZolveryWindow::SetTraceOrder: 0 the default order 3, 2, 1, 0 with
// readout rows 0 and 1; 1 the top trace to row 1 when odd, else row 0, then
// row 0 made even; 2 the top trace to row 0; other values nothing.
void SetTraceOrder(FrqSettings& settings, int how);
// The channel drawn last (on top).
int TopTrace(const FrqSettings& settings);
// Moves `channel` to the end of the drawing order.
void BringTraceToTop(std::array<int32_t, 4>& order, int channel);

}  // namespace zb
