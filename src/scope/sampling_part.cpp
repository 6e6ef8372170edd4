/*
 * Reads the value text of the circuit's first sample-and-hold, cut at its first NUL, and parses it
 * as an SI number; returns 0 when there is no such part.
 */
#include "scope/sampling_part.h"

#include <string_view>

#include "common/si_value.h"
#include "model/sample_hold_chain.h"

namespace zb {

double SamplingPartValue(const CircuitModel& model) {
  const int part = FindNextSampleHold(model, 0);
  if (part < 0) return 0.0;
  const auto& text = model.Parts[static_cast<std::size_t>(part)].value_text;
  const std::string_view value(text.data(), text.size());
  return ParseSiValue(value.substr(0, value.find('\0')));
}

}  // namespace zb
