#pragma once
// The windows a part-model dialog opens beside itself (its parameters and
// its graphs): tool windows owned by the dialog, transients of its window,
// which the window system keeps above it as it keeps the dialog above the
// frame; a click on the sheet sends them behind nothing.
#include <Qt>

namespace zb {

inline constexpr Qt::WindowFlags kModelDialogWindowFlags =
    Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

}  // namespace zb
