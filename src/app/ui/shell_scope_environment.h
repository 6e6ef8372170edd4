#pragma once
// The oscilloscopes' view of the shell: the window metrics, the frame's
// placement and panel word per scope number (kept in the settings), the
// instrument numbers, the sound-file window and the folder of recordings.
// Stored placements are device pixels; the windows get window-system
// pixels.
#include <functional>

#include "app/app_folders.h"
#include "app/app_settings.h"
#include "app/window_metrics.h"
#include "schematic/instrument_creation.h"
#include "scope/scope_environment.h"

namespace zb {

class ShellScopeEnvironment : public ScopeEnvironment {
 public:
  // `settings` gives the application's settings once they exist (null
  // before: the defaults of the slot apply).
  ShellScopeEnvironment(const WindowMetrics& metrics, InstrumentNumberSource& numbers,
                        std::function<AppSettings*()> settings)
      : metrics_(metrics), numbers_(numbers), settings_(std::move(settings)) {}

  void SetFolders(const AppFolders* folders) { folders_ = folders; }
  void SetSound(TSound* sound) { sound_ = sound; }
  void SetFrameMinimized(std::function<bool()> minimized) { minimized_ = std::move(minimized); }

  int FrameHeight() const override {
    return ToLogicalPixels(metrics_.FrameBorderHeight(), metrics_);
  }
  int CaptionHeight() const override { return ToLogicalPixels(metrics_.CaptionHeight(), metrics_); }
  int ScreenWidth() const override { return ToLogicalPixels(metrics_.ScreenWidth(), metrics_); }
  int ScreenHeight() const override { return ToLogicalPixels(metrics_.ScreenHeight(), metrics_); }
  bool FrameMinimized() const override { return minimized_ && minimized_(); }

  WindowPlacement StoredPlacement(int number) const override;
  std::int32_t StoredPanelWord(int number) const override;
  void StorePlacement(int number, const WindowPlacement& placement,
                      std::int32_t panel_word) override;
  void GiveNumberBack(int number) override { numbers_.GiveBack(InstrumentKind::kScope, number); }
  TSound* Sound() override { return sound_; }
  std::filesystem::path SoundFolder() const override;
  std::string MainTitle() const override { return title_ ? title_() : std::string(); }
  std::filesystem::path ExportFolder() const override;
  void SetTitle(std::function<std::string()> title) { title_ = std::move(title); }

 private:
  const InstrumentPlacement* Slot(int number) const;

  const WindowMetrics& metrics_;
  InstrumentNumberSource& numbers_;
  std::function<AppSettings*()> settings_;
  std::function<bool()> minimized_;
  std::function<std::string()> title_;
  const AppFolders* folders_ = nullptr;
  TSound* sound_ = nullptr;
};

}  // namespace zb
