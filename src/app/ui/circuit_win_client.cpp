/*
 * Carries the frame's settings and palette into the TCircuitWin window it wraps, and restores or
 * shows the instrument records that window keeps. Most calls go straight to the window or its
 * model.
 */
#include "app/ui/circuit_win_client.h"

#include "app/ui/instrument_save_records.h"
#include "schematic/sheet_coordinates.h"
#include "schematic/ui/circuit_win_instruments.h"

namespace zb {

// The schematic reads palette entries up to this one.
static_assert(kBuiltInColorCount >= kPaletteEntriesUsed && kPaletteSize == kProgramPaletteSize);

// Reads table entries 0 to palette.size() - 1 by index, so the table must hold at least that many
// entries.
ProgramPalette ToProgramPalette(const PaletteTable& table) {
  ProgramPalette palette{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    palette[i] = RgbColor(table[i].red, table[i].green, table[i].blue);
  }
  return palette;
}

void CircuitWinClient::ApplySettings(const AppSettings& settings) {
  window_->SetGrid(settings.grid_small, settings.grid_coarse);
  // The settings store this flag as an integer, and any nonzero value turns the open-pin marks on.
  window_->Decorations().OpenPins().enabled = settings.free_term_flag != 0;
  window_->SetDisplaySizeFlag(settings.display_size_flag);
  window_->StandardZoom = ClampStoredZoom(settings.display_scale);
}

}  // namespace zb

namespace zb {

void CircuitWinClient::SetFreeTerminals(bool on) {
  window_->Decorations().OpenPins().enabled = on;
  window_->ToggleOpenPinMarks();
}

void CircuitWinClient::RestoreWindowPlacement() {
  StoredInstrumentRecords* records = window_->UndoPorts().InstrumentRecords();
  // Nothing is restored unless the window has records and SetInstrumentPositions has supplied a
  // non-null positions object.
  if (records && positions_) RestoreInstrumentPositions(*window_, *records, *positions_);
}

void CircuitWinClient::ShowStoredInstruments() {
  if (const StoredInstrumentRecords* records = window_->UndoPorts().InstrumentRecords()) {
    window_->InstrumentLinks().ShowStoredInstruments(*records);
  }
}

}  // namespace zb
