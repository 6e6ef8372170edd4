#include "app/ui/frame_reader_host.h"

#include "model/instrument_position.h"

namespace zb {

void FrameReaderHost::RestorePlacement(const ViewRecordBytes& view, bool apply) {
  CircuitWinReaderHost::RestorePlacement(view, apply);
  if (!apply) return;
  const FramePlacement stored = FramePlacement::FromView(view);
  // A record without a usable rectangle would shrink the frame to nothing:
  // the frame then keeps where it is.
  if (stored.right <= stored.left || stored.bottom <= stored.top) return;
  WindowPlacement placement;
  placement.flags = stored.flags;
  placement.show_cmd = stored.show_cmd;
  placement.min_position = stored.min_position;
  placement.max_position = stored.max_position;
  placement.normal = {stored.left, stored.top, stored.right, stored.bottom};
  frame_.SetFramePlacement(placement);
}

}  // namespace zb
