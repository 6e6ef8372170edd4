#pragma once
// One oscilloscope's own transient run of the drawn circuit: rebuilt from
// the schematic's netlist when it changes, advanced a few screen dots per
// tick, each dot a number of accepted time points, and every dot a sample
// per probed channel in the rings and the sweep's history, with the trigger,
// the coupling, the peaks and the AC means. What it shows goes to the face's
// host as areas to redraw.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "model/circuit_model.h"
#include "scope/scope_face.h"
#include "simulation/element_dispatch.h"
#include "simulation/engine_core.h"
#include "simulation/measurement_tracing.h"
#include "simulation/newton_iteration.h"

namespace zb {

class EngineHost;

// The box shown once per netlist change when the circuit is too large.
inline constexpr std::string_view kScopeTooLargeText =
    "回路図が最大解析ｻｲｽﾞを越えています！\n部品点数を減らすなどして下さい。";
inline constexpr std::string_view kScopeTooLargeCaption = "ｵｼﾛｽｺｰﾌﾟ ｴﾗｰ情報";

// Dots one tick advances for `unknowns`, with or without sound output.
int ScopeStepsPerTick(int unknowns, bool sound_output, int dots_per_screen);

// A sweep's last sample index: the fixed step's point count, the FFT length
// or the screen's dots; never past the rings.
int ScopeSweepEnd(const ScopeState& s, bool fixed_step);

// The peak readout of `v`: five significant digits, cut towards zero.
double PeakDisplayValue(double v);

class ScopeRun {
 public:
  // `model`, `face`, `host` and `engine_host` must outlive the run.
  ScopeRun(CircuitModel& model, ScopeFace& face, ScopeFaceHost& host, EngineHost& engine_host);
  // With the element rows of `rows` instead of the program's own.
  ScopeRun(CircuitModel& model, ScopeFace& face, ScopeFaceHost& host, EngineHost& engine_host,
           const ElementDispatch& rows);
  ~ScopeRun();
  ScopeRun(const ScopeRun&) = delete;
  ScopeRun& operator=(const ScopeRun&) = delete;

  // One tick: the restart rule, the probe lines, the set-up and the dots.
  void Step();
  // The set-up of the run's tables; `fresh` when the scope's reset bit was
  // set at this tick.
  void SetupAnalysis(bool fresh);
  // The value of channel `c` from the run's last iterate: the difference of
  // its probes' node voltages, or of the currents through its probe points;
  // at a point accepted unconverged, the value of the last converged one.
  double ChannelValue(int c);
  // The current through probe point `p` of probe line `line`: from an
  // ammeter placed there, else traced along a wire through it, else from a
  // part's pin at it. `found`: 1 found, 2 only a partial trace, 0 none.
  double ProbeCurrent(IntPoint p, int line, int& found);
  // Stores (store) or redraws from the rings (not store) one dot.
  void StoreSample(bool store);
  // The AC means over whole cycles of the raw rings.
  void UpdateChannelMeans();

  // A channel is probed when its probe lines were found.
  bool Probed(int c) const { return c >= 0 && c < ProbeLineCount / 2; }
  // The run's engine, for tests and benchmarks.
  EngineCore& Engine() { return *engine_; }
  int Unknowns() const { return engine_ ? engine_->Order() : 0; }
  // True when the last tick stored a dot or redrew the sweep.
  bool TracesChanged() const { return traces_changed_; }

  ScopeNewtonSchedule Schedule;
  std::array<int, 2 * kScopeChannels> ProbeNets{};
  int ProbeLineCount = 0;
  int CircuitResetCountSeen = 0;
  int SingleFired = 0;
  int SoundInputSource = 0;
  double PendingStep = 0.0;
  double RetryStep = 0.0;
  int SavedSubPoints = -1;
  std::vector<double> EndSolution;
  // The probe markers' words per probe line: the arrow (3 a voltage) and
  // the current's sign (0 none, 1 positive, 2 negative, + 0x10 no path).
  std::array<int, 2 * kScopeChannels> ProbeArrowKind{3, 3, 3, 3, 3, 3, 3, 3};
  std::array<int, 2 * kScopeChannels> ProbeCurrentSign{1, 1, 1, 1, 1, 1, 1, 1};

 private:
  ScopeState& S() { return face_.State(); }
  const ScopeLayout& L() const { return face_.Layout(); }
  bool FixedStepApplies() const;
  void ReadProbeLines();
  void FullReset();
  // The dot loop; false when the call ends there.
  bool RunDots();
  // The end of a sweep; false when the whole call ends.
  bool EndOfSweep();
  // Newton passes at step `h` until the point is accepted (5).
  void Solve(double h, double sample_period);
  void TrackPeak(int c, double v);
  // The value of channel `c` (0 to kScopeChannels - 1) at the last iterate.
  double MeasureChannel(int c);
  // Feeds the recording from the dot's coupled CH1 (and CH2) values.
  void RecordSound(const std::array<double, 2>& values);
  double Coupled(int c, double v) const;
  // Copies the dots before the trigger from the display ring into the
  // sweep's history; the x of the last row.
  int RecordFromRing();
  void FollowDotIndex();

  CircuitModel& model_;
  ScopeFace& face_;
  ScopeFaceHost& host_;
  EngineHost& engine_host_;
  ElementDispatch dispatch_;
  std::unique_ptr<EngineCore> engine_;
  std::vector<std::string_view> lines_;
  std::unique_ptr<MeasureQueries> queries_;
  int last_sound_state_ = 0;
  int sound_sub_points_ = 0;
  bool fixed_state_ = false;
  int forced_seen_ = 0;
  bool traces_changed_ = false;
  int flash_count_ = -1;
  std::array<double, kScopeChannels> settled_values_{};
};

}  // namespace zb
