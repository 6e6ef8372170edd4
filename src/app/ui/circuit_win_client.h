/*
 * Adapts TCircuitWin to the SchematicClient interface the frame talks to. Most overrides forward
 * unchanged to the window. A few read or write fields of the window's Model() directly: the
 * modified flag, the instrument counts, the operable flag and the analysis restart fields. The
 * client holds a window pointer it never deletes, plus an optional positions pointer that the
 * frame sets. RestoreWindowPlacement needs both before it does anything.
 */
#pragma once
// The schematic window as the frame's client: forwards the frame's requests
// to TCircuitWin and hands it the program palette.
#include "app/ui/schematic_client.h"
#include "model/instrument_position.h"
#include "schematic/ui/circuit_win.h"

namespace zb {

// The program palette as the schematic's Windows colour values.
ProgramPalette ToProgramPalette(const PaletteTable& table);

class CircuitWinClient : public SchematicClient {
 public:
  // The window must outlive the client, because every method dereferences window_ without a null
  // check.
  explicit CircuitWinClient(TCircuitWin* window) : window_(window) {}

  QWidget* Widget() override { return window_; }
  void SetupWindow() override { window_->SetupWindow(); }
  void PauseInstruments() override { window_->PauseInstruments(); }
  void ResumeInstruments() override { window_->ResumeInstruments(); }
  void KillInstrumentTimers() override { window_->KillInstrumentTimers(); }
  bool CanClose() override { return window_->CanClose(); }
  void ApplySettings(const AppSettings& settings) override;
  void SetGrid(int fine, int coarse) override { window_->SetGrid(fine, coarse); }
  bool LoadSymbols(bool jis) override { return window_->LoadSymbols(jis); }
  void BuildNetlist(int snapshot) override { window_->BuildNetlist(snapshot); }
  // Bumps the netlist generation and writes -1 into the reset bits, which sets every bit of that
  // field.
  void RestartAnalysis() override {
    ++window_->Model().NetlistGeneration;
    window_->Model().AnalysisResetBits = -1;
  }
  // The model keeps the flag as an integer: any nonzero value counts as modified, and the setter
  // below writes only 0 or 1.
  bool CircuitModified() const override { return window_->Model().Modified != 0; }
  void SetCircuitModified(bool modified) override { window_->Model().Modified = modified ? 1 : 0; }
  void ColorsChanged(const PaletteTable& palette) override {
    window_->SetPalette(ToProgramPalette(palette));
  }
  void SetDefaultCursor(const QCursor& cursor) override { window_->viewport()->setCursor(cursor); }
  // Minimizing is ignored by this client, so the argument goes unused.
  void SetMinimized(bool) override {}
  // The frame's conversions of the instruments' stored positions (null: the
  // records keep their positions).
  void SetInstrumentPositions(const InstrumentPositions* positions) { positions_ = positions; }
  void RestoreWindowPlacement() override;
  void ShowStoredInstruments() override;

  bool EvCommand(int command) override { return window_->EvCommand(command); }
  std::optional<CommandState> CommandEnable(int command) const override {
    return window_->CommandEnable(command);
  }
  bool CanPaste() const override { return window_->CanPaste(); }
  void SetTool(const QCursor& cursor, int tool_code, bool keep_tool) override {
    window_->SetTool(cursor, tool_code, keep_tool);
  }
  int CurrentTool() const override { return window_->CurrentTool(); }
  void SetGhostConsumed() override { window_->SetGhostConsumed(); }
  void SetZoomMode(int mode) override { window_->SetZoomMode(mode); }
  int ZoomMode() const override { return window_->ZoomMode(); }
  int GeneratorCount() const override { return window_->Model().GeneratorCount; }
  int FilterCount() const override { return window_->Model().FilterCount; }
  // Reads the same open-pin flag that ApplySettings and SetFreeTerminals write.
  bool FreeTerminals() const override { return window_->Decorations().OpenPins().enabled; }
  void SetFreeTerminals(bool on) override;
  int FineGrid() const override { return window_->FineGrid(); }
  int CoarseGrid() const override { return window_->CoarseGrid(); }
  // The frame's callbacks are moved one by one into the window's own service structure, in this
  // field order.
  void SetFrameServices(FrameServices s) override {
    window_->SetFrameServices({std::move(s.reset_tool_state), std::move(s.get_instrument_button),
                               std::move(s.set_instrument_button), std::move(s.palette_open),
                               std::move(s.show_context_menu), std::move(s.run_command)});
  }
  void SetContextMenuHandler(std::function<void(QPoint)> handler) override {
    window_->SetContextMenuHandler(std::move(handler));
  }
  std::string StatusText() const override { return window_->StatusText(); }

  void ShowInstrumentWindows() override { window_->ShowInstrumentWindows(); }
  void ClosePartSetupDialogs() override { window_->ClosePartSetupDialogs(); }
  void ResetCircuit() override { window_->ResetCircuit(); }
  void StartNewCircuit() override { window_->StartNewCircuit(); }
  void CircuitOpened() override { window_->CircuitOpened(); }
  // Written straight into the model, with no window call to react to the change.
  void SetInstrumentsActive(bool active) override { window_->Model().InstrumentsOperable = active; }
  void SetBitmapGrey(bool grey) override { window_->SetBitmapGrey(grey); }
  // The frame's Repaint request maps to the window's Redraw.
  void Repaint() override { window_->Redraw(); }

 private:
  TCircuitWin* window_;
  // Stays null until SetInstrumentPositions is called, and while it is null RestoreWindowPlacement
  // does nothing.
  const InstrumentPositions* positions_ = nullptr;
};

}  // namespace zb
