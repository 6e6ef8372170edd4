/*
 * Gathers the DC supply parts numbered at or above `first_number`, orders them by designator
 * number, and writes the values in turn into their value texts with style 40 and 7 digits.
 */
#include "partdlg/supply_values.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/si_value.h"
#include "model/record_text.h"

namespace zb {

namespace {
constexpr int kSupplyStyle = 40;
constexpr int kSupplyDigits = 7;
}  // namespace

bool SetSupplyValues(CircuitModel& model, std::span<const double> values, int first_number) {
  std::vector<std::pair<int, int>> supplies;  // number, part index
  // The scan is bounded by both PartCount and the vector's size, so a count larger than the stored
  // parts never indexes past them.
  const int count = std::min<int>(model.PartCount, static_cast<int>(model.Parts.size()));
  for (int i = 0; i < count; ++i) {
    const PartRecord& part = model.Parts[i];
    if (part.kind == kKindDcSupply && part.DesignatorNumber() >= first_number) {
      supplies.emplace_back(part.DesignatorNumber(), i);
    }
  }
  // Pairs sort by number and then by part index, so supplies sharing a number keep their part
  // order.
  std::sort(supplies.begin(), supplies.end());
  // Values beyond the last supply, and supplies beyond the last value, are left alone.
  const std::size_t n = std::min(supplies.size(), values.size());
  for (std::size_t i = 0; i < n; ++i) {
    SetRecordText(model.Parts[supplies[i].second].value_text,
                  FormatSiValue(values[i], kSupplyStyle, kSupplyDigits));
  }
  if (n > 0) model.host().InvalidateAll(true);
  return n > 0;
}

}  // namespace zb
