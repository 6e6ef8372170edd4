// The filter designer while the tap bar is dragged: each new position
// designs 4096 taps and recomputes the coefficients' response for a
// 400-pixel graph, inside the 50 ms tick's budget (target under 20 ms).
// The design alone, as every analysing window runs it, stands beside it.
#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "common/fir_design.h"
#include "partdlg/make_df_rules.h"

namespace zb {
namespace {

class BenchControls : public DialogControls {
 public:
  std::string Text(int id) const override {
    const auto it = texts_.find(id);
    return it == texts_.end() ? std::string() : it->second;
  }
  void SetText(int id, std::string_view text) override { texts_[id] = std::string(text); }
  bool Checked(int) const override { return false; }
  void SetChecked(int, bool) override {}
  void Enable(int, bool) override {}
  bool Enabled(int) const override { return true; }

 private:
  std::map<int, std::string> texts_;
};

class BenchView : public FilterDesignView {
 public:
  void SetBarPosition(int, int) override {}
  void CharacteristicChanged() override {}
  void CoefficientsChanged() override {}
  int CharacteristicWidth() const override { return 400; }
};

// A new filter's characteristic with a low pass in it, 4096 taps.
FilterDesignWork LowPassWork(std::int32_t kind) {
  FilterDesignWork work;
  work.record = FilterCoefRecord::NewFilter(4098, 0.1, 1e6);
  for (std::size_t i = work.record.real.size() / 2; i < work.record.real.size(); ++i) {
    work.record.real[i] = 0.0;
  }
  work.record.tap_count = 4096;
  work.record.design_mode = kind;
  work.start_decade = -1;
  work.end_decade = 6;
  return work;
}

void BM_RedesignAndResponse(benchmark::State& state) {
  FilterDesignWork work = LowPassWork(static_cast<std::int32_t>(state.range(0)));
  BenchControls controls;
  BenchView view;
  MakeDfRules rules(controls, view, work, {}, nullptr);
  rules.ShowResponseClicked();
  for (auto _ : state) {
    // Redesign(true) recomputes the shown response itself.
    rules.Redesign(true);
    benchmark::DoNotOptimize(rules.CoefficientsRe().data());
  }
}
BENCHMARK(BM_RedesignAndResponse)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_FirDesign(benchmark::State& state) {
  FilterDesignWork work = LowPassWork(static_cast<std::int32_t>(state.range(0)));
  FilterCoefRecord& r = work.record;
  std::array<FirDesignSpec, kFirFilterCount> designs{};
  designs[0].curve = {r.point_count, r.low_frequency, r.high_frequency,
                      r.log_sweep,   r.real,          r.imag};
  designs[0].tap_count = r.tap_count;
  designs[0].sampling_frequency = r.sampling_frequency;
  designs[0].window = r.window;
  designs[0].mode = r.design_mode;
  std::array<FirFilterState, kFirFilterCount> states{};
  states[0].tap_count = r.tap_count;
  states[0].coefficients.assign(static_cast<std::size_t>(r.tap_count), 0.0);
  for (auto _ : state) {
    FirDesign(designs, states, 0.0, 0, 1);
    benchmark::DoNotOptimize(states[0].coefficients.data());
  }
}
BENCHMARK(BM_FirDesign)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zb

BENCHMARK_MAIN();
