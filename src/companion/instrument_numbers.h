#pragma once
// The oscilloscope and analyser number allocator: the lowest given-back
// number first, then numbers never handed out, up to the limit.
#include <array>
#include <cstdint>

#include "companion/limits.h"

namespace zb {

class InstrumentNumbers {
 public:
  // kInstrumentTakeLowest takes a number (kInstrumentNoneFree when none is
  // free), kInstrumentReleaseAll releases all (0), a number below the limit
  // is given back (returned as is); any other request is returned unchanged.
  int Request(int request);

  int free_count() const { return free_count_; }
  int next_number() const { return next_number_; }

 private:
  int Take();
  void GiveBack(int number);

  std::array<std::int32_t, companion::kFreeListRoom> free_list_{};
  std::int32_t free_count_ = 0;
  std::int32_t next_number_ = 0;
};

}  // namespace zb
