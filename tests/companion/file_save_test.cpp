// FileSave's blocks, thresholds, flags and the values that do not fit their
// words, on the library core linked into the test (so the memory hook
// reaches its allocations).
#include "companion/file_save.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "circuit_file_fixture.h"
#include "platform/global_memory.h"

namespace zb {
namespace {

using test::MakePart;
using test::SaveTables;

constexpr std::size_t kCallerBlock = 1'100'000;
constexpr std::size_t kOwnBlock = 10'000'000;

// Bytes of an otherwise empty circuit after the parts: wires and junctions
// (6 each), numbering (6 + 70 * 4), filters (8), bar layout (70),
// background (16). The view entry (76) ends the file.
constexpr std::size_t kAfterParts = 6 + 6 + 286 + 8 + 70 + 16;
constexpr std::size_t kHeader = 33;
constexpr std::size_t kView = 76;
// A kind-72 part with empty value and label texts: 48 bytes and its text.
constexpr std::size_t kTextPartFixed = 48;
constexpr std::size_t kMaxText = 32767;

// Kind-72 parts whose texts make the view entry start exactly at `offset`.
struct SizedCircuit {
  explicit SizedCircuit(std::size_t offset) {
    const std::size_t parts_bytes = offset - kHeader - kAfterParts;
    const std::size_t count =
        (parts_bytes + kTextPartFixed + kMaxText - 1) / (kTextPartFixed + kMaxText);
    std::size_t text_total = parts_bytes - kTextPartFixed * count;
    std::vector<PartRecord> parts;
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t len = text_total / (count - i);
      text_total -= len;
      texts.emplace_back(len, 'x');
      parts.push_back(MakePart(72, static_cast<int>(i) + 1, 0, 0));
    }
    for (std::size_t i = 0; i < texts.size(); ++i) text_pointers[i] = texts[i].c_str();
    t.SetParts(std::move(parts));
    t.save.kind72_texts = text_pointers.data();
  }

  SaveTables t;
  std::vector<std::string> texts;
  std::array<const char*, 700> text_pointers{};
};

TEST(FileSaveTest, MoveAndFailThresholdsAreTestedBeforeEveryRecord) {
  struct Case {
    std::size_t view_offset;  // bytes written before the last record
    bool ok;
    bool in_own_block;
  };
  const Case cases[] = {
      {1'000'000, true, false},
      {1'000'001, true, true},
      {9'900'000, true, true},
      {9'900'001, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view_offset);
    SizedCircuit circuit(c.view_offset);
    platform::GlobalHandle lent = platform::GlobalAlloc(kCallerBlock);
    platform::GlobalHandle block = lent;
    const int n = FileSave(&circuit.t.save, &block, 1);
    EXPECT_EQ(n, c.ok ? static_cast<int>(c.view_offset + kView) : 0);
    EXPECT_EQ(platform::GlobalSize(block), c.in_own_block ? kOwnBlock : kCallerBlock);
    if (!c.in_own_block) {
      EXPECT_EQ(block, lent);
    }
    // The flags are cleared only by a save that produced the file image.
    EXPECT_EQ(circuit.t.untitled, c.ok ? 0 : 1);
    EXPECT_EQ(circuit.t.modified, c.ok ? 0 : 1);
    if (c.ok) {
      const auto* data = static_cast<const std::uint8_t*>(platform::GlobalLock(block));
      EXPECT_EQ(data[c.view_offset], 0xF7);  // tag 503 where the view was meant to start
      EXPECT_EQ(data[c.view_offset + 1], 0x01);
    }
    platform::GlobalFree(block);  // the caller frees whichever block came back
  }
}

TEST(FileSaveTest, RefusedOwnBlockFailsInTheCallersBlock) {
  SizedCircuit circuit(1'500'000);
  platform::GlobalHandle lent = platform::GlobalAlloc(kCallerBlock);
  platform::GlobalHandle block = lent;
  platform::FailNextGlobalAlloc("FS-10");
  EXPECT_EQ(FileSave(&circuit.t.save, &block, 1), 0);
  platform::ClearGlobalAllocFailures();
  EXPECT_EQ(block, lent);
  EXPECT_EQ(platform::GlobalSize(block), kCallerBlock);
  EXPECT_EQ(circuit.t.untitled, 1);
  EXPECT_EQ(circuit.t.modified, 1);
  platform::GlobalFree(block);
}

TEST(FileSaveTest, RecordThatWouldPassTheLentBlockMovesFirst) {
  // The image of an empty circuit in a roomy block, and in a 64-byte block
  // that cannot hold it: the second moves early and comes back whole.
  SaveTables t;
  platform::GlobalHandle big = platform::GlobalAlloc(kCallerBlock);
  const int expected = FileSave(&t.save, &big, 0);
  ASSERT_GT(expected, 64);
  platform::GlobalHandle small = platform::GlobalAlloc(64);
  const platform::GlobalHandle lent = small;
  ASSERT_EQ(FileSave(&t.save, &small, 0), expected);
  EXPECT_NE(small, lent);
  EXPECT_EQ(platform::GlobalSize(small), kOwnBlock);
  EXPECT_EQ(std::memcmp(platform::GlobalLock(small), platform::GlobalLock(big), expected), 0);
  platform::GlobalFree(small);
  platform::GlobalFree(big);
}

TEST(FileSaveTest, NoBlockAndAutomaticSaveKeepTheFlags) {
  SaveTables t;
  platform::GlobalHandle none = nullptr;
  EXPECT_EQ(FileSave(&t.save, &none, 1), 0);
  EXPECT_EQ(FileSave(&t.save, nullptr, 1), 0);
  EXPECT_EQ(t.untitled, 1);
  EXPECT_EQ(t.modified, 1);

  platform::GlobalHandle block = platform::GlobalAlloc(kCallerBlock);
  EXPECT_GT(FileSave(&t.save, &block, 0), 0);
  EXPECT_EQ(t.untitled, 1);
  EXPECT_EQ(t.modified, 1);
  platform::GlobalFree(block);
}

int Word(const std::uint8_t* data, std::size_t at) {
  return static_cast<std::int16_t>(data[at] | (data[at + 1] << 8));
}

TEST(FileSaveTest, NumberingKeepsItsLengthWordTrue) {
  // 17 rows with 999 free numbers each: more than one length word counts.
  SaveTables t;
  // Kinds with rows of their own (others fold onto these).
  const std::set<int> kinds = {30, 31, 32, 33, 34, 35, 36, 40, 41, 44, 45, 46, 55, 56, 63, 64, 65};
  for (int kind : kinds) t.numbering.CollectUseNum(kind, 1000);
  platform::GlobalHandle block = platform::GlobalAlloc(kCallerBlock);
  const int n = FileSave(&t.save, &block, 0);
  ASSERT_GT(n, 0);
  const auto* data = static_cast<const std::uint8_t*>(platform::GlobalLock(block));
  std::size_t at = kHeader + 6 + 6;
  ASSERT_EQ(Word(data, at), 0);  // numbering tag
  const int length = Word(data, at + 2);
  EXPECT_EQ(length, 2 * (141 + (32767 / 2 - 141)));
  // Walking the rows as a reader does uses exactly the announced bytes, and
  // every stored free number is one the numbering holds free.
  std::size_t p = at + 6;
  for (int kind = 30; kind <= 99; ++kind) {
    const int count = Word(data, p);
    EXPECT_EQ(Word(data, p + 2), kinds.count(kind) ? 1001 : 1);
    EXPECT_LE(count, t.numbering.GetCnt(kind));
    for (int i = 0; i < count; ++i) EXPECT_EQ(Word(data, p + 4 + 2 * i), i + 1);
    p += 4 + 2 * static_cast<std::size_t>(count);
  }
  EXPECT_EQ(p - (at + 4), static_cast<std::size_t>(length));
  EXPECT_EQ(Word(data, p), 26);  // the filter entry follows
  platform::GlobalFree(block);
}

TEST(FileSaveTest, PartsOutsideTheirTablesStoreNoBlock) {
  // Designator numbers beyond the 700-record tables, and a kind-72 text
  // table without an entry, give length 0 rather than bytes from elsewhere.
  SaveTables t;
  std::array<const char*, 700> texts{};
  t.save.kind72_texts = texts.data();
  t.SetParts({MakePart(30, 701, 0, 0), MakePart(36, 0, 0, 0), MakePart(72, 5, 0, 0)});
  platform::GlobalHandle block = platform::GlobalAlloc(kCallerBlock);
  ASSERT_EQ(FileSave(&t.save, &block, 0), static_cast<int>(kHeader + 3 * 48 + kAfterParts + kView));
  const auto* data = static_cast<const std::uint8_t*>(platform::GlobalLock(block));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Word(data, kHeader + 48 * i + 20), 0);  // length p
  platform::GlobalFree(block);
}

}  // namespace
}  // namespace zb
