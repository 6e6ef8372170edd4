#pragma once
// The 194-byte settings record of one frequency analyser, as circuit files,
// undo steps and the schematic window keep it: the window placement, the
// sweep and display settings, the five probe positions, the markers, the
// trace order and the floating panels' places. Fields in stored order.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "common/byte_stream.h"
#include "common/int_point.h"
#include "common/record_copy.h"
#include "model/stored_records.h"

namespace zb {

struct FrqRecord {
  static constexpr std::size_t kByteSize = kFrqRecordSize;

  // Bits of Flags.
  static constexpr uint16_t kFlagAlways = 1 << 0;
  static constexpr uint16_t kFlagPanelMode = 1 << 1;
  static constexpr uint16_t kFlagHidden = 1 << 2;
  static constexpr uint16_t kFlagImpedance = 1 << 3;
  static constexpr uint16_t kFlagPanelsOpen = 1 << 4;
  static constexpr uint16_t kFlagRealImag = 1 << 5;
  static constexpr int kMarkerModeShift = 6;

  WinRecord Window;           // 0
  int16_t ChannelCount = 0;   // 28
  uint16_t Flags = 0;         // 30
  int16_t StartExponent = 0;  // 32
  int16_t StopExponent = 0;   // 34
  double LinearStart = 0.0;   // 36
  double LinearStop = 0.0;    // 44
  int16_t DbTopTenths = 0;    // 52
  int16_t DbPerDivisionTenths = 0;
  int16_t Curve1Shown = 0;  // 56
  int16_t Curve2Shown = 0;
  int16_t SweepAndScale = 0;            // 60: bits 0-3 log sweep, 4-7 magnitude scale
  std::array<IntPoint, 5> Probes{};     // 62: input probe, channels 1..4
  uint16_t ReadoutChannels = 0;         // 102
  double Marker1 = 0.0;                 // 104
  double LinearTop = 0.0;               // 112
  double LinearPerDivision = 0.0;       // 120
  double LogTop = 0.0;                  // 128
  double LogDecades = 0.0;              // 136: 0 in records older than the log scale
  IntPoint OperatePanel{};              // 144
  IntPoint CheckPanel{};                // 152
  int16_t Unused = 0;                   // 160
  double Marker2 = 0.0;                 // 162
  int32_t FrameWidth = 0;               // 170
  int32_t CaptionHeight = 0;            // 174
  std::array<int16_t, 4> TraceOrder{};  // 178
  uint32_t PanelScaleWord = 0;          // 186: bits 24-31 scale, 0-23 dialog frame
  int32_t OperatePanelFrame = 0;        // 190

  void Write(ByteWriter& out) const;
  // False, `rec` unchanged, when fewer than 194 bytes remain.
  static bool Read(ByteReader& in, FrqRecord& rec);

  // The image as the stores keep it.
  FrqRecordBytes Bytes() const;
  static bool FromBytes(std::span<const uint8_t> bytes, FrqRecord& rec);
};

}  // namespace zb
