#include "app/ui/frame_reader_host.h"

#include <algorithm>

#include "app/signal_file_path.h"
#include "model/instrument_position.h"
#include "model/signal_file_slots.h"

namespace zb {

IntRect KeepOnScreen(const IntRect& rect, int screen_width, int screen_height) {
  // Sizes in 64 bits: the corners come from a file and may be far apart.
  const int width = static_cast<int>(
      std::min<long long>(static_cast<long long>(rect.right) - rect.left, screen_width));
  const int height = static_cast<int>(
      std::min<long long>(static_cast<long long>(rect.bottom) - rect.top, screen_height));
  const int left = std::clamp(rect.left, 0, std::max(screen_width - width, 0));
  const int top = std::clamp(rect.top, 0, std::max(screen_height - height, 0));
  return {left, top, left + width, top + height};
}

void FrameReaderHost::ApplyGrid(bool guide_page) {
  if (guide_page) {
    window_.SetGrid(0, 0);
  } else {
    frame_.ApplyGrid();
  }
}

void FrameReaderHost::RestorePlacement(const ViewRecordBytes& view, bool apply) {
  CircuitWinReaderHost::RestorePlacement(view, apply);
  if (!apply) return;
  WindowPlacement placement = ViewPlacement(view);
  // A record without a usable rectangle would shrink the frame to nothing:
  // the frame then keeps where it is.
  if (placement.normal.right <= placement.normal.left ||
      placement.normal.bottom <= placement.normal.top) {
    return;
  }
  placement.normal =
      KeepOnScreen(placement.normal, metrics_.ScreenWidth(), metrics_.ScreenHeight());
  frame_.SetFramePlacement(placement);
}

bool FrameReaderHost::OpenSignalFile(std::string_view stored_name, int generator) {
  SignalFileSlots* files = SignalFiles();
  if (!files) return false;
  return files->OpenSignalFile(SignalFilePathFromStored(stored_name, document_folder_).string(),
                               generator);
}

}  // namespace zb
