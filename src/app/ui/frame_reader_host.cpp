/*
 * Connects the circuit-file reader to the main frame. It extends the schematic window's reader
 * host so that stored grids, window placement, signal files, bar layout and instrument buttons
 * reach the frame, the tool bars and the signal-file slots. Bar calls do nothing until SetBars has
 * supplied the bars.
 */
#include "app/ui/frame_reader_host.h"

#include "app/signal_file_path.h"
#include "model/instrument_position.h"
#include "model/signal_file_slots.h"

namespace zb {

void FrameReaderHost::ApplyGrid(bool guide_page) {
  if (guide_page) {
    window_.SetGrid(0, 0);
  } else {
    frame_.ApplyGrid();
  }
}

void FrameReaderHost::RestorePlacement(const ViewRecordBytes& view, double file_version,
                                       bool apply) {
  // The schematic window's zoom and scroll are restored first, and this happens even when apply is
  // false.
  CircuitWinReaderHost::RestorePlacement(view, file_version, apply);
  if (!apply) return;
  WindowPlacement placement = ViewPlacement(view);
  // A record without a usable rectangle would shrink the frame to nothing:
  // the frame then keeps where it is.
  if (placement.normal.right <= placement.normal.left ||
      placement.normal.bottom <= placement.normal.top) {
    return;
  }
  // The stored rectangle is kept within the screen size taken from the window metrics.
  placement.normal =
      KeepOnScreen(placement.normal, {0, 0, metrics_.ScreenWidth(), metrics_.ScreenHeight()});
  frame_.SetFramePlacement(placement);
}

bool FrameReaderHost::OpenSignalFile(std::string_view stored_name, int generator) {
  SignalFileSlots* files = SignalFiles();
  // Without signal-file slots, nothing opens and the call reports failure.
  if (!files) return false;
  return files->OpenSignalFile(SignalFilePathFromStored(stored_name, document_folder_).string(),
                               generator);
}

void FrameReaderHost::ApplyBarLayout(const BarLayoutState& state, bool relayout) {
  if (!bars_) return;
  bars_->FastBar = state.fast_bar;
  bars_->FloatingBar = state.floating_bar;
  bars_->ToolBarShown = state.tool_bar_shown ? 1 : 0;
  bars_->PartsBarShown = state.parts_bar_shown ? 1 : 0;
  // The four stored integers map in order onto the IntRect fields.
  auto rect = [](const std::array<std::int32_t, 4>& r) { return IntRect{r[0], r[1], r[2], r[3]}; };
  bars_->ToolBarRect = rect(state.tool_bar_rect);
  bars_->PartsBarRect = rect(state.parts_bar_rect);
  // The check marks of 2111 and 2117 follow at the next enabling.
  if (relayout) frame_.LayoutToolBars();
}

void FrameReaderHost::SetInstrumentButton(int command, bool pressed) {
  if (bars_) bars_->SetInstrumentButton(command, pressed ? 1 : 0);
}

}  // namespace zb
