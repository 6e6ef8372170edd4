#pragma once

namespace zb::platform {

// Routes platform::OpenDocument to the desktop's default handler
// (QDesktopServices). Installed at program start.
void InstallQtDocumentLauncher();

}  // namespace zb::platform
