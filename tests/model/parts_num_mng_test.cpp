/*
 * Runs PartsNumMng, the per-kind designator numbering, through table-driven scenarios. Each Step
 * calls GetUseNum, Preserve or CollectUseNum on one kind and compares the return value. Each
 * Scenario then checks one row's next-new number and its free list, read in list order. Kinds that
 * count together (transistors and FETs, diodes, gates and flip-flops) are reached through any
 * member kind. Further tests cover a full free list, ClearAll, GetMaxNum and IsStockNum, and the
 * raw getters and setters that save and restore rows with range checks.
 */
#include "model/parts_num_mng.h"

#include <gtest/gtest.h>

#include <vector>

namespace zb {
namespace {

enum class Op { kUse, kPreserve, kCollect };

struct Step {
  Op op;
  int kind;
  int n;  // number for Preserve and Collect
  // Value the call must return.
  int result;
};

struct Scenario {
  const char* name;
  std::vector<Step> steps;
  int row;  // row kind whose state is checked afterwards
  // Expected next-new number of that row.
  int next_new;
  std::vector<int> free;
};

// Reads the free list through GetCnt and GetNum, so the order is checked as well.
std::vector<int> FreeList(const PartsNumMng& m, int row) {
  std::vector<int> out;
  for (int i = 0; i < m.GetCnt(row); ++i) out.push_back(m.GetNum(row, i));
  return out;
}

// The trailing return is reached only for a value outside the three enumerators.
int RunStep(PartsNumMng& m, const Step& s) {
  switch (s.op) {
    case Op::kUse:
      return m.GetUseNum(s.kind);
    case Op::kPreserve:
      return m.Preserve(s.kind, s.n);
    case Op::kCollect:
      return m.CollectUseNum(s.kind, s.n);
  }
  return 0;
}

// One-letter aliases keep each scenario row on a single line.
constexpr Op U = Op::kUse;
constexpr Op P = Op::kPreserve;
constexpr Op C = Op::kCollect;

TEST(PartsNumMng, NumberingScenarios) {
  // Preserve returns the number on success, 0 when the number is already free or was never handed
  // out, -2 outside 1..2650 and -1 for a kind with no row. CollectUseNum returns the claimed
  // number, or a fresh one when the number is in use, not positive or out of range. Claiming 5 on
  // an empty row frees 1..4 and sets next-new to 6, so three GetUseNum calls take 1, 2 and 3 and
  // leave {4}.
  const Scenario scenarios[] = {
      {"new numbers in order, a given-back number first",
       {{U, 31, 0, 1}, {U, 31, 0, 2}, {U, 31, 0, 3}, {P, 31, 2, 2}, {U, 31, 0, 2}, {U, 31, 0, 4}},
       31,
       5,
       {}},
      {"giving back the highest number shrinks next-new",
       {{U, 31, 0, 1}, {U, 31, 0, 2}, {U, 31, 0, 3}, {P, 31, 3, 3}},
       31,
       3,
       {}},
      {"giving back every number empties the row",
       {{U, 31, 0, 1}, {U, 31, 0, 2}, {P, 31, 1, 1}, {P, 31, 2, 2}},
       31,
       1,
       {}},
      {"free numbers stay sorted",
       {{U, 32, 0, 1}, {U, 32, 0, 2}, {U, 32, 0, 3}, {U, 32, 0, 4}, {P, 32, 3, 3}, {P, 32, 1, 1}},
       32,
       5,
       {1, 3}},
      {"transistors, JFETs and MOS FETs count together",
       {{U, 36, 0, 1}, {U, 49, 0, 2}, {U, 51, 0, 3}, {U, 37, 0, 4}, {U, 54, 0, 5}},
       36,
       6,
       {}},
      {"diode, Zener diode and LED count together",
       {{U, 34, 0, 1}, {U, 42, 0, 2}, {U, 43, 0, 3}},
       34,
       4,
       {}},
      {"gates and flip-flops count together",
       {{U, 39, 0, 1}, {U, 46, 0, 2}, {U, 66, 0, 3}},
       46,
       4,
       {}},
      {"a number free already, and numbers outside 1..2650",
       {{U, 33, 0, 1},
        {U, 33, 0, 2},
        {P, 33, 1, 1},
        {P, 33, 1, 0},
        {P, 33, 0, -2},
        {P, 33, 2651, -2},
        {P, 33, -5, -2}},
       33,
       3,
       {1}},
      {"a number never handed out is free already",
       {{U, 33, 0, 1}, {P, 33, 5, 0}, {U, 33, 0, 2}},
       33,
       3,
       {}},
      {"claiming a number ahead frees the ones skipped",
       {{C, 40, 5, 5}, {U, 40, 0, 1}, {U, 40, 0, 2}, {U, 40, 0, 3}},
       40,
       6,
       {4}},
      {"claiming a free number takes it out of the list",
       {{C, 40, 5, 5}, {C, 40, 2, 2}},
       40,
       6,
       {1, 3, 4}},
      {"claiming the next-new number", {{U, 40, 0, 1}, {C, 40, 2, 2}}, 40, 3, {}},
      {"claiming a number in use gives a fresh one",
       {{U, 41, 0, 1}, {U, 41, 0, 2}, {C, 41, 1, 3}, {C, 41, 0, 4}, {C, 41, -3, 5}},
       41,
       6,
       {}},
      {"a claimed number beyond the numbering range gets a fresh one",
       {{U, 45, 0, 1}, {C, 45, 2651, 2}, {C, 45, 2147483647, 3}},
       45,
       4,
       {}},
      {"kind 100 has no row",
       {{U, 100, 0, 1}, {U, 100, 0, 1}, {P, 100, 1, -1}, {C, 100, 7, 1}, {U, 29, 0, 1}},
       31,
       1,
       {}},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    // The constructor argument is the row's free-list capacity, as the full-row test shows.
    PartsNumMng m(2650);
    for (std::size_t i = 0; i < s.steps.size(); ++i) {
      EXPECT_EQ(RunStep(m, s.steps[i]), s.steps[i].result) << "step " << i;
    }
    EXPECT_EQ(m.GetNewNum(s.row), s.next_new);
    EXPECT_EQ(FreeList(m, s.row), s.free);
  }
}

TEST(PartsNumMng, FullRowRefusesAndNeverWritesPastItsList) {
  // Capacity 3: a free list holds at most three numbers.
  PartsNumMng m(3);
  // Claiming 10 would free 1..9; the list takes three and is full.
  EXPECT_EQ(m.CollectUseNum(31, 10), 10);
  EXPECT_EQ(FreeList(m, 31), (std::vector<int>{1, 2, 3}));
  // Claiming 10 moves next-new to 11.
  EXPECT_EQ(m.GetNewNum(31), 11);
  // With the list full, Preserve refuses with -1.
  EXPECT_EQ(m.Preserve(31, 10), -1);
  EXPECT_EQ(m.GetUseNum(31), 1);  // clears the full flag
  // After 1 leaves the list, 5 fits and is inserted in sorted place.
  EXPECT_EQ(m.Preserve(31, 5), 5);
  EXPECT_EQ(FreeList(m, 31), (std::vector<int>{2, 3, 5}));
  // The list is full again.
  EXPECT_EQ(m.Preserve(31, 6), -1);
}

TEST(PartsNumMng, ClearAllEmptiesEveryRow) {
  PartsNumMng m(50);
  m.CollectUseNum(36, 9);
  m.GetUseNum(90);
  // ClearAll resets every row 30..99 to an empty list with next-new 1.
  m.ClearAll();
  for (int kind = 30; kind <= 99; ++kind) {
    EXPECT_EQ(m.GetCnt(kind), 0) << kind;
    EXPECT_EQ(m.GetNewNum(kind), 1) << kind;
  }
  EXPECT_EQ(m.GetUseNum(36), 1);
}

TEST(PartsNumMng, HighestNumberAndNumbersInUse) {
  PartsNumMng m(2650);
  // GetMaxNum of an unused row is 0.
  EXPECT_EQ(m.GetMaxNum(40), 0);
  for (int i = 0; i < 4; ++i) m.GetUseNum(40);
  m.Preserve(40, 2);
  // Numbers 1 to 4 were handed out and 2 was returned, so 4 remains the highest in use.
  EXPECT_EQ(m.GetMaxNum(40), 4);
  const bool in_use[] = {false, true, false, true, true, false};  // numbers 0..5
  // IsStockNum is true only for numbers handed out and not on the free list.
  for (int n = 0; n <= 5; ++n) EXPECT_EQ(m.IsStockNum(40, n), in_use[n]) << n;
  m.Preserve(40, 4);
  // Returning the highest number lowers the result to 3.
  EXPECT_EQ(m.GetMaxNum(40), 3);
  EXPECT_FALSE(m.IsStockNum(100, 1));
}

// The raw interface reads and writes rows without folding; what a file or an
// undo step hands the setters is bounded by the row's capacity.
TEST(PartsNumMng, RawSettersRestoreRowsAndRefuseOutOfRangeValues) {
  PartsNumMng saved(2650);
  saved.CollectUseNum(49, 6);  // row 36: 1..5 free, next-new 7
  // Number 0 is refused, so row 31 stays unchanged.
  saved.Preserve(31, 0);
  PartsNumMng restored(2650);
  // Copies every row through the raw getters and setters, as a save and load would.
  for (int kind = 30; kind <= 99; ++kind) {
    ASSERT_TRUE(restored.SetCnt(kind, saved.GetCnt(kind)));
    ASSERT_TRUE(restored.SetNewNum(kind, saved.GetNewNum(kind)));
    for (int i = 0; i < saved.GetCnt(kind); ++i) {
      ASSERT_TRUE(restored.SetNum(kind, i, saved.GetNum(kind, i)));
    }
  }
  EXPECT_EQ(restored.GetCnt(37), 0);  // raw: no folding onto row 36
  EXPECT_EQ(FreeList(restored, 36), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(restored.GetUseNum(50), 1);

  // Capacity 10 sets the bounds that the refused setters below test.
  PartsNumMng m(10);
  struct Refused {
    const char* what;
    bool result;
  } refused[] = {
      {"count above capacity", m.SetCnt(30, 11)},
      {"negative count", m.SetCnt(30, -1)},
      {"index at capacity", m.SetNum(30, 10, 1)},
      {"negative index", m.SetNum(30, -1, 1)},
      {"free number 0", m.SetNum(30, 0, 0)},
      {"free number beyond 2650", m.SetNum(30, 0, 2651)},
      {"next-new 0", m.SetNewNum(30, 0)},
      {"next-new beyond capacity + 1", m.SetNewNum(30, 12)},
      {"kind below the rows", m.SetCnt(29, 1)},
      {"kind above the rows", m.SetNewNum(100, 5)},
  };
  for (const Refused& r : refused) EXPECT_FALSE(r.result) << r.what;
  // Refused setters change nothing, and out-of-range getters return 0, or 1 for next-new.
  EXPECT_EQ(m.GetCnt(30), 0);
  EXPECT_EQ(m.GetNewNum(30), 1);
  EXPECT_EQ(m.GetNum(30, 10), 0);
  EXPECT_EQ(m.GetNum(30, -1), 0);
  EXPECT_EQ(m.GetNum(30, 0), 0);
  EXPECT_EQ(m.GetCnt(100), 0);
  EXPECT_EQ(m.GetNewNum(29), 1);
  // A count equal to the capacity is accepted.
  EXPECT_TRUE(m.SetCnt(30, 10));
  EXPECT_EQ(m.Preserve(30, 1), -1);  // a restored full row is full
}

}  // namespace
}  // namespace zb
