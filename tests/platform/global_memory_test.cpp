/*
 * Tests the handle-based block allocator and its failure hook, which queues failures for
 * allocations tagged with an owner name. TearDown clears any failures still queued, so none carry
 * over into the next test.
 */
#include "platform/global_memory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zb::platform {
namespace {

class GlobalMemory : public ::testing::Test {
 protected:
  void TearDown() override { ClearGlobalAllocFailures(); }
};

TEST_F(GlobalMemory, BlocksAreZeroedAndKeepContentsWhenResized) {
  GlobalHandle h = GlobalAlloc(16, "T-10");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GlobalSize(h), 16u);
  auto* p = static_cast<unsigned char*>(GlobalLock(h));
  for (int i = 0; i < 16; ++i) EXPECT_EQ(p[i], 0);
  std::memset(p, 0xAB, 16);
  // Growing from 16 to 64 bytes keeps the first 16 bytes and zeroes the rest, as the checks on
  // bytes 15, 16 and 63 show.
  h = GlobalReAlloc(h, 64, "T-10");
  ASSERT_NE(h, nullptr);
  p = static_cast<unsigned char*>(GlobalLock(h));
  EXPECT_EQ(p[15], 0xAB);
  EXPECT_EQ(p[16], 0);
  EXPECT_EQ(p[63], 0);
  GlobalFree(h);
  GlobalFree(nullptr);
}

TEST_F(GlobalMemory, FailureHookHitsTheNamedOwnerOnly) {
  // The two failures queued for CC-20 are used up by the allocation and the resize below. The
  // third CC-20 request then succeeds.
  FailNextGlobalAlloc("CC-20");
  FailNextGlobalAlloc("CC-20");
  GlobalHandle other = GlobalAlloc(8, "CC-10");
  EXPECT_NE(other, nullptr);
  EXPECT_EQ(GlobalAlloc(8, "CC-20"), nullptr);
  EXPECT_EQ(GlobalReAlloc(other, 32, "CC-20"), nullptr);
  // A failed resize leaves the block as it was.
  EXPECT_EQ(GlobalSize(other), 8u);
  GlobalHandle again = GlobalAlloc(8, "CC-20");
  EXPECT_NE(again, nullptr);
  GlobalFree(again);
  GlobalFree(other);
}

TEST_F(GlobalMemory, UnnamedFailureHitsAnyOwner) {
  // A failure with no owner name hits the next allocation whatever its tag, and only that one.
  FailNextGlobalAlloc();
  EXPECT_EQ(GlobalAlloc(8, "X-1"), nullptr);
  GlobalHandle h = GlobalAlloc(8, "X-1");
  EXPECT_NE(h, nullptr);
  GlobalFree(h);
}

}  // namespace
}  // namespace zb::platform
