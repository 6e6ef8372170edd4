/*
 * Carries out the circuit-file reader's requests on a schematic window and decodes the zoom and
 * scroll origin packed into a stored view record. Most calls pass through to the window or its
 * instrument links. The background brush is only held by SetBackgroundBrush and reaches the window
 * when ActivateBackgroundBrush runs. RestorePlacement relies on DecodeStoredView, which picks the
 * relative or the whole zoom byte by file version and range.
 */
#include "schematic/ui/circuit_win_reader_host.h"

#include "model/stored_records.h"
#include "schematic/sheet_coordinates.h"
#include "schematic/ui/base_zolvery_window.h"
#include "schematic/ui/circuit_win_instruments.h"

namespace zb {

namespace {

// Files written by version 4.032 and later (their version less the bias
// lies above this) store the zoom itself beside the relative one.
constexpr double kLastVersionWithoutWholeZoom = 4.031;

}  // namespace

StoredViewOrigin DecodeStoredView(const ViewRecordBytes& view, int standard_zoom,
                                  double file_version) {
  const auto x = static_cast<std::uint32_t>(GetI32(view, record_offset::kViewScrollX));
  const auto y = static_cast<std::uint32_t>(GetI32(view, record_offset::kViewScrollY));
  StoredViewOrigin out;
  // The cast through int8_t sign-extends the top byte, so values above 127 give a negative
  // relative zoom.
  const int relative = static_cast<std::int8_t>(static_cast<std::uint8_t>(x >> 24));
  const int whole = static_cast<int>(y >> 24);
  // Example: standard 12, relative byte 13 gives 2*(13+6)-20 = 18. With an odd standard the
  // halving drops a unit: standard 11 and byte 10 give 10.
  const int from_relative = 2 * (relative + standard_zoom / 2) - 20;
  // The whole byte is used only in newer files and only when it lies within kMinZoom..kMaxZoom;
  // anything else falls back to the older rule.
  if (file_version > kLastVersionWithoutWholeZoom && whole >= kMinZoom && whole <= kMaxZoom) {
    // The relative byte rounds odd differences and cannot tell 20 tenths
    // below the standard from "not stored"; the whole zoom can.
    const bool same_standard = (whole - standard_zoom) / 2 + 10 == relative;
    out.zoom = ClampStoredZoom(same_standard ? whole : from_relative);
  } else {
    // In older files a relative byte of 0 means the reader's standard zoom.
    out.zoom = ClampStoredZoom(relative == 0 ? standard_zoom : from_relative);
  }
  // Only the low 24 bits of each word form the origin, so the coordinates are never negative.
  out.origin = {static_cast<int>(x & 0xFFFFFF), static_cast<int>(y & 0xFFFFFF)};
  return out;
}

bool CircuitWinReaderHost::InstrumentVisible(InstrumentKind kind, int number) const {
  const TBaseZolveryWindow* window = window_.InstrumentWindow(kind, number);
  // A missing window counts as not visible.
  return window && window->isVisible();
}

void CircuitWinReaderHost::SetPlacedFromFile(InstrumentKind kind, int number) {
  window_.InstrumentLinks().SetPlacedFromFile(kind, number);
}

void CircuitWinReaderHost::ShowInstrument(InstrumentKind kind, int number) {
  const StoredInstrumentRecords* records = window_.UndoPorts().InstrumentRecords();
  // If record tables exist, the window is shown from its stored record. Otherwise an existing
  // window is shown as it is, and a missing one is skipped.
  if (records) {
    window_.InstrumentLinks().ShowFromRecord(kind, number, *records);
  } else if (TBaseZolveryWindow* window = window_.InstrumentWindow(kind, number)) {
    window->show();
  }
}

void CircuitWinReaderHost::LoadTesterState(int number, const TesterRecordBytes& record) {
  // The record is loaded before showing, so the window appears with the record's state.
  window_.InstrumentLinks().LoadRecord(InstrumentKind::kTester, number, record, -1);
  window_.InstrumentLinks().ShowInstrument(InstrumentKind::kTester, number);
}

// Uses the colour from the last SetBackgroundBrush call, or the default brush if there was none.
void CircuitWinReaderHost::ActivateBackgroundBrush() { window_.SetBackColor(brush_.colour); }

void CircuitWinReaderHost::GetDrawingExtent(int& right, int& bottom) {
  const IntRect extent = window_.GetDrawingExtent();
  right = extent.right;
  bottom = extent.bottom;
}

void CircuitWinReaderHost::RestorePlacement(const ViewRecordBytes& view, double file_version,
                                            bool apply) {
  // Without apply the record is ignored and the current view stays.
  if (!apply) return;
  const StoredViewOrigin stored = DecodeStoredView(view, window_.StandardZoom, file_version);
  window_.RestoreView(stored.zoom, stored.origin);
}

void CircuitWinReaderHost::ResetEditState() {
  window_.ResetEditState();
  window_.Book().ClearLinkSlots(-1, false);
  window_.ResetFindDialog();
}

}  // namespace zb
