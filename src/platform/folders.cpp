/*
 * Finds the program, documents and data folders from /proc, the environment and the XDG user-dirs
 * file. Each falls back to a folder under HOME, which itself falls back to /tmp when HOME is unset
 * or empty.
 */
#include "platform/folders.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace zb::platform {
namespace {

std::filesystem::path HomeFolder() {
  const char* home = std::getenv("HOME");
  return home && *home ? std::filesystem::path(home) : std::filesystem::path("/tmp");
}

// The value of `key` in the XDG user-dirs file, with $HOME expanded.
std::filesystem::path UserDir(const char* key) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::filesystem::path file =
      (config && *config ? std::filesystem::path(config) : HomeFolder() / ".config") /
      "user-dirs.dirs";
  std::ifstream in(file);
  std::string line;
  const std::string prefix = std::string(key) + "=\"";
  while (std::getline(in, line)) {
    // Only lines starting with KEY=" count, and the value ends at its next quote.
    if (line.rfind(prefix, 0) != 0) continue;
    std::string value = line.substr(prefix.size());
    if (const auto quote = value.find('"'); quote != std::string::npos) value.resize(quote);
    // "$HOME/Documents" drops six characters to leave "Documents" under the home folder; a bare
    // "$HOME" gives the home folder itself.
    if (value.rfind("$HOME", 0) == 0) return HomeFolder() / value.substr(value.size() > 5 ? 6 : 5);
    // Other relative values are skipped and the search goes on; a missing file or no match gives
    // an empty path.
    if (!value.empty() && value[0] == '/') return value;
  }
  return {};
}

}  // namespace

std::filesystem::path ProgramFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // If the link cannot be read, the current folder is used instead.
  return ec ? std::filesystem::current_path(ec) : exe.parent_path();
}

std::filesystem::path DocumentsFolder() {
  if (auto dir = UserDir("XDG_DOCUMENTS_DIR"); !dir.empty()) return dir;
  return HomeFolder() / "Documents";
}

std::filesystem::path AppDataFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && *data == '/') return data;
  return HomeFolder() / ".local" / "share";
}

bool CreateFolderTree(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Creation errors are ignored and the result rests on whether a directory exists afterwards, so
  // a folder that already exists counts as success.
  return std::filesystem::is_directory(folder, ec);
}

}  // namespace zb::platform
