/*
 * Gives EngineHost's message box its default: the platform's message box with a null owner window.
 */
#include "simulation/engine_host.h"

#include "platform/message_box.h"

namespace zb {

int EngineHost::ShowMessage(std::string_view text, std::string_view caption, unsigned flags) {
  return platform::MessageBox(nullptr, text, caption, flags);
}

}  // namespace zb
