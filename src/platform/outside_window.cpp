/*
 * Reports every outside window as gone, whatever class is asked.
 */
#include "platform/outside_window.h"

namespace zb::platform {

bool TopLevelWindowExists(std::string_view /*window_class*/) { return false; }

}  // namespace zb::platform
