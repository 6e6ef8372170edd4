#include "model/net_allocator.h"

#include <gtest/gtest.h>

namespace zb {
namespace {

TEST(NetAllocator, EveryGivenBackNumberComesBackLowestFirst) {
  NetAllocator alloc;
  alloc.Restart(3001);
  // More numbers than a fixed table of 1200 would hold, given back out of order.
  for (int net = 3000; net >= 1; net -= 2) alloc.Release(net);
  alloc.Release(2000);  // already listed: kept once
  ASSERT_EQ(alloc.free_list().size(), 1500u);
  for (int expected = 2; expected <= 3000; expected += 2) ASSERT_EQ(alloc.Request(), expected);
  EXPECT_EQ(alloc.Request(), 3001);
}

}  // namespace
}  // namespace zb
