#pragma once
// The first start with a separate user folder: the data files listed in
// "FileList.tdf" are copied from the program's data into the user folder, a
// log of what was copied is kept in "DelList.tdf", and the optional outside
// program "InitApp.exe" is started.
#include <filesystem>
#include <string>
#include <string_view>

#include "app/app_folders.h"
#include "common/profile.h"

namespace zb {

struct FirstRunState {
  int startup_status = 0;
  int path_action = 0;              // [Path] Action
  bool settings_have_grid = false;  // [Grid Select] Small present in the user settings
  bool marker_present = false;      // the dedicated first-run marker
};

// True when the first-run copy is due. Besides the settings key the copy
// keeps its own marker, so a user who never saves the state at exit does not
// get the shipped files copied over theirs at every start.
bool FirstRunDue(const FirstRunState& state, const AppFolders& folders);

// The marker is a key of the user settings file.
bool HasFirstRunMarker(TProfile& user_settings);
bool WriteFirstRunMarker(TProfile& user_settings);

// Copies the files of the list `program_data/FileList.tdf` into the user
// folder. `key_text` is the running key text, extended by the list's RegPath
// lines. List paths must stay within their folders: a line naming ".." or an
// absolute path copies nothing and is logged as failed. False when nothing
// could be started (no user folder, no list, no log).
bool CopyFirstRunFiles(const AppFolders& folders, std::string& key_text);

// The argument handed to the first-run program.
std::string FirstRunArgument(std::string_view key_text, const std::filesystem::path& program_folder,
                             std::string_view program_path);

// Starts `program_folder/InitApp.exe` with `argument` as its one argument,
// in the program folder, without a shell and without waiting. False when the
// program is not there or could not be started.
bool StartFirstRunProgram(const std::filesystem::path& program_folder, const std::string& argument);

// ASCII-case-insensitive match of a name against a pattern with "*" and "?".
bool MatchFilePattern(std::string_view pattern, std::string_view name);

}  // namespace zb
