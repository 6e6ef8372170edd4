/*
 * Net numbers come from a sorted, duplicate-free free list, lowest first, else from a counter;
 * Restart empties the list and raises the counter to at least 1.
 */
#include "model/net_allocator.h"

#include <algorithm>

namespace zb {

std::int32_t NetAllocator::Request() {
  if (!free_.empty()) {
    const std::int32_t net = free_.front();
    free_.erase(free_.begin());
    return net;
  }
  return next_new_++;
}

void NetAllocator::Release(std::int32_t net) {
  const auto at = std::lower_bound(free_.begin(), free_.end(), net);
  if (at != free_.end() && *at == net) return;
  free_.insert(at, net);
}

void NetAllocator::Restart(std::int32_t next_new) {
  next_new_ = next_new < 1 ? 1 : next_new;
  free_.clear();
}

}  // namespace zb
