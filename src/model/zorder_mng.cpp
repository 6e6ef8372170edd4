/*
 * Keeps window pointers front to back in an array whose extra last slot stays null, so the first
 * null ends the list and a shift may read one slot past the last entry. BringToFront and Remove
 * shift entries to move, insert or drop a window; GetPrev walks a cursor toward the front.
 */
#include "model/zorder_mng.h"

#include <algorithm>

namespace zb {

ZOrderMng::ZOrderMng(int capacity)
    : capacity_(std::max(capacity, 1)), slots_(static_cast<std::size_t>(capacity_) + 1, nullptr) {}

ZOrderMng::~ZOrderMng() = default;

bool ZOrderMng::BringToFront(Window window) {
  // A null would end the list there and lose every window behind it.
  if (!enabled_ || !window) return false;
  int i = 0;
  while (i < capacity_ && slots_[i] && slots_[i] != window) ++i;
  const bool listed = i < capacity_ && slots_[i] == window;
  // A full list without the window: the shift starts from the last slot and overwrites the
  // backmost entry.
  if (i == capacity_) i = capacity_ - 1;  // the backmost window drops out
  for (int k = i - 1; k >= 0; --k) slots_[k + 1] = slots_[k];
  slots_[0] = window;
  return listed;
}

bool ZOrderMng::Remove(Window window) {
  const int i = IndexOf(window);
  if (i < 0) return false;
  for (int k = i; k < capacity_; ++k) {
    // At k = capacity - 1 this reads the always-null extra slot, so the last entry is cleared.
    slots_[k] = slots_[k + 1];
    if (!slots_[k]) break;
  }
  return true;
}

int ZOrderMng::IndexOf(Window window) const {
  if (!window) return -1;
  for (int i = 0; i < capacity_; ++i) {
    if (slots_[i] == window) return i;
  }
  return -1;
}

ZOrderMng::Window ZOrderMng::GetPrev(int start) {
  if (!enabled_) return nullptr;
  if (start >= 0) cursor_ = std::min(start, capacity_);
  const int old = cursor_;
  --cursor_;
  if (cursor_ < -1) {
    cursor_ = -1;
    return nullptr;
  }
  return slots_[old];
}

void ZOrderMng::ClearAll() {
  if (!enabled_) return;
  std::fill(slots_.begin(), slots_.end(), nullptr);
  cursor_ = 0;
}

int ZOrderMng::GetCount() const {
  int n = 0;
  while (n < capacity_ && slots_[n]) ++n;
  return n;
}

}  // namespace zb
