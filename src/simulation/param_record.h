#pragma once
// A part's model parameters as the element routines read them: every model
// record is a leading int followed by doubles, so one shape serves all kinds.
#include <array>
#include <cstdint>
#include <span>

#include "simulation/limits.h"

namespace zb {

// The parameter tables of the schematic that elements take their model from.
// Doubles that follow the leading int of the largest parameter record (the
// 180-byte transistor record).
inline constexpr int kMaxParamDoubles = 22;

enum class ParamTable { kOpAmp, kDiode, kBjt, kJfet, kMosfet, kTransformer, kLogic };

struct ParamRecord {
  int32_t Lead = 0;
  std::array<double, kMaxParamDoubles> D{};

  // The double stored at `byte_offset` of the record's byte image (offset 4 is
  // D[0]); 0 for an offset outside the record.
  double At(int byte_offset) const;
  // Decodes a little-endian record image (leading int32, then doubles); bytes
  // missing at the end read as 0.
  static ParamRecord FromImage(std::span<const uint8_t> image);
};

// Field positions in ParamRecord::D, in record order.
namespace diode_param {
inline constexpr int IS = 0, N = 1, RS = 2, CJO = 3, VJ = 4, M = 5, FC = 6, TT = 7, BV = 8, IBV = 9;
}
namespace bjt_param {
inline constexpr int IS = 0, KNEE = 1, ROLLOFF = 2, BF = 3, NF = 4, VAF = 5, BR = 6, NR = 7,
                     VAR = 8, RB = 9, CJE = 12, CJC = 13, CFIX = 14, VJE = 15, VJC = 16, MJE = 17,
                     MJC = 18, FC = 19, TF = 20, TR = 21;
}
namespace fet_param {
inline constexpr int BETA = 0, VTO = 1, LAMBDA = 2;
inline constexpr int MOS_CGD = 6, MOS_CGS = 7, MOS_CGB = 8, MOS_CDS = 12;
inline constexpr int JFET_CGD = 7, JFET_CGS = 8;
}  // namespace fet_param
namespace opamp_param {
inline constexpr int GAIN = 0, VOS = 1, IOS = 2, IB = 3, R = 5, HEAD_POS = 6, HEAD_NEG = 7, SR = 8,
                     BW = 9, F2 = 10, F3 = 11;
}
namespace logic_param {
inline constexpr int VMAX = 1, VTH = 2, GAIN = 3, GOUT = 4;
}
namespace transformer_param {
inline constexpr int N1 = 1, N2 = 2, N3 = 3;
}

}  // namespace zb
