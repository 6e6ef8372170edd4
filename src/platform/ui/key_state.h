#pragma once
// Lock-key states the program shows but Qt does not report.
#include <optional>

namespace zb::platform {

// Whether Caps Lock is on, asked of the windowing system. Under X11 the core
// keyboard state holds the Lock modifier; where nothing can tell (offscreen,
// Wayland, no windowing system) the result is empty and callers take the key
// as off, following its presses from then on.
std::optional<bool> CapsLockOn();

// Replaces the query behind CapsLockOn (null: the windowing system again);
// returns the previous replacement. For tests, which cannot press the key.
using CapsLockQuery = std::optional<bool> (*)();
CapsLockQuery SetCapsLockQuery(CapsLockQuery query);

}  // namespace zb::platform
