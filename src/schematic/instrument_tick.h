#pragma once
// The main loop of the simulation: the 50 ms instrument timer of the
// schematic window steps every stepped window in its list, paces the
// continuous analysis by AnalysisInterval, steps a window in error once per
// netlist change, nests pauses through PauseCount, opens the command-line
// file at the first timer message and applies the automatic interval rule.
// Plain C++: the window drives it from a Qt timer, tests from a loop.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "model/circuit_model.h"
#include "simulation/stepped_window.h"

namespace zb {

// What the tick needs of the window and the application around it.
class InstrumentTickHost {
 public:
  virtual ~InstrumentTickHost() = default;
  // Starts timer 3 with its 50 ms period; false when the system refuses.
  virtual bool StartTimer() = 0;
  virtual void StopTimer() = 0;
  // Owner of the timer message box.
  virtual const void* OwnerWindow() const { return nullptr; }
  // The application's flag of the command-line file (2 waiting, 1 being
  // opened, 0 none) and the opening itself: the held-circuit question for a
  // dropped file, then File Open of the named file.
  virtual int PendingOpenAction() const { return 0; }
  virtual void SetPendingOpenAction(int /*value*/) {}
  virtual void OpenCommandLineFile() {}
  // The continuous analysis' elapsed time goes back to 0.0.
  virtual void ResetAnalysisTime() {}
};

class InstrumentTick {
 public:
  InstrumentTick(CircuitModel& model, InstrumentTickHost& host) : model_(model), host_(host) {}
  InstrumentTick(const InstrumentTick&) = delete;
  InstrumentTick& operator=(const InstrumentTick&) = delete;

  // Windows are stepped in the order they were added: the board link, the
  // continuous analysis, then the instruments as they are created. A window
  // removed during a walk is skipped from then on.
  void AddWindow(SteppedWindow* window);
  void RemoveWindow(SteppedWindow* window);
  // Puts an added window ahead of all others (the board link, made after the
  // continuous analysis). Outside a walk only; during one nothing moves.
  void MoveWindowFirst(SteppedWindow* window);
  std::size_t WindowCount() const;

  // Starts timer 3; while refused, a Retry/Cancel box. Cancel sets the
  // start-up status to 5, asks the program to quit and gives false.
  bool StartInstrumentTimer();
  // Stops timer 3 and counts the pause; pauses nest.
  void PauseInstruments();
  // Counts a pause off; the one that reaches 0 restarts timer 3. Without a
  // pause nothing happens.
  void ResumeInstruments();
  // The window goes: timer 3 stops for good.
  void KillTimer();
  bool TimerRunning() const { return timer_running_; }

  // One timer message of the schematic window. `own_work` is the work of a
  // timer other than 3; timer 3 walks the stepped windows.
  void OnTimer(int timer_id, const std::function<void()>& own_work = {});
  // The walk of timer 3 and its per-window rule.
  void Walk();
  void StepInstrument(SteppedWindow& window);
  // After every timer message while AutoAnalysis is set.
  void ApplyAutomaticRule();

  // Commands 301-306 and whether their menu item is checked.
  void CmInterval(int command);
  bool IntervalChecked(int command) const;

  // Walk state, readable for tests.
  const SteppedWindow* FirstSteppedInError() const { return first_in_error_; }
  std::int32_t ErrorGeneration() const { return error_generation_; }
  std::int32_t AnalysisTickCount() const { return analysis_tick_count_; }

 private:
  void Compact();
  // Makes `window` the first stepped in error, unless one is already.
  void Latch(SteppedWindow& window);

  CircuitModel& model_;
  InstrumentTickHost& host_;
  std::vector<SteppedWindow*> windows_;
  int walk_depth_ = 0;
  bool holes_ = false;
  bool timer_running_ = false;
  SteppedWindow* first_in_error_ = nullptr;
  std::int32_t error_generation_ = -1;
  std::int32_t latch_generation_ = -1;  // NetlistGeneration when the latch was set
  std::int32_t analysis_tick_count_ = 0;
};

}  // namespace zb
