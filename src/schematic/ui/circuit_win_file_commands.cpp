// The schematic window's part of File New and File Open.
#include "model/circuit_reset.h"
#include "model/limits.h"
#include "schematic/ui/base_zolvery_window.h"
#include "schematic/ui/circuit_win.h"

namespace zb {

void TCircuitWin::ResetCircuit() {
  ClosePartSetupDialogs();
  // A new circuit has no feature word: no model families.
  LoadPartsLibrary(0);
  undo_->Clear();
  if (remove_sheet_objects_) remove_sheet_objects_();
  book_.ClearLinkSlots(-1, false);
  book_.ClearReferences();
  edit_->ClearSelection();
  ResetCircuitModel(*model_, source_lines_, signal_files_);
  viewport()->update();
}

void TCircuitWin::StartNewCircuit() {
  // Taking the present tool again ends selections, drags and edit modes.
  edit_->SetTool(edit_->CurrentTool, false);
  ++model_->CircuitResetCount;
  edit_->ClearSelection();
  SetDefaultProbePlaces(*model_);
  for (int t = 0; t < kTesters; ++t) {
    if (TesterWindows[t]) PlaceTesterWindow(2 * t, true);
  }
  ClosePartSetupDialogs();
  SetSheetSize(kSheetWidth, kSheetHeight);
  ScrollToSheet({0, 0});
  markers_->Reposition();
  viewport()->update();
}

void TCircuitWin::ShowInstrumentWindows() {
  for (TBaseZolveryWindow* w : ScopeWindows) {
    if (w) w->show();
  }
  for (TBaseZolveryWindow* w : AnalyzerWindows) {
    if (w) w->show();
  }
}

void TCircuitWin::CircuitOpened() {
  edit_->SetTool(edit_->CurrentTool, false);
  edit_->ClearSelection();
  viewport()->update();
}

}  // namespace zb
