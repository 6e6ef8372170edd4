#pragma once
// The program's hint texts: one per command id and pop-up heading, shown in
// the status bar and as the tool tip of a menu item or button.

namespace zb {

// The hint of `id` (UTF-8), or null when the id has none.
const char* CommandHint(int id);

}  // namespace zb
