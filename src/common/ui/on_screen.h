#pragma once
// Windows the program places itself (graph windows, dialogs, instruments,
// floating panels, the preview) are kept where the user can reach them: on
// the available area of their screen, without the desktop's panels.
class QWidget;

namespace zb {

// Moves the top-level `window`, frame included, onto the available area of
// the screen it mostly lies on (else the primary screen), keeping its size
// where it fits; a window larger than the area is made as large as the area.
// Does nothing for a child window.
void MoveOntoScreen(QWidget& window);

}  // namespace zb
