#pragma once
// What the courseware page buttons need of the application: pages open as
// File Open opens them, relative to the user folder (a missing one is named
// and nothing else happens); the page history; the
// held circuit; and End, which closes the program as File Exit does (the
// settings, the exit state and the save question), after the button's own
// release has finished.
#include <QObject>

#include "schematic/ui/circuit_win_pages.h"

namespace zb {

class TZolveryApp;

// `context` carries the deferred exit and owns the messages: it must live as
// long as `app`.
CircuitWinPages::Navigation PageNavigation(TZolveryApp& app, QObject& context);

}  // namespace zb
