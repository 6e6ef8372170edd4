/*
 * Reads the [Path] section and derives every working folder from the program folder, those
 * settings and the shell folders. ComputeFolders first fills the program-side paths. It then
 * either points all user paths at the program data (program-folder mode) or builds them under the
 * maker and product folders of a shell folder or a stored path. Circuits move to the documents
 * folder when one exists.
 */
#include "app/app_folders.h"

#include "app/command_ids.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/profile_file.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPathSection = "Path";

// Appends the maker and product folder names to base.
fs::path MakerFolder(const fs::path& base) { return base / kMakerFolder / kProductFolder; }

}  // namespace

// Keys missing from the file take the defaults given here.
PathSettings PathSettings::Read(const fs::path& file) {
  const platform::ProfileSnapshot settings(file);
  PathSettings s;
  s.user_path = settings.ReadString(kPathSection, "UserPath", "");
  s.cir_number = settings.ReadInt(kPathSection, "CirNumber", kPathNumberDefault);
  s.user_number = settings.ReadInt(kPathSection, "UserNumber", kPathNumberDefault);
  s.action = settings.ReadInt(kPathSection, "Action", 0);
  s.line_width = settings.ReadInt(kPathSection, "LineWidth", 1);
  return s;
}

// Only the personal and application-data numbers map to folders; any other number gives an empty
// path, which ComputeFolders treats as absent.
fs::path PlatformShellFolders::Folder(int number) const {
  switch (number) {
    case kShellFolderPersonal:
      return platform::DocumentsFolder();
    case kShellFolderAppData:
      return platform::AppDataFolder();
    default:
      return {};
  }
}

fs::path AppFolders::ProgramIntroCircuit() const {
  return program_circuit / "Doc" / kIntroCircuitName;
}

AppFolders ComputeFolders(const fs::path& program_folder, const PathSettings& path,
                          const ShellFolders& shell) {
  AppFolders f;
  f.program = program_folder;
  f.program_data = program_folder / kProgramDataSubfolder;
  f.program_circuit = f.program_data / "ZvmData";
  f.program_library = f.program_data / "Library";
  f.program_vezid = f.program_data / "VeZid";
  // These stay relative names.
  f.sound_data = "WaveData";
  f.frq_data = "FrqData";
  f.osc_data = "OscData";
  f.library = "Library";
  f.personal = shell.Folder(kShellFolderPersonal);

  if (path.user_number == kProgramFolderModeNumber) {
    // Everything lives with the program's data.
    f.program_folder_mode = true;
    f.user = f.program_data;
    f.document = f.program_data;
    f.circuit = f.program_circuit;
    f.library = f.program_library;
    f.vezid = f.program_vezid;
  } else {
    // The stored path is used only for a negative number that is not the default, with non-empty
    // text; for example, number 5 asks the shell for folder 5, and a negative number with an empty
    // path falls back to application data.
    if (path.user_number >= 0 || path.user_number == kPathNumberDefault || path.user_path.empty()) {
      f.user_base = shell.Folder(path.user_number < 0 ? kShellFolderAppData : path.user_number);
      // An unknown folder number must not put the user's files at the root.
      if (f.user_base.empty()) f.user_base = shell.Folder(kShellFolderAppData);
    } else {
      f.user_base = platform::StoredToNative(path.user_path);
    }
    f.user = MakerFolder(f.user_base);
    f.circuit = f.user / "ZvmData";
    f.vezid = f.user / "VeZid";
    // A negative cir_number means the personal folder.
    const fs::path documents =
        shell.Folder(path.cir_number < 0 ? kShellFolderPersonal : path.cir_number);
    // Without a documents folder, document stays empty and circuits stay under the user folder.
    if (!documents.empty()) {
      f.document = MakerFolder(documents);
      f.circuit = f.document / "ZvmData";
    }
  }
  // Always built under the user folder's ZvmData, even when circuit moved to documents; in
  // program-folder mode user is program_data, so this equals ProgramIntroCircuit().
  f.intro_circuit = f.user / "ZvmData" / "Doc" / kIntroCircuitName;
  return f;
}

}  // namespace zb
