#pragma once
// Per-element data of the device kinds, one entry per element index. The
// engine fills the model and the values the netlist parse derives; the element
// routines own every other field. A fresh start zeroes all of them; a rebuild
// that carries states over starts each element from the blocks of the
// same-named element of the previous table (zero for a new name), and the
// parse then rewrites its own fields.
#include <cstdint>
#include <vector>

#include "model/part_param_record.h"

namespace zb {

// What the diode routine works with, derived from the model record and the
// thermal voltage when the model is linked (LinkDiodeModel): the record's
// values with every value that must be positive made usable, and the
// constants that would otherwise be found again in every iteration.
// The fields every iteration reads come first, so a junction's routine
// touches as few cache lines of its block as it can.
struct DiodeParams {
  double IS = 0.0, N = 0.0;
  double NVt = 0.0;  // N times the thermal voltage
  double BV = 0.0;
  double Knee = 0.0;  // the junction voltage below which breakdown takes over
  double EBv = 0.0;   // exp(-BV / NVt), 0 beyond e^-400
  double TT = 0.0;
  // CJO and TT are 0 and the other values keep every term finite: the
  // capacitance is 0 at any voltage.
  bool NoCapacitance = false;
  double IBV = 0.0;
  double LogIBV = 0.0;  // ln IBV
  // SPICE's critical voltage nVt ln(nVt / (sqrt 2 IS)): below it the
  // junction is taken at the iterate, whatever its step.
  double VCrit = 0.0;
  // The same for the breakdown current, mirrored about -BV:
  // -BV - nVt ln(nVt / (sqrt 2 IBV)); above it a breakdown step is taken as
  // it stands.
  double BreakdownVCrit = 0.0;
  double CJO = 0.0, VJ = 0.0, M = 0.0, FC = 0.0;
  // (1 - FC)^(1 + M), the divisor of the forward-bias capacitance.
  double ForwardCapDivisor = 0.0;
};

// The conductance across every junction, beside its exponential (SPICE's
// gmin): without it a node that only junctions reach, all of them off, hangs
// on slopes of 1e-40 S and goes wherever the rounding puts it.
inline constexpr double kJunctionMinConductance = 1e-12;

struct alignas(64) DiodeBlock {
  double Vd = 0.0;   // limited junction voltage of the last linearisation
  double Ieq = 0.0;  // companion current
  double Geq = 0.0;  // companion conductance
  // The conductance across the junction: kJunctionMinConductance, none
  // across the input junctions of a JFET-input op-amp (StampOpAmp says why).
  double Conductance = kJunctionMinConductance;
  DiodeParams Params;  // follows Model and ThermalVoltage
  double ThermalVoltage = 0.0;
  DiodeParamRecord Model;
};

// What the transistor routine works with, derived from the model record and
// the thermal voltage when the model is linked (LinkBjtModel): IS, BF, BR, NF,
// NR, VJE, VJC take the part's defaults where they would divide by zero; VAF
// and VAR of 0 mean no Early effect (kept 0, the routine skips them); FC is
// kept below 1 as SPICE does. Then the constants that would otherwise be found
// again in every iteration.
struct BjtParams {
  int polarity = 1;  // +1 NPN, -1 PNP
  double IS = 0.0, knee = 0.0, rolloff = 0.0, BF = 0.0, NF = 0.0, VAF = 0.0, BR = 0.0, NR = 0.0,
         VAR = 0.0;
  double CJE = 0.0, CJC = 0.0, CFIX = 0.0, VJE = 0.0, VJC = 0.0, MJE = 0.0, MJC = 0.0, FC = 0.0,
         TF = 0.0, TR = 0.0;
  double NFVt = 0.0, NRVt = 0.0;      // the junctions' voltage scales
  double AlphaF = 0.0, AlphaR = 0.0;  // the model's current gains as alphas
  double ISR = 0.0;                   // reverse saturation current
  double VcritF = 0.0, VcritR = 0.0;  // past these a rise of each junction is limited
  // (1 - FC)^(1 + MJC) and (1 - FC)^(1 + MJE), the forward-bias divisors.
  double CollectorCapDivisor = 0.0, EmitterCapDivisor = 0.0;
  // Capacitance and transit time 0 with every other term finite: the
  // junction's capacitance is 0 at any voltage.
  bool NoCollectorCap = false, NoEmitterCap = false;
};

struct BjtBlock {
  TransistorParamRecord Model;
  double ThermalVoltage = 0.0;
  BjtParams Params;                         // follows Model and ThermalVoltage
  double VbeL = 0.0, GF = 0.0, IeqF = 0.0;  // base-emitter junction
  double VbcL = 0.0, GR = 0.0, IeqR = 0.0;  // base-collector junction
  double BaseF = 0.0, BaseR = 0.0;          // (1 - alphaF) IF and (1 - alphaR) IR
  double CollectorEstimate = 0.0;
  double Vce = 0.0;
  double AlphaF = 0.0, AlphaR = 0.0;
  double Beta = 0.0;
  double Go = 0.0;  // Early conductance
};

// What the FET routine reads of a junction FET's or a MOS FET's record: the
// polarity word, BETA, VTO, LAMBDA and, of a MOS FET, its gate capacitances.
struct FetModel {
  int32_t Polarity = 0;
  double Beta = 0.0;
  double Vto = 0.0;
  double Lambda = 0.0;
  double Cgd = 0.0;
  double Cgs = 0.0;
  double Cgb = 0.0;
  static FetModel From(const JfetParamRecord& record);
  static FetModel From(const MosfetParamRecord& record);
};

// Aligned, as every field is read or written in each iteration: the block
// then spans the fewest cache lines it can.
struct alignas(64) FetBlock {
  FetModel Model;
  double Vt = 0.0;
  double Gds = 0.0;
  double GdsV = 0.0;
  double Vgs = 0.0;
  double VdsAbs = 0.0;
  double DrainCurrent = 0.0;
  double Gm = 0.0;
  double Vgd = 0.0;
  double Gmr = 0.0;
  // The linearisation the last iteration stamped: the channel current (drain
  // to source, polarity taken out) and its derivative by Vds at fixed gate
  // voltages, against which the next iteration measures its change.
  double ChannelCurrent = 0.0;
  double ChannelGds = 0.0;
  int32_t Swap = 0;          // the routine's conduction direction (1 = drain and source exchanged)
  int32_t PinSwapState = 0;  // the direction the auxiliary elements are wired for
};

struct OpAmpBlock {
  OpAmpParamRecord Model;
  double LastOutput = 0.0;
  double Vmax = 0.0, Vmin = 0.0, Vmid = 0.0;
  double ApproachStep = 0.0;
  double PoleR1 = 0.0, PoleR2 = 0.0, PoleR3 = 0.0;
  double LastU = 0.0;
  double LastH = 0.0;
  double SupplyVoltage = 0.0;
  int32_t Counter = 0;
};

struct LogicBlock {
  LogicParamRecord Model;
  double Threshold = 0.0;
  double Out = 0.0;
  double Pin = 0.0;
  double PrevOut = 0.0;
  double Dir = 0.0;
  int32_t Ctl = 0;
  double En = 0.0;
  double PrevPin0 = 0.0, PrevPin1 = 0.0, PrevPin5 = 0.0, PrevPin6 = 0.0;
  double Out2 = 0.0;
};

struct TransformerBlock {
  TransformerParamRecord Model;
};

// Running state of one digital filter (numbers 1..5). The coefficient design
// comes through the engine host; the FIR delay line and coefficients live here.
struct FilterState {
  int32_t Position = 0;
  std::vector<double> DelayLine;
  std::vector<double> Coefficients;
  double SampleRate = 0.0;
  int32_t Taps = 0;
  int32_t Aux = 0;  // the record's int at byte 41 (window choice)
  // The five history values a fresh start clears.
  double PrevSampleInput = 0.0;
  double Fraction = 0.0;
  double NextFraction = 0.0;
  double HeldOutput = 0.0;
  double LastSampleInput = 0.0;
  int32_t Branch = 0;

  void ClearHistory();
  void ResetDelayLine();  // delay line and position to 0
  void Release();         // length 0, no arrays
};

}  // namespace zb
