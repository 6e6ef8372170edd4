#pragma once
// Device models and a transient-engine bench shared by the ngspice
// cross-checks. The models leave out what ngspice would have to switch off
// in turn (series resistances, beta roll-off, Early effect unless a test
// asks for it); the bench runs TrnAnalysis the way its callers do: an
// operating point, then one solve per fixed step.
#include <string>
#include <string_view>
#include <vector>

#include "model_tables.h"
#include "simulation/trn_analysis.h"
#include "test_engine_host.h"

namespace zb::test {

// Silicon diode; capacitances only when asked for.
inline DiodeParamRecord DiodeModel(double bv, double ibv = 1e-10, double n = 1.0, double cjo = 0.0,
                                   double tt = 0.0) {
  return MakeRecord<DiodeParamRecord>(0, {1e-14, n, 0.0, cjo, 1.0, 0.5, 0.5, tt, bv, ibv});
}

// NPN or PNP without capacitances, Early effect or roll-off.
inline TransistorParamRecord BjtModel(int polarity) {
  return MakeRecord<TransistorParamRecord>(
      polarity, {1e-14, 0.0, 0.0, 180.0, 1.0,  0.0,  4.0,  1.0,  0.0, 0.0, 0.0,
                 0.0,   0.0, 0.0, 0.0,   0.75, 0.75, 0.33, 0.33, 0.5, 0.0, 0.0});
}

// Type 3 (no bias network), no offsets, rails 1.5 V inside the supply, no
// slew limit, up to three poles (not above 0: none).
inline OpAmpParamRecord OpAmpModel(double gain, double p1, double p2 = -1.0, double p3 = -1.0) {
  return MakeRecord<OpAmpParamRecord>(3,
                                      {gain, 0.0, 0.0, 0.0, -1.0, 0.0, 1.5, 1.5, -1.0, p1, p2, p3});
}

class TrnBench {
 public:
  TrnBench() : trn_(host_) {}

  TestEngineHost& Host() { return host_; }
  TrnAnalysis& Engine() { return trn_; }
  template <class Record>
  void Model(int designator, const Record& record) {
    host_.params.Set(designator, record);
  }

  bool Load(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    std::vector<std::string_view> views(lines_.begin(), lines_.end());
    const bool ok = trn_.LoadNetlist("", views);
    trn_.GetResult(view_);
    return ok;
  }
  // The operating point with the analyser's conditions; the first step after
  // it restarts the waveforms from 0.
  bool SolveDc() {
    trn_.SetCondition({kDcStep, kDcStep, 500, 0.1, 0.0});
    trn_.ClearSolution();
    first_step_ = true;
    return trn_.Solve();
  }
  bool Step(double h) {
    trn_.SetCondition({h, h, 500, 0.1, first_step_ ? -1.0 : 0.0});
    first_step_ = false;
    return trn_.Solve();
  }
  double V(int node) const { return view_.V(node); }
  AnalysisResultView& View() { return view_; }

 private:
  TestEngineHost host_;
  TrnAnalysis trn_;
  std::vector<std::string> lines_;
  AnalysisResultView view_;
  bool first_step_ = true;
};

}  // namespace zb::test
