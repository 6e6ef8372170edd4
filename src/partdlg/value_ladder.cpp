#include "partdlg/value_ladder.h"

#include <cmath>

namespace zb {

namespace {

// The decade of a ladder base; the bases are powers of ten, whose logarithm
// may come out a hair below the whole number.
int BaseDecade(double base) { return static_cast<int>(std::floor(std::log10(base) + 1e-9)); }

}  // namespace

double LadderValue(const ValueLadder& ladder, double base, int position) {
  const int n = ladder.per_decade;
  const int decade = position >= 0 ? position / n : -((-position + n - 1) / n);
  const int step = position - decade * n;
  return ladder.steps[static_cast<std::size_t>(step)] * std::pow(10.0, BaseDecade(base) + decade);
}

int LadderPosition(const ValueLadder& ladder, double base, double value) {
  if (!(value > 0.0) || !std::isfinite(value)) return 0;
  const int n = ladder.per_decade;
  const int e = static_cast<int>(std::floor(std::log10(value)));
  const double m = value / std::pow(10.0, e);
  int i = 0;
  while (i < n && !(m < ladder.steps[i] + 0.5 * (ladder.steps[i + 1] - ladder.steps[i]))) ++i;
  return i + (e - BaseDecade(base)) * n;
}

}  // namespace zb
