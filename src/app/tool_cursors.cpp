#include "app/tool_cursors.h"

namespace zb {

int PartCursorId(int cursor_flag) { return cursor_flag == 1 ? kCursorSystemArrow : 24006; }

int ToolCursorId(int tool_code, int cursor_flag) {
  switch (tool_code) {
    case 5:
      return kCursorSystemArrow;
    case 6:
      return 24005;
    case 7:
      return 24007;
    case 20:
      return 24014;
    case 21:
      return 24001;
    case 22:
      return 24002;
    case 23:
      return 24003;
    case 24:
      return 24004;
    case 25:
      return PartCursorId(cursor_flag);
    case 300:
      return 24008;
    case 301:
      return 24009;
    case 302:
      return 24010;
    case 303:
      return 24013;
    case 304:
      return 24012;
    case 305:
      return 24015;
    case 306:
      return 24016;
    default:
      return kCursorNone;
  }
}

}  // namespace zb
