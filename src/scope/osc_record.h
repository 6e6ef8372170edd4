#pragma once
// The 480-byte settings record of one oscilloscope, as circuit files, undo
// steps and the schematic window keep it. Fields in stored order, packed,
// little-endian; bytes no field covers are written 0.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "common/byte_stream.h"
#include "common/int_point.h"
#include "common/record_copy.h"
#include "model/stored_records.h"

namespace zb {

struct OscRecord {
  static constexpr std::size_t kByteSize = kOscRecordSize;

  // Bits of Flags.
  static constexpr std::uint16_t kFlagFft = 1 << 0;
  static constexpr std::uint16_t kFlagPanelMode = 1 << 1;
  static constexpr std::uint16_t kFlagHidden = 1 << 2;
  static constexpr std::uint16_t kFlagPeakMin = 1 << 3;
  static constexpr std::uint16_t kFlagPanels = 1 << 4;
  static constexpr std::uint16_t kFlagCursorPanel = 1 << 5;
  static constexpr int kTimeBaseModeShift = 6;  // two bits
  static constexpr std::uint16_t kFlagFixStep = 1 << 8;
  static constexpr int kCursorSelectedShift = 9;  // two bits

  struct Channel {
    double RangeTop = 0.0;
    double RangeBottom = 0.0;
    std::int16_t UnitCoupling = 0;  // (ChannelKind - 1) x 20 + Coupling
  };
  struct ProbePair {
    IntPoint Plus{};
    IntPoint Minus{};
  };

  WinRecord Window;                                // 0: x, y relative to the frame
  std::int16_t ChannelCount = 0;                   // 28
  std::uint16_t Flags = 0;                         // 30
  std::int16_t TriggerMode = 0;                    // 32
  std::array<IntPoint, 4> TriggerMarkerPx{};       // 34
  std::array<double, 4> TriggerLevelPos{};         // 66
  std::array<double, 4> TriggerPointPos{};         // 98
  std::array<double, 4> TriggerMarkerYPos{};       // 130
  std::int16_t TriggerSource = 0;                  // 162
  std::int16_t TriggerRising = 0;                  // 164
  std::int16_t ChannelSelect = 0;                  // 166: LastChannel, SelectedChannel x 64
  std::array<std::int16_t, 2> PanelSlotChannel{};  // 168
  std::int16_t RunState = 0;                       // 172
  double SweepTime = 0.0;                          // 174
  std::array<Channel, 4> Channels{};               // 182, 18 bytes each
  std::uint16_t SoundFmtSize = 0;                  // 254
  std::uint16_t SoundChannels = 0;                 // 256
  std::uint32_t SoundRate = 0;                     // 258
  std::uint16_t SoundBits = 0;                     // 262
  std::uint32_t SoundDataBytes = 0;                // 264
  double SoundScale = 0.0;                         // 268
  std::int16_t FftDbScale = 0;                     // 276
  double FftSampleRate = 0.0;                      // 278
  std::int16_t FftWindowCode = 0;                  // 286
  std::array<std::int16_t, 4> FftChannelShown{};   // 288
  double SavedSweepTime = 0.0;                     // 296
  std::array<ProbePair, 4> ProbePoints{};          // 304
  std::int16_t SubPoints = 0;                      // 368
  std::int16_t MeasureChannelA = 0;                // 370
  std::int16_t MeasureChannelB = 0;                // 372
  std::int16_t FftDb = 0;                          // 374
  double CursorTime1 = 0.0;                        // 376
  double CursorFft1 = 0.0;                         // 384
  double CursorFftDb1 = 0.0;                       // 392
  IntPoint OperatePanelPos{};                      // 400, layout tenths
  IntPoint CheckPanelPos{};                        // 408
  // 416: six reserved bytes
  double CursorTime2 = 0.0;                  // 422
  double CursorFft2 = 0.0;                   // 430
  double CursorFftDb2 = 0.0;                 // 438
  double FixStepTime = 0.0;                  // 446
  std::int32_t SavedFrameHeight = 0;         // 454
  std::int32_t SavedCaptionHeight = 0;       // 458
  std::int16_t FftSize = 0;                  // 462
  std::array<std::int16_t, 4> TraceOrder{};  // 464
  std::int32_t PanelScaleWord = 0;           // 472: bits 24-31 scale, 0-23 dialog frame
  std::int32_t PanelCaptionHeight = 0;       // 476

  void Write(ByteWriter& out) const;
  // False, `rec` unchanged, when fewer than 480 bytes remain.
  static bool Read(ByteReader& in, OscRecord& rec);

  // The image as the stores keep it.
  OscRecordBytes Bytes() const;
  static bool FromBytes(std::span<const std::uint8_t> bytes, OscRecord& rec);
};

}  // namespace zb
