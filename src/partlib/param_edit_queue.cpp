/*
 * Keeps the ids of edited fields waiting to be applied: entry 0 holds the newest, and the slots
 * from next_ up to count_ hold older ids in the order they are taken. Push moves the previous
 * newest into that range, and TakeOlder consumes it from the front.
 */
#include "partlib/param_edit_queue.h"

#include <algorithm>

namespace zb {

void ParamEditQueue::Clear() {
  entries_.fill(-1);
  count_ = 1;
  next_ = 1;
}

bool ParamEditQueue::Waiting(int id) const {
  return std::find(entries_.begin() + next_, entries_.begin() + count_, id) !=
         entries_.begin() + count_;
}

void ParamEditQueue::Push(int id) {
  const int previous = entries_[0];
  if (previous == id) return;
  // An id edited again waits as the newest only.
  const auto end = std::remove(entries_.begin() + next_, entries_.begin() + count_, id);
  count_ = static_cast<int>(end - entries_.begin());
  // Once count_ reaches 50, the old newest is dropped instead of queued.
  if (previous >= 0 && !Waiting(previous) && count_ < kCapacity) entries_[count_++] = previous;
  entries_[0] = id;
}

bool ParamEditQueue::Take(int id) {
  if (id < 0) return false;
  if (entries_[0] == id) {
    entries_[0] = -1;
    return true;
  }
  const auto end = std::remove(entries_.begin() + next_, entries_.begin() + count_, id);
  const int kept = static_cast<int>(end - entries_.begin());
  const bool taken = kept != count_;
  count_ = kept;
  return taken;
}

int ParamEditQueue::TakeOlder() { return next_ < count_ ? entries_[next_++] : -1; }

std::vector<int> ParamEditQueue::Pending() const {
  std::vector<int> out(entries_.begin() + next_, entries_.begin() + count_);
  if (entries_[0] >= 0) out.push_back(entries_[0]);
  return out;
}

}  // namespace zb
