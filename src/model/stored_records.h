#pragma once
// Byte images of the settings records a circuit file carries whole: the
// oscilloscope, analyser and tester records and the view record. The
// schematic window keeps them by instrument number; the instruments parse
// their own records, the reader and the position rules only touch the few
// fields named here (little-endian, at byte offsets).
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "model/limits.h"

namespace zb {

// The record sizes are with the rest of the file's vocabulary in limits.h.
using OscRecordBytes = std::array<std::uint8_t, kOscRecordSize>;
using FrqRecordBytes = std::array<std::uint8_t, kFrqRecordSize>;
using TesterRecordBytes = std::array<std::uint8_t, kTesterRecordSize>;
using ViewRecordBytes = std::array<std::uint8_t, kViewRecordSize>;

// Fields the reader and the position rules use.
namespace record_offset {
inline constexpr std::size_t kWindowX = 12;  // oscilloscope and analyser
inline constexpr std::size_t kWindowY = 16;
inline constexpr std::size_t kOscFlags = 30;  // 16-bit
// Oscilloscope fields later than the 400 bytes of the oldest records.
inline constexpr std::size_t kOscCursorTime2 = 422;
inline constexpr std::size_t kOscCursorFft2 = 430;
inline constexpr std::size_t kOscCursorFftDb2 = 438;
inline constexpr std::size_t kOscFixStepTime = 446;
inline constexpr std::size_t kOscBorder = 454;
inline constexpr std::size_t kOscCaption = 458;
inline constexpr std::size_t kOscTraceOrder = 464;  // four 16-bit words
inline constexpr std::size_t kOscPanelScaleWord = 472;
inline constexpr std::size_t kOscPanelCaption = 476;
// Analyser fields later than the 112 bytes of the oldest records.
inline constexpr std::size_t kFrqLinearTop = 112;
inline constexpr std::size_t kFrqLinearPerDivision = 120;
inline constexpr std::size_t kFrqMarker2 = 162;  // a fraction of the sweep
inline constexpr std::size_t kFrqBorder = 170;
inline constexpr std::size_t kFrqCaption = 174;
inline constexpr std::size_t kFrqTraceOrder = 178;  // four 16-bit words
inline constexpr std::size_t kFrqPanelScaleWord = 186;
inline constexpr std::size_t kFrqPanelFrame = 190;
// Tester record: the interval follows the 56 bytes of the oldest records.
inline constexpr std::size_t kTesterInterval = 56;
// View record: the frame's window placement (44 bytes, WindowPlacement) first.
inline constexpr std::size_t kViewScrollX = 44;
inline constexpr std::size_t kViewScrollY = 48;  // zoom in the top byte
inline constexpr std::size_t kViewFunctionCode = 52;
inline constexpr std::size_t kViewClientX = 56;
inline constexpr std::size_t kViewClientY = 60;
inline constexpr std::size_t kViewStepTime = 64;
// Sheet-object record: the rectangle in sheet units, then the slot that holds
// the text's address in memory (stored as 0, ignored when read).
inline constexpr std::size_t kSheetLeft = 0;
inline constexpr std::size_t kSheetTop = 4;
inline constexpr std::size_t kSheetRight = 8;
inline constexpr std::size_t kSheetBottom = 12;
inline constexpr std::size_t kSheetTextSlot = 16;
// Probe positions: the oscilloscope's four groups of four int32 and the
// analyser's five int32 pairs. The tester's settings from byte 28 on are what
// a checkpoint compares.
inline constexpr std::size_t kOscProbes = 304;
inline constexpr int kOscProbeWords = 16;
inline constexpr std::size_t kFrqProbes = 62;
inline constexpr int kFrqProbeWords = 10;
inline constexpr std::size_t kTesterCompared = 28;
// Bar-layout record: the layout code (16-bit), then the tool bar's and the
// parts bar's rectangles (four int32 each).
inline constexpr std::size_t kBarLayoutCode = 0;
inline constexpr std::size_t kBarToolRect = 2;
inline constexpr std::size_t kBarPartsRect = 34;
// Background-brush record.
inline constexpr std::size_t kBrushStyle = 0;
inline constexpr std::size_t kBrushColour = 4;
inline constexpr std::size_t kBrushHatch = 8;
}  // namespace record_offset

// A probe position that is not placed.
inline constexpr std::int32_t kProbeNotPlaced = -30000;

// What a view record too short to hold them gives for the step time of the
// continuous analysis and the frame's client offsets.
inline constexpr double kDefaultStepTime = 0.2;  // seconds
inline constexpr std::int32_t kDefaultClientX = 4;
inline constexpr std::int32_t kDefaultClientY = 102;

// Little-endian fields inside an image; out-of-range offsets read 0 and
// write nothing.
inline std::int32_t GetI32(std::span<const std::uint8_t> b, std::size_t off) {
  if (off + 4 > b.size()) return 0;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[off]) |
                                   (static_cast<std::uint32_t>(b[off + 1]) << 8) |
                                   (static_cast<std::uint32_t>(b[off + 2]) << 16) |
                                   (static_cast<std::uint32_t>(b[off + 3]) << 24));
}
inline void SetI32(std::span<std::uint8_t> b, std::size_t off, std::int32_t v) {
  if (off + 4 > b.size()) return;
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) b[off + i] = static_cast<std::uint8_t>(u >> (8 * i));
}
inline std::int16_t GetI16(std::span<const std::uint8_t> b, std::size_t off) {
  if (off + 2 > b.size()) return 0;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[off] | (b[off + 1] << 8)));
}
inline void SetI16(std::span<std::uint8_t> b, std::size_t off, std::int16_t v) {
  if (off + 2 > b.size()) return;
  const auto u = static_cast<std::uint16_t>(v);
  b[off] = static_cast<std::uint8_t>(u);
  b[off + 1] = static_cast<std::uint8_t>(u >> 8);
}
inline double GetF64(std::span<const std::uint8_t> b, std::size_t off) {
  if (off + 8 > b.size()) return 0.0;
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | b[off + i];
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}
inline void SetF64(std::span<std::uint8_t> b, std::size_t off, double v) {
  if (off + 8 > b.size()) return;
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof v);
  for (int i = 0; i < 8; ++i) b[off + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

// The images a file's oscilloscope and analyser records are read over: a
// record written before its later fields existed is shorter, and those
// fields keep these values.
inline OscRecordBytes ScopeRecordReadDefaults() {
  using namespace record_offset;
  OscRecordBytes r{};
  SetF64(r, kOscCursorTime2, 0.85);
  SetF64(r, kOscCursorFft2, 0.85);
  SetF64(r, kOscCursorFftDb2, 0.42);
  SetF64(r, kOscFixStepTime, 2e-06);
  SetI32(r, kOscBorder, 4);
  SetI32(r, kOscCaption, 26);
  for (int i = 0; i < 4; ++i) {
    SetI16(r, kOscTraceOrder + 2 * static_cast<std::size_t>(i), static_cast<std::int16_t>(3 - i));
  }
  SetI32(r, kOscPanelScaleWord, 0x0F000003);
  SetI32(r, kOscPanelCaption, 21);
  return r;
}

inline FrqRecordBytes AnalyzerRecordReadDefaults() {
  using namespace record_offset;
  FrqRecordBytes r{};
  SetF64(r, kFrqLinearTop, 1.6);
  SetF64(r, kFrqLinearPerDivision, 0.2);
  SetI32(r, kFrqBorder, 4);
  SetI32(r, kFrqCaption, 26);
  for (int i = 0; i < 4; ++i) {
    SetI16(r, kFrqTraceOrder + 2 * static_cast<std::size_t>(i), static_cast<std::int16_t>(3 - i));
  }
  SetI32(r, kFrqPanelScaleWord, 0x0F000003);
  SetI32(r, kFrqPanelFrame, 21);
  return r;
}

// The records of one circuit, index = instrument number.
struct StoredInstrumentRecords {
  std::array<OscRecordBytes, kScopes> scope{};
  std::array<FrqRecordBytes, kAnalyzers> analyzer{};
  std::array<TesterRecordBytes, kTesters> tester{};
  ViewRecordBytes view{};
};

}  // namespace zb
