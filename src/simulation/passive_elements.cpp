/*
 * Sets up and stamps the linear elements. Set-up rewrites an element's value once: a resistance
 * becomes its conductance, and a zero inductance becomes 1e-24. The stamp routines then add that
 * value at every iteration. The capacitor and inductor compute their backward-Euler companion into
 * state slots at iteration 0 and reuse it for the rest of the step. The AC routines stamp the real
 * and imaginary planes, skipping an element whose nodes are not all inside the matrix.
 */
#include "simulation/passive_elements.h"

#include <cmath>

#include "simulation/element_setup.h"
#include "simulation/element_table.h"
#include "simulation/engine_host.h"
#include "simulation/stamp_context.h"

namespace zb {

bool SetUpResistor(SetUpContext& ctx, int k) {
  ElementRecord& e = ctx.Record(k);
  // A zero resistance is the conductance 1e24, and so is any resistance
  // whose conductance would be larger: 1e-300 ohm as 1e300 S would overflow
  // the products of the solve.
  constexpr double kShort = 1e24;
  const double g = e.Value == 0.0 ? kShort : 1.0 / e.Value;
  // The sign survives the clamp: -1e-30 ohm becomes -1e24 S.
  e.Value = std::abs(g) > kShort ? std::copysign(kShort, g) : g;
  return true;
}

bool SetUpInductor(SetUpContext& ctx, int k) {
  ElementRecord& e = ctx.Record(k);
  if (e.Value == 0.0) e.Value = 1e-24;
  return true;
}

bool SetUpVoltageSource(SetUpContext& ctx, int k) {
  SourceBlock& s = ctx.Table->Source[k];
  s.SourceOwner = kNoWaveOwner;
  s.P3 = 0.0;
  return true;
}

void StampResistor(StampContext& ctx, ElementTable& table, int k) {
  const ElementRecord& e = table.Records[k];
  const int a = e.Nodes[0];
  const int b = e.Nodes[1];
  // With both pins on one node the resistor carries no current, so nothing is stamped.
  if (a == b) return;
  ctx.AddConductance(a, b, e.Value);
}

void StampCurrentSource(StampContext& ctx, ElementTable& table, int k) {
  const ElementRecord& e = table.Records[k];
  ctx.AddCurrent(e.Nodes[0], e.Nodes[1], e.Value * ctx.SourceScale);
}

void StampCapacitor(StampContext& ctx, ElementTable& table, int k) {
  const ElementRecord& e = table.Records[k];
  ElementState& st = table.State[k];
  const int a = e.Nodes[0];
  const int b = e.Nodes[1];
  double c = e.Value;
  if (c == 0.0) {
    // An auxiliary capacitor takes the junction capacitance the device ahead
    // of it left in the pending record.
    for (double& pending : ctx.PendingCaps) {
      if (pending != 0.0) {
        c = pending;
        pending = 0.0;
        break;
      }
    }
    // When no pending capacitance is left, the auxiliary capacitor stamps nothing.
    if (c == 0.0) return;
  }
  // A negative or NaN capacitance clears its first four slots and stamps nothing.
  if (!(c > 0.0)) {
    for (int i = 0; i < 4; ++i) st.Slot[i] = 0.0;
    return;
  }
  // Frozen for the step. A junction's capacitance is the one its device took
  // at the first iterate, the step's predicted end: with it a recovering
  // junction follows a fine-step solution more closely than with the
  // capacitance of where the step began.
  if (ctx.Iteration == 0) {
    // i = C/h (v - v0) is a conductance C/h beside the current C/h v0. For example, C = 1e-6 F and
    // h = 1e-3 s give 1e-3 S. At the DC point the capacitor is open.
    const double geq = ctx.IsDcPoint() ? 0.0 : c / ctx.H;
    const double v0 = ctx.PrevStep[a] - ctx.PrevStep[b];
    st.Slot[0] = geq * v0;
    st.Slot[1] = geq;
    st.Slot[2] = v0;
  }
  ctx.AddConductance(a, b, st.Slot[1]);
  ctx.AddCurrent(a, b, st.Slot[0]);
}

void StampInductor(StampContext& ctx, ElementTable& table, int k) {
  const ElementRecord& e = table.Records[k];
  ElementState& st = table.State[k];
  const int a = e.Nodes[0];
  const int b = e.Nodes[1];
  const int j = ctx.Branch;
  if (ctx.Iteration == 0) {
    double req = ctx.IsDcPoint() ? 1e-30 : e.Value / ctx.H;
    // A negative inductance is replaced by the near-short used at the DC point.
    if (req < 0.0) req = 1e-30;
    st.Slot[ElementTable::kBranchSlot] = j;
    const double i0 = ctx.PrevStep[j];
    st.Slot[0] = -req * i0;
    st.Slot[1] = req;
    st.Slot[2] = i0;
  }
  double* const* g = ctx.G;
  // Row j reads v(a) - v(b) = req (i - i0), the backward-Euler form of v = L di/dt. At the DC
  // point req is 1e-30, which makes the inductor a short.
  g[a][j] -= 1.0;
  g[j][a] -= 1.0;
  g[b][j] += 1.0;
  g[j][b] += 1.0;
  g[j][j] -= st.Slot[1];
  ctx.Rhs[j] += st.Slot[0];
}

void StampVoltageSource(StampContext& ctx, ElementTable& table, int k) {
  const ElementRecord& e = table.Records[k];
  SourceBlock& s = table.Source[k];
  const int a = e.Nodes[0];
  const int b = e.Nodes[1];
  const int j = ctx.Branch;
  if (ctx.Iteration == 0) s.SourceBranch = j;
  WaveInputs in;
  // The waveform is evaluated at every iteration with the whole step's h. SourceScale scales the
  // result in both the voltage and the current form.
  in.h = ctx.WholeStepH();
  in.iteration = ctx.Iteration;
  in.sample_interval = ctx.SampleInterval;
  in.source_marker = ctx.SourceMarker;
  in.sub_step = ctx.SubStep;
  in.step_fraction = ctx.StepFraction;
  const double v = EvaluateSource(s, k, e.Value, in, *ctx.Host, *ctx.Noise);
  if (SourceHasBranch(e)) {
    double* const* g = ctx.G;
    // Row j fixes v(a) - v(b) to the scaled value. The branch current enters node a's row with -1
    // and node b's with +1.
    g[b][j] += 1.0;
    g[j][a] += 1.0;
    g[a][j] -= 1.0;
    g[j][b] -= 1.0;
    ctx.Rhs[j] += v * ctx.SourceScale;
  } else {
    ctx.AddCurrent(a, b, v * ctx.SourceScale);
  }
}

void StampResistorAc(AcPlane re, std::span<const ElementRecord> list, int index) {
  const ElementRecord* e = AcElementAt(list, index);
  // An element that is missing, or that has a node outside the matrix, is skipped.
  if (!e || !AcNodesBelow(*e, 2, kMatrixSize)) return;
  AddAcConductance(re, e->Nodes[0], e->Nodes[1], e->Value);
}

void StampCapacitorAc(AcPlane, AcPlane im, std::span<const ElementRecord> list, int index,
                      double w) {
  const ElementRecord* e = AcElementAt(list, index);
  if (!e || !AcNodesBelow(*e, 2, kMatrixSize)) return;
  AddAcConductance(im, e->Nodes[0], e->Nodes[1], w * e->Value);
}

void StampSwitchAc(AcPlane re, std::span<const ElementRecord> list, int index, int k) {
  const ElementRecord* e = AcElementAt(list, index);
  // An open switch, or a row k outside the matrix, stamps nothing.
  if (!e || !SwitchClosed(*e) || k < 0 || k >= kMatrixSize) return;
  if (!AcNodesBelow(*e, 2, kMatrixSize) || e->Nodes[0] == e->Nodes[1]) {
    // Row k then reads i = 0, so the current unknown still has an equation.
    re[k][k] += 1.0;
    return;
  }
  const int a = e->Nodes[0];
  const int b = e->Nodes[1];
  re[a][k] += 1.0;
  re[b][k] -= 1.0;
  re[k][a] += 1.0;
  re[k][b] -= 1.0;
}

void StampInductorAc(AcPlane, AcPlane im, std::span<const ElementRecord> list, int index,
                     double inv_w) {
  const ElementRecord* e = AcElementAt(list, index);
  if (!e || !AcNodesBelow(*e, 2, kMatrixSize)) return;
  // The value holds 1/L, so the admittance 1/(jwL) adds -(1/w)(1/L) to the imaginary plane.
  AddAcConductance(im, e->Nodes[0], e->Nodes[1], -inv_w * e->Value);
}

}  // namespace zb
