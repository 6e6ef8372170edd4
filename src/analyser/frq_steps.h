#pragma once
// The stepping rules of the analyser's panel buttons: the sweep range (log
// decades, or the linear sweep's centre and half span by one-digit steps)
// and the vertical scales (1-2-5 steps per division, the top value).
#include "analyser/frq_settings.h"

namespace zb {

// One-digit step of a positive value written as "%.1e": up clears the digit
// after the point and raises the leading one (9.x e n becomes 1 e n+1);
// down truncates to the leading digit, or lowers it (1 e n becomes 9 e n-1).
// A value of 0 or below, or not finite, stays.
double StepOneDigit(double value, bool up);

// The half span of a linear sweep around centre `c` from half span `h`:
// mode 0 recentres (a tenth of a digit step at c at least, c at most), 1
// widens, 3 narrows. 0 means that nothing changes.
double ClampSweepValue(double c, double h, int mode);

// The sweep buttons 10-13 and 60-63 on the settings; true when the sweep
// changed (the labels and the graph follow and the sweep restarts).
bool StepSweep(FrqSettings& settings, int code);

// The scale buttons 21, 22, 30 and 31 on the magnitude scale in force.
void StepScale(FrqSettings& settings, int code);

}  // namespace zb
