#include "model/zorder_mng.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/id_mng.h"

namespace zb {
namespace {

// Distinct fake windows: addresses inside one array.
int windows[40];
ZOrderMng::Window W(int i) { return &windows[i]; }

std::vector<ZOrderMng::Window> Order(const ZOrderMng& z) {
  std::vector<ZOrderMng::Window> out;
  for (int i = 0; i < z.GetCount(); ++i) {
    for (int k = 0; k < 40; ++k) {
      if (z.IndexOf(W(k)) == i) out.push_back(W(k));
    }
  }
  return out;
}

// Brings w3, w2, w1, w0 to the front in turn: order w0 w1 w2 w3.
void Fill4(ZOrderMng& z) {
  for (int i = 3; i >= 0; --i) z.BringToFront(W(i));
}

TEST(ZOrderMng, BringToFrontMovesOrInserts) {
  ZOrderMng z(30);
  Fill4(z);
  EXPECT_TRUE(z.BringToFront(W(2)));
  EXPECT_EQ(Order(z), (std::vector{W(2), W(0), W(1), W(3)}));
  EXPECT_FALSE(z.BringToFront(W(9)));
  EXPECT_EQ(Order(z), (std::vector{W(9), W(2), W(0), W(1), W(3)}));
  EXPECT_TRUE(z.BringToFront(W(9)));  // already in front: nothing moves
  EXPECT_EQ(z.GetCount(), 5);
  EXPECT_FALSE(z.BringToFront(nullptr));
  EXPECT_EQ(z.GetCount(), 5);
}

TEST(ZOrderMng, FullListDropsTheBackmostWindow) {
  ZOrderMng z(30);
  for (int i = 29; i >= 0; --i) z.BringToFront(W(i));  // w0 in front, w29 at the back
  ASSERT_EQ(z.GetCount(), 30);
  EXPECT_FALSE(z.BringToFront(W(30)));
  EXPECT_EQ(z.GetCount(), 30);
  EXPECT_EQ(z.IndexOf(W(30)), 0);
  EXPECT_EQ(z.IndexOf(W(0)), 1);
  EXPECT_EQ(z.IndexOf(W(28)), 29);
  EXPECT_EQ(z.IndexOf(W(29)), -1);
}

TEST(ZOrderMng, RemoveClosesTheGap) {
  ZOrderMng z(30);
  Fill4(z);
  EXPECT_TRUE(z.Remove(W(0)));
  EXPECT_EQ(Order(z), (std::vector{W(1), W(2), W(3)}));
  EXPECT_TRUE(z.Remove(W(3)));
  EXPECT_EQ(Order(z), (std::vector{W(1), W(2)}));
  EXPECT_FALSE(z.Remove(W(7)));
  EXPECT_EQ(z.GetCount(), 2);

  ZOrderMng full(3);
  for (int i = 2; i >= 0; --i) full.BringToFront(W(i));
  EXPECT_TRUE(full.Remove(W(1)));
  EXPECT_EQ(Order(full), (std::vector{W(0), W(2)}));
}

TEST(ZOrderMng, DisabledListKeepsItsOrderButStillForgetsDestroyedWindows) {
  ZOrderMng z(30);
  Fill4(z);
  z.SetEnable(false);
  EXPECT_FALSE(z.BringToFront(W(3)));
  EXPECT_FALSE(z.BringToFront(W(8)));
  z.ClearAll();
  EXPECT_EQ(z.GetPrev(3), nullptr);
  EXPECT_EQ(Order(z), (std::vector{W(0), W(1), W(2), W(3)}));
  // A window destroyed meanwhile must not stay listed.
  EXPECT_TRUE(z.Remove(W(1)));
  EXPECT_EQ(z.GetCount(), 3);
  z.SetEnable(true);
  EXPECT_EQ(Order(z), (std::vector{W(0), W(2), W(3)}));
}

TEST(ZOrderMng, WalkFromTheBackToTheFront) {
  ZOrderMng z(30);
  Fill4(z);
  std::vector<ZOrderMng::Window> walked;
  for (auto w = z.GetPrev(z.GetCount() - 1); w; w = z.GetPrev(-1)) walked.push_back(w);
  EXPECT_EQ(walked, (std::vector{W(3), W(2), W(1), W(0)}));
  EXPECT_EQ(z.GetPrev(-1), nullptr);  // a finished walk stays finished

  z.ClearAll();
  EXPECT_EQ(z.GetPrev(z.GetCount() - 1), nullptr);
  ZOrderMng fresh(30);
  EXPECT_EQ(fresh.GetPrev(-1), nullptr);
  EXPECT_EQ(fresh.GetPrev(1000), nullptr);  // a start beyond the slots reads nothing
}

TEST(IdMng, CountsFromZeroAndNeverResets) {
  IdMng ids;
  EXPECT_EQ(ids.NextId(), 0);
  EXPECT_EQ(ids.NextId(), 1);
  EXPECT_EQ(ids.NextId(), 2);
}

}  // namespace
}  // namespace zb
