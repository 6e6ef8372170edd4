#pragma once
// Windows the program places itself (graph windows, dialogs, instruments,
// floating panels, the preview) are kept where the user can reach them: on
// the available area of their screen, without the desktop's panels.
#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

namespace zb {

// Moves the top-level `window`, frame included, onto the available area of
// the screen it mostly lies on (else the primary screen), keeping its size
// where it fits; a window larger than the area is made as large as the area.
// Does nothing for a child window.
void MoveOntoScreen(QWidget& window);

// Places the top-level `window` next to its top-level `owner`: its frame at
// `wanted` (a position like the owner's, frame included) where it hides
// nothing of the owner, else beside the owner, else where it hides least of
// `buttons` (screen coordinates); always on the owner's screen.
void MoveBesideOwner(QWidget& window, const QWidget& owner, QPoint wanted, const QRect& buttons);

// The frame the window manager puts around the top-level `window`: its own
// once it has one; before it is shown, that of the window it belongs to,
// framed alike; none without a window manager.
QMargins FrameMargins(const QWidget& window);

}  // namespace zb
