#include "schematic/instrument_tick.h"

#include <algorithm>

#include "common/standard_messages.h"
#include "model/part_kind.h"
#include "platform/message_box.h"
#include "schematic/schematic_ids.h"

namespace zb {

void InstrumentTick::AddWindow(SteppedWindow* window) {
  if (window && std::find(windows_.begin(), windows_.end(), window) == windows_.end()) {
    windows_.push_back(window);
  }
}

void InstrumentTick::MoveWindowFirst(SteppedWindow* window) {
  if (walk_depth_ > 0) return;
  const auto at = std::find(windows_.begin(), windows_.end(), window);
  if (at != windows_.end()) std::rotate(windows_.begin(), at, at + 1);
}

void InstrumentTick::RemoveWindow(SteppedWindow* window) {
  // The latch must not outlive the window: a new window at the same address
  // would otherwise be taken for it. Every window in error had its step for
  // the latched change in that walk, so the change counts as caught up.
  if (first_in_error_ == window) {
    first_in_error_ = nullptr;
    error_generation_ = latch_generation_;
  }
  auto it = std::find(windows_.begin(), windows_.end(), window);
  if (it == windows_.end()) return;
  if (walk_depth_ > 0) {
    *it = nullptr;  // a walk is running over the list: leave the slots in place
    holes_ = true;
  } else {
    windows_.erase(it);
  }
}

std::size_t InstrumentTick::WindowCount() const {
  return static_cast<std::size_t>(
      std::count_if(windows_.begin(), windows_.end(), [](auto* w) { return w != nullptr; }));
}

void InstrumentTick::Compact() {
  if (walk_depth_ > 0 || !holes_) return;
  windows_.erase(std::remove(windows_.begin(), windows_.end(), nullptr), windows_.end());
  holes_ = false;
}

bool InstrumentTick::StartInstrumentTimer() {
  while (!host_.StartTimer()) {
    const int answer = platform::MessageBox(host_.OwnerWindow(), "計測機器用タイマを作成できません",
                                            "Zolvem Beranth", platform::kMbRetryCancel);
    if (answer != platform::kIdRetry) {
      StartupStatus = kStartupTimerRefused;
      PostQuit(0);
      timer_running_ = false;
      return false;
    }
  }
  timer_running_ = true;
  return true;
}

void InstrumentTick::PauseInstruments() {
  host_.StopTimer();
  timer_running_ = false;
  ++model_.PauseCount;
}

void InstrumentTick::ResumeInstruments() {
  if (model_.PauseCount <= 0) return;
  if (--model_.PauseCount == 0) StartInstrumentTimer();
}

void InstrumentTick::KillTimer() {
  host_.StopTimer();
  timer_running_ = false;
}

void InstrumentTick::OnTimer(int timer_id, const std::function<void()>& own_work) {
  if (StartupStatus < 0) StartupStatus = 0;
  if (host_.PendingOpenAction() == kCommandLineOpenWaiting) {
    // Marked as running first: a nested message loop of the question or the
    // reading delivers further timer messages, which must not open it again.
    host_.SetPendingOpenAction(kCommandLineOpenRunning);
    host_.OpenCommandLineFile();
    host_.SetPendingOpenAction(kCommandLineOpenNone);
  }
  if (timer_id == kInstrumentTimerId) {
    Walk();
  } else if (own_work) {
    own_work();
  }
  ApplyAutomaticRule();
}

void InstrumentTick::Walk() {
  ++walk_depth_;
  // Index and size are read afresh: a step may add or remove windows.
  for (std::size_t i = 0; i < windows_.size(); ++i) {
    if (SteppedWindow* w = windows_[i]) StepInstrument(*w);
  }
  --walk_depth_;
  Compact();
}

void InstrumentTick::Latch(SteppedWindow& window) {
  if (first_in_error_) return;
  first_in_error_ = &window;
  latch_generation_ = model_.NetlistGeneration;
}

void InstrumentTick::StepInstrument(SteppedWindow& window) {
  CircuitModel& m = model_;
  if (&window == first_in_error_) {
    first_in_error_ = nullptr;
    error_generation_ = m.NetlistGeneration;
  }
  const bool fresh_netlist = m.NetlistGeneration != error_generation_;
  if (window.SteppedWindowId() == kCirAnalysisWindowId) {
    if (m.AnalysisInterval == 0 || m.AutoAnalysis == 0) {
      analysis_tick_count_ = 0;
      return;
    }
    if (m.SingleStepMode) {
      if (!m.SingleStepRequest || window.HasError()) return;
      window.Step();
      m.SingleStepRequest = false;
      analysis_tick_count_ = 0;
      return;
    }
    ++analysis_tick_count_;
    if (analysis_tick_count_ * kInstrumentTickMilliseconds < m.AnalysisInterval) {
      // Not yet due; a window in error still gets its one step per change.
      if (window.HasError() && fresh_netlist) {
        Latch(window);
        window.Step();
      }
      return;
    }
    analysis_tick_count_ = 0;
  }
  if (!window.HasError()) {
    window.Step();
    return;
  }
  if (fresh_netlist) {
    // Latched before the step: a box shown inside it runs a nested walk.
    Latch(window);
    window.Step();
  }
}

void InstrumentTick::ApplyAutomaticRule() {
  CircuitModel& m = model_;
  if (!m.AutoAnalysis) return;
  bool wanted = m.TesterCount > 0;
  if (!wanted) {
    const int count = std::clamp<int>(m.PartCount, 0, static_cast<int>(m.Parts.size()));
    for (int i = 0; i < count && !wanted; ++i) wanted = m.Parts[i].kind == kKindLed;
  }
  if (wanted) {
    if (m.AnalysisInterval == 0) m.AnalysisInterval = kAutoAnalysisInterval;
    return;
  }
  m.AnalysisInterval = 0;
  host_.ResetAnalysisTime();
}

void InstrumentTick::CmInterval(int command) {
  CircuitModel& m = model_;
  if (command >= kCmInterval50 && command <= kCmInterval2000) {
    const std::int32_t value = kIntervalOfCommand[command - kCmInterval50];
    if (m.AnalysisInterval != value) {
      m.Modified = 1;
      m.AnalysisInterval = value;
    }
    m.AutoAnalysis = 1;
  } else if (command == kCmIntervalStop && m.AnalysisInterval != 0) {
    m.Modified = 1;
    m.AnalysisInterval = 0;
    m.AutoAnalysis = 0;
  }
}

bool InstrumentTick::IntervalChecked(int command) const {
  if (command >= kCmInterval50 && command <= kCmInterval2000) {
    return model_.AnalysisInterval == kIntervalOfCommand[command - kCmInterval50];
  }
  return command == kCmIntervalStop && model_.AnalysisInterval == 0;
}

}  // namespace zb
