/*
 * Runs the application's life cycle. The constructor works out the folders and the settings file.
 * InitInstance then builds the main window and reads the settings under one held reading of the
 * profile, and DecideStartup either shows the frame or quits, by StartupStatus. CanClose writes
 * the settings and the exit state before the window may close, and WriteSettings stores paths
 * relative to the user folder and drops any that the settings file could not give back whole. The
 * windows, circuit files, printer and companion library are reached only through the ports.
 */
#include "app/zolvery_app.h"

#include <fstream>
#include <system_error>

#include "app/command_ids.h"
#include "app/file_messages.h"
#include "app/first_run.h"
#include "common/relative_path.h"
#include "common/standard_messages.h"
#include "platform/folders.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/profile_file.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

// Turns a native path into the form the settings store; StoredToNative turns it back when the
// settings are read.
std::string Stored(const fs::path& native) { return platform::NativeToStored(native.string()); }

}  // namespace

TZolveryApp::TZolveryApp(std::vector<std::string> args, const fs::path& program_folder,
                         const ShellFolders& shell, AppPorts ports)
    : args_(std::move(args)),
      name_(kAppName),
      ports_(std::move(ports)),
      page_history_(kPageHistorySlots),
      palette_(InitialPalette()) {
  // The path section is read before the folders are worked out, because ComputeFolders takes it as
  // input.
  path_settings_ = PathSettings::Read(program_folder / kProgramDataSubfolder / kSettingsFileName);
  folders_ = ComputeFolders(program_folder, path_settings_, shell);
  // The public folder fields start from the computed folders; SetCurrentPath and LoadStartCircuit
  // may replace them later.
  signal_file_folder = folders_.sound_data;
  frq_data_folder = folders_.frq_data;
  circuit_folder = folders_.circuit;
  intro_circuit_path = folders_.intro_circuit;
  // The user settings file lies in the user folder, so the folders must be known first.
  user_profile_.SetFileName(UserSettingsFile());
}

TZolveryApp::~TZolveryApp() = default;

fs::path TZolveryApp::UserSettingsFile() const { return folders_.user / kSettingsFileName; }

fs::path TZolveryApp::ExitStateFile() const { return folders_.user / kExitStateFileName; }

fs::path TZolveryApp::StateFileCircuitFolder(const fs::path& file) const {
  // A held circuit stands for the folder of the file it came from; an untitled held circuit gives
  // an empty path.
  if (file.filename() == kHeldCircuitFileName) {
    return held_path.empty() ? fs::path() : held_path.parent_path();
  }
  // The exit state is read with the named circuit already current.
  if (file.filename() == kExitStateFileName && is_new_file == 0) return circuit_folder;
  return {};
}

void TZolveryApp::InitInstance() {
  // Start-up takes every key it needs from one reading of the settings.
  user_profile_.Hold();
  // InitMainWindow may mark the library as missing, but nothing acts on the status until
  // DecideStartup runs, after the settings are read.
  InitMainWindow();
  PerformCreate();
  user_profile_.Release();
  ports_.windows->AcceptDroppedFiles();
  DecideStartup();
}

void TZolveryApp::InitMainWindow() {
  if (ports_.create_sound_window) ports_.create_sound_window();
  if (ports_.generators) ports_.generators->ResetSourceDefs(-1);
  const int cx = ports_.metrics->ScreenWidth(), cy = ports_.metrics->ScreenHeight();
  // The frame's first two values are a 13th and a 12th of the screen, and the other two add the
  // screen less a 7th and a 5th. Example: 1920x1080 gives 147, 90, 1793, 954.
  const IntRect frame{cx / 13, cy / 12, cx / 13 + (cx - cx / 7), cy / 12 + (cy - cy / 5)};
  // The button size is read first, so LargeButtons is already set when the bars are built.
  ReadButtonSize();
  bars_.BuildToolBars();
  ports_.windows->CreateMainWindow(frame);
  if (ports_.companion) {
    // Before the library is bound this resets the program's own numbers.
    ports_.companion->AllocScopeNumber(kInstrumentReleaseAll);
    ports_.companion->AllocAnalyzerNumber(kInstrumentReleaseAll);
  }
  // Without a companion port the library counts as unbound; a failed bind sets the no-library
  // status, which DecideStartup reports before it quits.
  library_bound = ports_.companion && ports_.companion->Bind(folders_.program) ? 1 : 0;
  if (!library_bound) StartupStatus = kStartupNoLibrary;
}

// True for each command handled here; any other command returns false.
bool TZolveryApp::EvCommand(int command) {
  switch (command) {
    case kCmExit:
      // The framework's exit: the main window is asked to close.
      ports_.windows->CloseMainWindow();
      return true;
    case kCmFileNew:
      CmFileNew();
      return true;
    case kCmFileOpen:
      CmFileOpen();
      return true;
    case kCmFileSave:
      CmFileSave();
      return true;
    case kCmFileSaveAs:
      CmSaveAs();
      return true;
    case kCmHelp:
      CmHelp();
      return true;
    case kCmGuide:
      CmGuide();
      return true;
    case kCmLoadInstruments:
    case kCmLoadWindowState:
    case kCmLoadBarState:
      CmLoadOptions(command);
      return true;
    case kCmMonoBitmap:
      CmMonoBitmap();
      return true;
    case kCmPrint:
      CmPrint();
      return true;
    case kCmPrintSetup:
      CmPrintSetup();
      return true;
    case kCmPreview:
      CmPreview();
      return true;
    default:
      return false;
  }
}

// A state gives the enabled flag and an optional check mark; nullopt means the command is not one
// of the application's.
std::optional<CommandState> TZolveryApp::EvCommandEnable(int command) {
  switch (command) {
    case kCmExit:
    case kCmFileNew:
    case kCmFileOpen:
    case kCmFileSaveAs:
      return CommandState{};
    case kCmFileSave:
      // Save is offered only while the circuit has changed.
      return CommandState{ports_.windows->CircuitModified(), std::nullopt};
    case kCmHelp:
    case kCmGuide:
      return CommandState{};
    case kCmLoadInstruments:
      return CommandState{true, load_inst_flag != 0};
    case kCmLoadWindowState:
      return CommandState{true, load_win_flag != 0};
    case kCmLoadBarState:
      return CommandState{true, load_cnt_bar_flag != 0};
    case kCmMonoBitmap:
      return CommandState{true, bmp_grey_flag != 0};
    // Offered until a printer made for them reports an error: making one
    // here would load the system's print support at the first paint.
    case kCmPrint:
    case kCmPrintSetup:
      return CommandState{ports_.printer && !ports_.printer->Failed(), std::nullopt};
    case kCmPreview:
      // Preview is also withheld while DialogOpenFlag is not 0.
      return CommandState{ports_.printer && !ports_.printer->Failed() && DialogOpenFlag == 0,
                          std::nullopt};
    default:
      return std::nullopt;
  }
}

void TZolveryApp::ReadButtonSize() {
  user_profile_.SetSection("Button Size");
  // Example: a screen 1600 pixels wide defaults to large buttons and one 1599 wide to small ones;
  // any stored non-zero Flag means large.
  const int fallback = ports_.metrics->ScreenWidth() >= 1600 ? 1 : 0;
  bars_.LargeButtons = user_profile_.GetInt("Flag", fallback) != 0 ? 1 : 0;
}

void TZolveryApp::FillBarLayoutRecord(std::uint16_t& layout_code, IntRect& tool_bar,
                                      IntRect& parts_bar) {
  layout_code = bars_.LayoutCode();
  // The rects are recorded afresh before they are copied out.
  bars_.RecordBarRects(true);
  tool_bar = bars_.ToolBarRect;
  parts_bar = bars_.PartsBarRect;
}

void TZolveryApp::PerformCreate() {
  ports_.windows->SetupFrameWindow();
  UpdateTitle("");
  // Settings are read after the frame is set up, because ReadSettings applies them to the windows.
  ReadSettings();
  RunFirstStart();
}

void TZolveryApp::RunFirstStart() {
  TProfile& p = user_profile_;
  p.SetSection("Grid Select");
  FirstRunState state;
  state.startup_status = StartupStatus;
  state.path_action = path_settings_.action;
  // 1000 is the default for a missing key, so only a stored value other than 1000 counts as a grid
  // setting.
  state.settings_have_grid = p.GetInt("Small", 1000) != 1000;
  state.marker_present = HasFirstRunMarker(p);
  if (!FirstRunDue(state, folders_)) return;
  std::string key = kFirstRunKeyText;
  const bool copied = CopyFirstRunFiles(folders_, key);
  std::error_code ec;
  // The current folder becomes the user folder even when the copy failed; an error in changing it
  // is ignored.
  fs::current_path(folders_.user, ec);
  // When the files were not copied, no marker is written and no first-run program is started.
  if (!copied) return;
  WriteFirstRunMarker(p);
  // An empty argument list gives an empty program path to FirstRunArgument.
  const std::string argument =
      FirstRunArgument(key, folders_.program, args_.empty() ? std::string() : args_[0]);
  // Its result is not needed: the program runs without it.
  if (ports_.start_first_run_program) {
    ports_.start_first_run_program(folders_.program, argument);
  } else {
    StartFirstRunProgram(folders_.program, argument);
  }
}

void TZolveryApp::DecideStartup() {
  ShellWindows& w = *ports_.windows;
  // Only the running status brings the frame up; every other status, including the missing-symbols
  // status set in ReadSettings, quits with 0.
  switch (StartupStatus) {
    case kStartupRunning:
      w.LayoutToolBars();
      w.ShowFrame(settings_.main.show_cmd);
      w.RestoreWindowPlacement();
      w.ShowStoredInstruments();
      w.BuildNetlist(1);
      StartupStatus = kStartupFinished;
      break;
    case kStartupNoLibrary:
      if (ports_.companion) {
        ports_.companion->ShowLibraryError(w.BoxOwner());
      }
      PostQuit(0);
      break;
    case kStartupNoTimer:
      platform::MessageBox(w.BoxOwner(),
                           "計測機器用タイマを作成できません\nZolvemberanthは､実行できません。",
                           "Zolvemberanthの警告", platform::kMbOk | platform::kMbIconHand);
      PostQuit(0);
      break;
    default:
      PostQuit(0);
      break;
  }
}

bool TZolveryApp::CanClose() {
  ShellWindows& w = *ports_.windows;
  // Child windows are asked first, so a refusal there comes before anything is written.
  if (!w.ChildrenCanClose()) return false;
  // Settings are written before the exit state and before the save question, so they are kept even
  // when the user then stays.
  WriteSettings();
  // Instruments are paused while the exit state is written, and they resume when the user chooses
  // to stay after a failed write.
  w.PauseInstruments();
  // The exit state is kept whatever the user answers next; when it cannot
  // be kept the user may stay.
  const CircuitSaveResult saved = WriteCircuitFile(ExitStateFile(), false);
  if (saved != CircuitSaveResult::kSaved &&
      platform::MessageBox(w.BoxOwner(), ExitStateNotSavedText(ExitStateFile()),
                           kFileWriteErrorCaption,
                           platform::kMbYesNo | platform::kMbIconExclamation) != platform::kIdYes) {
    w.ResumeInstruments();
    return false;
  }
  // With win_save_flag set, the next start reloads the exit state, so the save question is
  // skipped.
  if (settings_.win_save_flag == 0 && !AskSaveChanges()) return false;
  w.KillInstrumentTimers();
  return true;
}

void TZolveryApp::ReadSettings() {
  ShellWindows& w = *ports_.windows;
  // All values come from one read; the public fields below are copied from it, and WriteSettings
  // copies them back.
  settings_ = ReadAppSettings(user_profile_, *ports_.metrics);
  load_inst_flag = settings_.load_inst_flag != 0;
  load_cnt_bar_flag = settings_.load_cnt_bar_flag != 0;
  load_win_flag = settings_.load_win_flag != 0;
  // Any non-zero colour code becomes 1, so the next write stores 1.
  bmp_grey_flag = settings_.bmp_color_code != 0 ? 1 : 0;
  w.SetBitmapGrey(bmp_grey_flag != 0);
  print_monochrome = settings_.print_monochrome;
  print_ratio = settings_.print_ratio;
  print_instruments_in_place = settings_.print_instruments_in_place;
  osc_print_enlarge = settings_.osc_print_enlarge;
  frq_print_enlarge = settings_.frq_print_enlarge;
  bars_.FloatingBar = settings_.floating_bar;
  bars_.FastBar = settings_.fast_bar;
  bars_.ToolBarRect = settings_.tool_bar_rect;
  bars_.PartsBarRect = settings_.parts_bar_rect;
  // The printer takes it when printing first makes it.
  if (ports_.printer) ports_.printer->SetOrientation(settings_.orientation);

  // A palette file that does not load is reported and the built-in colours are used. The name
  // shown is chosen by color_code, and a code out of range shows the first name; for example, a
  // code equal to kColorFileCount shows name 0.
  if (settings_.color_code != kColorCodeBuiltIn && !LoadColorPalette(nullptr)) {
    const auto names = ColorFileNames(folders_.user);
    const fs::path& file = names[static_cast<std::size_t>(
        settings_.color_code >= 0 && settings_.color_code < kColorFileCount ? settings_.color_code
                                                                            : 0)];
    platform::MessageBox(
        w.BoxOwner(),
        "ﾌｧｲﾙ名 " + file.string() + " のﾌｧｲﾙが開けません！\nﾃﾞｨﾌｫﾙﾄの配色になります。",
        "ﾌｧｲﾙ読み込み ｴﾗｰ情報", platform::kMbOk);
    settings_.color_code = kColorCodeBuiltIn;
  }
  // This comes after the palette fallback, so the windows get the corrected colour code.
  w.ApplySettings(settings_);

  // A symbol failure posts a quit and sets a status that DecideStartup also quits on; the
  // remaining steps here still run.
  if (!w.LoadSymbols(settings_.jis_flag != 0)) {
    platform::MessageBox(w.BoxOwner(), "Zolvemberanthは､実行できません。",
                         "ファイル読み込み エラー情報", platform::kMbOk);
    StartupStatus = kStartupNoSymbols;
    PostQuit(0);
  }
  // The start circuit is loaded only when the state is saved at exit.
  if (settings_.win_save_flag != 0) LoadStartCircuit();
  // An argument after the program's own path marks a file to open later.
  if (args_.size() > 1) pending_open_action = kPendingOpenWaiting;
  w.FocusSchematic();
}

void TZolveryApp::LoadStartCircuit() {
  ShellWindows& w = *ports_.windows;
  const std::string user_stored = Stored(folders_.user);
  // Stored paths are relative to the user folder and are made absolute against it before they
  // become native.
  if (!settings_.zvm_file.empty()) {
    std::string stored = settings_.zvm_file;
    MakeAbsolutePath(stored, user_stored);
    const std::string native = platform::StoredToNative(stored);
    SetCurrentPath(native);
    UpdateTitle(native);
  } else {
    SetCurrentPath("");
    UpdateTitle("");
  }
  if (!settings_.zb_intro.empty()) {
    std::string stored = settings_.zb_intro;
    MakeAbsolutePath(stored, user_stored);
    intro_circuit_path = platform::StoredToNative(stored);
  } else {
    intro_circuit_path = folders_.ProgramIntroCircuit();
  }
  is_new_file = settings_.is_new_file;
  w.SetCircuitModified(settings_.change_circuit != 0);
  // Cleared first, so a settings file with no held file leaves none.
  held_path.clear();
  if (!settings_.temp_file.empty()) {
    std::string stored = settings_.temp_file;
    MakeAbsolutePath(stored, user_stored);
    held_path = platform::StoredToNative(stored);
  }
  held_changed = settings_.temp_change_cir;

  // The first start shows the intro circuit; later starts reopen the state kept at exit.
  const fs::path start = settings_.first_start ? intro_circuit_path : ExitStateFile();
  // The reader works on a copy of the kind word, which is stored back only when a file was read.
  int kind = file_kind_word;
  w.PauseInstruments();
  const CircuitReadOutcome outcome = ports_.files
                                         ? ports_.files->ReadCircuitFile(start, false, kind)
                                         : CircuitReadOutcome::kNotRead;
  if (outcome != CircuitReadOutcome::kNotRead) {
    file_kind_word = kind;
    // What a damaged exit state kept is not the named file's circuit.
    if (outcome == CircuitReadOutcome::kDamaged) is_new_file = 1;
    if (file_kind_word == kFileKindGuidePage) UpdateTitle(intro_circuit_path.string());
    ReadPageHistoryFile();
  } else {
    // When nothing was read, the circuit is untitled and unchanged, and the frame takes its stored
    // placement.
    UpdateTitle("");
    is_new_file = 1;
    w.SetCircuitModified(false);
    w.SetFramePlacement(settings_.main);
  }
  // On both paths the netlist is rebuilt and the analysis restarted before the instruments resume.
  w.BuildNetlist(0);
  w.RestartAnalysis();
  w.ResumeInstruments();
}

void TZolveryApp::ReadPageHistoryFile() {
  // A missing file yields no lines and adds nothing to the history.
  std::ifstream in(folders_.vezid / kPageHistoryFileName, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // Only the line end goes: a last line without one keeps all its text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > static_cast<std::size_t>(kPageHistoryLineMax)) {
      // Example: a line five characters over kPageHistoryLineMax keeps only its first
      // kPageHistoryLineMax characters.
      line.resize(kPageHistoryLineMax);
    }
    page_history_.Add(std::string_view(line));
  }
}

void TZolveryApp::WritePageHistoryFile() {
  std::error_code ec;
  // When the folder cannot be made, the history is not written.
  if (!platform::CreateFolderTree(folders_.vezid)) return;
  fs::current_path(folders_.vezid, ec);
  std::ofstream out(folders_.vezid / kPageHistoryFileName, std::ios::binary | std::ios::trunc);
  if (!out) return;  // skipped silently
  // Pop takes entries off the history as they are written; the loop ends at the first empty
  // string, so back() below always has a character.
  for (std::string entry = page_history_.Pop(); !entry.empty(); entry = page_history_.Pop()) {
    // A page the reader would not take back whole (its line ends at a line
    // feed, a carriage return before that goes with the line end, and it is
    // cut at its limit) would send Return to another file.
    if (entry.find('\n') != std::string::npos || entry.back() == '\r' ||
        entry.size() > static_cast<std::size_t>(kPageHistoryLineMax)) {
      continue;
    }
    out << entry << "\n";
  }
}

void TZolveryApp::WriteSettings() {
  ShellWindows& w = *ports_.windows;
  // The frame placement is taken afresh from the window at each write.
  settings_.main = w.GetFramePlacement();
  settings_.load_inst_flag = load_inst_flag;
  settings_.load_win_flag = load_win_flag;
  settings_.load_cnt_bar_flag = load_cnt_bar_flag;
  settings_.bmp_color_code = bmp_grey_flag;
  settings_.print_monochrome = print_monochrome;
  settings_.print_ratio = print_ratio;
  settings_.print_instruments_in_place = print_instruments_in_place;
  settings_.osc_print_enlarge = osc_print_enlarge;
  settings_.frq_print_enlarge = frq_print_enlarge;
  // Without a working printer, orientation 1 is stored.
  settings_.orientation =
      ports_.printer && !ports_.printer->Failed() ? ports_.printer->Orientation() : 1;
  // Only with a harbor are the rects recorded and the bar order recomputed; otherwise the rects
  // last read or recorded are written.
  if (bars_.HasHarbor()) {
    bars_.RecordBarRects(true);
    bars_.BarOrderForSettings(settings_.floating_bar, settings_.fast_bar);
  }
  settings_.tool_bar_rect = bars_.ToolBarRect;
  settings_.parts_bar_rect = bars_.PartsBarRect;
  settings_.large_buttons = bars_.LargeButtons;
  settings_.is_new_file = is_new_file;
  settings_.change_circuit = w.CircuitModified() ? 1 : 0;
  settings_.temp_file.clear();
  if (!held_path.empty()) {
    // The held file is stored relative to the user folder, the same form LoadStartCircuit
    // resolves.
    settings_.temp_file = Stored(held_path);
    MakeRelativePath(settings_.temp_file, Stored(folders_.user));
  }
  settings_.temp_change_cir = held_changed;
  // An untitled circuit stores neither a file name nor an intro name.
  if (is_new_file) {
    settings_.zvm_file.clear();
    settings_.zb_intro.clear();
  } else {
    const std::string user_stored = Stored(folders_.user);
    settings_.zvm_file = Stored(circuit_folder / current_file_name);
    MakeRelativePath(settings_.zvm_file, user_stored);
    settings_.zb_intro = Stored(intro_circuit_path);
    MakeRelativePath(settings_.zb_intro, user_stored);
    // A name the settings file would not give back whole would be taken
    // for another file at the next start, and Save would write that file:
    // the circuit comes back untitled instead.
    if (!platform::ProfileHoldsValue(settings_.zvm_file)) {
      settings_.is_new_file = 1;
      settings_.zvm_file.clear();
      settings_.zb_intro.clear();
    }
    if (!platform::ProfileHoldsValue(settings_.zb_intro)) settings_.zb_intro.clear();
  }
  // Likewise the held circuit: forgotten rather than another file brought back.
  if (!platform::ProfileHoldsValue(settings_.temp_file)) settings_.temp_file.clear();
  // The user folder is made before the profile is written into it.
  platform::CreateFolderTree(folders_.user);
  SettingsWriteContext context;
  context.file_kind_word = file_kind_word;
  // The page history is written through this callback, so WriteAppSettings decides whether and
  // when it runs.
  context.write_page_history = [this] { WritePageHistoryFile(); };
  WriteAppSettings(user_profile_, settings_, context);
}

bool TZolveryApp::LoadColorPalette(const fs::path* file) {
  // The colour files are read where the first run copies them, so the
  // user's edited copies take effect.
  if (!LoadColorPaletteInto(palette_, file, settings_.color_code, ColorFileNames(folders_.user),
                            folders_.program_data)) {
    // On failure ColorsChanged is not sent, and the windows keep their colours.
    return false;
  }
  ports_.windows->ColorsChanged();
  return true;
}

void TZolveryApp::SetCurrentPath(const std::string& native_path) {
  // An empty path makes the circuit untitled: its folder becomes ZvmData under the documents
  // folder, or under the user folder when no documents folder is set, and its name the pattern
  // *.zvm.
  if (native_path.empty()) {
    circuit_folder = (folders_.document.empty() ? folders_.user : folders_.document) / "ZvmData";
    current_file_name = "*.zvm";
    return;
  }
  // Only '/' splits the path, and a name without one keeps the folder. Example: "/a/b/c.zvm" gives
  // folder "/a/b" and name "c.zvm".
  const std::size_t slash = native_path.rfind('/');
  if (slash == std::string::npos) {
    current_file_name = native_path;
    return;
  }
  circuit_folder = native_path.substr(0, slash);
  current_file_name = native_path.substr(slash + 1);
}

void TZolveryApp::UpdateTitle(const std::string& native_path) {
  title = std::string(kTitlePrefix) + kVersionText;
  // A path holding *.zvm counts as untitled, so the untitled name never shows in the title; a
  // guide page shows no name either.
  const bool named = !native_path.empty() && native_path.find("*.zvm") == std::string::npos;
  if (named && file_kind_word != kFileKindGuidePage) {
    const std::size_t slash = native_path.rfind('/');
    // Example: "/a/b/c.zvm" adds "  < c.zvm >" after the prefix and version.
    title +=
        "  < " + (slash == std::string::npos ? native_path : native_path.substr(slash + 1)) + " >";
  }
  // The title is kept even when there is no windows port to show it.
  if (ports_.windows) ports_.windows->SetTitle(title);
}

}  // namespace zb
