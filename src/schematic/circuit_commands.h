#pragma once
// The rules of the schematic window's view commands (their ids are in
// common/command_ids.h): the fixed zooms and their checks, which
// instruments and courseware objects a mask shows, and where an
// instrument's face lies on the sheet in the picture.
#include <optional>

#include "common/command_ids.h"
#include "common/int_point.h"
#include "schematic/instrument_creation.h"
#include "schematic/page_command_host.h"

namespace zb {

// The zoom a fixed-zoom command sets (14011 the standard zoom); none for
// other commands.
std::optional<int> ZoomOfCommand(int command, int standard_zoom);

// The state of an oscilloscope or analyser command no page holds (shown and
// withheld are the page's).
inline constexpr int kInstrumentButtonAvailable = 0;

// What a mask does to one oscilloscope or analyser: its window shown,
// hidden or left, and the command state it leaves (none: unchanged).
enum class MaskVisibility { kLeave, kShow, kHide };
struct MaskOutcome {
  MaskVisibility visibility = MaskVisibility::kLeave;
  std::optional<int> state;
};
MaskOutcome InstrumentMaskOutcome(int bit, int mask, int keep_mask, bool exists, bool keep_shown);
// The state of a command shared by two instruments: 1 when either gives 1,
// else 0 when either gives 0, else 2; an unchanged outcome does not count.
std::optional<int> CombineInstrumentStates(std::optional<int> first, std::optional<int> second);
// The mask bit of instrument `number` (oscilloscopes 1, 2; analysers 4, 8;
// testers 16..2048).
int InstrumentMaskBit(InstrumentKind kind, int number);
// A sheet object with display number 1..9 is shown when bit 11 + n is set;
// none for an object without a display number.
std::optional<bool> SheetObjectShownByMask(int display_number, int mask);

// Where an instrument's client area lies on the sheet: its window's place
// in the drawing area (pixels, the scroll position added) less the border
// (half of what the window is wider than its client) and the caption, in
// sheet units at the screen zoom, rounded.
struct WindowFrame {
  IntPoint position{};  // window's top-left in the drawing area
  IntPoint window_size{};
  IntPoint client_size{};
};
IntPoint InstrumentFaceOrigin(const WindowFrame& frame, IntPoint scroll, int screen_zoom);

}  // namespace zb
