#pragma once
// The application object: folders, settings, page history, the start-up status
// decisions and the order in which the program comes up and goes down. The
// windows, circuit files, companion library and generator lines are reached
// through the ports of app_ports.h.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_folders.h"
#include "app/app_ports.h"
#include "app/app_settings.h"
#include "app/color_palette.h"
#include "app/command_router.h"
#include "app/context_help.h"
#include "app/tool_bars.h"
#include "app/window_metrics.h"
#include "common/profile.h"
#include "common/str_stack.h"

namespace zb {

struct AppPorts {
  ShellWindows* windows = nullptr;
  CircuitFiles* files = nullptr;       // null: no circuit file can be read or saved
  CompanionLink* companion = nullptr;  // null: the library counts as missing
  GeneratorLineTables* generators = nullptr;
  PrinterSetup* printer = nullptr;  // null: no printer
  const WindowMetrics* metrics = nullptr;
  std::function<void()> create_sound_window;
  // Starts the first-run program; null uses the program folder's InitApp.exe.
  std::function<bool(const std::filesystem::path&, const std::string&)> start_first_run_program;
};

class TZolveryApp : public CommandTarget {
 public:
  // `args` are the program's arguments, args[0] its own path.
  TZolveryApp(std::vector<std::string> args, const std::filesystem::path& program_folder,
              const ShellFolders& shell, AppPorts ports);
  ~TZolveryApp() override;
  TZolveryApp(const TZolveryApp&) = delete;
  TZolveryApp& operator=(const TZolveryApp&) = delete;

  // The framework's InitInstance: main window, frame set-up, settings, start
  // circuit, first run, then the StartupStatus decision.
  void InitInstance();
  void InitMainWindow();
  // The frame's PerformCreate after its window exists.
  void PerformCreate();
  // The StartupStatus decision.
  void DecideStartup();
  // Asked when the main window is to close: the shutdown order.
  bool CanClose();

  // Settings file.
  void ReadSettings();
  void WriteSettings();
  void LoadStartCircuit();

  // The application's commands: the last link of the frame's routing.
  bool EvCommand(int command) override;
  std::optional<CommandState> EvCommandEnable(int command) override;

  // The tool bar and the parts bar.
  ToolBars& Bars() { return bars_; }
  const ToolBars& Bars() const { return bars_; }
  // [Button Size] Flag: large buttons by default on screens 1600 pixels wide.
  void ReadButtonSize();
  // The bar record saved with a circuit.
  void FillBarLayoutRecord(std::uint16_t& layout_code, IntRect& tool_bar, IntRect& parts_bar);

  // Colour palette of the program.
  bool LoadColorPalette(const std::filesystem::path* file);
  const PaletteTable& Palette() const { return palette_; }

  // Current file and title.
  void SetCurrentPath(const std::string& native_path);
  void UpdateTitle(const std::string& native_path);

  // --- File commands (file_commands.cpp).
  // The part-model dialogs' unsaved edits go with the circuit in use. A
  // command that replaces the circuit holds one of these first: each shown
  // dialog with edits asks, as at Exit, and the command stops unless they
  // may go. The steps the command runs meanwhile do not ask again.
  class ModelEditsQuestion {
   public:
    explicit ModelEditsQuestion(TZolveryApp& app);
    ~ModelEditsQuestion();
    ModelEditsQuestion(const ModelEditsQuestion&) = delete;
    ModelEditsQuestion& operator=(const ModelEditsQuestion&) = delete;
    bool MayGo() const { return may_go_; }

   private:
    TZolveryApp& app_;
    bool asked_ = false;  // this one asked: it ends the command's answer
    bool may_go_ = true;
  };
  void CmFileNew();
  void CmFileOpen();
  // Reads a circuit (`name` empty: the Open dialog chooses); true when read.
  bool OpenCircuit(const std::filesystem::path& name, bool skip_question);
  // A dropped file, the command-line file and a page link.
  bool OpenFileByName(const std::filesystem::path& name);
  // The file named on the command line, at the first tick.
  void OpenCommandLineFile();
  // The first local file of those dropped on the main window.
  void EvDropFiles(const std::vector<std::filesystem::path>& local_files);
  void CmFileSave();
  void CmSaveAs();
  // 1 saved, 0 failed, 2 dialog cancelled.
  int CmFileSaveAs();
  // Where Open and Save As start: the circuit's folder; when that does not
  // exist, the documents folder's ZvmData when present, else the documents
  // folder itself, made when missing.
  std::filesystem::path CircuitChooserFolder() const;
  // Saves the circuit in use; `interactive` for the user's saves, which are
  // refused for a guide page, ask before replacing a file and take the new
  // name. A failure is reported here and nothing changes.
  bool SaveCircuit(std::filesystem::path path, bool interactive);
  void ResetCircuit();
  void ShowInstrumentWindows();
  // The save question before a changed circuit is replaced (save_question.cpp).
  bool AskSaveChanges();

  // --- The held circuit (held_circuit.cpp).
  // Before the guide opens: the circuit in use goes to the held file. False
  // when it could not be written (the guide then does not open).
  bool HoldCircuit();
  void DeleteHeldCircuit();
  void RestoreHeldCircuit();
  // Action 1 New, 2 drop or command line, 3 Open, 4 the guide; true: the
  // action stops.
  bool AskHeldCircuit(int action);
  std::filesystem::path HeldCircuitFile() const;
  // A held circuit waits in its file (which exists and is not empty).
  bool HeldCircuitReady() const;

  // --- Help, guide, options and printing (help_print_commands.cpp).
  void CmHelp();
  void CmGuide();
  // 853, 854, 855: the options that choose what a circuit file restores.
  void CmLoadOptions(int command);
  void CmMonoBitmap();
  void CmPrint();
  void CmPrintSetup();
  void CmPreview();
  // The print colours replace the program's palette until EndPrintColors
  // puts back the palette they replaced (nested calls keep the first).
  void BeginPrintColors();
  void EndPrintColors();
  // The job title: "-----.zvm" for a circuit without a file name.
  std::string PrintJobTitle() const;
  // Where the help document lies.
  std::filesystem::path HelpFile() const;
  // The context-help mode of the message filter.
  ContextHelp& Help() { return context_help_; }

  // Members.
  const std::string& Name() const { return name_; }
  const AppFolders& Folders() const { return folders_; }
  const PathSettings& PathSection() const { return path_settings_; }
  AppSettings& Settings() { return settings_; }
  const AppSettings& Settings() const { return settings_; }
  StrStack& PageHistory() { return page_history_; }
  TProfile& UserProfile() { return user_profile_; }
  std::filesystem::path UserSettingsFile() const;
  std::filesystem::path ExitStateFile() const;
  // The folder of the circuit a state file of the program (the held circuit,
  // the state kept at exit) stands for; empty for any other file.
  std::filesystem::path StateFileCircuitFolder(const std::filesystem::path& file) const;

  int file_kind_word = kFileKindNormal;
  int pending_open_action = kPendingOpenNone;
  std::uint8_t load_inst_flag = 1, load_win_flag = 1, load_cnt_bar_flag = 1;
  std::uint8_t guide_open_flag = 0, guide_load_flag = 0;
  int print_monochrome = 0;
  double print_ratio = 10.0;
  int print_instruments_in_place = 1;
  int osc_print_enlarge = 0, frq_print_enlarge = 0;
  int bmp_grey_flag = 0;
  int printing_count = 0;
  std::int32_t is_new_file = 1;  // the circuit has no file name yet
  std::uint8_t library_bound = 0;
  std::filesystem::path circuit_folder;
  std::string current_file_name = "*.zvm";
  std::filesystem::path intro_circuit_path;
  // The held circuit's file (empty when it had none) and changed flag.
  std::filesystem::path held_path;
  int held_changed = 0;
  std::string title;
  std::string open_filter = "回路図ﾌｧｲﾙ (*.zvm)|*.zvm|全てのﾌｧｲﾙ (*.*)|*.*|";
  // Folder of the last chosen signal file, shared by every generator's
  // dialog; relative to the documents folder until a file is chosen.
  std::filesystem::path signal_file_folder;
  // Folder of frequency data: the filter designer's readers set it to the
  // folder of the file they read; relative to the documents folder until then.
  std::filesystem::path frq_data_folder;

 private:
  void RunFirstStart();
  // The kind word and flags the reader takes from the application.
  void PassReadOptions();
  void ShowSaveFailure(CircuitSaveResult result, const std::filesystem::path& path);
  // Writes the circuit to `path` with that file current while it is written,
  // so that the sheet objects store their files relative to its folder.
  CircuitSaveResult WriteCircuitFile(const std::filesystem::path& path, bool interactive);
  std::filesystem::path CurrentPath() const { return circuit_folder / current_file_name; }
  void ReadPageHistoryFile();
  void WritePageHistoryFile();

  std::vector<std::string> args_;
  std::string name_;
  AppPorts ports_;
  PathSettings path_settings_;
  AppFolders folders_;
  StrStack page_history_;
  TProfile user_profile_;
  AppSettings settings_;
  PaletteTable palette_;
  ToolBars bars_;
  ContextHelp context_help_;
  std::optional<PaletteTable> palette_before_print_;
  // Set while a command runs whose part-model edits were let go.
  bool model_edits_released_ = false;
  // Set while the guide command that has just held the circuit opens the guide.
  bool guide_holds_now_ = false;
  // The held file is what a guide command of this run wrote; a held file
  // from an earlier run belongs to no circuit of this one.
  bool held_this_run_ = false;
};

}  // namespace zb
