#pragma once

namespace zb::platform {

// Routes platform::MessageBox to a real QMessageBox. Installed at program start.
void InstallQtMessageBoxHandler();

}  // namespace zb::platform
