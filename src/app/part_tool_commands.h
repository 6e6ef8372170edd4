#pragma once
// The frame's part and tool commands: each makes a tool current in the
// schematic window with a cursor and a keep-tool flag.
#include <optional>
#include <span>

namespace zb {

// Cursor of a part or tool command: a cursor id of tool_cursors.h, or the
// frame's part cursor (the select tool and every part).
inline constexpr int kCursorPartCursor = -2;

struct PartToolCommand {
  int command;
  int tool_code;  // ToolCode, or the PartKind placed
  int cursor;
  bool keep_tool;  // handed to the drop of a pending pasted set
};

std::span<const PartToolCommand> PartToolCommands();
const PartToolCommand* FindPartToolCommand(int command);

// Whether a part or tool command can be chosen: the generator command while
// fewer than 8 generators are placed, the filter command while fewer than 5
// filters; every other one always.
bool PartToolCommandEnabled(int command, int generator_count, int filter_count);

}  // namespace zb
