#pragma once
// The continuous analysis of the drawn circuit: stepped by the schematic
// window's tick at the analysis interval, it rebuilds its element table when
// the netlist changes (from the operating point after a restart, carrying the
// element states over after an edit), then advances the circuit by one time
// step per call. After every converged step it lights the LEDs and tells the
// digital testers, which read its results through GetBuffers.
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/circuit_model.h"
#include "simulation/analysis_result_view.h"
#include "simulation/element_dispatch.h"
#include "simulation/engine_core.h"
#include "simulation/newton_iteration.h"
#include "simulation/stepped_window.h"

namespace zb {

class EngineHost;

// Bit of AnalysisResetBits that restarts the continuous analysis.
inline constexpr std::int32_t kCirAnalysisResetBit = 0x10;

// The box shown once per latch when the circuit has too many unknowns.
inline constexpr std::string_view kTooLargeText =
    "回路図が最大解析ｻｲｽﾞを越えています！\n部品を減らして下さい。";
inline constexpr std::string_view kTooLargeCaption = "動作解析 ｴﾗｰ情報";

// The box shown once per latch, under the same caption, when an element that
// takes its model from a parameter table carries a number outside it (a
// netlist not written by the schematic): it would run on a model of zeros.
std::string NumberPastTableText(std::string_view element);

// The lit threshold of an LED by its colour code (the netlist value):
// yellow 1, green 2, blue 3, red otherwise.
double LedLitThreshold(double colour_code);

class TCirAnalysis : public SteppedWindow {
 public:
  // `model` and `host` must outlive the analysis. The host draws the LEDs,
  // tells the testers, shows the message and supplies the parameter tables.
  TCirAnalysis(CircuitModel& model, EngineHost& host);
  // With the element rows of `rows` instead of the program's own.
  TCirAnalysis(CircuitModel& model, EngineHost& host, const ElementDispatch& rows);
  ~TCirAnalysis() override;
  TCirAnalysis(const TCirAnalysis&) = delete;
  TCirAnalysis& operator=(const TCirAnalysis&) = delete;

  void Step() override;
  bool HasError() override { return TooLargeLatch != 0; }
  void ClearError() { TooLargeLatch = 0; }
  int SteppedWindowId() const override { return kCirAnalysisWindowId; }
  EngineHost& Host() { return host_; }

  // The current results; valid until the next rebuild or step.
  void GetBuffers(AnalysisResultView& view);

  // A time step from a circuit file, a tester record or typed input, in
  // seconds; 0 or less means: follow the analysis interval, and so does a
  // value that is no finite number.
  void SetTimeStep(double seconds) { TimeStep = std::isfinite(seconds) ? seconds : 0.0; }

  int State = kAnalysisRebuild;
  int GenerationCopy = -1;
  // Set by others (tester reset, command 307) to force a full restart.
  int RebuildRequest = 1;
  int HasResult = 1;
  int TooLargeLatch = 0;
  double TimeStep = 0.0;
  double SampleStep = -1.0;  // sampling period of a sample-and-hold; -1 none
  double LastDesignStep = 0.2;
  bool FirstResult = true;
  // HomotopyFactor and IterationBudget of the operating-point continuation.
  OperatingPointSchedule Schedule;

  const double* NodeVoltages() const { return node_voltages_.data(); }
  // The engine, for the tests and the benchmarks.
  EngineCore& Engine() { return *engine_; }

 private:
  // Rebuild steps 1-6; false when the circuit is too large (the call ends).
  bool Rebuild();
  // One solve: the operating point, or one time step.
  void Solve();
  void LedPass();
  void RedesignFilters();

  CircuitModel& model_;
  EngineHost& host_;
  ElementDispatch dispatch_;
  std::unique_ptr<EngineCore> engine_;
  std::vector<double> node_voltages_;
  std::vector<std::string_view> lines_;
};

}  // namespace zb
