/*
 * Each function starts from a zeroed record and sets the word where the family uses one (polarity,
 * Zener sub-type or variant). It then writes the kind's default doubles in record order. The
 * transformer also places its winding resistances by field name.
 */
#include "model/part_param_defaults.h"

#include <initializer_list>

namespace zb {

namespace {

// Writes the listed values into values[0], values[1], ... in order; doubles beyond the list keep
// their zero initialisation.
template <class Field, int N>
void Fill(PartParamRecord<Field, N>& r, std::initializer_list<double> values) {
  int i = 0;
  for (double v : values) r.values[i++] = v;
}

}  // namespace

OpAmpParamRecord NewOpAmpParams() {
  OpAmpParamRecord r;
  Fill(r, {10000.0, 0.0, 0.0, 0.0, -1.0, 0.0, 1.0, 1.0, 3.0, 100.0, -1.0, -1.0});
  return r;
}

DiodeParamRecord NewDiodeParams(PartKind kind) {
  DiodeParamRecord r;
  switch (kind) {
    case kKindZener:
      // Only the Zener sets word 1; the LED and the plain diode keep word 0.
      r.word = 1;
      Fill(r, {1e-14, 1.0, 0.0, 7e-12, 1.0, 0.5, 0.5, 0.0, 4.2210623, 1e-10});
      break;
    case kKindLed:
      Fill(r, {1e-14, 2.5846, 0.0, 1e-11, 1.0, 0.5, 0.5, 0.0, 28.76213762, 1e-10});
      break;
    default:
      Fill(r, {1e-14, 1.0, 0.0, 3e-12, 1.0, 0.5, 0.5, 0.0, 49.5210623, 1e-10});
      break;
  }
  return r;
}

TransistorParamRecord NewTransistorParams(PartKind kind) {
  TransistorParamRecord r;
  r.word = kind == kKindPnp ? -1 : 1;
  Fill(r, {1e-14, 0.0,   0.0,   180.0, 1.0,  150.0, 4.0,  1.0,  30.0, 30.0, 0.0,
           0.0,   5e-12, 3e-12, 0.0,   0.75, 0.75,  0.33, 0.33, 0.5,  0.0,  0.0});
  return r;
}

JfetParamRecord NewJfetParams(PartKind kind) {
  JfetParamRecord r;
  r.word = kind == kKindPJfet ? -1 : 1;
  // VTO follows the polarity word: -2 for an N channel, +2 for a P channel.
  Fill(r, {0.001, -2.0 * r.word, 0.01, 1e-14, 1.0, 0.0, 0.0, 2e-12, 3e-12, 1.0, 0.5, 0.5, 0.0});
  return r;
}

MosfetParamRecord NewMosfetParams(PartKind kind) {
  MosfetParamRecord r;
  r.word = (kind == kKindPMos || kind == kKindPMosBackGate) ? -1 : 1;
  // VTO is 1.5 times the word: +1.5 for the N channel kinds, -1.5 for kinds 52 and 54.
  Fill(r, {0.004, 1.5 * r.word, 0.01, 0.0, 0.0, 0.0, 1.5e-12, 1.5e-12, 3e-12, 1e-13, 1.0, 0.0,
           2e-12, 1.0, 0.5, 0.5, 0.0});
  return r;
}

LogicParamRecord NewLogicParams() {
  LogicParamRecord r;
  Fill(r, {0.0, 5.0, 2.5, 100.0, 0.2});
  return r;
}

TransformerParamRecord NewTransformerParams(PartKind kind) {
  TransformerParamRecord r;
  Fill(r, {1.0, 1.0, 1.0, 1.0, 1.0, 1.0});
  // Primary first and second half, secondary first and second half.
  const double* windings;
  static constexpr double kNoTap[4] = {10.0, 0.0, 10.0, 0.0};
  static constexpr double kPrimaryTap[4] = {20.0, 20.0, 10.0, 0.0};
  static constexpr double kBothTaps[4] = {20.0, 20.0, 20.0, 20.0};
  // Kind 90 and any other code fall to the untapped set.
  switch (kind) {
    case kKindTransformerPrimaryTap:
      windings = kPrimaryTap;
      break;
    case kKindTransformerBothTaps:
      windings = kBothTaps;
      break;
    default:
      windings = kNoTap;
      break;
  }
  // Doubles 0 to 5 came from Fill; these four go to indices 6..9, and indices 10..13 stay zero.
  r[TransformerParam::R_PRIMARY1] = windings[0];
  r[TransformerParam::R_PRIMARY2] = windings[1];
  r[TransformerParam::R_SECONDARY1] = windings[2];
  r[TransformerParam::R_SECONDARY2] = windings[3];
  return r;
}

DelayParamRecord NewDelayParams(std::int32_t variant) {
  DelayParamRecord r;
  r.word = variant;
  Fill(r, {32000.0, 1.0, 16.0, 1.0, 1.0});
  return r;
}

}  // namespace zb
