#pragma once
// The message boxes shared by many windows (memory failure, rejected
// parameter, unreadable file), the program-wide dialog-open flag, the start-up
// status word and the one way the program asks to quit.
#include <cstdint>
#include <functional>
#include <string_view>

namespace zb {

// Program-wide start-up status (see the application object for its values).
// It lives here so that every layer can read it; the application shell owns
// its meaning.
extern std::int32_t StartupStatus;

// 1 while a dialog exists. A plain flag, not a counter: closing any dialog
// clears it.
extern std::int32_t DialogOpenFlag;

// Asks the application to leave its message loop with `exit_code` once
// control returns to it (the caller goes on meanwhile). Goes through the
// installed quit hook; without one (tests, before start-up) it only counts.
void PostQuit(int exit_code);
// Number of PostQuit calls so far in this process (for tests and start-up).
int QuitRequestCount();

// The application connects its loop here; returns the previous hook.
using QuitHook = std::function<void(int exit_code)>;
QuitHook SetQuitHook(QuitHook hook);

// Called with the dialog window whenever a dialog opens, so that the shell can
// grey its Print Preview button at once; returns the previous hook.
using DialogOpenHook = std::function<void(const void* window)>;
DialogOpenHook SetDialogOpenHook(DialogOpenHook hook);

// Sets DialogOpenFlag to `value`; with a non-zero value also runs the dialog
// open hook. Every dialog calls it with 1 from its constructor and 0 from its
// destructor, passing itself as `window`.
void SetDialogOpen(const void* window, std::int32_t value);

// Texts of the boxes, UTF-8, for callers and tests that need them.
inline constexpr std::string_view kOutOfMemoryText =
    "グローバルメモリがシステムから取得できませんでした。\nアプリケーションは終了します。";
inline constexpr std::string_view kOutOfMemoryCaption = "Message from Application.";
inline constexpr std::string_view kParamErrorCaption = "パラメータ設定エラー";
inline constexpr std::string_view kFileReadErrorCaption = "ファイル読み込み エラー情報";

// The global memory could not be had. Shows the fixed text with `code`
// ("CC-30") directly after it. With an owner window it then adds 100 to
// StartupStatus and posts the quit (exit code 0): the caller abandons its step
// and the program ends when the loop runs. Without an owner (null) only the
// box is shown and the program goes on.
void ShowOutOfMemoryAndQuit(const void* owner, std::string_view code);

// A parameter value broke rule 1 (must be > 0), 2 (>= 0), 3 (!= 0), 4 (< 0)
// or 5 (a finite number: a text such as "1e999" reads as infinity). `name` is
// UTF-8. Returns the box's result; any other rule shows nothing and returns 0.
int ShowParamError(const void* owner, std::string_view name, int rule);

// A file could not be read or opened. `file_name` is UTF-8.
void ShowFileReadError(const void* owner, std::string_view file_name);

}  // namespace zb
