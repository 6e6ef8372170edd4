#pragma once
// What an oscilloscope window needs of the program around it besides the
// schematic window: the window-frame measurements and the screen, the
// frame's stored placement and panel word per scope number, the number
// allocator, the sound-file window and the folder of recordings. The shell
// implements it from its metrics and settings; tests use a fixed one.
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/window_placement.h"

namespace zb {

class TSound;

class ScopeEnvironment {
 public:
  virtual ~ScopeEnvironment() = default;

  // Window-system pixels: the sizing frame's height, the caption, the
  // dialog frame, the screen.
  virtual int FrameHeight() const = 0;
  virtual int CaptionHeight() const = 0;
  virtual int DialogFrame() const { return 3; }
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  virtual bool FrameMinimized() const { return false; }

  // The frame's placement and packed panel word of scope `number`, read at
  // creation and written when the window closes.
  virtual WindowPlacement StoredPlacement(int number) const = 0;
  virtual std::int32_t StoredPanelWord(int number) const = 0;
  virtual void StorePlacement(int number, const WindowPlacement& placement,
                              std::int32_t panel_word) = 0;

  // The number goes back to the allocator when the window closes.
  virtual void GiveNumberBack(int number) = 0;

  // The sound-file window (null: no recordings) and where recordings go.
  virtual TSound* Sound() { return nullptr; }
  virtual std::filesystem::path SoundFolder() const { return {}; }

  // The main window's title (UTF-8), which names the circuit, and the
  // folder the analysis texts go to (created when missing).
  virtual std::string MainTitle() const { return {}; }
  virtual std::filesystem::path ExportFolder() const { return {}; }
};

}  // namespace zb
