#include "schematic/operate_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/si_value.h"

namespace zb {

namespace {

// The style of a generator's values, as the dialog shows the factor.
constexpr std::int32_t kScaleTextKind = 41;

}  // namespace

double OperateScaleFromText(std::string_view text) {
  double v = ParseSiValue(text.substr(0, 30));
  if (std::isnan(v)) v = kMinOperateScale;
  v = std::clamp(v, kMinOperateScale, kMaxOperateScale);
  return ParseSiValue(FormatSiValue(v, kScaleTextKind, 2));
}

std::string OperateScaleText(double scale) { return FormatSiValue(scale, kScaleTextKind, 2); }

}  // namespace zb
