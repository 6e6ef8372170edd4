#pragma once
// Device models and a transient-engine bench shared by the ngspice
// cross-checks. The models leave out what ngspice would have to switch off
// in turn (series resistances, beta roll-off, Early effect unless a test
// asks for it); the bench runs TrnAnalysis the way its callers do: an
// operating point, then one solve per fixed step.
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "model_tables.h"
#include "simulation/trn_analysis.h"
#include "support/ngspice_deck.h"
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

// ngspice's deck of a voltage follower fed from node 1 through 1 kOhm: the
// op-amp's output is its inverting input, node 3, and in+ is node 2; a VCVS
// of `gain` followed by one buffered RC stage per pole.
inline std::string FollowerSpice(double gain, const std::vector<double>& poles) {
  using testing_support::Num;
  std::string deck = "V1 1 0 DC 0 AC 1\nR1 1 2 1k\nE0 10 0 2 3 " + Num(gain) + "\n";
  std::string in = "10";
  for (size_t i = 0; i < poles.size(); ++i) {
    const std::string n = std::to_string(i);
    const std::string mid = std::to_string(20 + i);
    const std::string out = i + 1 == poles.size() ? "3" : std::to_string(30 + i);
    deck += "RP" + n + " " + in + " " + mid + " 1\nCP" + n + " " + mid + " 0 " +
            Num(1.0 / (2 * std::numbers::pi * poles[i])) + "\nEB" + n + " " + out + " 0 " + mid +
            " 0 1\n";
    in = out;
  }
  if (poles.empty()) deck += "EB 3 0 10 0 1\n";
  return deck;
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
