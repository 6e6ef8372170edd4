#pragma once
// Per-part parameter records of the model families, kept in tables of 700
// records per family at index designator number - 1. Every record is a
// 32-bit word followed by doubles at byte offsets 4, 12, 20, ...; the doubles
// are passed on unchanged, so only the fields the program reads are named.
#include <array>
#include <cstddef>
#include <cstdint>

#include "common/byte_stream.h"
#include "model/part_kind.h"

namespace zb {

template <int kDoubles>
struct ParamRecord {
  static constexpr int kDoubleCount = kDoubles;
  static constexpr std::size_t kByteSize = 4 + 8 * kDoubles;

  std::int32_t word = 0;
  std::array<double, kDoubles> values{};

  // Index into `values` of the double stored at byte `offset` (4, 12, ...).
  static constexpr int IndexOf(int offset) { return (offset - 4) / 8; }
  double& At(int offset) { return values[IndexOf(offset)]; }
  double At(int offset) const { return values[IndexOf(offset)]; }

  void Write(ByteWriter& out) const {
    out.I32(word);
    for (double v : values) out.F64(v);
  }
  // False (and `rec` unchanged) when the image is short.
  static bool Read(ByteReader& in, ParamRecord& rec) {
    if (in.remaining() < kByteSize) return false;
    ParamRecord r;
    bool ok = in.I32(r.word);
    for (double& v : r.values) ok = ok && in.F64(v);
    if (!ok) return false;
    rec = r;
    return true;
  }

  friend bool operator==(const ParamRecord&, const ParamRecord&) = default;
};

using OpAmpParamRecord = ParamRecord<12>;        // kinds 30, 38: 100 bytes
using DiodeParamRecord = ParamRecord<10>;        // kinds 34, 42, 43: 84 bytes
using TransistorParamRecord = ParamRecord<22>;   // kinds 36, 37: 180 bytes
using JfetParamRecord = ParamRecord<13>;         // kinds 49, 50: 108 bytes
using MosfetParamRecord = ParamRecord<17>;       // kinds 51-54: 140 bytes
using LogicParamRecord = ParamRecord<5>;         // kinds 39, 46-48, 66: 44 bytes
using TransformerParamRecord = ParamRecord<14>;  // kinds 90-92: 116 bytes
using DelayParamRecord = ParamRecord<5>;         // kind 63: 44 bytes, never saved

// Byte offsets of the fields that the program names.
namespace param_offset {
// Op-amp; the word is the model type (input-stage treatment, 0..3).
inline constexpr int kOpAmpGain = 4;
inline constexpr int kOpAmpOffsetVoltage = 12;
inline constexpr int kOpAmpStageA = 20;
inline constexpr int kOpAmpStageB = 28;
inline constexpr int kOpAmpInputResistance = 36;
inline constexpr int kOpAmpOutputResistance = 44;
inline constexpr int kOpAmpSaturation = 52;
inline constexpr int kOpAmpSaturation2 = 60;
inline constexpr int kOpAmpSlewRate = 68;
inline constexpr int kOpAmpBandwidth = 76;
inline constexpr int kOpAmpPole2 = 84;
inline constexpr int kOpAmpPole3 = 92;
// Diode family; the word is the sub-type (1 Zener diode, else 0).
inline constexpr int kDiodeIs = 4;
inline constexpr int kDiodeN = 12;
inline constexpr int kDiodeRs = 20;
inline constexpr int kDiodeCjo = 28;
inline constexpr int kDiodeBv = 68;
inline constexpr int kDiodeIbv = 76;
// Transistor; the word is the polarity (+1 NPN, -1 PNP).
inline constexpr int kTransistorIs = 4;
inline constexpr int kTransistorHfe = 28;
inline constexpr int kTransistorVaf = 44;
inline constexpr int kTransistorRb = 76;
inline constexpr int kTransistorRc = 84;
inline constexpr int kTransistorRe = 92;
inline constexpr int kTransistorCje = 100;
inline constexpr int kTransistorCjc = 108;
// Junction FET; the word is the polarity (+1 N channel, -1 P channel).
inline constexpr int kJfetBeta = 4;
inline constexpr int kJfetVto = 12;
inline constexpr int kJfetLambda = 20;
inline constexpr int kJfetRd = 44;
inline constexpr int kJfetRs = 52;
inline constexpr int kJfetCgd = 60;
inline constexpr int kJfetCgs = 68;
// MOS FET; the word is the polarity.
inline constexpr int kMosfetKp = 4;
inline constexpr int kMosfetVto = 12;
inline constexpr int kMosfetLambda = 20;
inline constexpr int kMosfetRd = 28;
inline constexpr int kMosfetRg = 36;
inline constexpr int kMosfetRs = 44;
inline constexpr int kMosfetCgd = 52;
inline constexpr int kMosfetCgs = 60;
inline constexpr int kMosfetCgb = 68;
inline constexpr int kMosfetRb = 92;
inline constexpr int kMosfetCds = 100;
// Logic; the word is the function code of the logic dialog.
inline constexpr int kLogicVmax = 12;
inline constexpr int kLogicVth = 20;
inline constexpr int kLogicGain = 28;
inline constexpr int kLogicGout = 36;
// Transformer.
inline constexpr int kTransformerTurns = 4;
inline constexpr int kTransformerRatio1 = 12;
inline constexpr int kTransformerRatio2 = 20;
inline constexpr int kTransformerRatio3 = 28;
inline constexpr int kTransformerPrimaryR1 = 52;
inline constexpr int kTransformerPrimaryR2 = 60;
inline constexpr int kTransformerSecondaryR1 = 68;
inline constexpr int kTransformerSecondaryR2 = 76;
}  // namespace param_offset

// Records of a new part (the values a part gets when the model library is
// not in charge). Kinds outside a family's set get that family's first kind.
OpAmpParamRecord NewOpAmpParams();
DiodeParamRecord NewDiodeParams(PartKind kind);  // 34, 42 or 43
TransistorParamRecord NewTransistorParams(PartKind kind);
JfetParamRecord NewJfetParams(PartKind kind);
MosfetParamRecord NewMosfetParams(PartKind kind);
LogicParamRecord NewLogicParams();
TransformerParamRecord NewTransformerParams(PartKind kind);
DelayParamRecord NewDelayParams(std::int32_t variant);

}  // namespace zb
