#pragma once
// A command button's caption class and command: which caption a page mask
// enables, whether the command can be pressed now, and the action a release
// hands to the schematic window. Stored commands stay data: nothing here
// starts anything.
#include <functional>
#include <string>
#include <string_view>

namespace zb {

// Action codes a released button leaves behind.
inline constexpr int kActionNone = 0;
inline constexpr int kActionLoad = 1;
inline constexpr int kActionReturn = 2;
inline constexpr int kActionLink = 3;
inline constexpr int kActionOpen = 4;
inline constexpr int kActionMark = 5;
inline constexpr int kActionMarked = -5;
inline constexpr int kActionScope = 6;
inline constexpr int kActionAnalyzer = 7;
inline constexpr int kActionTester = 8;
inline constexpr int kActionChange = 9;
inline constexpr int kActionClose = 10;
// "End": the program closes through its normal close order.
inline constexpr int kActionEnd = 11;

// 1-9 for the captions the masks know (Previous ... 操作方法), else 0.
int CaptionClass(std::string_view caption);

// What the command check needs to know.
struct CommandCheckContext {
  // Whether the stored path names an existing file.
  std::function<bool(std::string_view stored_path)> file_exists;
  int history_count = 0;
};
// Whether the button can be pressed: an "http://" link, Load/Open/Change
// of an existing file, Return with a page history, End and Close.
bool CheckCommandTarget(std::string_view command, const CommandCheckContext& context);
// Load, Open or Change of a file that is not there: such a button cannot
// run, but a press says which file is missing.
bool NamesMissingFile(std::string_view command, const CommandCheckContext& context);

struct ButtonAction {
  int action = kActionNone;
  std::string target;
};
// The action of a released button's command.
ButtonAction DecodeButtonCommand(std::string_view command);

}  // namespace zb
