/*
 * Evaluates a ring-buffered FIR filter one sample at a time. FirStep stores the input in the delay
 * line, either moving on a slot or overwriting the newest one, then sums the coefficients against
 * the samples from newest to oldest. FirReset zeroes the ring so the next step starts from
 * silence.
 */
#include "common/fir_filter.h"

#include <algorithm>

namespace zb {

bool FirFilterState::Usable() const {
  return tap_count > 0 && delay_line.size() >= static_cast<std::size_t>(tap_count) &&
         coefficients.size() >= static_cast<std::size_t>(tap_count);
}

double FirStep(FirFilterState& state, double x, int advance) {
  if (!state.Usable()) return 0.0;
  const int taps = state.tap_count;
  // A write position left outside the ring, for instance after tap_count shrank, restarts at slot
  // 0 instead of indexing past the taps.
  if (state.write_position < 0 || state.write_position >= taps) state.write_position = 0;

  double* line = state.delay_line.data();
  int newest;
  if (advance) {
    newest = state.write_position;
    line[newest] = x;
    state.write_position = newest + 1 == taps ? 0 : newest + 1;
  } else {
    // Overwrite mode reuses the slot written last: with 4 taps and write_position 0, that is slot
    // 3.
    newest = state.write_position == 0 ? taps - 1 : state.write_position - 1;
    line[newest] = x;
  }

  // Walk the ring backwards from the newest sample in two straight runs, so
  // the inner loops need no wrap test.
  const double* h = state.coefficients.data();
  double sum = 0.0;
  int i = 0;
  for (int k = newest; k >= 0; --k, ++i) sum += h[i] * line[k];
  for (int k = taps - 1; k > newest; --k, ++i) sum += h[i] * line[k];
  return sum;
}

void FirReset(FirFilterState& state) {
  std::fill(state.delay_line.begin(), state.delay_line.end(), 0.0);
  state.write_position = 0;
}

}  // namespace zb
