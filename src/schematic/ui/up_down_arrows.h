#pragma once
// An up-down control as a pair of small arrow buttons. It reports the delta
// the system's up-down control gives with its default range: -1 for the up
// arrow, +1 for the down arrow. The arrows are named "up" and "down".
#include <QWidget>
#include <functional>

namespace zb {

QWidget* MakeUpDownArrows(std::function<void(int delta)> on_delta);

}  // namespace zb
