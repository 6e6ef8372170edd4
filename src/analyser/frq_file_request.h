#pragma once
// What the analyser hands the response-file maker at the press of MakeFile:
// its sweep range, its solution vectors and probe nodes, and its mode.
#include <cstdint>
#include <span>

#include "analyser/frq_settings.h"

namespace zb {

class FrqComputation;

struct FrqFileRequest {
  // Mode codes: impedance mode adds 10, the real/imaginary display 1.
  static constexpr int32_t kImpedance = 10;
  static constexpr int32_t kRealImag = 1;

  int32_t StartExponent = 1;
  int32_t StopExponent = 5;
  uint8_t LogSweep = 1;
  double LinearStart = 0.0;  // Hz
  double LinearStop = 0.0;   // Hz
  // The analyser's solution, by node.
  std::span<double> Re;
  std::span<double> Im;
  // Input probe at 0, channels 1..4; 0 = no probe.
  std::span<const int32_t> ProbeNodes;
  int32_t ModeCode = 0;

  bool Impedance() const { return ModeCode >= kImpedance; }
  bool RealImag() const { return (ModeCode % kImpedance) == kRealImag; }
};

// The request of an analyser with these settings and this computation.
FrqFileRequest MakeFrqFileRequest(const FrqSettings& settings, const FrqComputation& frq);

}  // namespace zb
