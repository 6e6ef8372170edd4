/*
 * Feeds scripted sequences of values to a fresh InstrumentNumbers and checks each return from
 * Request in turn. Request(30003) hands out the lowest free number, only 0 and 1 here, and -2 when
 * both are out. A number given back is returned unchanged, as is any other value, and 30004
 * returns 0 and starts over from 0.
 */
#include "companion/instrument_numbers.h"

#include <gtest/gtest.h>

#include <vector>

namespace zb {
namespace {

constexpr int kTake = 30003;
constexpr int kReleaseAll = 30004;

struct Sequence {
  const char* name;
  std::vector<int> requests;
  std::vector<int> results;
};

TEST(InstrumentNumbersTest, RequestSequences) {
  const Sequence cases[] = {
      {"three takes", {kTake, kTake, kTake}, {0, 1, -2}},
      {"lowest given back first",
       {kTake, kTake, 1, 0, kTake, kTake, kTake},
       {0, 1, 1, 0, 0, 1, -2}},
      {"give back in rising order", {kTake, kTake, 0, 1, kTake, kTake}, {0, 1, 0, 1, 0, 1}},
      {"number given back twice is handed out once",
       {kTake, kTake, 1, 1, kTake, kTake},
       {0, 1, 1, 1, 1, -2}},
      {"other values pass unchanged",
       {2, -1, 30005, kTake, kTake, kTake},
       {2, -1, 30005, 0, 1, -2}},
      {"release all restarts",
       {kTake, kTake, 0, kReleaseAll, kTake, kTake, kTake},
       {0, 1, 0, 0, 0, 1, -2}},
      {"release all forgets the free list",
       {kTake, 0, kReleaseAll, kTake, kTake, kTake},
       {0, 0, 0, 0, 1, -2}},
  };
  for (const Sequence& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object for each case, so no case sees another's state.
    InstrumentNumbers numbers;
    ASSERT_EQ(c.requests.size(), c.results.size());
    for (std::size_t i = 0; i < c.requests.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(numbers.Request(c.requests[i]), c.results[i]);
    }
  }
}

}  // namespace
}  // namespace zb
