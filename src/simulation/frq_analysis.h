#pragma once
// The AC small-signal engine of the part-model dialogs: it takes a solved
// TrnAnalysis, writes every element as a line with its small-signal value at
// that operating point, reads the lines into four element lists and solves
// them in the shared AC system (simulation/ac_system.h) at one frequency at
// a time, with node 1 as the input at 1 + 0j, so the solution is the
// transfer from the input to every node.
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/fir_filter.h"
#include "model/contract_limits.h"
#include "model/part_param_record.h"
#include "simulation/ac_device_tables.h"
#include "simulation/ac_result_view.h"
#include "simulation/ac_system.h"
#include "simulation/analysis_result_view.h"
#include "simulation/element_record.h"
#include "simulation/global_array.h"
#include "simulation/growable_records.h"
#include "simulation/limits.h"

namespace zb {

class EngineHost;

// Memory codes of the engine's blocks.
inline constexpr std::string_view kMemFrqLines = "FA-10";
inline constexpr std::string_view kMemFrqLists = "FA-20";
inline constexpr std::string_view kMemFrqMatrix = "FA-30";

using FrqLine = std::array<char, kNetlistLineSize>;

class FrqAnalysis {
 public:
  // `host` gives the schematic's op-amp and transformer records and must
  // outlive the engine; `owner_window` owns the out-of-memory box. Without
  // its blocks the engine refuses every load.
  explicit FrqAnalysis(EngineHost& host, const void* owner_window = nullptr);
  virtual ~FrqAnalysis();
  FrqAnalysis(const FrqAnalysis&) = delete;
  FrqAnalysis& operator=(const FrqAnalysis&) = delete;

  // Takes the small-signal values of the first `count` elements of a solved
  // engine's view and writes each element as a line. A FET that conducts
  // with drain and source exchanged has them exchanged in the view too.
  void Linearize(AnalysisResultView& view, int count);
  // Builds the four lists from the lines. False, leaving nothing to solve,
  // when a list would overflow or the order + 10 exceeds the matrix; a line
  // whose designator (op-amp, diode, FET, transistor, transformer, block)
  // lies outside 1..700 is left out.
  bool LoadNetlist(std::string_view label);
  void GetResult(AcResultView& view) const;
  // Builds and solves the system at `f` Hz. False, writing nothing, when no
  // model is loaded.
  bool SolveAtFrequency(double f);

  // Line `index` from element `index` of `table` (FormatElementLine): the
  // name, the ten node slots, Param and the value (a resistor's as its
  // resistance).
  void FormatElement(std::span<const ElementRecord> table, int index);
  // Reads `line` into `slot` as the engines read an element line
  // (ReadElementLine): the name, the node slots up to the first -2 (other
  // negative ones as 0), Param and Value; raises the order by the largest
  // node. False, with an empty slot, for a line too short to be an element.
  bool ParseElement(ElementRecord& slot, std::string_view line);
  // A short (conductance 1e24) named `name` between a and b.
  static void MakeElement(ElementRecord& slot, std::string_view name, int a, int b);

  // Readers for the callers and tests.
  int LineCount() const { return line_count_; }
  std::string_view Line(int index) const;
  double LineCapacitance(int index) const;
  int Order() const { return loaded_ ? order_ : 0; }
  std::string_view Label() const { return label_; }
  const AcDeviceTables& Tables() const { return *tables_; }
  const GrowableRecords<OpAmpParamRecord>& OpAmpRecords() const { return opamp_records_; }
  const GrowableRecords<TransformerParamRecord>& TransformerRecords() const {
    return transformer_records_;
  }

 private:
  struct Lists {
    std::span<ElementRecord> Passive, Device, Source, Active;
    int PassiveCount = 0, DeviceCount = 0, ActiveCount = 0;
  };

  bool Ready() const;
  void LinearizeGate(const AnalysisResultView& view, int i, int d);
  void LoadPendingCapacitances(const AnalysisResultView& view, int i);
  // Adds `e` to a list; false when the list is full.
  bool Push(std::span<ElementRecord> list, int& count, const ElementRecord& e);
  // Reads one line into the lists; false when a list is full.
  bool LoadLine(int line);

  EngineHost& host_;
  GlobalArray<FrqLine> lines_;
  GlobalArray<ElementRecord> list_block_;
  Lists lists_;
  AcSystem system_;

  std::string label_;
  int line_count_ = 0;
  std::vector<double> line_caps_;
  std::array<double, 3> pending_caps_{};
  std::unique_ptr<AcDeviceTables> tables_;
  GrowableRecords<OpAmpParamRecord> opamp_records_;
  GrowableRecords<TransformerParamRecord> transformer_records_;
  // Filters 1..5: nothing designs them here, so a filter element stamps
  // nothing (the dialogs' test circuits hold none).
  std::array<FirFilterState, kMaxFilters> filters_{};

  int largest_node_ = 0;
  int branch_extras_ = 0;  // the transformers' and closed switches' rows
  int order_ = 0;
  bool loaded_ = false;
};

}  // namespace zb
