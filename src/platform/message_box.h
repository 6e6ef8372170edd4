#pragma once
// Message boxes through one replaceable function, so core code can report to
// the user without knowing about Qt, and tests can answer the boxes.
#include <functional>
#include <string>
#include <string_view>

namespace zb::platform {

// Button sets (low nibble), icons and default-button flags, with the values
// the program's message texts were written against.
inline constexpr unsigned kMbOk = 0x0;
inline constexpr unsigned kMbOkCancel = 0x1;
inline constexpr unsigned kMbAbortRetryIgnore = 0x2;
inline constexpr unsigned kMbYesNoCancel = 0x3;
inline constexpr unsigned kMbYesNo = 0x4;
inline constexpr unsigned kMbRetryCancel = 0x5;
inline constexpr unsigned kMbButtonMask = 0xF;
inline constexpr unsigned kMbIconHand = 0x10;  // also "stop" and "error"
inline constexpr unsigned kMbIconQuestion = 0x20;
inline constexpr unsigned kMbIconExclamation = 0x30;  // also "warning"
inline constexpr unsigned kMbIconAsterisk = 0x40;     // also "information"
inline constexpr unsigned kMbIconMask = 0xF0;
inline constexpr unsigned kMbDefButton2 = 0x100;
inline constexpr unsigned kMbDefButton3 = 0x200;
inline constexpr unsigned kMbDefButtonMask = 0xF00;

// Pressed-button results.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdAbort = 3;
inline constexpr int kIdRetry = 4;
inline constexpr int kIdIgnore = 5;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

// Texts and captions are UTF-8; texts kept as CP932 in the model are
// converted by the caller. `owner` is the owning window (a QWidget* in the
// UI) or null.
using MessageBoxHandler = std::function<int(const void* owner, std::string_view text,
                                            std::string_view caption, unsigned flags)>;

// Shows the box through the installed handler and returns the pressed button.
// Without a handler (headless use before the UI installs one) the box is
// answered with its default button.
int MessageBox(const void* owner, std::string_view text, std::string_view caption,
               unsigned flags = kMbOk);

// Installs `handler` and returns the previous one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// The button a box with `flags` answers by default (Enter or no handler).
int DefaultButton(unsigned flags);

}  // namespace zb::platform
