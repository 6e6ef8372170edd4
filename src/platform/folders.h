#pragma once
// The special folders of the program and the user.
#include <filesystem>

namespace zb::platform {

// The folder of the running executable.
std::filesystem::path ProgramFolder();
// The user's documents folder (XDG_DOCUMENTS_DIR, else ~/Documents).
std::filesystem::path DocumentsFolder();
// The user's per-application data folder root (XDG_DATA_HOME, else
// ~/.local/share).
std::filesystem::path AppDataFolder();
// Creates `folder` and every missing parent; true when it exists afterwards.
bool CreateFolderTree(const std::filesystem::path& folder);

}  // namespace zb::platform
