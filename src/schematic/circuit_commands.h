#pragma once
// The schematic window's own command ids and the rules of its view
// commands: the fixed zooms and their checks, which instruments and
// courseware objects a mask shows, and where an instrument's face lies on
// the sheet in the picture.
#include <optional>

#include "common/int_point.h"
#include "schematic/instrument_creation.h"
#include "schematic/page_command_host.h"

namespace zb {

// The schematic window's own commands (the shell names some of them too,
// hence their own namespace).
namespace circuit_cmd {
// View and zoom.
inline constexpr int kShowHideScopes = 788;
inline constexpr int kToggleFlag789 = 789;
inline constexpr int kZoomModeToggle = 2122;
inline constexpr int kSetStandardZoom = 2123;
inline constexpr int kResetStandardZoom = 2124;
inline constexpr int kZoomIn = 14001;
inline constexpr int kZoomOut = 14002;
inline constexpr int kZoom200 = 14003;
inline constexpr int kZoom140 = 14004;
inline constexpr int kZoom100 = 14005;
inline constexpr int kZoom80 = 14006;
inline constexpr int kZoom40 = 14007;
inline constexpr int kZoomEnd = 14008;
inline constexpr int kZoomStandard = 14011;
inline constexpr int kZoom60 = 14012;
inline constexpr int kZoomLarger = 14013;
inline constexpr int kZoomSmaller = 14014;
// Editing.
inline constexpr int kAnalysisReset = 307;
inline constexpr int kWireTool = 811;
inline constexpr int kJunctionTool = 812;
inline constexpr int kRedraw = 816;
inline constexpr int kNewText = 817;
inline constexpr int kTextMode = 825;
inline constexpr int kNothing = 904;
inline constexpr int kRotate = 2101;
inline constexpr int kPolarity = 2102;
inline constexpr int kJunctionSize = 2120;
inline constexpr int kBackColor = 2125;
inline constexpr int kReleaseGroupCode = 14022;
inline constexpr int kGroupCode = 14023;
inline constexpr int kUndo = 24321;
inline constexpr int kRedo = 24329;
inline constexpr int kResetTool = 24402;
}  // namespace circuit_cmd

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
