#pragma once
// Per-part parameter records of the model families. The circuit keeps them in
// tables of 700 records per family at index designator number - 1; the
// netlist writer and the analysis engines read them from there. Every record
// is a 32-bit word followed by doubles at byte offsets 4, 12, 20, ...; each
// family names its doubles in record order below, and only this serialiser
// knows where they lie in the stored image.
#include <array>
#include <cstddef>
#include <cstdint>

#include "common/byte_stream.h"

namespace zb {

// Op-amp (kinds 30, 38); the word is the model type, the input-stage
// treatment 0..3.
enum class OpAmpParam {
  GAIN,      // open-loop gain
  VOS,       // input offset voltage
  IOS,       // input offset current; the input stage's value a
  IB,        // input bias current; the input stage's value b (0: no input stage)
  RIN,       // input resistance; below 0 none
  ROUT,      // output resistance
  HEAD_POS,  // headroom to the positive rail (the dialog's saturation voltage)
  HEAD_NEG,  // headroom to the negative rail (the same value)
  SR,        // slew rate in V/us; not positive: no limit
  BW,        // first pole frequency
  F2,        // second pole frequency
  F3,        // third pole frequency
};

// Diode family (kinds 34, 42, 43); the word is the sub-type (1 Zener diode,
// else 0; an LED's colour in files of older versions).
enum class DiodeParam { IS, N, RS, CJO, VJ, M, FC, TT, BV, IBV };

// Bipolar transistor (kinds 36, 37); the word is the polarity (+1 NPN, -1 PNP).
enum class TransistorParam {
  IS,
  KNEE,     // current scale of the beta roll-off (0: none)
  ROLLOFF,  // exponent of the low-current beta fall
  BF,       // forward gain, the hFE of the value text
  NF,
  VAF,
  BR,
  NR,
  VAR,
  RB,  // base, collector and emitter resistances: auxiliary resistors
  RC,
  RE,
  CJE,
  CJC,
  CFIX,  // fixed capacitance
  VJE,
  VJC,
  MJE,
  MJC,
  FC,
  TF,
  TR,
};

// Junction FET (kinds 49, 50); the word is the polarity (+1 N channel, -1 P
// channel). IS, N and VJ..TT are the gate diodes' junction, CGD and CGS their
// capacitances.
enum class JfetParam { BETA, VTO, LAMBDA, IS, N, RD, RS, CGD, CGS, VJ, M, FC, TT };

// MOS FET (kinds 51-54); the word is the polarity. BETA is the KP of the
// value text; IS, N, VJ..TT are the bulk diodes' junction with CDS its
// capacitance and RB its resistance.
enum class MosfetParam {
  BETA,
  VTO,
  LAMBDA,
  RD,
  RG,
  RS,
  CGD,
  CGS,
  CGB,
  IS,
  N,
  RB,
  CDS,
  VJ,
  M,
  FC,
  TT,
};

// Logic parts (kinds 39, 46-48, 66); the word is the function code of the
// logic dialog. The first double is not read by the program.
enum class LogicParam { VMAX = 1, VTH, GAIN, GOUT };

// Transformer (kinds 90-92). N1..N3 are the voltage ratios (primary to
// secondary, first to second primary section, primary to second secondary
// section); R_* the winding resistances, first and second half. The doubles
// after them are not set by a new part.
enum class TransformerParam {
  TURNS,
  N1,
  N2,
  N3,
  R_PRIMARY1 = 6,
  R_PRIMARY2,
  R_SECONDARY1,
  R_SECONDARY2,
};

// Delay (kind 63); the word is the part's variant word. Never saved.
enum class DelayParam {};

template <class Field, int kDoubles>
struct PartParamRecord {
  using FieldType = Field;
  static constexpr int kDoubleCount = kDoubles;
  static constexpr std::size_t kByteSize = 4 + 8 * kDoubles;

  std::int32_t word = 0;
  std::array<double, kDoubles> values{};

  static constexpr int IndexOf(Field f) { return static_cast<int>(f); }
  // Where a field begins in the stored image: older, shorter images end
  // before one.
  static constexpr std::size_t OffsetOf(Field f) { return 4 + 8 * IndexOf(f); }
  double& operator[](Field f) { return values[IndexOf(f)]; }
  double operator[](Field f) const { return values[IndexOf(f)]; }

  void Write(ByteWriter& out) const {
    out.I32(word);
    for (double v : values) out.F64(v);
  }
  // False (and `rec` unchanged) when the image is short.
  static bool Read(ByteReader& in, PartParamRecord& rec) {
    if (in.remaining() < kByteSize) return false;
    PartParamRecord r;
    bool ok = in.I32(r.word);
    for (double& v : r.values) ok = ok && in.F64(v);
    if (!ok) return false;
    rec = r;
    return true;
  }

  friend bool operator==(const PartParamRecord&, const PartParamRecord&) = default;
};

using OpAmpParamRecord = PartParamRecord<OpAmpParam, 12>;              // 100 bytes
using DiodeParamRecord = PartParamRecord<DiodeParam, 10>;              // 84 bytes
using TransistorParamRecord = PartParamRecord<TransistorParam, 22>;    // 180 bytes
using JfetParamRecord = PartParamRecord<JfetParam, 13>;                // 108 bytes
using MosfetParamRecord = PartParamRecord<MosfetParam, 17>;            // 140 bytes
using LogicParamRecord = PartParamRecord<LogicParam, 5>;               // 44 bytes
using TransformerParamRecord = PartParamRecord<TransformerParam, 14>;  // 116 bytes
using DelayParamRecord = PartParamRecord<DelayParam, 5>;               // 44 bytes

}  // namespace zb
