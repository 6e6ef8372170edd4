#pragma once
// The frame's command table: one row per command and pop-up heading with
// what the user sees of it. The menu bar, the context menus, the hints, the
// bars, the palettes and the part and tool commands are all built from these
// rows; the layouts (main_menu.cpp, context_menus.cpp, bar_gadget_table.cpp,
// button_palettes.cpp) only say where a command stands.
#include <span>

#include "app/command_ids.h"

namespace zb {

// A row's tool when the command makes none current.
inline constexpr int kNoTool = -1;

struct CommandRow {
  int id;
  // UTF-8 menu text with its "&" mnemonic and "\t" before a key name; null
  // for a command no menu of the frame shows.
  const char* text = nullptr;
  // Status-bar hint and button tool tip (UTF-8); null for none.
  const char* hint = nullptr;
  // The button picture of the large set; 0 for a command without a button.
  // The small set's picture has the command's own id.
  int large_picture = 0;
  // The tool code or part kind the frame makes current (its cursor is the
  // tool's, tool_cursors.h), and whether a pending pasted set is kept.
  int tool = kNoTool;
  bool keep_tool = false;
  // The tool bar's parts-bar button shows these while the parts bar is
  // shown; 0 for every other command.
  int shown_large_picture = 0;
  int shown_small_picture = 0;
};

std::span<const CommandRow> CommandTable();
// The row of `id`, null for an id without one.
const CommandRow* FindCommand(int id);

// The hint of `id`, or null when the id has none.
const char* CommandHint(int id);
// The menu text of `id`; null when it has none.
const char* CommandText(int id);

}  // namespace zb
