#pragma once
// Signal text files, the generators' other kind of signal file: a bit
// pattern played at a fixed bit time (".Signal: Pulse") or time=value points
// joined by straight lines (".Signal: Free"), optionally with an output value.
#include <cstdint>
#include <string_view>
#include <vector>

#include "sources/wave_format.h"

namespace zb {

// Longest line, without its line end.
inline constexpr std::size_t kSignalTextLineMax = 502;

struct SignalPoint {
  double time = 0.0;
  double value = 0.0;
};

struct SignalTextData {
  WaveFormat format;
  // Pulse file: the bits frame by frame, channels interleaved.
  std::vector<std::uint8_t> bits;
  // Free-form file: the points from time 0 on (a file whose first point lies
  // later starts from 0 at time 0); the last point's time is the period.
  std::vector<SignalPoint> points;
};

// Reads a whole signal text file. Lines end in LF (a CR before it is
// dropped). False for a file that cannot be played: a line over 502
// characters, a pulse file without ".Signal", ".PulseWidth" or bits, a bit
// time of 0, a free-form file whose last time is not above 0.
bool ParseSignalText(std::string_view text, SignalTextData& out);

}  // namespace zb
