#include "partlib/test_circuit.h"

#include <algorithm>
#include <cmath>

#include "partlib/param_sections.h"

namespace zb {

TestCircuit::TestCircuit()
    : trn_(std::make_unique<TrnAnalysis>(host_)), frq_(std::make_unique<FrqAnalysis>(host_)) {}

TestCircuit::~TestCircuit() = default;

bool TestCircuit::Load(std::string_view name, const ParamSection& section, int cell) {
  trn_->Reset();
  name_ = std::string(name);
  lines_.clear();
  for (int row = 0; row < section.RowCount() && row < kTestCircuitLines; ++row) {
    // The engine's line buffers hold 79 characters.
    lines_.push_back(section.Cell(row, cell).substr(0, kNetlistLineSize - 1));
  }
  std::vector<std::string_view> views(lines_.begin(), lines_.end());
  loaded_ = trn_->LoadNetlist(name_, views);
  trn_->GetResult(view_);
  if (!loaded_ || view_.ElementCount <= 0) loaded_ = false;
  pristine_.assign(view_.Elements.begin(),
                   view_.Elements.begin() + std::max(0, static_cast<int>(view_.ElementCount)));
  missing_ = false;
  return loaded_;
}

void TestCircuit::Restore() {
  std::copy(pristine_.begin(), pristine_.end(), view_.Elements.begin());
  missing_ = !loaded_;
}

int TestCircuit::IndexOf(std::string_view name) const {
  // Names as loaded: a computation may rename an element (a junction made a
  // resistor) and still reach it by its name.
  for (int i = 0; i < static_cast<int>(pristine_.size()); ++i) {
    if (pristine_[i].NameEquals(name)) return i;
  }
  return -1;
}

ElementRecord& TestCircuit::El(std::string_view name) {
  const int i = IndexOf(name);
  if (i >= 0) return view_.Elements[i];
  missing_ = true;
  scratch_ = ElementRecord{};
  return scratch_;
}

ElementRecord& TestCircuit::Dut() {
  if (view_.ElementCount > 0) return view_.Elements[0];
  missing_ = true;
  scratch_ = ElementRecord{};
  return scratch_;
}

double TestCircuit::NodeV(std::string_view name, int slot) { return V(El(name).Nodes[slot]); }

bool TestCircuit::Solve() { return !missing_ && loaded_ && trn_->Solve(); }

bool TestCircuit::FirstSolve(const AnalysisSettings& settings) {
  trn_->SetCondition(settings);
  trn_->ClearSolution();
  ForgetTransistorIterations();
  return Solve();
}

void TestCircuit::ForgetTransistorIterations() {
  // Clearing the solution leaves a transistor's last linearisation and its
  // Early conductance. Carried into the next computation they would start it
  // from the last one's point, not from rest, and each computation is to give
  // what it gives on a fresh circuit: carried over, some 1e-8 S of
  // conductance stays across the collector, and the Ic-Vbe graph drawn after
  // the others begins near 0.1 uA instead of at the junction's leakage. The
  // model and what is derived from it stay.
  const int count = std::min(view_.ElementCount, static_cast<int32_t>(view_.Bjt.size()));
  for (BjtBlock& b : view_.Bjt.first(std::max(0, count))) {
    BjtBlock fresh;
    fresh.Model = b.Model;
    fresh.ThermalVoltage = b.ThermalVoltage;
    fresh.Params = b.Params;
    b = fresh;
  }
}

bool TestCircuit::Linearize() {
  if (!loaded_) return false;
  frq_->Linearize(view_, view_.ElementCount);
  const bool ok = frq_->LoadNetlist(name_);
  frq_->GetResult(ac_);
  return ok;
}

double TestCircuit::AcMagnitude(int node) const {
  if (node < 0 || node >= static_cast<int>(ac_.RhsRe.size())) return 0.0;
  return std::hypot(ac_.RhsRe[node], ac_.RhsIm[node]);
}

ElementRecord* TestCircuit::AcElement(std::string_view name) {
  const std::pair<std::span<ElementRecord>, int> lists[] = {{ac_.Passive, ac_.PassiveCount},
                                                            {ac_.Device, ac_.DeviceCount},
                                                            {ac_.Active, ac_.ActiveCount}};
  for (auto [list, count] : lists) {
    for (int i = 0; i < count && i < static_cast<int>(list.size()); ++i) {
      if (list[i].NameEquals(name)) return &list[i];
    }
  }
  return nullptr;
}

}  // namespace zb
