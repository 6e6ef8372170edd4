/*
 * Steps a part's value by a stored count of clicks, keeping that count and the step size after a
 * tab in the part's value text. ParseStepFields reads that tail. UpdateSourceText moves an
 * ordinary part's first value by whole steps from its value at count zero, and hands generators to
 * StepSourceText. StepSourceText rebuilds the text from the host's generator line for the waveform
 * named first. Every rewrite goes through StoreValueText, which refuses a text that does not fit
 * the record and has the host redraw the part.
 */
#include "model/value_text_steps.h"

#include <cmath>
#include <vector>

#include "common/si_value.h"
#include "common/text_scan.h"
#include "model/generator_lines.h"
#include "model/record_text.h"

namespace zb {

namespace {

constexpr double kMinFrequency = 1e-6;
constexpr int kGeneratorDigits = 10;
constexpr int kValueDigits = 12;

// Value texts separate their fields by blanks only.
std::vector<std::string_view> SplitBlanks(std::string_view text) { return SplitTokens(text, " "); }

std::string_view ValuePart(std::string_view text) { return text.substr(0, text.find('\t')); }

std::string FormatGenerator(double value) {
  return FormatSiValue(value, kKindGenerator, kGeneratorDigits);
}

bool StoreValueText(CircuitModel& model, int index, const std::string& text) {
  // A text that does not fit stays out: cutting it would corrupt the value.
  if (text.size() >= kRecordTextSize) return false;
  SetRecordText(model.Parts[index].value_text, text);
  model.host().InvalidatePart(index);
  return true;
}

}  // namespace

// Reads "value<TAB>count step [mode]". With no tab, a blank value part or fewer than two fields
// after the tab, StepFields comes back with its defaults.
StepFields ParseStepFields(std::string_view value_text) {
  StepFields f;
  const std::size_t tab = value_text.find('\t');
  if (tab == std::string_view::npos || SplitBlanks(value_text.substr(0, tab)).empty()) return f;
  const std::vector<std::string_view> tokens = SplitBlanks(value_text.substr(tab + 1));
  if (tokens.size() < 2) return f;
  f.count = LeadingInt(tokens[0]);
  f.step_text = std::string(tokens[1]);
  f.step = ParseSiValue(tokens[1]);
  if (tokens.size() >= 3) f.mode = LeadingInt(tokens[2]);
  return f;
}

bool HasStepControl(PartKind kind, std::string_view value_text) {
  const StepFields f = ParseStepFields(value_text);
  if (f.step_text.empty() || f.step == 0.0) return false;
  if (kind != kKindGenerator) return true;
  const std::size_t tab = value_text.find('\t');
  const std::vector<std::string_view> tokens = SplitBlanks(value_text.substr(tab + 1));
  // A generator needs a mode field. With the ext waveform, only a mode beginning with '0' gives it
  // the control. A non-empty step text already guarantees that value[0] exists.
  if (tokens.size() < 3) return false;
  const std::vector<std::string_view> value = SplitBlanks(ValuePart(value_text));
  return tokens[2].front() == '0' || value[0] != kGeneratorWaveforms[kGeneratorTableExt];
}

bool UpdateSourceText(CircuitModel& model, int index, int delta) {
  if (index < 0 || index >= model.PartCount) return false;
  const PartRecord& part = model.Parts[index];
  const std::string text(RecordText(part.value_text));
  StepFields f = ParseStepFields(text);
  if (f.step == 0.0) return false;
  if (part.kind == kKindGenerator) {
    return StepSourceText(model, index, f.step_text, f.step, f.count + delta, f.mode);
  }
  const std::string_view value = ValuePart(text);
  const std::size_t blank = value.find(' ');
  const std::string_view first = value.substr(0, blank);
  // The new value is computed from the value at count zero, not added to the shown text. With
  // 1300, count 2 and step 100, the base is 1100, and one click up gives count 3 and 1400.
  const double base = ParseSiValue(first) - f.count * f.step;
  const int count = f.count + delta;
  std::string out = FormatSiValue(base + count * f.step, part.kind, kValueDigits);
  if (blank != std::string_view::npos) {
    out += ' ';
    out += value.substr(blank + 1);
  }
  out += '\t';
  out += std::to_string(count);
  out += ' ';
  out += f.step_text;
  return StoreValueText(model, index, out);
}

bool StepSourceText(CircuitModel& model, int index, std::string_view step_text, double step,
                    int count, int mode) {
  if (index < 0 || index >= model.PartCount) return false;
  const PartRecord& part = model.Parts[index];
  GeneratorLines* lines = model.host().SourceLines();
  if (part.kind != kKindGenerator || !lines) return false;
  const int generator = part.DesignatorNumber() - 1;
  if (generator < 0 || generator >= kGeneratorLineSlots) return false;

  const std::string text(RecordText(part.value_text));
  const std::vector<std::string_view> value = SplitBlanks(ValuePart(text));
  const int table = value.empty() ? -1 : FindGeneratorTable(value[0]);
  // A waveform that names no table is replaced by the generator's line from table 0.
  if (table < 0) return StoreValueText(model, index, std::string(lines->Line(0, generator)));

  const std::string base(lines->Line(table, generator));
  const std::vector<std::string_view> f = SplitBlanks(base);
  if (f.size() < 3) return StoreValueText(model, index, base);
  auto field = [&f](std::size_t n) { return n <= f.size() ? f[n - 1] : std::string_view{}; };
  double value3 = ParseSiValue(field(3));
  double value4 = f.size() >= 4 ? ParseSiValue(field(4)) : 0.001;
  // Field 8 and whatever follows it on the line.
  std::string_view rest;
  // rest holds field 8 and everything after it. It is written back whole except when field 8
  // itself is stepped.
  if (f.size() >= 8) rest = std::string_view(base).substr(f[7].data() - base.data());
  double value8 = rest.empty() ? 0.0 : ParseSiValue(rest);
  const double u = count * step;
  const std::string_view word = kGeneratorWaveforms[table];
  const bool times = table >= 2 && table <= 5;  // pulse, tria, rmpu, rmpd
  // total is taken before any stepping, so each field's share of the step stays in proportion to
  // the line as stored.
  const double total = value4 + value8;

  std::string out = std::string(field(1)) + " " + std::string(field(2)) + " ";
  int wrapped = 0;
  if (mode == 1) {
    if (word == "sin" || word == "cos") {
      out += std::string(field(3)) + " ";
      if (f.size() >= 4) {
        double frequency = value4 + u;
        if (frequency < kMinFrequency) {
          // Example: field 4 at 1000, step 500 and count -3 give -500. The frequency is held at
          // kMinFrequency and the count stored becomes -2.
          if (frequency < 0.0) ++count;
          frequency = kMinFrequency;
        }
        out += FormatGenerator(frequency);
      }
    } else if (word == "ext") {
      out += std::string(field(3)) + " " + std::string(field(4));
    } else {
      wrapped += ApplyOneClickSteps(value3, step, count, total) ? 1 : 0;
      wrapped += ApplyOneClickSteps(value4, step, count, total) ? 1 : 0;
      out += FormatGenerator(value3) + " " + FormatGenerator(value4);
    }
    out += " ";
    out += f.size() >= 5 ? std::string(field(5)) : std::string("1");
  } else {
    out += std::string(field(3)) + " ";
    if (f.size() >= 4) out += std::string(field(4)) + " ";
    out += f.size() >= 5 ? FormatGenerator(ParseSiValue(field(5)) + u) : std::string("1");
  }
  out += " ";
  out += f.size() >= 6 ? std::string(field(6)) : std::string("0");
  out += " ";
  out += f.size() >= 7 ? std::string(field(7)) : std::string("0");
  out += " ";
  if (mode == 1 && times) {
    wrapped += ApplyOneClickSteps(value8, step, count, total) ? 1 : 0;
    out += FormatGenerator(value8);
    // wrapped counts the fields that ApplyOneClickSteps wrapped. Only when all three of value3,
    // value4 and value8 wrapped is the stored count raised by one.
    if (wrapped > 2) ++count;
  } else {
    out += rest.empty() ? FormatGenerator(value8) : std::string(rest);
  }
  if (step != 0.0) {
    out += "\t" + std::to_string(count) + " " + std::string(step_text) + " " + std::to_string(mode);
  }
  return StoreValueText(model, index, out);
}

// Moves value by count times its share of step, where the share is value / total. When that would
// bring the value to zero or below, the move is dropped. Instead, for a positive share, the value
// is brought into [0.1, 1.1) shares and the result is true. Example: value 3, step 1, total 10
// gives a share of 0.3. Count -20 moves -6, so the value becomes 3 - 0.3 * floor(9.9) = 0.3.
bool ApplyOneClickSteps(double& value, double step, double count, double total) {
  // Without a total the value has no share of the step.
  const double share = total != 0.0 ? step * value / total : 0.0;
  const double move = count * share;
  if (value + move > 0.0) {
    value += move;
    return false;
  }
  if (share != 0.0) value -= share * std::floor((value - 0.1 * share) / share);
  return true;
}

}  // namespace zb
