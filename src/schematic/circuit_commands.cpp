/*
 * Pure rules for the schematic's view commands: the zoom a fixed-zoom command sets, the effect a
 * display mask has on one oscilloscope or analyser window and its command state, the merging of
 * two such states for a command two instruments share, the mask bits of instruments and sheet
 * objects, and the sheet origin of an instrument window's client area. The state
 * InstrumentMaskOutcome produces is the kind of value CombineInstrumentStates merges.
 */
#include "schematic/circuit_commands.h"

#include <cmath>

namespace zb {

// Zooms are in tenths: InstrumentFaceOrigin divides by zoom / 10, so 10 is 1:1 and kCmZoom140's 14
// scales by 1.4.
std::optional<int> ZoomOfCommand(int command, int standard_zoom) {
  switch (command) {
    case kCmZoom200:
      return 20;
    case kCmZoom140:
      return 14;
    case kCmZoom100:
      return 10;
    case kCmZoom80:
      return 8;
    case kCmZoom60:
      return 6;
    case kCmZoom40:
      return 4;
    case kCmZoomStandard:
      return standard_zoom;
    default:
      return std::nullopt;
  }
}

// Checked in order: a bit absent from the mask hides an existing window and withholds the command;
// a bit in keep_mask leaves the window as it is; otherwise a missing instrument becomes available,
// a hidden one is shown, and one already shown stays unchanged (no state).
MaskOutcome InstrumentMaskOutcome(int bit, int mask, int keep_mask, bool exists, bool keep_shown) {
  MaskOutcome out;
  if ((mask & bit) == 0) {
    if (exists) out.visibility = MaskVisibility::kHide;
    out.state = kInstrumentButtonWithheld;
    return out;
  }
  if ((keep_mask & bit) != 0) {
    // Only a mask of -1, every bit set, marks a kept instrument available; any other mask leaves
    // its state unchanged.
    if (mask == -1) out.state = kInstrumentButtonAvailable;
    return out;
  }
  if (!exists) {
    out.state = kInstrumentButtonAvailable;
  } else if (!keep_shown) {
    out.visibility = MaskVisibility::kShow;
    out.state = kInstrumentButtonShown;
  }
  return out;
}

// Precedence is shown, then available, then withheld. An empty optional compares unequal to any
// int, so an unchanged outcome never matches the first two tests: (none, withheld) gives withheld,
// (available, shown) gives shown, (none, none) stays none.
std::optional<int> CombineInstrumentStates(std::optional<int> first, std::optional<int> second) {
  if (first == kInstrumentButtonShown || second == kInstrumentButtonShown) {
    return kInstrumentButtonShown;
  }
  if (first == kInstrumentButtonAvailable || second == kInstrumentButtonAvailable) {
    return kInstrumentButtonAvailable;
  }
  if (first || second) return kInstrumentButtonWithheld;
  return std::nullopt;
}

// Each kind's bits start at its base shifted by the number: analyser 1 gives 4 << 1 = 8.
int InstrumentMaskBit(InstrumentKind kind, int number) {
  switch (kind) {
    case InstrumentKind::kScope:
      return 1 << number;
    case InstrumentKind::kAnalyzer:
      return 4 << number;
    case InstrumentKind::kTester:
      return 16 << number;
  }
  return 0;
}

std::optional<bool> SheetObjectShownByMask(int display_number, int mask) {
  if (display_number < 1 || display_number > 9) return std::nullopt;
  // Display number 3 tests bit 14 (0x4000). The cast to unsigned keeps a negative mask from
  // shifting in sign bits.
  return (static_cast<unsigned>(mask) >> (11 + display_number) & 1u) != 0;
}

IntPoint InstrumentFaceOrigin(const WindowFrame& frame, IntPoint scroll, int screen_zoom) {
  // A window 208 x 130 with a 200 x 100 client gives border 4 and caption 130 - 100 - 8 = 22.
  const int border = (frame.window_size.x - frame.client_size.x) / 2;
  const int caption = frame.window_size.y - frame.client_size.y - 2 * border;
  const double x = frame.position.x + scroll.x + border;
  const double y = frame.position.y + scroll.y + border + caption;
  // A zoom of 0 or below would divide by zero, so it is read as 10. A pixel y of 140 at zoom 14
  // becomes sheet y 100.
  const double zoom = screen_zoom > 0 ? screen_zoom : 10;
  return {static_cast<int>(std::lround(x * 10 / zoom)),
          static_cast<int>(std::lround(y * 10 / zoom))};
}

}  // namespace zb
