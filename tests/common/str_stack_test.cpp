/*
 * Tests StrStack, a fixed number of fixed-size text slots used as a stack. Push puts a text on top
 * and, when every slot is taken, drops the oldest one; Add puts a text underneath the others and
 * is ignored when full. Pop takes the top text into a caller's buffer, cut to fit, or returns it
 * as a string. Empty and null texts are never stored, and a text too long for a slot is cut
 * without splitting a double-byte character.
 */
#include "common/str_stack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace zb {
namespace {

// Pops until Count() reaches 0, so the vector lists the texts from top to bottom and leaves s
// empty.
std::vector<std::string> PopAll(StrStack& s) {
  std::vector<std::string> out;
  while (s.Count() > 0) out.push_back(s.Pop());
  return out;
}

TEST(StrStack, PushPopIsLastInFirstOut) {
  StrStack s(300);
  for (const char* t : {"A", "B", "C"}) s.Push(t);
  EXPECT_EQ(s.Count(), 3);
  char buffer[StrStack::kSlotSize];
  EXPECT_STREQ(s.Pop(buffer, sizeof buffer), "C");
  EXPECT_STREQ(s.Pop(buffer, sizeof buffer), "B");
  // After two pops only A is left, so D lands on top of A.
  s.Push("D");  // slots freed by pops are reused
  EXPECT_EQ(PopAll(s), (std::vector<std::string>{"D", "A"}));
  // Popping an empty stack writes an empty string into the buffer rather than failing.
  EXPECT_STREQ(s.Pop(buffer, sizeof buffer), "");  // empty stack
  EXPECT_EQ(s.Count(), 0);
}

TEST(StrStack, AddRebuildsInStoredOrder) {
  StrStack s(300);
  for (const char* t : {"A", "B", "C"}) s.Add(t);
  EXPECT_EQ(PopAll(s), (std::vector<std::string>{"A", "B", "C"}));

  // What a writer pops top first and a reader adds back comes out the same.
  StrStack saved(5);
  for (const char* t : {"p1", "p2", "p3"}) saved.Push(t);
  StrStack restored(5);
  // Each popped text, top first, goes underneath the ones added before it, so restored pops in the
  // same order as saved did.
  for (const std::string& line : PopAll(saved)) restored.Add(line);
  EXPECT_EQ(PopAll(restored), (std::vector<std::string>{"p3", "p2", "p1"}));
}

TEST(StrStack, FullStackDropsTheOldestOnPushAndIgnoresAdd) {
  StrStack s(300);
  // 301 pushes into 300 slots: the last push drops page0, the first one pushed.
  for (int i = 0; i <= 300; ++i) s.Push("page" + std::to_string(i));
  EXPECT_EQ(s.Count(), 300);
  // Add on a full stack is ignored instead of dropping anything.
  s.Add("late");
  EXPECT_EQ(s.Count(), 300);
  const std::vector<std::string> all = PopAll(s);
  ASSERT_EQ(all.size(), 300u);
  EXPECT_EQ(all.front(), "page300");
  EXPECT_EQ(all.back(), "page1");  // page0 is gone
}

TEST(StrStack, EmptyNullAndOversizedInput) {
  StrStack s(3);
  s.Push("");
  s.Push(static_cast<const char*>(nullptr));
  s.Add("");
  s.Add(static_cast<const char*>(nullptr));
  EXPECT_EQ(s.Count(), 0);

  s.Push(std::string(600, 'x'));
  char buffer[StrStack::kSlotSize + 10];
  // 600 bytes are cut to kSlotSize - 1, leaving room for the terminator; the buffer is larger than
  // a slot, so the cut comes from the slot and not from the buffer.
  EXPECT_EQ(std::strlen(s.Pop(buffer, sizeof buffer)), StrStack::kSlotSize - 1);

  // A text cut to fit never ends inside a double-byte character.
  const std::string kana = std::string(510, 'a') + "\x83\x41\x83\x41";  // 514 bytes
  s.Push(kana);
  // Only the 510 single-byte characters survive: the cut falls back to the start of a double-byte
  // character rather than keep half of it.
  EXPECT_EQ(s.Pop(), std::string(510, 'a'));

  s.Push("abcdef");
  char small[4] = {'q', 'q', 'q', 'q'};
  // A 4-byte buffer gets 3 characters plus its terminator.
  EXPECT_STREQ(s.Pop(small, sizeof small), "abc");
  EXPECT_EQ(s.Pop(nullptr, 10), nullptr);

  s.Push("x");
  s.Clear();
  EXPECT_EQ(s.Count(), 0);

  // With zero slots every Push and Add is a no-op and Pop gives an empty string; a negative count
  // is taken as zero slots.
  StrStack none(0);
  none.Push("x");
  none.Add("x");
  EXPECT_EQ(none.Count(), 0);
  EXPECT_EQ(none.Pop(), "");
  StrStack negative(-4);
  EXPECT_EQ(negative.SlotCount(), 0);
}

}  // namespace
}  // namespace zb
