/*
 * Sets up a user folder on its first start. FirstRunDue decides from the start-up state and the
 * marker key whether the copy is due. CopyFirstRunFiles reads the list file in the program's data
 * folder line by line and copies single files or '*' patterns into the user folder, logging each
 * file line and each RegPath line with its outcome. List paths pass through ConfinedComponents, so
 * only paths below their base folder are used. RegPath lines rewrite the caller's key text, and
 * FirstRunArgument puts that text in front of the argument StartFirstRunProgram hands to the
 * outside program, which it starts detached.
 */
#include "app/first_run.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "app/command_ids.h"
#include "platform/ascii_case.h"
#include "platform/cp932.h"
#include "platform/folders.h"
#include "platform/paths.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMarkerSection = "First Run";
constexpr const char* kMarkerKey = "Done";

// A list path such as ".\ZvmData\Doc" split into its components after the
// leading "."; nullopt when it would leave its folder.
std::optional<std::vector<std::string>> ConfinedComponents(std::string_view stored) {
  // Splitting is on '/' after StoredToNative. The first part must be exactly "."; empty and "."
  // parts are skipped, and a ".." or a colon in any part refuses the whole path. Example:
  // "./ZvmData/Doc" gives {ZvmData, Doc}, "./a/../b" and "a/b" give nullopt, and "." alone gives
  // an empty list.
  const std::string native = platform::StoredToNative(stored);
  std::vector<std::string> parts;
  std::size_t start = 0;
  bool first = true;
  while (start <= native.size()) {
    std::size_t slash = native.find('/', start);
    if (slash == std::string::npos) slash = native.size();
    const std::string part = native.substr(start, slash - start);
    start = slash + 1;
    if (first) {
      first = false;
      if (part != ".") return std::nullopt;  // ".." or a name glued to the dot
      continue;
    }
    if (part.empty() || part == ".") continue;
    if (part == ".." || part.find(':') != std::string::npos) return std::nullopt;
    parts.push_back(part);
  }
  return parts;
}

// Count is clamped to the list, so size() - 1 on an empty list, which wraps to the largest size_t,
// still yields base.
fs::path Join(const fs::path& base, const std::vector<std::string>& parts, std::size_t count) {
  fs::path p = base;
  for (std::size_t i = 0; i < count && i < parts.size(); ++i) p /= parts[i];
  return p;
}

// Copies one file and gives the copy the source's modification time.
bool CopyOne(const fs::path& source, const fs::path& target, bool& read_failed) {
  // read_failed is true only when the source will not open, which the log marks with "r" rather
  // than "w".
  read_failed = false;
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    read_failed = true;
    return false;
  }
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << in.rdbuf();
  out.close();
  if (!out) return false;
  std::error_code ec;
  const auto time = fs::last_write_time(source, ec);
  if (!ec) fs::last_write_time(target, time, ec);
  return true;
}

}  // namespace

// Every condition must hold: still starting up, [Path] Action not 1, no grid key in the settings,
// no marker, and a user base folder.
bool FirstRunDue(const FirstRunState& state, const AppFolders& folders) {
  return state.startup_status == kStartupRunning && state.path_action != 1 &&
         !state.settings_have_grid && !state.marker_present && !folders.user_base.empty();
}

bool HasFirstRunMarker(TProfile& user_settings) {
  user_settings.SetSection(kMarkerSection);
  return user_settings.GetInt(kMarkerKey, 0) != 0;
}

bool WriteFirstRunMarker(TProfile& user_settings) {
  user_settings.SetSection(kMarkerSection);
  return user_settings.WriteString(kMarkerKey, "1");
}

// Wildcard match with one backtrack point: star keeps the last '*', and mark the name position it
// now covers. Example: "*.txt" against "A.TXT" fails at '.' against 'A', backtracks so the star
// covers "A", then matches the rest case-insensitively.
bool MatchFilePattern(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == '?' || AsciiLower(pattern[p]) == AsciiLower(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool CopyFirstRunFiles(const AppFolders& folders, std::string& key_text) {
  if (folders.user_base.empty()) return false;
  const bool user_ok = platform::CreateFolderTree(folders.user);
  std::ifstream list(folders.program_data / kFirstRunListName, std::ios::binary);
  if (!list) return false;
  std::ofstream log(folders.user / kFirstRunLogName, std::ios::binary | std::ios::trunc);
  if (!log) return false;

  std::string line;
  while (std::getline(list, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (line.size() > kFirstRunLineMax) line.resize(kFirstRunLineMax);
    // The running key text is appended to the RegPath line, and everything after its first eight
    // characters becomes the new key text, cut to a CP932-safe length of at most kFirstRunKeyMax.
    // Example: "RegPath=Foo" with empty key text gives "Foo"; a later "RegPath=Bar" then gives
    // "BarFoo".
    if (line.rfind("RegPath", 0) == 0) {
      line += key_text;
      key_text = line.size() > 8 ? line.substr(8) : std::string();
      key_text.resize(platform::SafePrefixLengthCp932(key_text, kFirstRunKeyMax));
      log << line << "\n";
      continue;
    }
    // Only lines starting with '.' name files; other lines are skipped without a log entry.
    if (line.empty() || line[0] != '.' || !user_ok) continue;

    // The first '/' separates the source from an optional destination; without one the destination
    // equals the source.
    const std::size_t slash = line.find('/');
    const bool has_dest = slash != std::string::npos;
    const auto source = ConfinedComponents(line.substr(0, slash));
    const auto dest = has_dest ? ConfinedComponents(line.substr(slash + 1)) : source;
    if (!source || !dest || source->empty()) {
      log << line << "?1r\n";
      continue;
    }
    const std::string name = source->back();
    const fs::path source_folder = Join(folders.program_data, *source, source->size() - 1);
    // With a destination the destination names a folder; without one the
    // file keeps its relative place.
    const fs::path target_folder = has_dest ? Join(folders.user, *dest, dest->size())
                                            : Join(folders.user, *dest, dest->size() - 1);
    platform::CreateFolderTree(target_folder);

    // Only a leading '*' makes the name a pattern, matched against the regular files directly in
    // the source folder.
    if (name[0] == '*') {
      std::error_code ec;
      if (!fs::is_directory(source_folder, ec)) {
        log << line << "?*0r\n";
        continue;
      }
      bool any = false;
      for (fs::directory_iterator it(source_folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string match = it->path().filename().string();
        if (!it->is_regular_file(ec) || !MatchFilePattern(name, match)) continue;
        any = true;
        // The logged name is the destination text, or the line up to its last backslash, followed
        // by one backslash and the copied name in CP932.
        std::string shown = has_dest ? line.substr(slash + 1)
                                     : line.substr(0, platform::FindLastCharCp932(line, '\\'));
        if (platform::FindLastCharCp932(shown, '\\') + 1 != shown.size()) shown += '\\';
        shown += platform::Utf8ToCp932(match);
        bool read_failed = false;
        if (CopyOne(it->path(), target_folder / match, read_failed)) {
          log << shown << "\n";
        } else {
          log << shown << (read_failed ? "?*ar\n" : "?*aw\n");
        }
      }
      if (!any) log << line << "?*br\n";
      continue;
    }

    bool read_failed = false;
    if (CopyOne(Join(folders.program_data, *source, source->size()), target_folder / name,
                read_failed)) {
      log << line << "\n";
    } else {
      log << line << (read_failed ? "?1r\n" : "?1w\n");
    }
  }
  return true;
}

// Example: key text "K", folder "/opt/zb" and program path "/opt/zb/zolvery" give
// "K//opt/zb/zolvery"; a path ending in a separator, or one with no '/' or '\\' at all, uses
// kProgramFileName.
std::string FirstRunArgument(std::string_view key_text, const fs::path& program_folder,
                             std::string_view program_path) {
  std::string file(program_path);
  const std::size_t cut = file.find_last_of("/\\");
  file = cut == std::string::npos ? std::string(kProgramFileName) : file.substr(cut + 1);
  if (file.empty()) file = kProgramFileName;
  return std::string(key_text) + "/" + program_folder.string() + "/" + file;
}

bool StartFirstRunProgram(const fs::path& program_folder, const std::string& argument) {
  const fs::path program = program_folder / kFirstRunProgramName;
  if (::access(program.c_str(), X_OK) != 0) return false;
  // Everything the child needs is made before the fork.
  const std::string program_text = program.string();
  const std::string folder_text = program_folder.string();
  std::vector<char*> argv = {const_cast<char*>(program_text.c_str()),
                             const_cast<char*>(argument.c_str()), nullptr};
  // Double fork: the parent waits only for the short-lived middle child, and the orphaned
  // grandchild is reaped by the system.
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    // The grandchild runs the program, so nobody has to wait for it.
    if (::fork() == 0) {
      // _exit skips the atexit handlers and stdio buffers inherited across fork; a failed chdir or
      // execv ends with 127.
      if (::chdir(folder_text.c_str()) == 0) ::execv(program_text.c_str(), argv.data());
      ::_exit(127);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace zb
