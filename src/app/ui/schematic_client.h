#pragma once
// What the main frame needs of its client, the schematic window. The
// schematic window proper implements it; until then a placeholder does.
#include <QCursor>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "app/app_settings.h"
#include "app/color_palette.h"
#include "common/command_state.h"

namespace zb {

class SchematicClient {
 public:
  virtual ~SchematicClient() = default;
  virtual QWidget* Widget() = 0;
  // Runs while the frame creates its children: cursors, the instrument
  // timer, the tables the window reads at start.
  virtual void SetupWindow() = 0;
  virtual void PauseInstruments() = 0;
  virtual void ResumeInstruments() = 0;
  virtual void KillInstrumentTimers() = 0;
  virtual bool CanClose() = 0;
  // Free-terminal option, display size and the current grids.
  virtual void ApplySettings(const AppSettings& settings) = 0;
  virtual void SetGrid(int fine, int coarse) = 0;
  virtual bool LoadSymbols(bool jis) = 0;
  virtual void BuildNetlist(int snapshot) = 0;
  virtual void RestartAnalysis() = 0;
  virtual bool CircuitModified() const = 0;
  virtual void SetCircuitModified(bool modified) = 0;
  virtual void ColorsChanged(const PaletteTable& palette) = 0;
  virtual void SetDefaultCursor(const QCursor& cursor) = 0;
  virtual void SetMinimized(bool minimized) = 0;
  // At start-up: the positions stored in the records of the instrument
  // windows the start circuit made become screen positions for the frame.
  virtual void RestoreWindowPlacement() {}
  // At start-up: the instrument windows the start circuit made take their
  // records and appear, from the back of the stacking order to the front.
  virtual void ShowStoredInstruments() {}

  // --- Commands and tools.
  // The window's own commands: true when it carried the command out.
  virtual bool EvCommand(int command) = 0;
  virtual std::optional<CommandState> CommandEnable(int command) const = 0;
  // The clipboard holds a set the window can paste.
  virtual bool CanPaste() const { return false; }
  virtual void SetTool(const QCursor& cursor, int tool_code, bool keep_tool) = 0;
  virtual int CurrentTool() const = 0;
  virtual void SetGhostConsumed() = 0;
  virtual void SetZoomMode(int mode) = 0;
  virtual int ZoomMode() const = 0;
  virtual int GeneratorCount() const = 0;
  virtual int FilterCount() const = 0;
  // The unconnected-terminal marks.
  virtual bool FreeTerminals() const = 0;
  virtual void SetFreeTerminals(bool on) = 0;
  virtual int FineGrid() const = 0;
  virtual int CoarseGrid() const = 0;
  // The frame's services the window calls: the tool-state reset and the
  // instrument command states.
  struct FrameServices {
    std::function<void()> reset_tool_state;
    std::function<int(int)> get_instrument_button;
    std::function<void(int, int)> set_instrument_button;
    std::function<bool()> palette_open;
    std::function<void(int, int, bool)> show_context_menu;
    std::function<void(int)> run_command;
  };
  virtual void SetFrameServices(FrameServices services) = 0;
  // The right button's request for the context menu.
  virtual void SetContextMenuHandler(std::function<void(QPoint)> handler) = 0;
  // The status text the window shows (zoom and nodes), shown again when a
  // hint leaves the status bar.
  virtual std::string StatusText() const = 0;

  // --- File New and Open (see ShellWindows).
  virtual void ShowInstrumentWindows() {}
  virtual void ClosePartSetupDialogs() {}
  virtual void ResetCircuit() {}
  virtual void StartNewCircuit() {}
  virtual void CircuitOpened() {}

  // --- Printing and the copied picture.
  // The flag that lets the instrument windows act (see ShellWindows).
  virtual void SetInstrumentsActive(bool active) { (void)active; }
  virtual void SetBitmapGrey(bool grey) { (void)grey; }
  virtual void Repaint() {}
};

}  // namespace zb
