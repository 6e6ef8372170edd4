#pragma once
// What the model's operations need of the window that owns the model and of
// the rest of the program. The schematic window implements it; tests use a
// fake. Operations other than OwnerWindow have harmless defaults so that a
// host only implements what it has.
#include <string_view>

#include "platform/message_box.h"

namespace zb {

class ModelHost {
 public:
  virtual ~ModelHost() = default;

  // The window that owns the model's message boxes (a QWidget* in the UI),
  // or null.
  virtual const void* OwnerWindow() const = 0;

  // Message boxes of the model's operations (UTF-8 text and caption).
  virtual int ShowMessage(std::string_view text, std::string_view caption,
                          unsigned flags = platform::kMbOk) {
    return platform::MessageBox(OwnerWindow(), text, caption, flags);
  }

  // The schematic window's status-bar text (UTF-8).
  virtual void SetStatusText(std::string_view /*text*/) {}

  // Redraw requests, rectangles in sheet units.
  virtual void InvalidateAll(bool /*erase*/) {}
  virtual void InvalidateSheetRect(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/,
                                   bool /*erase*/) {}

  // A digital tester whose probe nets changed reads its values again.
  virtual void RequestTesterUpdate(int /*tester*/) {}
  // Graph sheet objects that show a part (-1: all) recompute.
  virtual void NotifyGraphs(int /*part_index*/) {}
};

}  // namespace zb
