#pragma once
// What the application object needs of the parts of the program that are
// built elsewhere: its windows, the circuit files, the companion library and
// the generator lines. The running program connects the real ones; tests
// connect fakes.
#include <filesystem>
#include <string>

#include "app/app_settings.h"

namespace zb {

// The main frame and its client, the schematic window.
class ShellWindows {
 public:
  virtual ~ShellWindows() = default;

  // Makes the schematic window and the hidden main frame around it, with the
  // status bar, at `frame_rect` (outer rectangle).
  virtual void CreateMainWindow(const IntRect& frame_rect) = 0;
  // The frame's window set-up: child windows, splash, cursors.
  virtual void SetupFrameWindow() = 0;
  virtual WindowPlacement GetFramePlacement() const = 0;
  virtual void SetFramePlacement(const WindowPlacement& placement) = 0;
  // Shows the frame with a stored show command and brings it to the top.
  virtual void ShowFrame(int show_cmd) = 0;
  virtual void SetTitle(const std::string& utf8_title) = 0;
  // Asks the main window to close, as its close box does.
  virtual void CloseMainWindow() {}
  // Owner of the application's message boxes.
  virtual const void* BoxOwner() const = 0;

  // Tool bars and the instrument windows stored with the circuit.
  virtual void LayoutToolBars() {}
  virtual void RestoreWindowPlacement() {}
  virtual void ShowStoredInstruments() {}

  // The schematic window.
  virtual void PauseInstruments() = 0;
  virtual void ResumeInstruments() = 0;
  virtual void KillInstrumentTimers() = 0;
  // Asks the child windows whether the program may close.
  virtual bool ChildrenCanClose() = 0;
  // Each shown part-model dialog with unsaved edits asks whether they may
  // go; false when the user stays.
  virtual bool ModelEditsMayGo() { return true; }
  virtual void ApplySettings(const AppSettings& settings) = 0;
  virtual bool LoadSymbols(bool jis) = 0;
  // Builds the netlist; `snapshot` 1 also takes an undo checkpoint.
  virtual void BuildNetlist(int snapshot) = 0;
  // After a circuit was read or reset: every analysing window restarts.
  virtual void RestartAnalysis() = 0;
  virtual bool CircuitModified() const = 0;
  virtual void SetCircuitModified(bool modified) = 0;
  // The colours changed: new pens and brushes, repaint.
  virtual void ColorsChanged() = 0;
  virtual void FocusSchematic() {}
  // The frame's stored fine and coarse grids become the schematic window's.
  virtual void ApplyGrid() {}

  // --- The File commands.
  // The main window accepts files dropped on it.
  virtual void AcceptDroppedFiles() {}
  // Shows every existing oscilloscope and analyser window.
  virtual void ShowInstrumentWindows() {}
  virtual void ClosePartSetupDialogs() {}
  // The schematic window's part of emptying the circuit: dialogs closed, the
  // parts library for no feature word, the undo history, links and filter
  // sets gone, the tables and the numbering empty, each generator's ext line
  // back to its default with its signal file closed, the sheet objects
  // deleted, the analysis stopped; then a repaint. The netlist is built by
  // the caller afterwards.
  virtual void ResetCircuit() {}
  // After File New's reset: the present tool taken again, the reset counter
  // raised, the probes at their default places, the sheet at its size and
  // the view at its origin.
  virtual void StartNewCircuit() {}
  // After a circuit was opened: the present tool taken again, the collected
  // sheet objects forgotten, a repaint.
  virtual void CircuitOpened() {}

  // --- Help and printing.
  // The flag that lets the instrument windows act (off while the print
  // preview is open): while it is off they refuse to close and ignore
  // presses on their panels.
  virtual void SetInstrumentsActive(bool active) { (void)active; }
  // Option 903: the copied picture of the schematic in grey.
  virtual void SetBitmapGrey(bool grey) { (void)grey; }
  virtual void RepaintSchematic() {}
};

// How a circuit save ended.
enum class CircuitSaveResult {
  kSaved,
  kNoBlock,         // the save block could not be had
  kFileSaveFailed,  // the file image could not be built
  kFileNotWritten,  // the file could not be written; the old one is untouched
};

// What a read takes from the application besides the file: the load
// options and the guide flags.
struct CircuitReadOptions {
  bool load_inst = true;
  bool load_win = true;
  bool load_cnt_bar = true;
  bool guide_open = false;
  bool guide_load = false;
};

// What reading a circuit file gave.
enum class CircuitReadOutcome {
  kNotRead,  // refused or failed (and reported), or start-up is not finished
  kRead,
  // Read up to where the file turned out cut short or broken (and reported):
  // the circuit shown must not be saved over the file without asking.
  kDamaged,
};

// Reading and writing circuit files.
class CircuitFiles {
 public:
  virtual ~CircuitFiles() = default;
  // Reads a circuit file; unless nothing was read `file_kind_word` is the
  // file's kind.
  virtual CircuitReadOutcome ReadCircuitFile(const std::filesystem::path& file, bool interactive,
                                             int& file_kind_word) = 0;
  // The options the next reads take.
  virtual void SetReadOptions(const CircuitReadOptions& options) { (void)options; }
  // Writes the circuit in use to `file` as it is named. With `interactive`
  // (a save the user asked for) the untitled and changed flags are cleared
  // once the file is on disk; nothing is shown here.
  virtual CircuitSaveResult SaveCircuit(const std::filesystem::path& file, bool interactive) = 0;
  // File New: the kind word 2745, no feature word, the default step time and
  // client offsets.
  virtual void ResetFileState() {}
};

// The companion library: binding and instrument numbers.
class CompanionLink {
 public:
  virtual ~CompanionLink() = default;
  virtual bool Bind(const std::filesystem::path& program_folder) = 0;
  virtual void ShowLibraryError(const void* owner) = 0;
  virtual int AllocScopeNumber(int request) = 0;
  virtual int AllocAnalyzerNumber(int request) = 0;
};

// The application's printer object, made when printing first needs it
// (Print, Print set-up, Preview): making it loads the system's print support
// and asks for the default printer, which start-up does not wait for.
class PrinterSetup {
 public:
  virtual ~PrinterSetup() = default;
  // True when a printer exists and reports no error (it is made when none
  // exists yet).
  virtual bool Ready() = 0;
  // True when a printer was made and reports an error; never makes one.
  virtual bool Failed() const { return false; }
  // Page orientation of the printer's device mode: 1 portrait, 2 landscape.
  // One set before the printer is made is given to it when it is made, and
  // read back until then.
  virtual int Orientation() const = 0;
  virtual void SetOrientation(int orientation) = 0;
  // Before Print, Set-up and Preview: a new default printer in the system
  // makes a new printer object; an unchanged one keeps it and its settings.
  virtual void RenewIfDefaultChanged() {}
  // Prints the circuit page with the print dialog; false when it was
  // cancelled or failed.
  virtual bool Print(const std::string& job_title) {
    (void)job_title;
    return false;
  }
  // The printer's set-up dialog.
  virtual void SetupDialog() {}
  // Runs the print preview modally until it ends.
  virtual void RunPreview() {}
};

// The signal generators' line tables.
class GeneratorLineTables {
 public:
  virtual ~GeneratorLineTables() = default;
  // index < 0: all eight generators; else that one.
  virtual void ResetSourceDefs(int index) = 0;
};

}  // namespace zb
