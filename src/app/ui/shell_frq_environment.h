#pragma once
// The analysers' view of the shell: the window metrics, the frame's
// placement and panel word per analyser number (kept in the settings,
// slots 2 and 3), the instrument numbers and the file maker's texts.
// Stored placements are device pixels; the windows get window-system
// pixels.
#include <functional>

#include "analyser/frq_environment.h"
#include "app/app_settings.h"
#include "app/window_metrics.h"
#include "schematic/instrument_creation.h"

namespace zb {

class ShellFrqEnvironment : public FrqEnvironment {
 public:
  // `settings` gives the application's settings once they exist (null
  // before: the defaults of the slot apply).
  ShellFrqEnvironment(const WindowMetrics& metrics, InstrumentNumberSource& numbers,
                      std::function<AppSettings*()> settings)
      : metrics_(metrics), numbers_(numbers), settings_(std::move(settings)) {}

  void SetFrameMinimized(std::function<bool()> minimized) { minimized_ = std::move(minimized); }
  void SetFileContext(std::function<FrqFileContext()> context) { context_ = std::move(context); }

  int FrameHeight() const override;
  int CaptionHeight() const override;
  int ScreenWidth() const override;
  int ScreenHeight() const override;
  bool FrameMinimized() const override { return minimized_ && minimized_(); }
  WindowPlacement StoredPlacement(int number) const override;
  std::int32_t StoredPanelWord(int number) const override;
  void StorePlacement(int number, const WindowPlacement& placement,
                      std::int32_t panel_word) override;
  void GiveNumberBack(int number) override { numbers_.GiveBack(InstrumentKind::kAnalyzer, number); }
  FrqFileContext FileContext() const override { return context_ ? context_() : FrqFileContext{}; }

 private:
  // The settings slot of analyser `number`, null when none.
  InstrumentPlacement* Slot(int number) const;

  const WindowMetrics& metrics_;
  InstrumentNumberSource& numbers_;
  std::function<AppSettings*()> settings_;
  std::function<bool()> minimized_;
  std::function<FrqFileContext()> context_;
};

}  // namespace zb
