#include "model/parts_num_mng.h"

#include <algorithm>

#include "model/part_kind.h"

namespace zb {

PartsNumMng::PartsNumMng(int capacity) : capacity_(std::max(capacity, 1)), rows_(kRowCount) {
  for (Row& row : rows_) row.free.assign(static_cast<std::size_t>(capacity_), 0);
}

PartsNumMng::~PartsNumMng() = default;

int PartsNumMng::FoldKind(int kind) {
  // The kind table names the row; kinds outside its rows have none.
  const PartKindInfo* info = FindPartKindInfo(kind);
  if (!info || info->numbering_row < kFirstKind || info->numbering_row >= kFirstKind + kRowCount) {
    return -1;
  }
  return info->numbering_row;
}

int PartsNumMng::AdjustPartsId(int kind) {
  const int row = FoldKind(kind);
  if (row < 0) ReportError("AdjustPartsId()");
  return row;
}

PartsNumMng::Row* PartsNumMng::FoldedRow(int kind, const char* operation) {
  const int row = FoldKind(kind);
  if (row < 0) {
    ReportError(operation);
    return nullptr;
  }
  return &rows_[row - kFirstKind];
}

const PartsNumMng::Row* PartsNumMng::RawRow(int kind, const char* operation) const {
  if (kind < kFirstKind || kind >= kFirstKind + kRowCount) {
    ReportError(operation);
    return nullptr;
  }
  return &rows_[kind - kFirstKind];
}

PartsNumMng::Row* PartsNumMng::RawRow(int kind, const char* operation) {
  return const_cast<Row*>(static_cast<const PartsNumMng*>(this)->RawRow(kind, operation));
}

void PartsNumMng::ReportError(const char* /*text*/) const {}

void PartsNumMng::TrimFreeTail(Row& row) {
  // Giving back the highest number in use shrinks next-new, together with
  // every free number directly below it.
  while (row.count > 0 && row.free[row.count - 1] == row.next_new - 1) {
    --row.next_new;
    --row.count;
    row.full = false;
  }
}

int PartsNumMng::GetUseNum(int kind) {
  Row* row = FoldedRow(kind, "GetUseNum()");
  if (!row) return 1;
  if (row->count > 0) {
    const int n = row->free[0];
    std::copy(row->free.begin() + 1, row->free.begin() + row->count, row->free.begin());
    --row->count;
    row->full = false;
    TrimFreeTail(*row);
    return n;
  }
  return row->next_new++;
}

int PartsNumMng::Preserve(int kind, int n) {
  Row* row = FoldedRow(kind, "Preserve()");
  if (!row) return -1;
  if (n < 1 || n > kMaxPreservedNumber) return -2;
  if (row->full || row->count >= capacity_) return -1;
  // A number never handed out is free already; listing it would hand it out
  // twice (once from the list, once as next-new).
  if (n >= row->next_new) return 0;
  const auto begin = row->free.begin();
  const auto end = begin + row->count;
  const auto at = std::lower_bound(begin, end, n);
  if (at != end && *at == n) return 0;
  std::copy_backward(at, end, end + 1);
  *at = n;
  ++row->count;
  if (row->count >= capacity_) row->full = true;
  TrimFreeTail(*row);
  return n;
}

int PartsNumMng::CollectUseNum(int kind, int n) {
  Row* row = FoldedRow(kind, "CollectUseNum()");
  if (!row) return 1;
  // No number above the numbering range is ever claimed (and next-new cannot
  // run past the int range): such a part gets a fresh number.
  if (n > kMaxPreservedNumber) return row->next_new++;
  if (n == row->next_new) {
    row->next_new = n + 1;
    return n;
  }
  if (n < row->next_new) {
    const auto begin = row->free.begin();
    const auto end = begin + row->count;
    const auto at = std::find(begin, end, n);
    if (at != end) {
      std::copy(at + 1, end, at);
      --row->count;
      row->full = false;
      return n;
    }
    return row->next_new++;
  }
  // The numbers skipped over become free. A full free list keeps what it has:
  // those numbers are then never handed out again, which is harmless, where
  // writing past the list would not be.
  for (int skipped = row->next_new; skipped < n && row->count < capacity_; ++skipped) {
    row->free[row->count++] = skipped;
  }
  if (row->count >= capacity_) row->full = true;
  row->next_new = n + 1;
  return n;
}

int PartsNumMng::GetMaxNum(int kind) {
  Row* row = FoldedRow(kind, "GetMaxNum()");
  if (!row) return 0;
  // The free list never ends at next-new - 1, so that number is in use.
  return row->next_new - 1;
}

bool PartsNumMng::IsStockNum(int kind, int n) {
  Row* row = FoldedRow(kind, "IsStockNum()");
  if (!row || n < 1 || n >= row->next_new) return false;
  const auto begin = row->free.begin();
  return !std::binary_search(begin, begin + row->count, n);
}

void PartsNumMng::ClearAll() {
  for (Row& row : rows_) {
    row.count = 0;
    row.next_new = 1;
    row.full = false;
  }
}

int PartsNumMng::GetCnt(int kind) const {
  const Row* row = RawRow(kind, "GetCnt()");
  return row ? row->count : 0;
}

int PartsNumMng::GetNewNum(int kind) const {
  const Row* row = RawRow(kind, "GetNewNum()");
  return row ? row->next_new : 1;
}

int PartsNumMng::GetNum(int kind, int i) const {
  const Row* row = RawRow(kind, "GetNum()");
  if (!row || i < 0 || i >= capacity_) return 0;
  return row->free[i];
}

bool PartsNumMng::SetCnt(int kind, int count) {
  Row* row = RawRow(kind, "SetCnt()");
  if (!row || count < 0 || count > capacity_) return false;
  row->count = count;
  row->full = count >= capacity_;
  return true;
}

bool PartsNumMng::SetNewNum(int kind, int n) {
  Row* row = RawRow(kind, "SetNewNum()");
  if (!row || n < 1 || n > capacity_ + 1) return false;
  row->next_new = n;
  return true;
}

bool PartsNumMng::SetNum(int kind, int i, int n) {
  Row* row = RawRow(kind, "SetNum()");
  // A free number is handed out as a designator later: only numbers the row
  // could have taken back are accepted.
  if (!row || i < 0 || i >= capacity_ || n < 1 || n > kMaxPreservedNumber) return false;
  row->free[i] = n;
  return true;
}

}  // namespace zb
