#pragma once
// Which cursor the frame gives each tool.

namespace zb {

// Cursor ids: the program's cursor resources, or the system arrow.
inline constexpr int kCursorNone = -1;
inline constexpr int kCursorSystemArrow = 0;
inline constexpr int kCursorIds[] = {24001, 24002, 24003, 24004, 24005, 24007, 24006, 24008,
                                     24009, 24010, 24013, 24012, 24014, 24015, 24016};

// The cursor of the arrow tool: the system arrow when `cursor_flag` is 1,
// else cursor 24006.
int PartCursorId(int cursor_flag);

// The cursor of `tool_code`; kCursorNone for tools the frame has no cursor
// for (parts 30..100 among them).
int ToolCursorId(int tool_code, int cursor_flag);

}  // namespace zb
