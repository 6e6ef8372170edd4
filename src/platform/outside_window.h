#pragma once
// Whether another program's top-level window of a window class is up. The
// program waits on the outside analysis viewer this way after it opened a
// courseware document.
#include <string_view>

namespace zb::platform {

// No desktop here names its windows by class: the answer is always "gone",
// so a wait on such a window ends at its first poll.
bool TopLevelWindowExists(std::string_view window_class);

}  // namespace zb::platform
