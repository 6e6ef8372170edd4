#pragma once
// What the response-file maker hands both file writers: the sweep's points,
// the header's facts and the saved channels.
#include <span>
#include <string>
#include <vector>

namespace zb {

// One channel's samples, index 0 .. N - 1.
struct FrqResponseChannel {
  int Number = 0;  // 1..4
  std::span<double> Re;
  std::span<double> Im;
};

struct FrqResponseData {
  int PointCount = 0;  // N
  // Point j's frequency (Hz): point 0 is 1e-6 Hz, point N - 1 1e11 Hz.
  std::vector<double> Frequencies;
  double StartHz = 0.0;
  double EndHz = 0.0;
  bool LogSweep = true;
  bool Impedance = false;
  bool RealImag = false;
  int MagnitudeScale = 0;  // 0 dB, 1 linear, 2 logarithmic
  bool DigitalFilter = false;
  std::string CircuitName;  // CP932, as the header's first line shows it
  // The saved channels in ascending order.
  std::vector<FrqResponseChannel> Channels;
};

}  // namespace zb
