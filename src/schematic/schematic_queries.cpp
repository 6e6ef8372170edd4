/*
 * Reads the circuit model for the schematic window. Element names are resolved by matching a
 * netlist prefix to a part kind and then a designator number. Pins are found by expanding a part's
 * terminal list. The label beside a part is formatted per kind, and transformers are reduced to a
 * winding ratio with one side equal to 1. Count clamps a model count to its vector's size before
 * the name and pin look-ups index it.
 */
#include "schematic/schematic_queries.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/si_value.h"
#include "common/text_scan.h"
#include "model/net_tracing.h"
#include "model/part_kind.h"
#include "model/record_text.h"
#include "model/sample_hold_chain.h"
#include "schematic/schematic_ids.h"

namespace zb {
namespace {

int Count(std::int32_t count, std::size_t capacity) {
  return std::clamp<int>(count, 0, static_cast<int>(capacity));
}

std::string Si(double value, PartKind kind, int digits) {
  return FormatSiValue(value, kind, digits, true);
}

std::string TransformerLabel(const CircuitModel& model, const PartRecord& part) {
  // Designator numbers are 1-based indexes into TransformerParams; out of range shows "-".
  const int record = part.DesignatorNumber() - 1;
  if (record < 0 || record >= static_cast<int>(model.TransformerParams.size())) return "-";
  const TransformerParamRecord& t = model.TransformerParams[record];
  const double p = t[TransformerParam::TURNS], q = t[TransformerParam::N1],
               r = t[TransformerParam::N2], s = t[TransformerParam::N3];
  // A zero ratio would divide by zero: such a transformer shows "-".
  if (q == 0.0 || (part.kind != kKindTransformer && r == 0.0) ||
      (part.kind == kKindTransformerBothTaps && s == 0.0)) {
    return "-";
  }
  // For example, a plain transformer with p=100 and q=10 gives x=100 and y=10, shown as 10:1. With
  // both taps, p=100, q=10, r=50 and s=20 give x=102 and y=15, so 6.8:1.
  double x = p + (part.kind == kKindTransformer ? 0.0 : p / r);
  double y = p / q + (part.kind == kKindTransformerBothTaps ? p / s : 0.0);
  if (!std::isfinite(x) || !std::isfinite(y) || x == 0.0 || y == 0.0) return "-";
  // Dividing by the smaller side makes that side 1, so the larger one reads as the ratio.
  if (x >= y) {
    x /= y;
    y = 1.0;
  } else {
    y /= x;
    x = 1.0;
  }
  return Si(x, part.kind, 2) + ":" + Si(y, part.kind, 2);
}

}  // namespace

std::string ElementName(const PartRecord& part) {
  return std::string(NetlistPrefix(part.kind)) + std::to_string(part.DesignatorNumber());
}

std::string GetKindName(PartKind kind, std::int32_t variant) {
  return std::string(DesignatorPrefix(kind, variant));
}

int FindPartByName(const CircuitModel& model, std::string_view name, PartRecord* copy) {
  PartKind kind = -1;
  std::size_t prefix_length = 0;
  // The lowest kind whose non-empty prefix starts the name wins. The order of kinds therefore
  // decides between prefixes where one begins with another.
  for (int k = kFirstPartKind; k <= kLastTablePartKind; ++k) {
    const std::string_view prefix = NetlistPrefix(k);
    if (!prefix.empty() && name.substr(0, prefix.size()) == prefix) {
      kind = k;
      prefix_length = prefix.size();
      break;
    }
  }
  if (kind < 0) return -1;
  const std::string_view rest = name.substr(prefix_length);
  const IntScan scan = ScanInt(rest);
  // A name with no number after its prefix names no part.
  if (scan.used == 0) return -1;
  const int number = scan.value;
  const int parts = Count(model.PartCount, model.Parts.size());
  // With duplicate designators, the lowest index is returned.
  for (int i = 0; i < parts; ++i) {
    const PartRecord& p = model.Parts[i];
    if (p.kind == kind && p.DesignatorNumber() == number) {
      if (copy) *copy = p;
      return i;
    }
  }
  return -1;
}

void GetPartValueByName(const CircuitModel& model, std::string_view name, double& value) {
  PartRecord part;
  if (FindPartByName(model, name, &part) < 0) return;
  if (part.kind != kKindOpAmp && part.kind != kKindOpAmpSupply) return;
  const std::string_view label = RecordText(part.label_text);
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  // Running to i == size emits the last field too; an empty label yields one empty field.
  for (std::size_t i = 0; i <= label.size(); ++i) {
    if (i == label.size() || label[i] == '\t') {
      fields.push_back(label.substr(start, i - start));
      start = i + 1;
    }
  }
  // A label starting with CR or LF moves the voltage from field 1 to field 2. For example, "x\t15"
  // gives 15, and a missing field gives 11.0.
  const std::size_t wanted = (!label.empty() && (label[0] == '\r' || label[0] == '\n')) ? 2 : 1;
  value = wanted < fields.size() ? ParseSiValue(fields[wanted]) : 11.0;
}

bool BitmapCopyAllowed(const IntRect& r) {
  // Computed in 64 bits so that the product cannot overflow int. A 2001 by 4001 rectangle gives
  // 2000 × 4000 = 8,000,000, which is just allowed.
  const std::int64_t w = static_cast<std::int64_t>(r.right) - r.left;
  const std::int64_t h = static_cast<std::int64_t>(r.bottom) - r.top;
  return (w - 1) * (h - 1) <= kMaxBitmapArea;
}

bool GetPinPosition(const CircuitModel& model, int index, int pin, SheetPoint& point) {
  if (index < 0 || index >= Count(model.PartCount, model.Parts.size())) return false;
  TerminalList terminals;
  PartTerminalPoints(model, model.Parts[index], terminals, false);
  // The pin must lie within both the terminal count and the fixed slot array.
  if (pin < 0 || pin >= terminals.count || pin >= kPartTerminalSlots) return false;
  point = terminals.points[pin];
  return true;
}

void FreeFilterCoefs(CircuitModel& model, bool all, int set) {
  if (all) {
    // The whole-set mode frees only the records InUse reports, while a single set is freed
    // unconditionally.
    for (int i = 0; i < kMaxFilters; ++i) {
      if (model.FilterCoefs[i].InUse()) model.FilterCoefs[i].FreeArrays();
    }
  } else if (set >= 0 && set < kMaxFilters) {
    model.FilterCoefs[set].FreeArrays();
  }
}

double GetType63Value(const CircuitModel& model) {
  for (int i = 0; i < model.PartCount; ++i) {
    const PartRecord& part = model.Parts[static_cast<std::size_t>(i)];
    // Only the first sample-and-hold in part order is read, and its whole value text is parsed.
    if (IsSampleHold(part)) return ParseSiValue(RecordText(part.value_text));
  }
  return 0.0;
}

std::string FormatPartValue(const CircuitModel& model, const PartRecord& part) {
  const std::string_view value = RecordText(part.value_text);
  switch (part.kind) {
    // These kinds show no value label.
    case kKindGround:
    case kKindExOr:
    case kKindDigitalFilter:
    case kKindSwitch:
    case kKindAnd:
    case kKindOr:
    case kKindNot:
    case kKindAdder:
    case kKindSubtractor:
    case kKindDivider:
    case kKindPower:
    case kKindIntegrator:
    case kKindDifferentiator:
    case kKindFlipFlop:
      return {};
    case kKindGenerator: {
      // Fewer than 8 space-separated tokens show only the wave name. If token 7 does not start
      // with '1', token 4 is shown with V (variant 0) or A. Otherwise "ext" shows as is, sin or
      // cos shows token 3 in Hz, and other waves show tokens 2 and 3 as "s/s".
      const auto t = SplitTokens(value, " ");
      if (t.empty()) return {};
      const std::string wave(t[0]);
      if (t.size() < 8) return wave;
      const double t3 = ParseSiValue(t[2]), t4 = ParseSiValue(t[3]), t5 = ParseSiValue(t[4]);
      if (t[7].empty() || t[7][0] != '1') {
        return Si(t5, part.kind, 3) + (part.variant == 0 ? "V" : "A");
      }
      if (wave == "ext") return wave;
      if (wave == "sin" || wave == "cos") return Si(t4, part.kind, 3) + "Hz";
      return Si(t3, part.kind, 3) + "s/" + Si(t4, part.kind, 3) + "s";
    }
    case kKindLed:
      return std::string(value);
    case kKindMultiplier: {
      std::string text = Si(ParseSiValue(value), part.kind, 10);
      // Ten digits, then ".0" when the text ends in a digit without a point: "2" becomes "2.0". A
      // text ending in a prefix letter is left as it is.
      if (text.find('.') == std::string::npos && !text.empty() && text.back() >= '0' &&
          text.back() <= '9') {
        text += ".0";
      }
      return text;
    }
    case kKindDelay: {
      const auto t = SplitTokens(value, " \t");
      // Variant bit 0 shows the first token, or "---" when there is none. Otherwise the second
      // token is shown negated, "-1" with only one token, or "-" with none.
      if (part.variant & 1) return t.empty() ? "---" : std::string(t[0]);
      if (t.size() >= 2) return "-" + std::string(t[1]);
      return t.empty() ? "-" : "-1";
    }
    case kKindTransformer:
    case kKindTransformerPrimaryTap:
    case kKindTransformerBothTaps:
      return TransformerLabel(model, part);
    default: {
      // Through "%g" and back, so the label shows at most six digits.
      char buffer[64];
      // The "%g" round trip keeps six significant digits before Si formats the value.
      std::snprintf(buffer, sizeof buffer, "%g", ParseSiValue(value));
      std::string text = Si(LeadingDouble(buffer), part.kind, 0);
      // Only a DC supply gets a unit: V for variant 0, otherwise A.
      if (part.kind == kKindDcSupply) text += part.variant == 0 ? "V" : "A";
      return text;
    }
  }
}

}  // namespace zb
