#pragma once
// Value texts with a one-click step: "<value part>\t<count> <step>[ <mode>]".
// The count is the number of steps taken since the value part's base was
// set, so the shown value is always base + count x step. Signal generators
// step from their source line instead (frequency, time values or output).
#include <cstdint>
#include <string>
#include <string_view>

#include "model/circuit_model.h"

namespace zb {

struct StepFields {
  std::string step_text;  // the step token exactly as written
  double step = 0.0;
  int count = 0;
  int mode = 0;  // generators: 1 steps frequency or times, else the output
};

// The step part of a value text; every field 0 (empty text) when the value
// part, the count or the step token is missing, the mode 0 when its token is.
StepFields ParseStepFields(std::string_view value_text);

// Whether the value text has a usable step (a non-zero step after a count);
// an external-signal generator steps only its output (mode token "0...").
bool HasStepControl(PartKind kind, std::string_view value_text);

// Applies `delta` steps (+1 or -1) to part `index`. False, with nothing
// changed, when the part has no usable step or when the new text would not
// fit the 80-byte value field.
bool UpdateSourceText(CircuitModel& model, int index, int delta);

// Rebuilds a generator's value text from its source line with `count` steps
// applied. False (nothing changed) for other kinds, without source lines, or
// when the text would not fit.
bool StepSourceText(CircuitModel& model, int index, std::string_view step_text, double step,
                    int count, int mode);

// Moves one time value of a source line by `count` steps of its share of
// `step` (the value's part of `total`). A value that would vanish wraps into
// (0.1, 1.1] shares instead and the result is true.
bool ApplyOneClickSteps(double& value, double step, double count, double total);

}  // namespace zb
