#pragma once
// A test circuit of the parts library loaded into a part-model dialog's own
// transient engine: its netlist lines, the elements around the device under
// test found by their fixed names, and the untouched copy of the element
// table every computation starts from. The device under test is element 0.
//
// A computation reaches elements by name. A name the circuit lacks gives a
// scratch element that nothing solves and marks the computation as failed
// (Missing), so a circuit without the names a row needs shows "---" instead
// of writing into the device under test.
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "simulation/analysis_result_view.h"
#include "simulation/engine_host.h"
#include "simulation/frq_analysis.h"
#include "simulation/trn_analysis.h"

namespace zb {

struct ParamSection;

inline constexpr int kTestCircuitLines = 2650;
inline constexpr double kDefaultThermal = 0.026;

class TestCircuit {
 public:
  TestCircuit();
  ~TestCircuit();
  TestCircuit(const TestCircuit&) = delete;
  TestCircuit& operator=(const TestCircuit&) = delete;

  // Resets the engine and loads cell `cell` of each row of `section` (at
  // most 2650 lines), then keeps the untouched copy. False when the engine
  // refuses the circuit or it has no element.
  bool Load(std::string_view name, const ParamSection& section, int cell);
  const std::string& Name() const { return name_; }
  bool Loaded() const { return loaded_; }
  int ElementCount() const { return view_.ElementCount; }

  // Every element record as loaded; the missing mark cleared.
  void Restore();
  // Whether a computation since Restore reached a name the circuit lacks.
  bool Missing() const { return missing_; }

  // The element records as loaded.
  std::span<const ElementRecord> Pristine() const { return pristine_; }
  // The first element named exactly `name` when loaded, or -1.
  int IndexOf(std::string_view name) const;
  // The element `name` (see above for a missing one); element 0 is the
  // device under test.
  ElementRecord& El(std::string_view name);
  ElementRecord& Dut();
  // The value of a node; node `slot` of element `name`.
  double V(int node) const { return view_.V(node); }
  double NodeV(std::string_view name, int slot);

  // The solve conditions, a fresh start and one solve.
  void SetCondition(const AnalysisSettings& settings) { trn_->SetCondition(settings); }
  void ClearSolution() { trn_->ClearSolution(); }
  bool Solve();
  // Conditions, fresh start and the first solve of every computation.
  bool FirstSolve(const AnalysisSettings& settings);

  AnalysisResultView& View() { return view_; }
  TrnAnalysis& Trn() { return *trn_; }
  FrqAnalysis& Frq() { return *frq_; }
  // The AC model at the operating point of the last solve.
  bool Linearize();
  const AcResultView& Ac() const { return ac_; }
  // Magnitude of a node's complex voltage after SolveAtFrequency.
  double AcMagnitude(int node) const;
  // The first element named `name` in the AC model's lists, or null.
  ElementRecord* AcElement(std::string_view name);
  // The op-amp record the engines link to the circuit's op-amp "aa1" (its
  // DC block is set from the view; the AC model takes it from here).
  OpAmpParamRecord& OpAmpModel() { return host_.opamp[0]; }

 private:
  // Every transistor as the load left it, its model kept.
  void ForgetTransistorIterations();

  class Host : public EngineHost {
   public:
    std::array<OpAmpParamRecord, 1> opamp{};
    ParamTables GetParamTables() override {
      ParamTables t;
      t.OpAmp = opamp;
      return t;
    }
  };

  Host host_;
  std::unique_ptr<TrnAnalysis> trn_;
  std::unique_ptr<FrqAnalysis> frq_;
  std::string name_;
  std::vector<std::string> lines_;
  std::vector<ElementRecord> pristine_;
  AnalysisResultView view_;
  AcResultView ac_;
  ElementRecord scratch_;
  bool loaded_ = false;
  bool missing_ = false;
};

}  // namespace zb
