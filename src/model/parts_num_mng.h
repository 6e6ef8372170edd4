#pragma once
// Designator-number allocator: one numbering row per part kind 30..99, kinds
// that share a designator prefix folded onto one row, numbers given back
// handed out again before new ones. Also compiled into the companion
// library, which saves the rows: keep this to the standard library.
#include <cstdint>
#include <vector>

namespace zb {

class PartsNumMng {
 public:
  static constexpr int kFirstKind = 30;
  static constexpr int kRowCount = 70;
  // Highest number Preserve takes back (the capacity the schematic window
  // chooses).
  static constexpr int kMaxPreservedNumber = 2650;

  // `capacity` free-list entries per row (at least 1).
  explicit PartsNumMng(int capacity);
  virtual ~PartsNumMng();
  PartsNumMng(const PartsNumMng&) = delete;
  PartsNumMng& operator=(const PartsNumMng&) = delete;

  // Folding operations: `kind` is folded onto its row first. Without a row
  // they return the value given in brackets.
  // Claims the stored number n (reading, pasting) and returns the number to
  // use: n, or a fresh number when n is in use already. [1]
  int CollectUseNum(int kind, int n);
  // Gives n back: n; 0 when it was free already; -2 outside 1..2650; -1 when
  // the row is full. [-1]
  int Preserve(int kind, int n);
  // The number for a new part. [1]
  int GetUseNum(int kind);
  // The highest number handed out and not given back, 0 when none. [0]
  int GetMaxNum(int kind);
  // True when n is handed out and not given back. [false]
  bool IsStockNum(int kind, int n);
  // The row kind (below), or -1.
  int AdjustPartsId(int kind);

  // Every row back to empty.
  void ClearAll();

  // Raw persistence interface: row kind - 30 without folding, kinds 30..99.
  // The setters take their values from files and undo data, so a count or
  // index outside the row's capacity, a free number outside 1..2650 or a
  // next-new number outside 1..capacity + 1 is refused (false, nothing
  // changed), as is a kind without a row.
  int GetCnt(int kind) const;         // free count [0]
  int GetNewNum(int kind) const;      // next-new number [1]
  int GetNum(int kind, int i) const;  // i-th free number [0]
  bool SetCnt(int kind, int count);
  bool SetNewNum(int kind, int n);
  bool SetNum(int kind, int i, int n);

  int capacity() const { return capacity_; }

 private:
  struct Row {
    std::vector<std::int32_t> free;  // capacity entries, the first `count` in use
    std::int32_t count = 0;
    std::int32_t next_new = 1;
    bool full = false;
  };

  static int FoldKind(int kind);
  Row* FoldedRow(int kind, const char* operation);
  const Row* RawRow(int kind, const char* operation) const;
  Row* RawRow(int kind, const char* operation);
  void TrimFreeTail(Row& row);
  // Receives the failing operation's name; nothing is reported to the user.
  void ReportError(const char* text) const;

  int capacity_;
  std::vector<Row> rows_;
};

}  // namespace zb
