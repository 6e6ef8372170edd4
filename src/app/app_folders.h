#pragma once
// The folders the program works in, computed once at start from where the
// program lies, the [Path] section of the program folder's settings file and
// the user's standard folders.
#include <filesystem>
#include <string>

namespace zb {

// Section "Path" of the program folder's settings file (never written).
struct PathSettings {
  std::string user_path;  // stored text: CP932, "\\" separators
  int cir_number = -100;
  int user_number = -100;
  int action = 0;      // 1 suppresses the first-run copy
  int line_width = 1;  // pen width of the instruments' traces

  static PathSettings Read(const std::filesystem::path& program_settings_file);
};

// The user's standard folders by the numbers the [Path] section stores.
class ShellFolders {
 public:
  virtual ~ShellFolders() = default;
  // The folder numbered `number`, or empty when there is no such folder.
  virtual std::filesystem::path Folder(int number) const = 0;
};

// Documents (5) and per-user application data (26) from the XDG folders.
class PlatformShellFolders : public ShellFolders {
 public:
  std::filesystem::path Folder(int number) const override;
};

struct AppFolders {
  std::filesystem::path program;       // where the executable lies
  std::filesystem::path program_data;  // the shipped data files beside it
  std::filesystem::path user_base;     // empty in program-folder mode
  std::filesystem::path user;
  std::filesystem::path document;  // empty when the user has no such folder
  std::filesystem::path circuit;
  std::filesystem::path vezid;
  std::filesystem::path library;     // relative unless in program-folder mode
  std::filesystem::path sound_data;  // relative
  std::filesystem::path frq_data;    // relative
  std::filesystem::path osc_data;    // relative
  std::filesystem::path personal;
  // Program-side names used in program-folder mode and by the guide command.
  std::filesystem::path program_circuit;
  std::filesystem::path program_library;
  std::filesystem::path program_vezid;
  bool program_folder_mode = false;
  std::filesystem::path intro_circuit;

  // The guide circuit delivered with the program.
  std::filesystem::path ProgramIntroCircuit() const;
};

// Computes every folder. `program_folder` is the executable's folder.
AppFolders ComputeFolders(const std::filesystem::path& program_folder, const PathSettings& path,
                          const ShellFolders& shell);

}  // namespace zb
