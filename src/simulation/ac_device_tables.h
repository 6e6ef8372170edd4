#pragma once
// Small-signal values of the devices at an operating point, one entry per
// designator number (1..700, the parameter tables' range; entry 0 unused).
// The AC preparation fills them from a solved engine's blocks and the AC
// element routines read them by the designator in an element's name.
#include <array>
#include <cstdint>
#include <vector>

#include "model/contract_limits.h"
#include "simulation/device_blocks.h"
#include "simulation/element_record.h"

namespace zb {

inline constexpr int kAcDesignators = kParamRecordsPerTable;

// The designator number of an element whose number indexes the tables, or -1
// when its name carries none or one outside 1..700.
inline int AcDesignator(const ElementRecord& e) {
  const int d = e.DesignatorNumber();
  return d >= 1 && d <= kAcDesignators ? d : -1;
}

// The values of the two auxiliary elements behind an op-amp (its input
// network), which the helper elements named ..m and ..p take.
struct OpAmpCompanions {
  double First = 0.0;
  double Second = 0.0;
};

struct DiodeSmallSignal {
  double Id = 0.0;   // junction current
  double Geq = 0.0;  // small-signal conductance
};

struct FetSmallSignal {
  double Gds = 0.0;  // drain-source conductance
  double Gm = 0.0;   // transconductance
  int32_t Swapped = 0;
};

// The transistor block's nine small-signal values; Go, the output
// conductance, is the ninth.
struct BjtSmallSignal {
  double GF = 0.0, IeqF = 0.0, VbeL = 0.0;  // base-emitter junction
  double GR = 0.0, IeqR = 0.0, VbcL = 0.0;  // base-collector junction
  double AlphaF = 0.0, AlphaR = 0.0;
  double Go = 0.0;

  static BjtSmallSignal From(const BjtBlock& b) {
    return {b.GF, b.IeqF, b.VbeL, b.GR, b.IeqR, b.VbcL, b.AlphaF, b.AlphaR, b.Go};
  }
};

// A gate's linear output row: -Divisor v(out) + sum Weight[i] v(pin i) = 0.
struct GateGains {
  double Divisor = 1.0;
  std::array<double, kPartTerminalSlots> Weight{};
};

// The linearised multiplier, power and divider: two coefficients and the
// copies the analyser restores them from.
struct BlockCoefficients {
  double First = 0.0;
  double Second = 0.0;
  double FirstCopy = 0.0;
  double SecondCopy = 0.0;
};

struct AcDeviceTables {
  template <class T>
  using ByDesignator = std::vector<T>;

  ByDesignator<OpAmpCompanions> OpAmp = ByDesignator<OpAmpCompanions>(kAcDesignators + 1);
  ByDesignator<DiodeSmallSignal> Diode = ByDesignator<DiodeSmallSignal>(kAcDesignators + 1);
  ByDesignator<FetSmallSignal> Fet = ByDesignator<FetSmallSignal>(kAcDesignators + 1);
  ByDesignator<BjtSmallSignal> Bjt = ByDesignator<BjtSmallSignal>(kAcDesignators + 1);
  ByDesignator<GateGains> Gate = ByDesignator<GateGains>(kAcDesignators + 1);
  ByDesignator<BlockCoefficients> Block = ByDesignator<BlockCoefficients>(kAcDesignators + 1);
};

}  // namespace zb
