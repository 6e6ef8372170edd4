#include "companion/instrument_numbers.h"

namespace zb {

int InstrumentNumbers::Request(int request) {
  if (request == kInstrumentTakeLowest) return Take();
  if (request == kInstrumentReleaseAll) {
    // The list's contents stay; only the count says what is valid.
    free_count_ = 0;
    next_number_ = 0;
    return 0;
  }
  if (request >= 0 && request < companion::kInstrumentNumberLimit) GiveBack(request);
  return request;
}

int InstrumentNumbers::Take() {
  if (free_count_ > 0) {
    const int number = free_list_[0];
    for (int i = 1; i < free_count_; ++i) free_list_[i - 1] = free_list_[i];
    --free_count_;
    return number;
  }
  if (next_number_ < companion::kInstrumentNumberLimit) return next_number_++;
  return kInstrumentNoneFree;
}

void InstrumentNumbers::GiveBack(int number) {
  // Find the place in the ascending list first, so a number that is free
  // already leaves the list untouched.
  int place = free_count_;
  while (place > 0 && free_list_[place - 1] > number) --place;
  if (place > 0 && free_list_[place - 1] == number) return;
  if (free_count_ >= companion::kFreeListRoom)
    return;  // cannot happen below the limit; never overrun
  for (int i = free_count_; i > place; --i) free_list_[i] = free_list_[i - 1];
  free_list_[place] = number;
  ++free_count_;
}

}  // namespace zb
