// The application's remaining commands: the help document, the guide
// circuit, the load options, the grey copied picture and the entry points of
// printing, print set-up and the print preview.
#include <system_error>

#include "app/command_ids.h"
#include "app/zolvery_app.h"
#include "common/standard_messages.h"
#include "platform/open_document.h"

namespace zb {

namespace fs = std::filesystem;

fs::path TZolveryApp::HelpFile() const { return folders_.program_data / "help" / "zolvery.html"; }

void TZolveryApp::CmHelp() {
  // Only the document shipped in the program's data folder is opened.
  const fs::path file = HelpFile();
  std::error_code ec;
  if (!fs::is_regular_file(file, ec) ||
      platform::OpenDocument(file.string()) != platform::OpenDocumentResult::kOpened) {
    ShowFileReadError(ports_.windows->BoxOwner(), file.string());
  }
}

void TZolveryApp::CmGuide() {
  // The held file keeps the user's circuit from the guide command that held
  // it until New, Open or a drop brings it back or drops it. What is shown
  // meanwhile is the guide or what became of it (the guide is an ordinary
  // circuit file), and the guide again holds nothing: neither while a guide
  // of this run stands on the held circuit nor on the guide itself, as the
  // state saved at exit brings it back. Any other held file was left by an
  // earlier run and the circuit in use is the user's own: the held one is
  // offered first, as New offers it, so that neither goes unasked. A guide
  // that fails to open deletes only what this command held.
  const ModelEditsQuestion edits(*this);
  if (!edits.MayGo()) return;
  const bool over_held =
      HeldCircuitReady() && (held_this_run_ || current_file_name == kIntroCircuitName);
  const bool holds_now = file_kind_word != kFileKindGuidePage && !over_held;
  if (holds_now && AskHeldCircuit(kHeldForGuide)) return;
  if (holds_now && !HoldCircuit()) return;
  guide_open_flag = 1;
  guide_load_flag = 1;
  guide_holds_now_ = holds_now;
  const bool opened = OpenCircuit(folders_.ProgramIntroCircuit(), false);
  guide_holds_now_ = false;
  if (opened) {
    page_history_.Clear();
  } else if (holds_now) {
    DeleteHeldCircuit();
  }
  guide_open_flag = 0;
  guide_load_flag = 0;
}

void TZolveryApp::CmLoadOptions(int command) {
  switch (command) {
    case kCmLoadInstruments:
      load_inst_flag = !load_inst_flag;
      break;
    case kCmLoadWindowState:
      load_win_flag = !load_win_flag;
      break;
    case kCmLoadBarState:
      load_cnt_bar_flag = !load_cnt_bar_flag;
      break;
    default:
      break;
  }
}

void TZolveryApp::CmMonoBitmap() {
  bmp_grey_flag = bmp_grey_flag ? 0 : 1;
  ports_.windows->SetBitmapGrey(bmp_grey_flag != 0);
}

void TZolveryApp::BeginPrintColors() {
  if (!palette_before_print_) palette_before_print_ = palette_;
  const auto names = ColorFileNames(folders_.user);
  LoadColorPalette(&names[kColorCodePrint]);
}

void TZolveryApp::EndPrintColors() {
  // Back from the palette kept before, not by reading the chosen file again:
  // a chosen file that went missing would leave the print colours in place.
  if (!palette_before_print_) return;
  palette_ = *palette_before_print_;
  palette_before_print_.reset();
  ports_.windows->ColorsChanged();
}

std::string TZolveryApp::PrintJobTitle() const {
  if (is_new_file) return "-----.zvm";
  return current_file_name;
}

void TZolveryApp::CmPrint() {
  ShellWindows& w = *ports_.windows;
  w.PauseInstruments();
  if (ports_.printer) {
    ports_.printer->RenewIfDefaultChanged();
    if (ports_.printer->Ready()) {
      const bool mono = print_monochrome != 0;
      if (mono) BeginPrintColors();
      ++printing_count;
      ports_.printer->Print(PrintJobTitle());
      --printing_count;
      if (mono) EndPrintColors();
    }
  }
  w.ResumeInstruments();
  w.RepaintSchematic();
}

void TZolveryApp::CmPrintSetup() {
  ShellWindows& w = *ports_.windows;
  w.PauseInstruments();
  if (ports_.printer) {
    ports_.printer->RenewIfDefaultChanged();
    if (ports_.printer->Ready()) ports_.printer->SetupDialog();
  }
  w.ResumeInstruments();
}

void TZolveryApp::CmPreview() {
  if (DialogOpenFlag != 0 || !ports_.printer) return;
  ShellWindows& w = *ports_.windows;
  w.PauseInstruments();
  w.SetInstrumentsActive(false);
  ports_.printer->RenewIfDefaultChanged();
  if (ports_.printer->Ready()) {
    ++printing_count;
    ports_.printer->RunPreview();
    --printing_count;
    // Whatever the preview left, the chosen colours come back.
    EndPrintColors();
    w.RepaintSchematic();
  }
  w.SetInstrumentsActive(true);
  w.ResumeInstruments();
}

}  // namespace zb
