#pragma once
// The queue of edited fields that waits for two seconds without typing:
// entry 0 is the newest edit, the entries from the next index up to the
// count are older edits still to be applied, oldest first. Each id waits
// once.
#include <array>
#include <vector>

namespace zb {

class ParamEditQueue {
 public:
  static constexpr int kCapacity = 50;

  ParamEditQueue() { Clear(); }

  // `id` becomes the newest entry; the one that was newest waits with the
  // older ones.
  void Push(int id);
  // The oldest entry still waiting behind the newest, or -1 when only the
  // newest is left; it is taken.
  int TakeOlder();
  int Newest() const { return entries_[0]; }
  // Takes `id` out of the queue, newest or waiting; false when not queued.
  bool Take(int id);
  bool Empty() const { return next_ >= count_ && entries_[0] < 0; }
  // Count and next index 1, entry 0 none.
  void Clear();
  // What is waiting, in the order it is applied: the older ones, the newest.
  std::vector<int> Pending() const;

 private:
  bool Waiting(int id) const;

  std::array<int, kCapacity> entries_{};
  int count_ = 1;
  int next_ = 1;
};

}  // namespace zb
