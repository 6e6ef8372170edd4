#pragma once
// Fixed numbers of the schematic window: timers, window ids, zoom limits,
// tool codes, fixed colours and the palette entries its drawing uses. Its
// commands are named with every other in common/command_ids.h.
#include <array>
#include <cstdint>

#include "common/command_ids.h"

namespace zb {

// Timers and the stepped windows.
inline constexpr int kInstrumentTimerId = 3;
inline constexpr int kInstrumentTickMilliseconds = 50;
// The interval the automatic rule switches the continuous analysis on with.
inline constexpr std::int32_t kAutoAnalysisInterval = 200;
// Start-up status the shell gives a refused instrument timer.
inline constexpr std::int32_t kStartupTimerRefused = 5;
// PendingOpenAction of the command-line file: waiting, being opened, done.
inline constexpr int kCommandLineOpenWaiting = 2;
inline constexpr int kCommandLineOpenRunning = 1;
inline constexpr int kCommandLineOpenNone = 0;

// The intervals in milliseconds of the analysis-interval commands
// kCmInterval50..kCmInterval2000.
inline constexpr std::int32_t kIntervalOfCommand[5] = {50, 200, 500, 1000, 2000};

// The found-part highlight: its blink timer, the blink half-period and the
// state word without a found part.
inline constexpr int kFindHighlightTimerId = 80;
inline constexpr int kFindBlinkMilliseconds = 400;
inline constexpr int kHighlightNone = -501;

// Zoom in tenths (10 = 100 %).
inline constexpr int kMinZoom = 4;
inline constexpr int kMaxZoom = 30;
inline constexpr int kDefaultZoom = 10;
inline constexpr int kZoomStep = 2;

// Grids in sheet units.
inline constexpr int kDefaultFineGrid = 10;
inline constexpr int kDefaultCoarseGrid = 60;

// Tool codes (ToolCode): the probe tools while a probe is hovered, the
// editing tools, placing a part of kind 30..100, and the operating tools of
// interactive parts while one is hovered.
inline constexpr int kToolSystemArrow = 5;  // a cursor code only
inline constexpr int kToolScopeProbe = 6;   // oscilloscope and analyser probes
inline constexpr int kToolTesterProbe = 7;
inline constexpr int kToolWire = 20;
inline constexpr int kToolJunction = 21;
inline constexpr int kToolDelete = 22;
inline constexpr int kToolMove = 23;
inline constexpr int kToolSettings = 24;
inline constexpr int kToolEdit = 25;
inline constexpr int kToolFirstPart = 30;
inline constexpr int kToolLastPart = 100;
inline constexpr int kToolOperate1 = 300;  // a switch hovered
inline constexpr int kToolOperate2 = 301;  // the switch's button held
inline constexpr int kToolKnob = 302;      // a variable resistor hovered
inline constexpr int kCursorDeletePressed = 303;
inline constexpr int kCursorMovePressed = 304;
inline constexpr int kToolStepUp = 305;
inline constexpr int kToolStepDown = 306;
inline constexpr int kToolFirstSheetObject = 400;
inline constexpr int kToolLastSheetObject = 411;
// Cursors of zoom mode.
inline constexpr int kZoomInCursor = 24017;
inline constexpr int kZoomOutCursor = 24018;
constexpr bool IsPartTool(int tool) { return tool >= kToolFirstPart && tool <= kToolLastPart; }

// Window timers of the editing aids.
inline constexpr int kTimerKnobFirst = 50;
inline constexpr int kTimerKnobRepeat = 51;
inline constexpr int kTimerStepFirst = 60;
inline constexpr int kTimerStepRepeat = 61;
inline constexpr int kTimerProbeTooltip = 70;
inline constexpr int kTimerHighlight = 80;
inline constexpr int kTimerOutsideDocument = 100;
inline constexpr int kKnobFirstMilliseconds = 500;
inline constexpr int kStepFirstMilliseconds = 500;
inline constexpr int kStepRepeatMilliseconds = 200;
inline constexpr int kTooltipMilliseconds = 1000;
inline constexpr int kHighlightMilliseconds = 400;
inline constexpr int kOutsideDocumentPollMilliseconds = 500;
// The shortest repeat period of a knob.
inline constexpr int kMinKnobRepeatMilliseconds = 10;

// Largest picture CopyAsBitmap makes, in square sheet units.
inline constexpr std::int64_t kMaxBitmapArea = 8'000'000;

// Windows colour values (0x00BBGGRR).
using ColorRef = std::uint32_t;
inline constexpr ColorRef kColorOrange = 0x00A0FF;
inline constexpr ColorRef kColorRed = 0x0000FF;
inline constexpr ColorRef kColorGrey = 0x808080;
inline constexpr ColorRef kColorBlack = 0x000000;
inline constexpr ColorRef kColorWhite = 0xFFFFFF;
inline constexpr ColorRef kReadoutGreyFill = 0xF0F0F0;

// Palette entries of the schematic's colour scheme. Entries 0..15 are the
// probe colours (plus probes 0..7, minus probes 8..15).
inline constexpr int kPaletteProbeFirst = 0;
inline constexpr int kPaletteProbeCount = 16;
inline constexpr int kPaletteAnalyzerStart = 16;  // + analyser 0..1
inline constexpr int kPaletteAnalyzerHead = 18;
inline constexpr int kPalettePart = 19;
inline constexpr int kPaletteWire = 21;
inline constexpr int kPaletteJunction = 21;
inline constexpr int kPaletteDotted = 34;
inline constexpr int kPaletteTesterNumber = 46;
inline constexpr int kPaletteGrid = 61;
inline constexpr int kPaletteTesterPlus = 62;
inline constexpr int kPaletteTesterMinus = 63;
inline constexpr int kPaletteReadoutFill = 64;
inline constexpr int kPaletteReadoutText = 65;
// Entries the schematic's drawing reads: a palette must hold at least these.
inline constexpr int kPaletteEntriesUsed = 66;

inline constexpr int kProgramPaletteSize = 256;
using ProgramPalette = std::array<ColorRef, kProgramPaletteSize>;
// A pen colour naming a palette entry: bit 0 of the top byte set, the index
// in the low 16 bits.
inline constexpr ColorRef kPaletteIndexFlag = 0x01000000;

}  // namespace zb
