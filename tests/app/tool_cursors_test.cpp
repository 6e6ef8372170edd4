/*
 * Checks ToolCursorId's mapping from tool number and cursor flag to a cursor id, including the
 * tool where the flag picks between the system arrow and its own cursor, and numbers around the
 * mapped tools that get no cursor.
 */
#include "app/tool_cursors.h"

#include <gtest/gtest.h>

namespace zb {
namespace {

TEST(ToolCursorsTest, EachToolGetsItsCursor) {
  struct Case {
    int tool;
    int cursor_flag;
    int cursor;
  };
  // Tool 25 is the only case where the flag changes the result; 0, 30, 100 and 307 lie outside the
  // mapped tools.
  const Case cases[] = {
      {5, 1, kCursorSystemArrow},
      {6, 1, 24005},
      {7, 1, 24007},
      {20, 1, 24014},
      {21, 1, 24001},
      {22, 1, 24002},
      {23, 1, 24003},
      {24, 1, 24004},
      {25, 1, kCursorSystemArrow},
      {25, 0, 24006},
      {300, 1, 24008},
      {301, 1, 24009},
      {302, 1, 24010},
      {303, 1, 24013},
      {304, 1, 24012},
      {305, 1, 24015},
      {306, 1, 24016},
      {30, 1, kCursorNone},
      {100, 0, kCursorNone},
      {307, 1, kCursorNone},
      {0, 1, kCursorNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    EXPECT_EQ(ToolCursorId(c.tool, c.cursor_flag), c.cursor);
  }
}

}  // namespace
}  // namespace zb
