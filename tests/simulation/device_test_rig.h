#pragma once
// A small circuit bench for the device tests: netlist lines go through the
// engine core's parse and Newton iteration with every element routine
// registered, the models come from a host the test fills.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model_tables.h"
#include "simulation/device_models.h"
#include "simulation/element_dispatch.h"
#include "simulation/engine_core.h"
#include "simulation/engine_host.h"
#include "simulation/source_waveform.h"
#include "simulation/stamp_context.h"

namespace zb::test {

class RigHost : public EngineHost {
 public:
  ModelTables Models;
  std::vector<std::pair<std::string, std::string>> Parts;  // element name, value text
  double Supply = 11.0;

  ParamTables GetParamTables() override { return Models.View(); }
  int FindPartByName(std::string_view name) override {
    for (size_t i = 0; i < Parts.size(); ++i) {
      if (Parts[i].first == name) return static_cast<int>(i);
    }
    return -1;
  }
  std::string PartValueText(int part) override {
    return part >= 0 && part < static_cast<int>(Parts.size()) ? Parts[part].second : "";
  }
  double OpAmpSupplyVoltage(std::string_view) override { return Supply; }
};

inline const ElementDispatch& DeviceDispatch() {
  static const ElementDispatch dispatch = [] {
    ElementDispatch d;
    RegisterAllElementRoutines(d);
    return d;
  }();
  return dispatch;
}

class DeviceRig {
 public:
  DeviceRig() : core_(EnginePolicy::Transient(), DeviceDispatch(), host_) {
    // Tighter than the dialogs' ladder: the comparisons below reach 1e-6.
    table_.I = {20, 60, 120, 200, 300, 400};
    table_.J = {1e-9, 1e-9, 1e-8, 1e-7, 1e-6, 1e-5};
  }

  RigHost& Host() { return host_; }
  EngineCore& Core() { return core_; }
  ElementTable& Table() { return core_.Table(); }

  template <class Record>
  void Model(int designator, const Record& record) {
    host_.Models.Set(designator, record);
  }

  // Builds a fresh element table; false when the circuit was refused.
  bool Build(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    views_.assign(lines_.begin(), lines_.end());
    NetlistInput input;
    input.Lines = views_;
    const ParseOutcome& out = core_.Build(input, BuildMode::kFreshStart);
    return !out.TooLarge;
  }

  // The operating point; the following steps restart the waveforms from 0.
  bool SolveDc() {
    const bool ok = core_.SolveWithTable(kDcStep, 0.0, table_);
    core_.SourceMarker = -1.0;
    return ok;
  }
  bool Step(double h) { return core_.SolveWithTable(h, h, table_); }

  // Accepted value of an unknown (node voltage or branch current).
  double V(int unknown) const { return core_.PrevStep()[unknown]; }

 private:
  RigHost host_;
  EngineCore core_;
  ConvergenceTable table_;
  std::vector<std::string> lines_;
  std::vector<std::string_view> views_;
};

// One element routine at a time on a small matrix, for the stamp rules.
class StampBench {
 public:
  static constexpr int kSize = 16;

  StampBench() : table_(std::make_unique<ElementTable>()) {
    for (int i = 0; i < kSize; ++i) rows_[i] = matrix_[i].data();
  }

  ElementTable& Table() { return *table_; }

  // Appends an element; its fields are set like the parse would.
  int Add(std::string_view name, std::initializer_list<int> nodes, int param, double value) {
    const int k = table_->Count++;
    ElementRecord& e = table_->Records[k];
    e.SetName(name);
    int slot = 0;
    for (int n : nodes) e.Nodes[slot++] = n;
    e.Param = param;
    e.Value = value;
    return k;
  }

  std::array<double, kSize> X{};  // LastIterate
  std::array<double, kSize> P{};  // PrevStep
  // What the right-hand side holds before the element stamps (other
  // elements' entries).
  std::array<double, kSize> RhsBefore{};

  // Clears the matrix and stamps element k once.
  StampContext Stamp(int k, int iteration = 0, double h = kDcStep, int branch = 10) {
    for (auto& row : matrix_) row.fill(0.0);
    rhs_ = RhsBefore;
    StampContext ctx;
    ctx.G = rows_.data();
    ctx.Rhs = rhs_.data();
    ctx.Iteration = iteration;
    ctx.H = h;
    ctx.PrevStep = P.data();
    ctx.LastIterate = X.data();
    ctx.Branch = branch;
    ctx.Host = &host_;
    ctx.History = &history_;
    ctx.Noise = &noise_;
    if (ElementRoutine routine = DeviceDispatch().Find(table_->Records[k])) {
      routine(ctx, *table_, k);
    }
    return ctx;
  }

  double G(int r, int c) const { return matrix_[r][c]; }
  double Rhs(int r) const { return rhs_[r]; }
  SampledHistory& History() { return history_; }

 private:
  std::unique_ptr<ElementTable> table_;
  std::array<std::array<double, kSize>, kSize> matrix_{};
  std::array<double*, kSize> rows_{};
  std::array<double, kSize> rhs_{};
  EngineHost host_;
  SampledHistory history_;
  // The engine always hands the sources its generator; a noise source
  // draws from it.
  NoiseGenerator noise_;
};

}  // namespace zb::test
