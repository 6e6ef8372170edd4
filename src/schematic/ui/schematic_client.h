#pragma once
// What the main frame needs of its client, the schematic window, which
// implements it: its start and end, the settings and colours the frame
// keeps, the circuit's few facts the frame shows or sets, File New and Open,
// the instrument timer, and the window's own commands and tools. What the
// window asks of the frame in turn comes back through FrameServices.
#include <QCursor>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "common/command_state.h"
#include "schematic/schematic_ids.h"

namespace zb {

// The frame's stored settings the window takes at start and after the
// settings dialog.
struct SchematicSettings {
  int fine_grid = 10;
  int coarse_grid = 60;
  // The unconnected-terminal marks.
  bool free_terminals = true;
  // The junction dots' size.
  int display_size_flag = 0;
  // The standard zoom as stored; the window keeps it within its limits.
  int stored_zoom = 10;
};

class SchematicClient {
 public:
  // What the window asks of the frame: closing its palettes and context-menu
  // items before a tool changes, and the states of the oscilloscope and
  // analyser commands (0 available, 1 shown by a courseware page, 2 withheld
  // by it).
  struct FrameServices {
    std::function<void()> reset_tool_state;
    std::function<int(int)> get_instrument_button;
    std::function<void(int, int)> set_instrument_button;
    std::function<bool()> palette_open;
    // The context menu (mode 0 of the tool, 1 zoom, 2 selection; `switches`
    // adds the switch-gang items) at the pointer; its command runs.
    std::function<void(int mode, int tool, bool switches)> show_context_menu;
    // A command through the frame's routing.
    std::function<void(int)> run_command;
  };

  virtual ~SchematicClient() = default;
  virtual QWidget* Widget() = 0;

  // --- Start and end.
  // Runs while the frame creates its children: cursors, the instrument
  // timer, the tables the window reads at start.
  virtual void SetupWindow() = 0;
  virtual void SetFrameServices(FrameServices services) = 0;
  // The right button's request for the context menu.
  virtual void SetContextMenuHandler(std::function<void(QPoint)> handler) = 0;
  virtual bool LoadSymbols(bool jis) = 0;
  // At start-up: the positions stored in the records of the instrument
  // windows the start circuit made become screen positions for the frame.
  virtual void RestoreWindowPlacement() = 0;
  // At start-up: the instrument windows the start circuit made take their
  // records and appear, from the back of the stacking order to the front.
  virtual void ShowStoredInstruments() = 0;
  // Asked before the program closes; false keeps it running.
  virtual bool CanClose() = 0;
  // Asked before the circuit is replaced: the part-model dialogs with
  // unsaved edits ask; false when the user stays.
  virtual bool ModelEditsMayGo() { return true; }

  // --- Settings and colours.
  virtual void ApplySettings(const SchematicSettings& settings) = 0;
  virtual void SetGrid(int fine, int coarse) = 0;
  virtual int FineGrid() const = 0;
  virtual int CoarseGrid() const = 0;
  virtual bool FreeTerminals() const = 0;
  virtual void SetFreeTerminals(bool on) = 0;
  // A new program palette: the colour serial moves on, pens are made anew.
  virtual void SetPalette(const ProgramPalette& palette) = 0;
  virtual void SetDefaultCursor(const QCursor& cursor) = 0;
  // The option "BmpColorCode" of the copied picture.
  virtual void SetBitmapGrey(bool grey) = 0;

  // --- The circuit.
  virtual void BuildNetlist(int snapshot) = 0;
  // The analysis starts over on the present netlist.
  virtual void RestartAnalysis() = 0;
  virtual bool CircuitModified() const = 0;
  virtual void SetCircuitModified(bool modified) = 0;
  virtual int GeneratorCount() const = 0;
  virtual int FilterCount() const = 0;
  // The flag that lets the instrument windows act (off while printing).
  virtual void SetInstrumentsActive(bool active) = 0;
  // The whole window is painted anew.
  virtual void Redraw() = 0;
  // The status text the window shows (zoom and nodes), shown again when a
  // hint leaves the status bar.
  virtual const std::string& StatusText() const = 0;

  // --- File New and Open.
  virtual void ResetCircuit() = 0;
  virtual void StartNewCircuit() = 0;
  virtual void CircuitOpened() = 0;
  virtual void ShowInstrumentWindows() = 0;
  virtual void ClosePartSetupDialogs() = 0;

  // --- The instrument timer.
  virtual void PauseInstruments() = 0;
  virtual void ResumeInstruments() = 0;
  virtual void KillInstrumentTimers() = 0;

  // --- Commands and tools.
  // The window's own commands: true when it carried the command out.
  virtual bool EvCommand(int command) = 0;
  virtual std::optional<CommandState> CommandEnable(int command) const = 0;
  // The clipboard holds a set the window can paste.
  virtual bool CanPaste() const = 0;
  virtual void SetTool(const QCursor& cursor, int tool_code, bool keep_tool) = 0;
  virtual int CurrentTool() const = 0;
  // The next mouse move must not erase a placing outline.
  virtual void SetGhostConsumed() = 0;
  // Zoom mode: 0 off, 1 zoom in, -1 zoom out.
  virtual void SetZoomMode(int mode) = 0;
  virtual int ZoomMode() const = 0;
};

}  // namespace zb
