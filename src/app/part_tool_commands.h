#pragma once
// The frame's part and tool commands: the rows of the command table with a
// tool. Each makes its tool current in the schematic window, with the tool's
// cursor and the row's keep-tool flag.
#include <span>

namespace zb {

struct PartToolCommand {
  int command;
  int tool_code;   // ToolCode, or the PartKind placed
  bool keep_tool;  // handed to the drop of a pending pasted set
};

std::span<const PartToolCommand> PartToolCommands();
const PartToolCommand* FindPartToolCommand(int command);

// The cursor id (tool_cursors.h) a part or tool command sets: the part
// cursor for the select tool and every part, else the tool's own.
int PartToolCursorId(const PartToolCommand& command, int cursor_flag);

// Whether a part or tool command can be chosen: the generator command while
// fewer than 8 generators are placed, the filter command while fewer than 5
// filters; every other one always.
bool PartToolCommandEnabled(int command, int generator_count, int filter_count);

}  // namespace zb
