// The three readings a digital tester shows of a part.
#include <cmath>

#include "simulation/measurement_tracing.h"

namespace zb {

namespace {

double NodeValue(const AnalysisResultView& v, const ElementRecord& e, int slot) {
  return v.V(e.Nodes[slot]);
}

double Across(const AnalysisResultView& v, const ElementRecord& e) {
  return NodeValue(v, e, 0) - NodeValue(v, e, 1);
}

// Power in a resistor element (its Value is a conductance).
double ResistorPower(const AnalysisResultView& v, const ElementRecord& e) {
  const double u = Across(v, e);
  return std::abs(u * u * e.Value);
}

}  // namespace

// Starts from the element's stored three results and overwrites only the readings its letter has a
// rule for; no view, an empty solution or an unknown name leaves all three at zero.
void ReadPartResult(std::string_view name, std::array<double, 3>& out, const MeasureContext& ctx) {
  out = {0.0, 0.0, 0.0};
  if (!ctx.View || ctx.View->NodeValues.empty()) return;
  const AnalysisResultView& v = *ctx.View;
  int k = -1;
  // The first element whose name matches wins: the loop stops as soon as k is set.
  for (int i = 0; i < v.ElementCount && k < 0; ++i) {
    if (v.Elements[i].NameEquals(name)) k = i;
  }
  if (k < 0) return;
  out = v.Results[k];
  const ElementRecord& e = v.Elements[k];
  // Checks only the upper bound, since every caller passes an index above k.
  auto exists = [&](int j) { return j < v.ElementCount; };
  auto first_result = [&](int j) { return exists(j) ? v.Results[j][0] : 0.0; };
  switch (e.Letter()) {
    case 'c':
      out[0] = e.Value * std::abs(Across(v, e));  // the charge
      break;
    case 'e': {
      PinCurrents i;
      PartCurrentFromNodes(name, i, ctx, 0, k);
      // Power as the magnitude of voltage times the pin-0 current that PartCurrentFromNodes
      // derives for this element.
      out[0] = std::abs(Across(v, e) * i[0]);
      // A generator's output resistance dissipates too.
      if (e.SubLetter() == 'e' && exists(k + 1)) {
        const std::string_view next = v.Elements[k + 1].NameText();
        if (!next.empty() && next.back() == 's') out[0] += ResistorPower(v, v.Elements[k + 1]);
      }
      break;
    }
    case 'r':
      out[0] = ResistorPower(v, e);
      // A variable resistor is two elements, so both halves' power is added.
      if (e.SubLetter() == 'v' && exists(k + 1)) out[0] += ResistorPower(v, v.Elements[k + 1]);
      break;
    case 'f': {
      const bool swapped = v.Fet[k].PinSwapState != 0;
      if (e.SubLetter() == 'j') {
        // The gate diodes' capacitances, in drain and source order.
        out[0] = first_result(swapped ? k + 3 : k + 1);
        out[1] = first_result(swapped ? k + 1 : k + 3);
        break;
      }
      if (e.SubLetter() != 'm') break;
      // A name with '3' at index 3 takes its third reading from element k + 3 alone.
      if (name.size() > 3 && name[3] == '3') {
        out[2] = first_result(k + 3);
        break;
      }
      // A swapped FET exchanges its first two readings so they stay in drain and source order.
      if (swapped) {
        out[0] = v.Results[k][1];
        out[1] = v.Results[k][0];
      }
      const double r3 = first_result(k + 3), r5 = first_result(k + 5);
      const bool shorted3 =
          exists(k + 3) && v.Elements[k + 3].Nodes[0] == v.Elements[k + 3].Nodes[1];
      const bool shorted5 =
          exists(k + 5) && v.Elements[k + 5].Nodes[0] == v.Elements[k + 5].Nodes[1];
      // A shorted element's reading is left out; otherwise the two combine as product over sum,
      // e.g. 2 and 2 give 1, and a zero sum gives 0.
      if (shorted3) {
        out[2] = r5;
      } else if (shorted5) {
        out[2] = r3;
      } else {
        out[2] = r3 + r5 == 0.0 ? 0.0 : r3 * r5 / (r3 + r5);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace zb
