#pragma once
// The analyser's small-signal model of the circuit: its rewritten copy of the
// netlist lines, the element tables parsed from them, the small-signal values
// at the operating point by designator, the op-amp and transformer records in
// parse order, and the probe nodes. The preparation writes it; the solver
// and the response-file maker read it.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "analyser/frq_limits.h"
#include "model/circuit_model.h"
#include "model/part_param_record.h"
#include "simulation/ac_device_tables.h"
#include "simulation/element_record.h"
#include "simulation/global_array.h"
#include "simulation/growable_records.h"

namespace zb {

class AcModel {
 public:
  // `owner_window` owns the out-of-memory box of a block that cannot be had;
  // without its blocks the model stays empty.
  explicit AcModel(const void* owner_window = nullptr);
  AcModel(const AcModel&) = delete;
  AcModel& operator=(const AcModel&) = delete;

  bool Ready() const;

  // The line copy: an empty line (or the count) ends it.
  std::span<NetlistLine> Lines() const { return lines_.Items(); }
  int LineCount = 0;
  std::string_view Line(int index) const;
  void SetLine(int index, std::string_view text);
  // The capacitance a capacitor line of value 0 takes, by copy line.
  std::vector<double> LineCapacitance = std::vector<double>(kFrqLines, 0.0);

  // Element tables: general elements (resistive and two-terminal ones, the
  // helpers included), transistors, and active elements (op-amps, blocks and
  // the impedance test element). Sources and flip-flops are read into a
  // scratch record that no table keeps.
  std::span<ElementRecord> General;
  std::span<ElementRecord> Transistors;
  std::span<ElementRecord> Active;
  int GeneralCount = 0;
  int TransistorCount = 0;
  int ActiveCount = 0;
  ElementRecord Scratch;

  int HighestNode = 0;
  // Rows beyond the nodes: the transformers' branch currents and the closed
  // switches' currents, in table order.
  int BranchExtras = 0;
  // Highest node + branch extras + 1: the matrix order of a solve.
  int NodeCount = 0;
  // More nodes than the analyser sweeps, or more elements than its tables
  // hold.
  bool TooLarge = false;

  // Input probe at 0, channels 1..4; 0 = no probe.
  std::array<int32_t, kFrqProbes> ProbeNodes{};
  // An "mf" element was parsed.
  bool DigitalFilter = false;

  // Small-signal values by designator number, and per model whether a FET
  // conducts with drain and source exchanged (Tables.Fet[m].Swapped).
  AcDeviceTables Tables;
  GrowableRecords<OpAmpParamRecord> OpAmpRecords;
  GrowableRecords<TransformerParamRecord> TransformerRecords;

  // The impedance test element "z0" (active table) and its 1-ohm feed "rz"
  // (general table), or -1 outside impedance mode.
  int TestElement = -1;
  int TestFeed = -1;

  // Empties the tables and every count of the last parse (the line copy and
  // the small-signal values stay).
  void ClearTables();
  bool AnyProbe() const;

 private:
  GlobalArray<NetlistLine> lines_;
  GlobalArray<ElementRecord> tables_;
};

}  // namespace zb
