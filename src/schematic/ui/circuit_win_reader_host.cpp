#include "schematic/ui/circuit_win_reader_host.h"

#include "model/stored_records.h"

namespace zb {

StoredViewOrigin DecodeStoredView(const ViewRecordBytes& view) {
  const auto x = static_cast<std::uint32_t>(GetI32(view, record_offset::kViewScrollX));
  const auto y = static_cast<std::uint32_t>(GetI32(view, record_offset::kViewScrollY));
  StoredViewOrigin out;
  out.zoom = static_cast<int>(y >> 24);
  out.origin = {static_cast<int>(x & 0xFFFFFF), static_cast<int>(y & 0xFFFFFF)};
  return out;
}

void CircuitWinReaderHost::ActivateBackgroundBrush() { window_.SetBackColor(brush_.colour); }

void CircuitWinReaderHost::GetDrawingExtent(int& right, int& bottom) {
  const IntRect extent = window_.GetDrawingExtent();
  right = extent.right;
  bottom = extent.bottom;
}

void CircuitWinReaderHost::RestorePlacement(const ViewRecordBytes& view, bool apply) {
  if (!apply) return;
  const StoredViewOrigin stored = DecodeStoredView(view);
  window_.RestoreView(stored.zoom, stored.origin);
}

}  // namespace zb
