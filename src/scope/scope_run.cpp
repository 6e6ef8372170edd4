/*
 * Runs one oscilloscope's circuit analysis tick by tick and turns the solved points into samples,
 * traces, peaks, trigger events and sound. Step is the per-tick entry: it reacts to reset and
 * netlist counters, rereads probe lines, lets SetupAnalysis rebuild or keep the engine, and then
 * lets RunDots advance the solution. RunDots solves sub-points, stores a sample at each dot
 * through StoreSample and hands over to EndOfSweep once the sweep is full. ChannelValue,
 * MeasureChannel and ProbeCurrent read a channel as a voltage difference or a traced current, and
 * UpdateChannelMeans supplies the means that AC coupling subtracts. All of them share the face's
 * ScopeState and ring buffers, and they move the sweep forward through SampleIndex, DotIndex and
 * AnalysisState.
 */
#include "scope/scope_run.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "model/array_set_guard.h"
#include "model/netlist_text.h"
#include "platform/message_box.h"
#include "schematic/point_lookup.h"
#include "schematic/schematic_measure_queries.h"
#include "scope/face_paint_rules.h"
#include "simulation/carried_solution.h"
#include "simulation/cir_analysis.h"
#include "simulation/device_models.h"
#include "simulation/engine_host.h"
#include "simulation/limits.h"

namespace zb {

namespace {

// A built table whose order reaches this count is refused with the too-large message.
constexpr int kMaxScopeUnknowns = 300;
// Caps the sub-points per dot when they are aligned to an external source's sample period.
constexpr int kSubPointsAlignCap = 1000;

std::size_t U(int i) { return static_cast<std::size_t>(i); }

// Maps a one-step-back ring index into range: -1 becomes kRingSize - 1. It only holds for i no
// lower than -kRingSize.
int WrapBack(int i) { return i < 0 ? i + kRingSize : i; }

}  // namespace

int ScopeStepsPerTick(int unknowns, bool sound_output, int dots_per_screen) {
  // Without sound: 5 dots per tick below 61 unknowns, 3 up to 100, then 1. With sound the share of
  // a screen shrinks instead: 80 unknowns and 400 dots give 200.
  if (!sound_output) return unknowns < 61 ? 5 : unknowns <= 100 ? 3 : 1;
  return unknowns < 61     ? dots_per_screen
         : unknowns <= 100 ? dots_per_screen / 2
                           : dots_per_screen / 4;
}

int ScopeSweepEnd(const ScopeState& s, bool fixed_step) {
  double end = s.DotsPerScreen;
  if (s.FftMode) {
    end = s.FftSize;
  } else if (fixed_step && s.FixStepTime > 0.0) {
    // Adding 0.5 before truncating rounds the sample count: a 1e-3 s sweep at a 1e-6 s step gives
    // 1000.
    end = std::trunc(s.SweepTime / s.FixStepTime + 0.5);
  }
  // The rings hold every sample of a sweep.
  if (!(end >= 1.0)) return 1;
  return static_cast<int>(std::min<double>(end, kRingSize - 1));
}

double PeakDisplayValue(double v) {
  if (std::fabs(v) < 1e-50) return 0.0;
  // Keeps five significant digits: for 123.456789, floor(log10) is 2, so e = 2 and
  // trunc(12345.6789) x 1e-2 gives 123.45. The guard above keeps log10 off zero.
  const int e = 4 - static_cast<int>(std::floor(std::log10(std::fabs(v))));
  return std::trunc(v * std::pow(10.0, e)) * std::pow(10.0, -e);
}

ScopeRun::ScopeRun(CircuitModel& model, ScopeFace& face, ScopeFaceHost& host,
                   EngineHost& engine_host)
    : ScopeRun(model, face, host, engine_host, ProgramElementRows()) {}

ScopeRun::ScopeRun(CircuitModel& model, ScopeFace& face, ScopeFaceHost& host,
                   EngineHost& engine_host, const ElementDispatch& rows)
    : model_(model), face_(face), host_(host), engine_host_(engine_host), dispatch_(rows) {
  // The engine, the solution buffer and the query object are owned here; the dispatch reference
  // they use is the member bound above.
  engine_ = std::make_unique<EngineCore>(EnginePolicy::Oscilloscope(), dispatch_, engine_host_);
  EndSolution.assign(kMatrixSize, 0.0);
  queries_ = std::make_unique<SchematicMeasureQueries>(model_);
  lines_.reserve(kNetlistLines);
  // Taking the current count means the first Step does not stop sound output.
  CircuitResetCountSeen = model_.CircuitResetCount;
}

ScopeRun::~ScopeRun() = default;

bool ScopeRun::FixedStepApplies() const {
  const ScopeState& s = face_.State();
  return s.FixStep && s.TimeBaseMode == kTimeBaseTime && !s.FftMode && !s.SoundOutput;
}

void ScopeRun::Step() {
  ScopeState& s = S();
  traces_changed_ = false;
  // Nothing is computed while the screen is 12 pixels wide or narrower.
  if (L().ScreenWidth <= 12) return;
  if (model_.CircuitResetCount != CircuitResetCountSeen) {
    CircuitResetCountSeen = model_.CircuitResetCount;
    face_.StopSoundOutput();
  }
  // Each scope owns one bit of the model's reset mask, chosen by its number.
  const std::int32_t bit = 1 << s.ScopeNumber;
  const bool reset = (model_.AnalysisResetBits & bit) != 0;
  // A seen generation of -1 marks a scope that has never been set up, so its first tick always
  // restarts.
  if ((s.NetlistGenerationSeen < model_.NetlistGeneration && s.AnalysisState == 3) ||
      s.NetlistGenerationSeen == -1) {
    s.AnalysisState = 1;
    if (reset || s.NetlistGenerationSeen == -1) {
      SingleFired = 0;
      s.RestartRequest = true;
      host_.Redraw(ScopeArea::kNewButton, 0);
    }
  }
  if (model_.ProbeNetGeneration != s.ProbeNetGenerationSeen) {
    s.ProbeNetGenerationSeen = model_.ProbeNetGeneration;
    ReadProbeLines();
  }
  SetupAnalysis(reset);
  // Cleared only after SetupAnalysis has read it, and only this scope's bit.
  model_.AnalysisResetBits &= ~bit;
  // RunDots returns false only for a held sweep that has not yet reached its end; the channel
  // reads below are then skipped.
  if (model_.NetlistReady == 1 && s.AnalysisState == 3 && !RunDots()) return;
  // The probe points' current directions follow the last point.
  for (int c = 0; c < kScopeChannels; ++c) {
    if (Probed(c)) ChannelValue(c);
  }
  if (traces_changed_) host_.Redraw(ScopeArea::kTraces, 0);
}

void ScopeRun::ReadProbeLines() {
  ScopeState& s = S();
  ProbeLineCount = 0;
  // Eight probe slots per scope, two per channel (plus and minus).
  const int first = s.ScopeNumber * 8;
  const int count =
      std::clamp<int>(model_.NetlistLineCount, 0, static_cast<int>(model_.NetlistLines.size()));
  for (int i = 0; i < count && ProbeLineCount < 2 * kScopeChannels; ++i) {
    const NetlistLine& text = model_.NetlistLines[U(i)];
    ProbeLine probe;
    if (!ReadVoutLine(std::string_view(text.data(), text.size()), probe)) continue;
    const int net = probe.Net;
    const int slot = probe.Slot;
    // Slots of channels beyond ChannelCount are ignored.
    if (slot < first || slot >= first + 2 * s.ChannelCount) continue;
    if (ProbeNets[U(ProbeLineCount)] != net) {
      ProbeNets[U(ProbeLineCount)] = net;
      // Slot to channel index: slot 13 gives (13 % 8) / 2 = 2.
      const int c = (slot % 8) / 2;
      s.ChannelMean[U(c)] = 0.0;
      // UpdateChannelMeans sizes its window as MeanWindow + SampleIndex - 1, so starting at
      // -SampleIndex restarts the mean's history from this sample.
      s.MeanWindow[U(c)] = -s.SampleIndex;
    }
    ++ProbeLineCount;
  }
}

void ScopeRun::FullReset() {
  ScopeState& s = S();
  face_.StepTimeBase(0);
  s.SpectraDrawn = false;
  PendingStep = 0.0;
  if (s.DotsPerScreen > 0) s.TimePerDot = s.SweepTime / s.DotsPerScreen;
  engine_->IterationCount = 0;
  // The Newton schedule restarts only on a restart request or while already in the transient
  // phase.
  if (s.RestartRequest || Schedule.InTransientPhase()) Schedule.Restart();
  ResetAcquisitionState(s, face_.Buffers());
  s.PeakValue.fill(0.0);
  s.PeakDisplay.fill(0.0);
  settled_values_.fill(0.0);
  s.PeakChanged.fill(0);
  s.ChannelMean.fill(0.0);
  s.FftDataReady = false;
}

void ScopeRun::SetupAnalysis(bool fresh) {
  ScopeState& s = S();
  // A rebuild must fall between dots: only when the next sub-point completes the current dot.
  const bool at_boundary = s.SubPointCounter == s.SubPoints - 1;
  const bool rebuild = model_.NetlistReady == 1 && s.AnalysisState == 1 &&
                       model_.NetlistGeneration != s.NetlistGenerationSeen && at_boundary;
  // Restarts are honoured while running or with a freeze requested, not while held.
  const bool restart = s.RestartRequest && (s.RunState == kRunning || s.RunState == 1);
  const bool frozen = model_.NetlistReady == 1 && s.AnalysisState == 3 &&
                      model_.NetlistGeneration < s.NetlistGenerationSeen && s.FreshSweep &&
                      s.RunState != kRunning && at_boundary;
  // With no reason to rebuild, the analysis stays as built and the state returns to the running
  // value 3.
  if (!rebuild && !restart && !frozen) {
    s.AnalysisState = 3;
    return;
  }
  s.ExtSourcePeriod = -1.0;
  ProbeLineCount = 0;
  s.NetlistGenerationSeen = model_.NetlistGeneration;
  s.ErrorArithmetic = 0;
  // A carried rebuild keeps the running circuit's solution, and is only taken for a netlist change
  // in the transient phase without reset or restart.
  const bool carried = !fresh && !s.RestartRequest && Schedule.InTransientPhase();
  // A fresh tick's reset restarts the Newton schedule as NEW does.
  if (!carried) {
    if (fresh) Schedule.Restart();
    FullReset();
  }

  const int count =
      std::clamp<int>(model_.NetlistLineCount, 0, static_cast<int>(model_.NetlistLines.size()));
  lines_.clear();
  for (int i = 0; i < count; ++i) {
    const NetlistLine& line = model_.NetlistLines[U(i)];
    // strnlen stops at the first NUL inside the fixed line buffer, so padding after the text is
    // not passed on.
    lines_.emplace_back(line.data(), strnlen(line.data(), line.size()));
  }
  NetlistInput input;
  input.Lines = lines_;
  input.LineParts = std::span<const std::int32_t>(model_.NetlistLinePart)
                        .first(std::min<std::size_t>(model_.NetlistLinePart.size(), lines_.size()));
  // The running circuit goes on from its last point: the new table's
  // solution is seeded by element name, not left at rest.
  CarriedSolution kept;
  if (carried) kept.Capture(*engine_, dispatch_);
  const ParseOutcome& built = engine_->Build(
      input, carried ? BuildMode::kCarriedOver : BuildMode::kFreshStart, s.RestartRequest);
  // The captured solution is restored only into a table that was accepted.
  if (carried && !built.TooLarge) kept.Restore(*engine_, dispatch_);
  const int first = s.ScopeNumber * 8;
  for (const ProbeLine& probe : built.Probes) {
    if (probe.Slot < first || probe.Slot >= first + 2 * s.ChannelCount) continue;
    if (ProbeLineCount >= 2 * kScopeChannels) break;
    ProbeNets[U(ProbeLineCount++)] = probe.Net;
    // The state becomes 3 only if at least one probe belongs to this scope; otherwise it keeps the
    // value it had, and below FreshSweep is cleared.
    s.AnalysisState = 3;
  }
  s.ExtSourcePeriod = built.SampleStep;
  SoundInputSource = built.SoundInputSource;

  // Accepted only with no oversized table, no number past the table and fewer than
  // kMaxScopeUnknowns unknowns.
  if (!built.TooLarge && built.NumberPastTable.empty() && built.Order < kMaxScopeUnknowns) {
    s.ErrorTooLarge = 0;
    if (!carried) {
      face_.StepTimeBase(0);
      for (int c = 0; c < kScopeChannels; ++c) {
        const double span = s.RangeTop[U(c)] - s.RangeBottom[U(c)];
        // An 80-row screen over a range from -5 to 5 gives 8 pixels per unit; a zero span keeps
        // the old scale instead of dividing by zero.
        if (span != 0.0) s.PixelsPerUnit[U(c)] = L().ScreenHeight / span;
      }
      s.DisplayHeld = false;
      if (fresh || s.RestartRequest) host_.Redraw(ScopeArea::kWholeFace, 0);
      if (s.AnalysisState == 3) {
        s.FreshSweep = true;
        s.RestartRequest = false;
        if (!s.Minimized) host_.Redraw(ScopeArea::kNewButton, 0);
      } else {
        s.FreshSweep = false;
      }
    }
    return;
  }
  // State 1 makes the next tick try the build again, while the latch keeps the box from
  // reappearing until a build succeeds.
  s.AnalysisState = 1;
  if (!s.ErrorTooLarge) {
    // Latched before the box: its message loop runs the tick again.
    s.ErrorTooLarge = 1;
    if (built.NumberPastTable.empty()) {
      engine_host_.ShowMessage(kScopeTooLargeText, kScopeTooLargeCaption,
                               platform::kMbOk | platform::kMbIconHand);
    } else {
      engine_host_.ShowMessage(NumberPastTableText(built.NumberPastTable), kScopeTooLargeCaption,
                               platform::kMbOk | platform::kMbIconHand);
    }
  }
}

bool ScopeRun::RunDots() {
  ScopeState& s = S();
  // Sound output computes one point per dot; the sub-points come back after.
  if (s.SoundOutput != last_sound_state_) {
    last_sound_state_ = s.SoundOutput;
    if (s.SoundOutput) {
      sound_sub_points_ = s.SubPoints;
      s.SubPoints = 1;
    } else if (sound_sub_points_ > 0) {
      s.SubPoints = sound_sub_points_;
    }
  }
  double base = s.TimePerDot;
  if (FixedStepApplies()) {
    // A pending StepNow becomes the fixed step and restarts the fixed state, so the acquisition is
    // reset below as on entry.
    if (s.StepNow != 0.0) {
      s.FixStepTime = s.StepNow;
      s.StepNow = 0.0;
      fixed_state_ = false;
      s.SubPoints = s.SubPointsSaved;
    }
    if (!fixed_state_) {
      s.SubPointsSaved = s.SubPoints;
      // A sweep still in progress is cleared and restarted so that no sweep mixes step sizes.
      if (s.SampleIndex <= s.SweepEnd) {
        host_.Redraw(ScopeArea::kScreenClear, 0);
        face_.ResetAcquisition();
      }
    }
    base = s.FixStepTime;
    s.SubPoints = 1;
    fixed_state_ = true;
  } else if (fixed_state_) {
    s.SubPoints = s.SubPointsSaved;
    host_.Redraw(ScopeArea::kScreenClear, 0);
    face_.ResetAcquisition();
    fixed_state_ = false;
  }
  s.SubPoints = std::max(1, s.SubPoints);
  int target = s.DotIndex + ScopeStepsPerTick(Unknowns(), s.SoundOutput != 0, s.DotsPerScreen);
  while (s.DotIndex < target) {
    // Without sound a tick never advances more than 5 dots; when DotIndex has moved back, this
    // lets the current pass finish and then ends the loop.
    if (!s.SoundOutput && target - s.DotIndex > 5) target = s.DotIndex;
    if (s.SampleIndex > s.SweepEnd || s.RunState == kHeld) return EndOfSweep();
    if (s.RunState == kRunning && s.DisplayHeld) {
      s.DisplayHeld = false;
      host_.Redraw(ScopeArea::kMeasureArea, 0);
      if (s.FftMode) host_.Redraw(ScopeArea::kSpectra, 0);
    }
    // AUTO while not running, past the first dot and with no history: jump past the sweep end, so
    // the next pass goes to EndOfSweep.
    if (s.TriggerMode == kTriggerAuto && s.DotIndex != 0 && s.SweepHistoryCount == 0 &&
        s.RunState != kRunning) {
      s.SampleIndex = s.SweepEnd + 1;
      return true;
    }
    if (s.SweepHistoryCount <= s.SweepEnd) {
      s.DisplayedSweepTime = 0.0;
      s.DisplayedSampleRate = 0.0;
    }
    if (s.SubPointsForced != 0) forced_seen_ = s.SubPointsForced;
    if (s.ExtSourcePeriod <= 0.0) {
      if (SavedSubPoints > 0) s.SubPoints = SavedSubPoints;
      SavedSubPoints = -1;
    } else {
      if (SavedSubPoints == -1) SavedSubPoints = s.SubPoints;
      // m is the fewest sub-points that keep each sub-step within the source's period: a 1e-3 s
      // dot at a 3e-4 s period gives ceil(3.33) = 4. The -1e-12 keeps an exact ratio of 3 from
      // becoming 4.
      const int m = std::max(1, static_cast<int>(std::ceil(base / s.ExtSourcePeriod - 1e-12)));
      if (m < s.SubPoints) {
        if (m < forced_seen_ && forced_seen_ < s.SubPoints) s.SubPoints = forced_seen_;
        // Outside time mode the count rounds up to a multiple of m: 10 sub-points with m 4 become
        // 12.
        if (s.TimeBaseMode != kTimeBaseTime) s.SubPoints = m * ((s.SubPoints + m - 1) / m);
      } else {
        s.SubPoints = m;
      }
      s.SubPoints = std::min(s.SubPoints, kSubPointsAlignCap);
    }
    const double r = base / s.SubPoints;
    double h = kDcStep;
    if (Schedule.InTransientPhase()) {
      // A pending step P shorter than r splits one point: P is solved but not counted, which
      // leaves -(P - r) = 0.7r for P 0.3r, and that remainder is solved as the counted point.
      if (PendingStep == 0.0) {
        h = r;
      } else if (PendingStep > 0.0) {
        h = PendingStep;
        PendingStep = -PendingStep;
      } else {
        h = s.TimeBaseMode == kTimeBaseTime ? -PendingStep : r;
        PendingStep = 0.0;
      }
    }
    // Without an external source the period handed to the solver is the dot's time.
    const double sample_period = s.ExtSourcePeriod > 0.0 ? s.ExtSourcePeriod : base;
    SingleFired = 0;
    s.AnalysisState = 4;
    Solve(h, sample_period);
    engine_->IterationCount = 0;
    engine_->AcceptSolution();
    // The pending part of a split point is not counted as a sub-point; the loop solves the
    // remainder next.
    if (PendingStep < 0.0 && h != kDcStep) {
      PendingStep = -PendingStep - r;
      s.AnalysisState = 3;
      continue;
    }
    if (!Schedule.InTransientPhase()) {
      RetryStep = -1.0;
      Schedule.OnOperatingPointConverged();
      // After the operating point, the counter stands one short of a dot, so the next counted
      // point completes it.
      s.SubPointCounter = s.SubPoints - 2;
      // Every channel starts armed on the side opposite the slope, so the first crossing can fire.
      s.TriggerArmedSide.fill(s.TriggerRising ? 1 : -1);
    }
    ++s.SubPointCounter;
    const bool dot = s.SubPointCounter >= s.SubPoints;
    if (dot) {
      StoreSample(true);
      if (s.SampleIndex == s.SweepEnd) {
        // Keeps the solution of the sweep's last sample.
        std::copy(engine_->PrevStep(), engine_->PrevStep() + kMatrixSize, EndSolution.begin());
      }
      ++s.SampleIndex;
      FollowDotIndex();
    }
    for (int c = 0; c < kScopeChannels; ++c) {
      if (!Probed(c)) continue;
      const double v = ChannelValue(c);
      // The raw ring stores the uncoupled value that UpdateChannelMeans averages.
      if (dot) face_.Buffers()->RawRing[U(c)][U(s.RawRingIndex)] = v;
      TrackPeak(c, Coupled(c, v));
    }
    if (dot) {
      s.RawRingIndex = (s.RawRingIndex + 1) % kRingSize;
      s.SubPointCounter = 0;
      // A forced sub-point count is applied once, after a completed dot, and never in fixed-step
      // mode.
      if (!FixedStepApplies() && s.SubPointsForced != 0) {
        s.SubPoints = s.SubPointsForced;
        s.SubPointsForced = 0;
      }
    }
    // A new netlist at a dot boundary ends the tick with state 1, so the next tick's SetupAnalysis
    // rebuilds.
    if (model_.NetlistGeneration != s.NetlistGenerationSeen &&
        s.SubPointCounter == s.SubPoints - 1) {
      s.AnalysisState = 1;
      return true;
    }
    s.AnalysisState = 3;
  }
  return true;
}

void ScopeRun::Solve(double h, double sample_period) {
  ScopeState& s = S();
  EngineCore& e = *engine_;
  // The marker belongs to the point's first iteration.
  e.SourceMarker = RetryStep;
  RetryStep = 0.0;
  const bool accepted = e.SolveOscilloscope(h, sample_period, Schedule);
  s.AnalysisState = 5;
  if (accepted) {
    // When SolveOscilloscope returns true, the counter is pushed to SubPoints, so the increment in
    // RunDots completes the dot.
    s.SubPointCounter = s.SubPoints;
    RetryStep = -1.0;
  }
}

void ScopeRun::FollowDotIndex() {
  ScopeState& s = S();
  if (s.FftMode && s.FftSize > 0) {
    // Maps the sample to its screen dot: FFT size 512, 120 dots and sample 256 give dot 60.
    s.DotIndex =
        static_cast<int>(static_cast<double>(s.SampleIndex) * s.DotsPerScreen / s.FftSize + 0.5);
  } else if (s.FixStep && s.SweepEnd > 0) {
    s.DotIndex =
        static_cast<int>(static_cast<double>(s.SampleIndex) * s.DotsPerScreen / s.SweepEnd + 0.5);
  } else {
    s.DotIndex = s.SampleIndex;
  }
}

bool ScopeRun::EndOfSweep() {
  ScopeState& s = S();
  // Returns false only while held before the sweep's end; every other path returns true.
  if (s.SampleIndex <= s.SweepEnd && s.RunState == kHeld) return false;
  // A held sweep of an iconic window asks for attention every six ticks.
  if (!host_.WindowIconic()) {
    flash_count_ = -1;
  } else if (!s.DisplayHeld) {
    flash_count_ = 0;
  } else if (flash_count_ >= 0 && ++flash_count_ > 5) {
    host_.FlashWindow();
    flash_count_ = 0;
  }
  if (s.DisplayedSweepTime == 0.0) s.DisplayedSweepTime = s.SweepTime;
  if (s.DisplayedSampleRate == 0.0) s.DisplayedSampleRate = s.FftSampleRate;
  if (s.SampleIndex > s.SweepEnd) {
    s.FftDataReady = true;
    if (s.FftMode && !s.SpectraDrawn) host_.RefreshSpectra();
    // A requested freeze becomes a hold only once the sweep is complete.
    if (!s.DisplayHeld && s.RunState == kFreezeRequested) {
      s.RunState = kHeld;
      s.DisplayHeld = true;
      if (!s.Printing) host_.Redraw(ScopeArea::kWholeFace, 0);
      s.SpectraDrawn = true;
    }
    if (s.FftMode && !s.SpectraDrawn) {
      host_.Redraw(ScopeArea::kSpectra, 0);
      s.SpectraDrawn = true;
    }
  }
  // The instruments are paused around the export and the request is cleared afterwards.
  if (s.ExportRequest && !s.Printing) {
    host_.PauseInstruments();
    host_.ExportAnalysisText();
    host_.ResumeInstruments();
    s.ExportRequest = 0;
    host_.Redraw(ScopeArea::kExportButton, 0);
  }
  if (s.RunState == kRunning) {
    // SINGLE freezes after its first triggered sweep; SingleFired keeps it from doing so twice.
    if (s.TriggerMode == kTriggerSingle && SingleFired == 0 && s.TriggerFired) {
      SingleFired = 1;
      s.RunState = kFreezeRequested;
      host_.Redraw(ScopeArea::kFreezeButton, 0);
    } else {
      ++s.WaitTicks;
      const int wait = s.SoundOutput ? 1 : 15;
      // A new sweep starts after more than 15 ticks (1 with sound), or at once in NORM or SINGLE
      // while untriggered.
      if (s.WaitTicks > wait || (s.TriggerMode != kTriggerAuto && !s.TriggerFired)) {
        if (s.TriggerMode == kTriggerAuto) host_.Redraw(ScopeArea::kScreenClear, 0);
        UpdateChannelMeans();
        face_.RestartSweep();
        if (s.FftMode) SetupFft(s, L().ScreenWidth);
        if (s.TriggerMode == kTriggerAuto) {
          // In AUTO the new sweep begins by replaying the ring's last value as its first sample.
          StoreSample(false);
          ++s.SampleIndex;
          FollowDotIndex();
        }
        if (s.FftMode) host_.Redraw(ScopeArea::kTimeBaseArea, 0);
        s.WaitTicks = 0;
      }
    }
  } else {
    if (s.TriggerMode == kTriggerSingle) SingleFired = 1;
    // Held counts stop at 15, so after resuming the first tick already exceeds the wait and
    // restarts.
    s.WaitTicks = std::min(s.WaitTicks + 1, 15);
  }
  return true;
}

double ScopeRun::ChannelValue(int c) {
  if (c < 0 || c >= kScopeChannels) return 0.0;
  // A point that a hard step left unconverged is no reading: the channel
  // holds the last converged one, on the trace and in the readouts.
  if (!engine_->LastStep.Settled()) return settled_values_[U(c)];
  const double v = MeasureChannel(c);
  settled_values_[U(c)] = v;
  return v;
}

double ScopeRun::MeasureChannel(int c) {
  const ScopeState& s = face_.State();
  // Arrow kinds reset to 3 on each read; current probes overwrite them while tracing.
  ProbeArrowKind[U(2 * c)] = ProbeArrowKind[U(2 * c + 1)] = 3;
  if (!Probed(c)) return 0.0;
  if (s.ChannelKind[U(c)] == kChannelVoltage) {
    const double* v = engine_->LastIterate();
    // Net 0 and indices outside the matrix read 0 volts.
    auto at = [v](int net) { return net > 0 && net < kMatrixSize ? v[net] : 0.0; };
    return at(ProbeNets[U(2 * c)]) - at(ProbeNets[U(2 * c + 1)]);
  }
  // The probe nets are the analysed circuit's nodes: the wires and parts
  // are read from the set the netlist was built from. While a rebuild is
  // pending the set is refused and the channel reads 0.
  const SecondArraySet tables(model_, false);
  if (!tables.Selected()) return 0.0;
  double current[2] = {0.0, 0.0};
  for (int side = 0; side < 2; ++side) {
    const int line = 2 * c + side;
    const std::size_t slot = U(s.ScopeNumber * 8 + line);
    if (slot >= model_.ScopeProbes.size()) continue;
    const IntPoint p{model_.ScopeProbes[slot].x, model_.ScopeProbes[slot].y};
    int found = 0;
    const double i = ProbeCurrent(p, line, found);
    current[side] = i;
    // Low bits give the sign (0 zero, 1 positive, 2 negative); 0x10 marks a point where no current
    // was found.
    ProbeCurrentSign[U(line)] = (i == 0.0 ? 0 : i > 0.0 ? 1 : 2) | (found == 0 ? 0x10 : 0);
  }
  return current[0] - current[1];
}

// found ends as 1 for a full reading, 2 for a partial trace and 0 for none. Ammeters are tried
// first, then wires through the point, then part pins, and a partial trace last.
double ScopeRun::ProbeCurrent(IntPoint p, int line, int& found) {
  const double* v = engine_->LastIterate();
  auto at = [v](int net) { return net > 0 && net < kMatrixSize ? v[net] : 0.0; };
  found = 0;
  double result = 0.0;
  // An ammeter at the point gives its current without any tracing.
  for (int t = 0; t < kTesters; ++t) {
    const ModelHost::TesterState tester = model_.host().Tester(t + 1);
    if (!tester.exists || tester.mode != ModelHost::kTesterCurrentMode) continue;
    if (!(tester.resistance > 0.0) || U(2 * t + 1) >= model_.TesterProbes.size()) continue;
    const ProbeSlot& plus = model_.TesterProbes[U(2 * t)];
    const ProbeSlot& minus = model_.TesterProbes[U(2 * t + 1)];
    // An ammeter's current is the voltage across its probes over its resistance, added at its plus
    // probe and subtracted at its minus probe.
    const double i = (at(plus.net) - at(minus.net)) / tester.resistance;
    if (IntPoint{plus.x, plus.y} == p) {
      result += i;
      found = 1;
    }
    if (IntPoint{minus.x, minus.y} == p) {
      result -= i;
      found = 1;
    }
    if (found) ProbeArrowKind[U(line)] = 0x20;
  }
  if (found) return std::fabs(result) < 1e-15 ? 0.0 : result;

  const int net = line < 2 * kScopeChannels ? ProbeNets[U(line)] : -1;
  const AnalysisResultView view =
      AnalysisResultView::Of(engine_->Table(), engine_->History(),
                             std::span<const double>(engine_->PrevStep(), kMatrixSize));
  MeasureContext ctx;
  ctx.Window = queries_.get();
  ctx.View = &view;
  TesterFlags testers;
  for (int t = 0; t < kTesters; ++t) {
    const ModelHost::TesterState tester = model_.host().Tester(t + 1);
    if (tester.exists) testers.open |= 1u << t;
    if (tester.exists && tester.mode == ModelHost::kTesterCurrentMode) {
      testers.current_mode |= 1u << t;
    }
  }
  bool partial = false;
  double partial_result = 0.0;
  int partial_arrow = 0;
  int d = -1;
  int attempts = 0;
  int from = 0;
  const int wires = std::min<int>(model_.WireCount, static_cast<int>(model_.Wires.size()));
  // Each wire through the point on the probe's net is walked one way and then the other before the
  // search moves past it.
  while (found != 1 && from < wires) {
    int state = d;
    IntPoint end{};
    const int hit = FindWireThroughPoint(model_, from, p, net, state, end);
    if (hit < 0) break;
    const int wire = hit - 1;
    if (net >= 0 && model_.Wires[U(wire)].net != net) {
      from = hit;
      continue;
    }
    d = state;
    ProbeArrowKind[U(line)] = (IsWireHorizontal(model_, wire) ? 1 : 0) | (d & 0x10);
    const bool against = (ProbeArrowKind[U(line)] & 0x10) != 0;
    // With the 0x10 bit the walk runs from the wire's far end back to the point.
    const IntPoint a = against ? end : p;
    const IntPoint b = against ? p : end;
    std::vector<TracePoint> points;
    for (const WirePointHit& probe : FindTesterProbesOnSegment(model_, a, b, net, true, testers)) {
      points.push_back({probe.point, probe.orientation});
    }
    points.push_back({end, IsWireHorizontal(model_, wire) ? 1 : 0});
    double sum = 0.0;
    ctx.Visited.clear();
    const int traced = TraceMeasurement(ctx, sum, points, net, wire, true, false);
    if (traced == 1 && sum != kNoCurrentMarker) {
      // The sum is negated when d's direction bits are zero.
      result = (d & ~0x10) == 0 ? -sum : sum;
      found = 1;
      break;
    }
    if (traced == 2) {
      partial = true;
      partial_result = sum;
      partial_arrow = ProbeArrowKind[U(line)];
    }
    if (++attempts < 2) {
      // The same wire walked the other way.
      d = (d & ~0x10) == 0 ? 1 : 0;
      from = wire;
    } else {
      attempts = 0;
      d = -1;
      from = hit;
    }
    result = 0.0;
  }
  if (found != 1) {
    // A part's pin at the point.
    TraceElementQuery query;
    query.point = p;
    query.start = 0;
    std::string name;
    int pin = -1;
    // The guard bounds the walk over parts; a code of 0 ends it, and a negative code only advances
    // the start by one.
    for (int guard = 0; guard < kMaxTracePoints; ++guard) {
      const int code = queries_->NextElementAtPoint(query, pin, name);
      if (code == 0) break;
      double current = 0.0;
      if (code > 0 && MeasureAtPin(ctx, name, pin, current, false)) {
        result = current;
        found = 1;
        ProbeArrowKind[U(line)] = code;
        break;
      }
      query.start = code > 0 ? code : query.start + 1;
    }
  }
  if (found != 1 && partial) {
    found = 2;
    result = partial_result;
    ProbeArrowKind[U(line)] = partial_arrow;
  }
  return std::fabs(result) < 1e-15 ? 0.0 : result;
}

double ScopeRun::Coupled(int c, double v) const {
  const ScopeState& s = face_.State();
  // AC subtracts the channel's mean, GND reads 0 and any other coupling passes the value on.
  if (s.Coupling[U(c)] == kCouplingAc) return v - s.ChannelMean[U(c)];
  if (s.Coupling[U(c)] == kCouplingGnd) return 0.0;
  return v;
}

void ScopeRun::TrackPeak(int c, double v) {
  ScopeState& s = S();
  const std::size_t ci = U(c);
  const bool first = s.DotIndex == 0 && s.SampleIndex == 0;
  // The sweep's first sample always sets the peak; later ones only beat it upward with PeakIsMax
  // set, or downward without it.
  if (!first && !(s.PeakIsMax && v > s.PeakValue[ci]) && !(!s.PeakIsMax && v < s.PeakValue[ci])) {
    return;
  }
  s.PeakValue[ci] = v;
  const double d = PeakDisplayValue(v);
  // A display value of 0 always flags a change.
  if (d == 0.0 || d != s.PeakDisplay[ci]) {
    s.PeakDisplay[ci] = d;
    s.PeakChanged[ci] = 1;
  }
}

void ScopeRun::StoreSample(bool store) {
  ScopeState& s = S();
  ScopeBuffers& b = *face_.Buffers();
  const ScopeLayout& l = L();
  // With no probe lines nothing is drawn or stored.
  if (ProbeLineCount == 0) return;
  const bool first = s.DotIndex == 0 && s.SampleIndex == 0;
  if (first) {
    s.SweepEnd = ScopeSweepEnd(s, FixedStepApplies());
    s.SweepDots = s.SweepEnd;
  }
  int x = l.ScreenOriginX + s.DotIndex;
  // With two channels probed (four probe lines) this is 2.
  const int lowest_position = kScopeChannels - ProbeLineCount / 2;
  bool peaks = false;
  std::array<double, 2> sound_values{};
  for (int p = 0; p < kScopeChannels; ++p) {
    const int c = s.TraceOrder[U(p)];
    if (!Probed(c)) continue;
    const std::size_t ci = U(c);
    double v = 0.0;
    if (store) {
      v = ChannelValue(c);
      b.DisplayRing[ci][U(s.DisplayRingIndex)] = v;
    } else {
      // Replaying reads the newest stored row again, one step back in the ring.
      v = b.DisplayRing[ci][U(WrapBack(s.DisplayRingIndex - 1))];
    }
    v = Coupled(c, v);
    if (first) TrackPeak(c, v);
    bool in_range = false;
    const int y = TraceScreenY(v, s.RangeTop[ci], s.PixelsPerUnit[ci], l.ScreenOriginY,
                               l.ScreenHeight, in_range);
    const IntPoint marker = s.TriggerMarkerPx[ci];
    // Only the trigger source fires, never in AUTO, and only once per sweep: on a fresh sweep or
    // once the ring index has passed the marker's x.
    if (!s.TriggerFired && c == s.TriggerSource && s.TriggerMode != kTriggerAuto &&
        (s.FreshSweep || marker.x < s.DisplayRingIndex) && s.PixelsPerUnit[ci] != 0.0) {
      // The level is the marker row turned back into units: top 5, 8 pixels per unit and row 40
      // give 0.
      const double level = s.RangeTop[ci] - marker.y / s.PixelsPerUnit[ci];
      const bool fire = s.TriggerRising ? s.TriggerArmedSide[ci] == -1 && v > level
                                        : s.TriggerArmedSide[ci] == 1 && v < level;
      if (fire) {
        x = RecordFromRing();
        s.LastTraceX = x - 1;
        // The sample index follows the trace's new end: 30 pixels drawn, a 1000-sample sweep and
        // 120 dots give 250.
        s.SampleIndex = static_cast<int>(static_cast<double>(s.LastTraceX - l.ScreenOriginX + 1) *
                                             s.SweepEnd / s.DotsPerScreen +
                                         0.5);
        s.TriggerFired = true;
      }
    }
    const int marker_row = l.ScreenOriginY + marker.y;
    // Screen rows grow downward, so a row under the marker arms the channel at -1 (below) and one
    // above it at 1.
    if (s.TriggerArmedSide[ci] == 1) {
      if (y > marker_row) s.TriggerArmedSide[ci] = -1;
    } else if (y < marker_row) {
      s.TriggerArmedSide[ci] = 1;
    }
    if (c < 2) sound_values[ci] = v;
    if (first) s.LastTraceY[ci] = y;
    if (s.TriggerMode == kTriggerAuto || s.TriggerFired) {
      if (first && p == lowest_position) {
        s.SweepHistoryCount = 0;
        s.HistoryRowFill = 0;
      }
      if (s.SweepHistoryCount < kRingSize) b.SweepHistory[ci][U(s.SweepHistoryCount)] = v;
      s.HistoryRowFill = p + 1;
      // A history row is complete after the last trace position; the count stops at kRingSize - 1.
      if (p == kScopeChannels - 1) {
        s.SweepHistoryCount = std::min(s.SweepHistoryCount + 1, kRingSize - 1);
        s.HistoryRowFill = lowest_position;
      }
      // The readouts are redrawn only for changed peaks of the measured channels up to
      // LastChannel.
      if (c <= s.LastChannel && s.PeakChanged[ci] &&
          (c == s.MeasureChannelA || c == s.MeasureChannelB)) {
        peaks = true;
        s.PeakChanged[ci] = 0;
      }
      traces_changed_ = true;
    }
    s.LastTraceY[ci] = y;
  }
  if (store) s.DisplayRingIndex = (s.DisplayRingIndex + 1) % kRingSize;
  s.LastTraceX = x;
  if (peaks && s.CursorPanel) host_.Redraw(ScopeArea::kMeasureReadouts, 0);
  if (store && s.SoundOutput) RecordSound(sound_values);
}

void ScopeRun::RecordSound(const std::array<double, 2>& values) {
  ScopeState& s = S();
  // Channel order, not drawing order, so a two-channel file keeps CH1 left
  // and CH2 right whatever the traces' order; an unprobed CH2 records 0.
  const int channels = s.SoundFormat.channels == 2 ? 2 : 1;
  // Each channel's return replaces the last, and the loop stops at the first that is not positive;
  // -1 stops sound output.
  int written = 0;
  for (int c = 0; c < channels; ++c) {
    written = host_.PutSoundSample(s.ScopeNumber, values[U(c)]);
    if (written <= 0) break;
  }
  if (written == -1) {
    face_.StopSoundOutput();
    return;
  }
  // 0 (a write error) leaves the bar's frame empty.
  s.SoundProgress = written > 0 ? written : -1;
  host_.Redraw(ScopeArea::kProgressBars, 0);
}

int ScopeRun::RecordFromRing() {
  ScopeState& s = S();
  ScopeBuffers& b = *face_.Buffers();
  const ScopeLayout& l = L();
  // step is screen dots per sample: 120 dots over 1000 samples give 0.12.
  const double step = s.SweepEnd > 0 ? static_cast<double>(s.DotsPerScreen) / s.SweepEnd : 1.0;
  // A marker 30 pixels in at step 0.12 puts the sweep's start 250 samples before the trigger.
  const int back = static_cast<int>(s.TriggerMarkerPx[U(s.TriggerSource)].x / step + 0.5);
  int row = WrapBack(s.DisplayRingIndex - back);
  const int lowest_position = kScopeChannels - ProbeLineCount / 2;
  s.SweepHistoryCount = 0;
  s.HistoryRowFill = lowest_position;
  int x = l.ScreenOriginX - 1;
  // Copies ring rows up to the newest; on that row only the channels up to the trigger source are
  // copied. Returns the x of that last row.
  for (int i = 0;; ++i) {
    x = l.ScreenOriginX + static_cast<int>(i * step + 0.5);
    const bool last_row = row == s.DisplayRingIndex;
    for (int p = 0; p < kScopeChannels; ++p) {
      const int c = s.TraceOrder[U(p)];
      if (!Probed(c)) continue;
      const std::size_t ci = U(c);
      b.SweepHistory[ci][U(s.SweepHistoryCount)] = Coupled(c, b.DisplayRing[ci][U(row)]);
      s.HistoryRowFill = p + 1;
      if (last_row && c == s.TriggerSource) break;
    }
    if (last_row) break;
    s.SweepHistoryCount = std::min(s.SweepHistoryCount + 1, kRingSize - 1);
    s.HistoryRowFill = lowest_position;
    row = (row + 1) % kRingSize;
  }
  traces_changed_ = true;
  return x;
}

void ScopeRun::UpdateChannelMeans() {
  ScopeState& s = S();
  ScopeBuffers* b = face_.Buffers();
  if (!b) return;
  for (int c = 0; c < kScopeChannels; ++c) {
    const std::size_t ci = U(c);
    // The window grows by the samples since the last update: MeanWindow 0 at sample 121 gives 120,
    // capped at the ring size and at 3 x SampleIndex - 3.
    int window = s.MeanWindow[ci] + s.SampleIndex - 1;
    window = std::min({window, kRingSize, 3 * s.SampleIndex - 3});
    s.MeanWindow[ci] = window;
    if (window <= 0) continue;
    const std::vector<double>& ring = b->RawRing[ci];
    // The walk starts at the second-newest raw sample and goes back in time, and the value there
    // is the level crossings are counted against.
    int i = (s.RawRingIndex == 0 ? kRingSize : s.RawRingIndex) - 2;
    if (i < 0) i = kRingSize - 1;
    const double r = ring[U(i)];
    int side = 0;
    int crossings = 0;
    double open_sum = 0.0;
    int open_count = 0;
    double sum = 0.0;
    int count = 0;
    for (int k = 0; k < window; ++k) {
      const double w = ring[U(i)];
      const bool boundary = (w > r && side != 1) || (w < r && side != -1) || (w == r && side != 0);
      if (boundary) {
        // Samples gather in a stretch between changes of side; once three changes are counted,
        // each later change moves the gathered stretch into the sum, so the mean covers whole
        // swings.
        if (w != r || crossings >= 2) ++crossings;
        side = w > r ? 1 : w < r ? -1 : 0;
        const bool remains = k + 1 < window;
        if (crossings < 3 && (remains || count > 0)) {
          open_sum += w;
          ++open_count;
        } else {
          sum += open_sum;
          count += open_count;
          open_sum = w;
          open_count = 1;
        }
      } else {
        open_sum += w;
        ++open_count;
      }
      i = WrapBack(i - 1);
    }
    // When no stretch was moved, the mean falls back to every sample gathered.
    if (count == 0) {
      sum = open_sum;
      count = open_count;
    }
    if (count > 0) s.ChannelMean[ci] = sum / count;
  }
}

}  // namespace zb
