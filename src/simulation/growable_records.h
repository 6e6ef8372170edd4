#pragma once
// Parameter records appended in the order their elements are listed, in room
// for 20 that grows by 20 when full: the AC solve takes them in that order.
#include <span>
#include <vector>

namespace zb {

template <class Record>
class GrowableRecords {
 public:
  static constexpr int kStep = 20;

  GrowableRecords() : items_(kStep) {}

  // Forgets the records; the room stays.
  void Clear() { count_ = 0; }
  void Append(const Record& record) {
    if (count_ == Capacity()) items_.resize(items_.size() + kStep);
    items_[count_++] = record;
  }
  int Count() const { return count_; }
  int Capacity() const { return static_cast<int>(items_.size()); }
  std::span<const Record> Items() const { return {items_.data(), static_cast<size_t>(count_)}; }

 private:
  std::vector<Record> items_;
  int count_ = 0;
};

}  // namespace zb
