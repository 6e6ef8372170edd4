// The AC registration: one row per element letter and sub-letter.
#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "common/response_curve.h"
#include "simulation/ac_dispatch.h"
#include "simulation/ac_matrix.h"
#include "simulation/bjt_model.h"
#include "simulation/digital_filter_element.h"
#include "simulation/diode_model.h"
#include "simulation/fet_model.h"
#include "simulation/logic_gates.h"
#include "simulation/math_part.h"
#include "simulation/opamp_model.h"
#include "simulation/passive_elements.h"
#include "simulation/transformer_model.h"

namespace zb {

namespace {

using List = std::span<const ElementRecord>;

// Each wrapper fits one stamping routine to the shared row signature and passes only the context
// fields its element needs.
void Resistor(AcStampContext& ctx, List list, int i) { StampResistorAc(ctx.Re, list, i); }
void Diode(AcStampContext& ctx, List list, int i) { StampDiodeAc(ctx.Re, list, i); }
void Capacitor(AcStampContext& ctx, List list, int i) {
  // A capacitor is stamped with W, and its admittance grows with frequency. The inductor below
  // takes InvW, which SetFrequency holds finite near 0 Hz.
  StampCapacitorAc(ctx.Re, ctx.Im, list, i, ctx.W);
}
void Inductor(AcStampContext& ctx, List list, int i) {
  StampInductorAc(ctx.Re, ctx.Im, list, i, ctx.InvW);
}

void Transformer(AcStampContext& ctx, List list, int i) {
  // The cursor advances on every call, even for an index outside the list, so the n-th stamped
  // transformer takes the n-th record. Without a record left, it gets a default-constructed one.
  const int n = ctx.NextTransformer++;
  const TransformerParamRecord record = n < static_cast<int>(ctx.TransformerRecords.size())
                                            ? ctx.TransformerRecords[n]
                                            : TransformerParamRecord{};
  // k is this transformer's first extra row. NextBranch moves on by its unknown count, so the next
  // transformer or closed switch starts after these rows. For example, order 12 with 3 extras
  // starts at row 9; a transformer of 2 unknowns takes rows 9 and 10, and the next element starts
  // at 11.
  const int k = ctx.NextBranch;
  if (i >= 0 && i < static_cast<int>(list.size())) ctx.NextBranch += TransformerAcUnknowns(list[i]);
  StampTransformerAc(ctx.Re, ctx.Im, list, i, record, k, ctx.InvW);
}

void Switch(AcStampContext& ctx, List list, int i) {
  const int k = ctx.NextBranch;
  if (i >= 0 && i < static_cast<int>(list.size())) ctx.NextBranch += SwitchAcUnknowns(list[i]);
  StampSwitchAc(ctx.Re, list, i, k);
}

void Fet(AcStampContext& ctx, List list, int i) { StampFetAc(ctx.Re, list, i); }
void Bjt(AcStampContext& ctx, List list, int i) {
  // Without device tables, no transistor, gate or block is stamped.
  if (ctx.Tables) StampBjtAc(ctx.Re, list, i, ctx.Tables->Bjt);
}

void OpAmp(AcStampContext& ctx, List list, int i) {
  // The record picks the poles at the current frequency F, and they are handed to the stamp as L
  // and M.
  const int n = ctx.NextOpAmp++;
  const OpAmpParamRecord record =
      n < static_cast<int>(ctx.OpAmpRecords.size()) ? ctx.OpAmpRecords[n] : OpAmpParamRecord{};
  const OpAmpPoles poles = OpAmpPoleDenominator(record, ctx.F);
  StampOpAmpAc(ctx.Re, ctx.Im, list, i, ctx.N, poles.L, poles.M);
}

void Gate(AcStampContext& ctx, List list, int i) {
  if (ctx.Tables) StampLogicGateAc(ctx.Re, ctx.Im, list, i, ctx.N, ctx.Tables->Gate);
}

void Block(AcStampContext& ctx, List list, int i) {
  if (ctx.Tables) StampVirtualBlockAc(ctx.Re, ctx.Im, list, i, ctx.N, ctx.Tables->Block, ctx.W);
}

void Filter(AcStampContext& ctx, List list, int i) {
  if (i < 0 || i >= static_cast<int>(list.size())) return;
  const int number = list[i].DesignatorNumber();
  // Designator number d reads Filters[d - 1]. For example, filter 3 reads index 2. Numbers of 0 or
  // less, past the span, or on an unusable filter stamp nothing.
  if (number < 1 || number > static_cast<int>(ctx.Filters.size())) return;
  const FirFilterState& state = ctx.Filters[number - 1];
  if (!state.Usable()) return;
  // The filter enters the matrix as one complex gain at F, split into its real and imaginary
  // parts.
  const std::complex<double> h = FilterResponseAt(ctx.F, state, ctx.FilterCentreOff);
  StampDigitalFilterAc(ctx.Re, ctx.Im, list, i, ctx.N, h.real(), h.imag());
}

void ImpedanceTest(AcStampContext& ctx, List list, int i) {
  StampZenerAc(ctx.Re, ctx.Im, list, i, ctx.N);
}

using P = AcPart;
using L = AcList;

// letter, sub-letter, part, by designator, list, stamp. The stamped rows
// come first: a solve looks them up for every element it stamps.
constexpr AcElementRow kAcRows[] = {
    {'c', 0, P::kCapacitor, false, L::kPassive, &Capacitor},
    {'d', 0, P::kDiode, true, L::kPassive, &Diode},
    {'l', 0, P::kInductor, false, L::kPassive, &Inductor},
    {'r', 0, P::kResistor, false, L::kPassive, &Resistor},
    {'t', 0, P::kTransformer, true, L::kPassive, &Transformer},
    {'s', 0, P::kSwitch, false, L::kPassive, &Switch},
    {'f', 0, P::kFet, true, L::kDevice, &Fet},
    {'q', 0, P::kBjt, true, L::kDevice, &Bjt},
    {'a', 0, P::kOpAmp, true, L::kActive, &OpAmp},
    {'b', 0, P::kOpAmp, true, L::kActive, &OpAmp},
    {'m', 'a', P::kAndGate, true, L::kActive, &Gate},
    {'m', 'n', P::kInverter, true, L::kActive, &Gate},
    {'m', 'o', P::kOrGate, true, L::kActive, &Gate},
    {'m', 'x', P::kXorGate, true, L::kActive, &Gate},
    {'m', 'b', P::kLinearBlock, false, L::kActive, &Block},
    {'m', 'd', P::kLinearBlock, false, L::kActive, &Block},
    {'m', 'i', P::kLinearBlock, false, L::kActive, &Block},
    {'m', 'l', P::kDelay, false, L::kActive, &Block},
    {'m', 'm', P::kMultiplier, true, L::kActive, &Block},
    {'m', 'p', P::kPower, true, L::kActive, &Block},
    {'m', 's', P::kLinearBlock, false, L::kActive, &Block},
    {'m', 'v', P::kDivider, true, L::kActive, &Block},
    {'m', 'f', P::kFilter, false, L::kActive, &Filter},
    {'z', 0, P::kImpedanceTest, false, L::kActive, &ImpedanceTest},
    {'e', 0, P::kSource, false, L::kPassive, nullptr},
    {'m', 't', P::kFlipFlop, false, L::kPassive, nullptr},
    {'m', 0, P::kOtherBlock, false, L::kActive, nullptr},
};

}  // namespace

void AcStampContext::SetFrequency(double f) {
  F = f;
  W = 2.0 * std::numbers::pi * f;
  // When W is 1e-6 rad/s or less, InvW is held at 1e6 instead of being divided out. For example, f
  // = 0 gives W = 0 and InvW = 1e6, while f = 1 gives W ≈ 6.283 and InvW ≈ 0.159.
  InvW = W > 1e-6 ? 1.0 / W : 1e6;
}

const AcElementRow* FindAcRow(const ElementRecord& element) {
  const char letter = element.Letter();
  const char sub = element.SubLetter();
  for (const AcElementRow& row : kAcRows) {
    // The first matching row wins, and a row with sub-letter 0 matches any sub-letter. The 'm'
    // rows with sub-letters must therefore come before the 'm' catch-all. For example, 'm','t'
    // finds the flip-flop row, while 'm','q' falls through to kOtherBlock.
    if (row.Letter == letter && (row.SubLetter == 0 || row.SubLetter == sub)) return &row;
  }
  return nullptr;
}

AcPart AcPartOf(const ElementRecord& element) {
  const AcElementRow* row = FindAcRow(element);
  return row ? row->Part : AcPart::kUnknown;
}

bool AcByDesignator(const ElementRecord& element) {
  const AcElementRow* row = FindAcRow(element);
  return row && row->ByDesignator;
}

void StampAcList(AcStampContext& ctx, AcList kind, std::span<const ElementRecord> list, int count) {
  // The count is clamped to the list's size, and a count of zero or less stamps nothing.
  count = std::min(count, static_cast<int>(list.size()));
  for (int i = 0; i < count; ++i) {
    const AcElementRow* row = FindAcRow(list[i]);
    // An element is skipped when it has no row, when its row belongs to another list, or when its
    // routine is null. Op-amp and transformer cursors advance only for elements that are stamped
    // here.
    if (row && row->List == kind && row->Stamp) row->Stamp(ctx, list, i);
  }
}

}  // namespace zb
