#pragma once
// The program's start-up on Qt: builds the application object with the main
// frame, the schematic window and the connections to the other subsystems,
// runs the message loop and goes down in order.
#include <QApplication>

namespace zb {

int RunZolvemberanth(QApplication& application, int argc, char** argv);

}  // namespace zb
