#pragma once
// The blinking ring around a part the find dialog found: its state word, the
// scrolling that brings the part into view and the ring's place and size.
#include <cstdint>

#include "common/int_point.h"
#include "common/zoom_geometry.h"
#include "model/part_record.h"
#include "schematic/schematic_ids.h"

namespace zb {

// The state word: kHighlightNone, i while the ring of part i is drawn and
// -i - 1 while it is not.
class FoundPartHighlight {
 public:
  std::int32_t State() const { return state_; }
  bool Active() const { return state_ != kHighlightNone; }
  bool Drawn() const { return state_ >= 0; }
  // The highlighted part, -1 when none.
  int PartIndex() const;
  // A found part, its ring not drawn yet.
  void Start(int part_index) { state_ = -part_index - 1; }
  // A tick of the blink timer: the ring is drawn or taken away. False when
  // nothing is highlighted (the timer is not needed).
  bool Blink();
  // Ends the highlight; the part that was highlighted, or -1.
  int Stop();

 private:
  std::int32_t state_ = kHighlightNone;
};

// Keep-out margin inside the visible sheet rectangle, in sheet units.
inline constexpr std::int32_t kFoundPartMargin = 50;
// Half the box repainted around a part whose ring goes away.
inline constexpr std::int32_t kFoundPartRepaint = 30;

// The sheet origin that shows `part` at least 50 units inside the view:
// moved in steps rounded up to 10 units, held within 0 and the sheet size
// less the view's inner size.
IntPoint FoundPartScrollOrigin(IntPoint origin, IntPoint client_pixels, std::int32_t zoom,
                               IntPoint part, std::int32_t sheet_width, std::int32_t sheet_height);

// The ring in device units: around the part's position, radius 10 units for
// a ground and 25 for other parts, at the zoom.
ZoomedCircleShape FoundPartRing(const PartRecord& part, std::int32_t zoom);

}  // namespace zb
