#pragma once
// The settings of one frequency analyser as the window keeps them: the sweep,
// the display, the scales, the markers and the trace order. The window owns
// one; the settings record stores it and the computation reads it.
#include <array>
#include <cstdint>

namespace zb {

struct FrqSettings {
  // Default values of the fields that the record checks.
  static constexpr int kDefaultStart = 1;
  static constexpr int kDefaultStop = 5;
  static constexpr double kDefaultLinearStart = 0.0;
  static constexpr double kDefaultLinearStop = 100000.0;
  static constexpr double kDefaultDbPerDivision = 10.0;
  static constexpr double kDefaultDbTop = 20.0;
  static constexpr double kDefaultLinearPerDivision = 0.2;
  static constexpr double kDefaultLinearTop = 1.6;
  static constexpr double kDefaultLogTop = 100.0;
  static constexpr double kDefaultLogDecades = 4.0;
  static constexpr std::array<int32_t, 4> kDefaultTraceOrder = {3, 2, 1, 0};

  // 0 or 1: selects the analyser's probe slots number * 5 .. number * 5 + 4.
  int32_t InstrumentNumber = 0;

  bool LogSweep = true;
  int32_t StartExponent = kDefaultStart;     // 10^START Hz, -3 .. STOP - 1
  int32_t StopExponent = kDefaultStop;       // 10^STOP Hz, START + 1 .. 11
  double LinearStart = kDefaultLinearStart;  // Hz, never below 0
  double LinearStop = kDefaultLinearStop;    // Hz

  bool ImpedanceMode = false;
  bool RealImagDisplay = false;
  int32_t MagnitudeScale = 0;  // 0 dB, 1 linear, 2 logarithmic
  bool Curve1Shown = true;
  bool Curve2Shown = true;

  double DbPerDivision = kDefaultDbPerDivision;
  double DbTop = kDefaultDbTop;  // the value at the graph's top line
  double LinearPerDivision = kDefaultLinearPerDivision;
  double LinearTop = kDefaultLinearTop;
  double LogTop = kDefaultLogTop;
  double LogDecades = kDefaultLogDecades;

  double Marker1 = 0.0;  // fraction of the sweep width
  double Marker2 = 1.0;
  bool MarkersShown = false;
  int32_t MarkerMode = 0;  // 0 marker 1, 1 marker 2, 2 their difference

  std::array<int32_t, 2> ReadoutChannels = {0, 1};
  // The order the four traces are drawn in; the last is on top.
  std::array<int32_t, 4> TraceOrder = kDefaultTraceOrder;

  int32_t PanelMode = 0;  // 1 the compact view, 0 the full panel

  int32_t DecadeCount() const { return StopExponent - StartExponent; }

  friend bool operator==(const FrqSettings&, const FrqSettings&) = default;
};

}  // namespace zb
