/*
 * Maps a tool code to its cursor id by searching a fixed table in order, with the edit tool
 * handled apart through PartCursorId and every unlisted code getting kCursorNone.
 */
#include "app/tool_cursors.h"

#include "schematic/schematic_ids.h"

namespace zb {
namespace {

struct ToolCursor {
  int tool;
  int cursor;
};

// The select tool's cursor depends on the option; see PartCursorId.
constexpr ToolCursor kToolCursors[] = {
    {kToolSystemArrow, kCursorSystemArrow},
    {kToolScopeProbe, 24005},
    {kToolTesterProbe, 24007},
    {kToolWire, 24014},
    {kToolJunction, 24001},
    {kToolDelete, 24002},
    {kToolMove, 24003},
    {kToolSettings, 24004},
    {kToolOperate1, 24008},
    {kToolOperate2, 24009},
    {kToolKnob, 24010},
    {kCursorDeletePressed, 24013},
    {kCursorMovePressed, 24012},
    {kToolStepUp, 24015},
    {kToolStepDown, 24016},
};

}  // namespace

int PartCursorId(int cursor_flag) { return cursor_flag == 1 ? kCursorSystemArrow : 24006; }

int ToolCursorId(int tool_code, int cursor_flag) {
  // The edit tool has no table entry: its cursor depends on cursor_flag alone.
  if (tool_code == kToolEdit) return PartCursorId(cursor_flag);
  for (const ToolCursor& c : kToolCursors) {
    // The first matching entry wins, so a code listed twice keeps its earlier cursor.
    if (c.tool == tool_code) return c.cursor;
  }
  return kCursorNone;
}

}  // namespace zb
