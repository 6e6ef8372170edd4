#pragma once
// What an analyser window needs of the program around it besides the
// schematic window: the window-frame measurements and the screen, the
// frame's stored placement and panel word per analyser number, the number
// allocator and the texts the response-file maker names. The shell
// implements it from its metrics and settings; tests use a fixed one.
#include <cstdint>

#include "analyser/frq_file_maker.h"
#include "common/window_placement.h"

namespace zb {

class FrqEnvironment {
 public:
  virtual ~FrqEnvironment() = default;

  virtual int FrameHeight() const { return 4; }
  virtual int CaptionHeight() const { return 26; }
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  virtual bool FrameMinimized() const { return false; }

  // The frame's placement and packed panel word of analyser `number`, read
  // at creation and written when the window closes.
  virtual WindowPlacement StoredPlacement(int number) const = 0;
  virtual std::int32_t StoredPanelWord(int number) const = 0;
  virtual void StorePlacement(int number, const WindowPlacement& placement,
                              std::int32_t panel_word) = 0;

  // The number goes back to the allocator when the window closes.
  virtual void GiveNumberBack(int number) = 0;

  // The main window's caption and the document folder for the file maker.
  virtual FrqFileContext FileContext() const { return {}; }
};

}  // namespace zb
