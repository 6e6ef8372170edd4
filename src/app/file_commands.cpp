// The File commands of the application: New, Open, Save and Save As, files
// dropped on the main window or named on the command line, and saving the
// circuit under a name.
#include <system_error>

#include "app/command_ids.h"
#include "app/file_messages.h"
#include "app/zolvery_app.h"
#include "common/standard_messages.h"
#include "platform/file_chooser.h"
#include "platform/folders.h"
#include "platform/message_box.h"

namespace zb {

namespace {

namespace fs = std::filesystem;

// A name without extension gets ".zvm"; one ending in "." gets "zvm".
fs::path WithCircuitExtension(const fs::path& path) {
  std::string text = path.string();
  const std::size_t dot = text.rfind('.');
  const std::size_t slash = text.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
    text += ".zvm";
  } else if (dot + 1 == text.size()) {
    text += "zvm";
  }
  return text;
}

bool Contains(const fs::path& path, std::string_view part) {
  return path.string().find(part) != std::string::npos;
}

}  // namespace

void TZolveryApp::PassReadOptions() {
  if (!ports_.files) return;
  CircuitReadOptions options;
  options.load_inst = load_inst_flag != 0;
  options.load_win = load_win_flag != 0;
  options.load_cnt_bar = load_cnt_bar_flag != 0;
  options.guide_open = guide_open_flag != 0;
  options.guide_load = guide_load_flag != 0;
  ports_.files->SetReadOptions(options);
}

void TZolveryApp::ShowInstrumentWindows() { ports_.windows->ShowInstrumentWindows(); }

fs::path TZolveryApp::CircuitChooserFolder() const {
  std::error_code ec;
  if (fs::is_directory(circuit_folder, ec)) return circuit_folder;
  // Never the hidden user folder while the user has a documents folder.
  const fs::path documents = folders_.document.empty() ? folders_.user : folders_.document;
  if (fs::is_directory(documents / "ZvmData", ec)) return documents / "ZvmData";
  platform::CreateFolderTree(documents);
  return documents;
}

TZolveryApp::ModelEditsQuestion::ModelEditsQuestion(TZolveryApp& app) : app_(app) {
  if (app_.model_edits_released_) return;
  asked_ = true;
  may_go_ = app_.ports_.windows->ModelEditsMayGo();
  app_.model_edits_released_ = may_go_;
}

TZolveryApp::ModelEditsQuestion::~ModelEditsQuestion() {
  if (asked_) app_.model_edits_released_ = false;
}

void TZolveryApp::CmFileNew() {
  const ModelEditsQuestion edits(*this);
  if (!edits.MayGo()) return;
  ShellWindows& w = *ports_.windows;
  ShowInstrumentWindows();
  w.PauseInstruments();
  if (!AskSaveChanges() || AskHeldCircuit(kHeldForNew)) {
    w.ResumeInstruments();
    return;
  }
  w.ApplyGrid();
  ResetCircuit();
  file_kind_word = kFileKindNormal;
  w.StartNewCircuit();
  w.ResumeInstruments();
}

void TZolveryApp::ResetCircuit() {
  ShellWindows& w = *ports_.windows;
  w.ClosePartSetupDialogs();
  if (ports_.files) ports_.files->ResetFileState();
  page_history_.Clear();
  w.ResetCircuit();
  is_new_file = 1;
  w.SetCircuitModified(false);
  current_file_name = "*.zvm";
  UpdateTitle("");
  w.BuildNetlist(1);
  w.RestartAnalysis();
}

void TZolveryApp::CmFileOpen() {
  const ModelEditsQuestion edits(*this);
  if (!edits.MayGo() || AskHeldCircuit(kHeldForOpen)) return;
  if (OpenCircuit({}, false)) page_history_.Clear();
}

bool TZolveryApp::OpenCircuit(const fs::path& name, bool skip_question) {
  ShellWindows& w = *ports_.windows;
  w.PauseInstruments();
  if (!skip_question && !AskSaveChanges()) {
    w.ResumeInstruments();
    return false;
  }
  // The guide command that held the circuit in use: the held state takes
  // the name a Save As in the question above may have given it.
  if (guide_holds_now_ && Contains(name, kIntroCircuitName)) {
    held_path = is_new_file ? fs::path() : CurrentPath();
    held_changed = w.CircuitModified() ? 1 : 0;
  }
  fs::path path = name;
  if (path.empty()) {
    platform::FileChooserRequest request;
    request.filter = open_filter;
    request.folder = CircuitChooserFolder();
    request.initial_name = current_file_name;
    request.must_exist = true;
    const std::optional<fs::path> chosen = platform::ChooseFile(w.BoxOwner(), request);
    if (!chosen) {
      w.ResumeInstruments();
      return false;
    }
    path = *chosen;
  }
  // A name from the command line is taken in the folder the program started
  // in, and the circuit keeps that folder.
  std::error_code ec;
  if (const fs::path absolute = fs::absolute(path, ec); !ec) path = absolute.lexically_normal();
  int kind = file_kind_word;
  PassReadOptions();
  const CircuitReadOutcome read =
      ports_.files ? ports_.files->ReadCircuitFile(path, true, kind) : CircuitReadOutcome::kNotRead;
  if (read == CircuitReadOutcome::kNotRead) {
    w.ResumeInstruments();
    return false;
  }
  file_kind_word = kind;
  w.ClosePartSetupDialogs();
  // A damaged file keeps its name in the title, but the circuit shown is not
  // what it holds: Save asks for a name, as for a circuit never saved.
  is_new_file = read == CircuitReadOutcome::kDamaged ? 1 : 0;
  if (file_kind_word == kFileKindGuidePage) {
    intro_circuit_path = path;
    UpdateTitle(path.string());
  } else if (!Contains(path, kHeldCircuitFileName)) {
    SetCurrentPath(path.string());
    UpdateTitle(path.string());
  }
  w.CircuitOpened();
  w.BuildNetlist(1);
  w.RestartAnalysis();
  w.ResumeInstruments();
  return true;
}

bool TZolveryApp::OpenFileByName(const fs::path& name) {
  const ModelEditsQuestion edits(*this);
  return edits.MayGo() && OpenCircuit(name, false);
}

void TZolveryApp::OpenCommandLineFile() {
  if (args_.size() < 2) return;
  if (!AskHeldCircuit(kHeldForDrop)) OpenFileByName(args_[1]);
}

void TZolveryApp::EvDropFiles(const std::vector<fs::path>& local_files) {
  if (local_files.empty()) return;
  const ModelEditsQuestion edits(*this);
  if (!edits.MayGo() || AskHeldCircuit(kHeldForDrop)) return;
  OpenFileByName(local_files.front());
}

void TZolveryApp::CmFileSave() {
  ShellWindows& w = *ports_.windows;
  if (file_kind_word == kFileKindGuidePage) {
    platform::MessageBox(w.BoxOwner(), kGuidePageNotSavedText, kFileWriteErrorCaption,
                         platform::kMbOk);
    return;
  }
  w.PauseInstruments();
  if (w.CircuitModified()) {
    if (is_new_file) {
      CmFileSaveAs();
    } else {
      SaveCircuit(CurrentPath(), true);
    }
  }
  w.ResumeInstruments();
}

void TZolveryApp::CmSaveAs() {
  if (file_kind_word == kFileKindGuidePage) {
    platform::MessageBox(ports_.windows->BoxOwner(), kGuidePageNotSavedText, kFileWriteErrorCaption,
                         platform::kMbOk);
    return;
  }
  CmFileSaveAs();
}

int TZolveryApp::CmFileSaveAs() {
  ShellWindows& w = *ports_.windows;
  w.PauseInstruments();
  platform::FileChooserRequest request;
  request.save = true;
  request.filter = open_filter;
  request.folder = CircuitChooserFolder();
  request.initial_name = current_file_name;
  const std::optional<fs::path> chosen = platform::ChooseFile(w.BoxOwner(), request);
  const int result = !chosen ? 2 : SaveCircuit(*chosen, true) ? 1 : 0;
  w.ResumeInstruments();
  return result;
}

bool TZolveryApp::SaveCircuit(fs::path path, bool interactive) {
  ShellWindows& w = *ports_.windows;
  if (file_kind_word == kFileKindGuidePage && interactive) {
    platform::MessageBox(w.BoxOwner(), kGuidePageNotSavedText, kFileWriteErrorCaption,
                         platform::kMbOk);
    return false;
  }
  path = WithCircuitExtension(path);
  std::error_code ec;
  // No keeps the file and counts as not saved, so nothing that asked for
  // the save goes on to discard the changes.
  if (interactive && fs::exists(path, ec) &&
      platform::MessageBox(w.BoxOwner(), OverwriteQuestionText(path), kOverwriteCaption,
                           platform::kMbYesNo | platform::kMbIconExclamation) != platform::kIdYes) {
    return false;
  }
  const CircuitSaveResult result = WriteCircuitFile(path, interactive);
  if (result != CircuitSaveResult::kSaved) {
    ShowSaveFailure(result, path);
    return false;
  }
  if (interactive) {
    SetCurrentPath(path.string());
    UpdateTitle(path.string());
  }
  return true;
}

CircuitSaveResult TZolveryApp::WriteCircuitFile(const fs::path& path, bool interactive) {
  if (!ports_.files) return CircuitSaveResult::kFileNotWritten;
  const fs::path folder = circuit_folder;
  const std::string name = current_file_name;
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  SetCurrentPath((ec ? path : absolute).lexically_normal().string());
  const CircuitSaveResult result = ports_.files->SaveCircuit(path, interactive);
  circuit_folder = folder;
  current_file_name = name;
  return result;
}

void TZolveryApp::ShowSaveFailure(CircuitSaveResult result, const fs::path& path) {
  if (result == CircuitSaveResult::kNoBlock) {
    // Without an owner the box is shown and the program goes on.
    ShowOutOfMemoryAndQuit(nullptr, "APP-10");
    return;
  }
  platform::MessageBox(ports_.windows->BoxOwner(), FileNotWrittenText(path), kFileWriteErrorCaption,
                       platform::kMbOk);
}

}  // namespace zb
