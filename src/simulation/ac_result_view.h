#pragma once
// What FrqAnalysis shows its callers: the four small-signal element lists
// with their counts, the solution of the last solve (node k's voltage is
// RhsRe[k] + j RhsIm[k]; node 1 is the input at 1 + 0j) and the transformer
// and op-amp records in the order their elements were listed.
#include <cstdint>
#include <span>

#include "model/part_param_record.h"
#include "simulation/element_record.h"

namespace zb {

struct AcResultView {
  std::span<ElementRecord> Passive;  // resistive elements, capacitors, coils, diodes, transformers
  std::span<ElementRecord> Device;   // FETs and bipolar transistors
  std::span<ElementRecord> Source;   // a scratch slot
  std::span<ElementRecord> Active;   // op-amps and the 'm' blocks
  int32_t PassiveCount = 0;
  int32_t DeviceCount = 0;
  int32_t SourceCount = 0;
  int32_t ActiveCount = 0;
  std::span<const double> RhsRe;
  std::span<const double> RhsIm;
  std::span<const TransformerParamRecord> TransformerRecords;
  std::span<const OpAmpParamRecord> OpAmpRecords;
};

}  // namespace zb
