#pragma once
// Qt's file dialogs behind platform::ChooseFile.
namespace zb::platform {

// Installs QFileDialog as the file chooser of the running program.
void InstallQtFileChooser();

}  // namespace zb::platform
