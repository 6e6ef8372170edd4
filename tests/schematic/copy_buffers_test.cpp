// The copy-buffer files: what the writer leaves in the user folder, the
// header test that enables their commands, the full check before a paste,
// and the delete's backup that cannot be written.
#include "schematic/copy_buffers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "block_fixture.h"
#include "partlib/temp_folder.h"

namespace zb {
namespace {

// Every test starts with a resistor, a capacitor and a wire between them, all selected. The buffer
// files go to a temp folder of its own.
class CopyBuffersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bench_.AddPart(kKindResistor, 1, 100, 100, "10k");
    bench_.AddPart(kKindCapacitor, 1, 200, 100, "1u");
    bench_.AddWire(100, 100, 200, 100, 1);
    bench_.SelectAll();
  }
  // Turns bytes into the string that folder_.Write takes.
  std::string Bytes(const std::vector<std::uint8_t>& v) { return {v.begin(), v.end()}; }

  test::BlockBench bench_;
  test::TempFolder folder_{"copy_buffers"};
};

TEST_F(CopyBuffersTest, WrittenBufferHoldsTheSelectionAndPassesTheChecks) {
  bench_.window.mouse = {150, 100};
  // Writing the moved set creates only its own file; the deleted-set file stays absent.
  ASSERT_TRUE(WriteCopyBuffer(bench_.transfer, bench_.host, folder_.path(), kCopyBufferMoved));
  EXPECT_TRUE(folder_.Exists("_zbobjc.cpb"));
  EXPECT_FALSE(folder_.Exists("_zbobjd.cpb"));
  const std::optional<std::vector<std::uint8_t>> read =
      ReadCopyBuffer(folder_.path(), kCopyBufferMoved);
  ASSERT_TRUE(read);
  // The file holds exactly what a fresh serialization of the same selection gives.
  EXPECT_EQ(*read, bench_.transfer.SerializeSelection(kBlockModeSelection, nullptr, true));
  EXPECT_TRUE(CheckCopyBlock(*read));
  EXPECT_TRUE(CanPasteCopyBuffer(folder_.path(), kCopyBufferMoved));
  EXPECT_FALSE(CanPasteCopyBuffer(folder_.path(), kCopyBufferDeleted));
  EXPECT_TRUE(bench_.host.messages.empty());
}

// The enabler looks at the first word only; the paste checks everything.
TEST_F(CopyBuffersTest, DamagedFilesEnableOnlyWhatTheirHeaderAllows) {
  // CanPasteCopyBuffer reads only the first word: it accepts the normal and guide kinds and turns
  // down the old kind, zero and files too short to hold the word. CheckCopyBlock also refuses a
  // wrong magic, a cut-short body and a part count larger than the body holds.
  const std::vector<std::uint8_t> good =
      bench_.transfer.SerializeSelection(kBlockModeSelection, nullptr, true);
  auto with_word = [&](std::size_t offset, std::int32_t value) {
    std::vector<std::uint8_t> b = good;
    SetI32(b, offset, value);
    return b;
  };
  std::vector<std::uint8_t> truncated(good.begin(), good.end() - 5);
  std::vector<std::uint8_t> bad_count = good;
  SetI32(bad_count, 12, 3);  // three parts claimed, two present
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool enabled;
    bool accepted;
  } cases[] = {
      {"good", good, true, true},
      {"guide kind word", with_word(0, kFileKindGuide), true, true},
      {"old kind word 2330", with_word(0, kFileKindOld), false, false},
      {"zero kind word", with_word(0, 0), false, false},
      {"wrong magic", with_word(8, 42857), true, false},
      {"body cut short", truncated, true, false},
      {"part count past the body", bad_count, true, false},
      {"two bytes", {0xB9, 0x0A}, false, false},
      {"empty", {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder_.Write("_zbobjd.cpb", Bytes(c.bytes));
    EXPECT_EQ(CanPasteCopyBuffer(folder_.path(), kCopyBufferDeleted), c.enabled);
    const auto read = ReadCopyBuffer(folder_.path(), kCopyBufferDeleted);
    // Reading gives bytes even for the empty and two-byte files; only CheckCopyBlock turns them
    // down.
    ASSERT_TRUE(read);
    EXPECT_EQ(CheckCopyBlock(*read), c.accepted);
  }
  EXPECT_TRUE(bench_.host.messages.empty());
}

TEST_F(CopyBuffersTest, MissingOrUnreadableFilesGiveNothing) {
  EXPECT_FALSE(ReadCopyBuffer(folder_.path(), kCopyBufferMoved));
  EXPECT_FALSE(CanPasteCopyBuffer(folder_.path(), kCopyBufferMoved));
  EXPECT_FALSE(CanPasteCopyBuffer({}, kCopyBufferMoved));
  // A directory in the file's place makes reading fail just as a missing file does.
  std::filesystem::create_directory(folder_ / "_zbobjc.cpb");
  EXPECT_FALSE(ReadCopyBuffer(folder_.path(), kCopyBufferMoved));
  EXPECT_FALSE(CanPasteCopyBuffer(folder_.path(), kCopyBufferMoved));
}

// A folder in the file's place: the copy is passed over silently, the delete's
// backup says it was not kept.
TEST_F(CopyBuffersTest, BlockedBufferIsReportedOnlyForTheDeletedSet) {
  std::filesystem::create_directory(folder_ / "_zbobjc.cpb");
  std::filesystem::create_directory(folder_ / "_zbobjd.cpb");
  // The blocked moved-set write fails with no message.
  EXPECT_FALSE(WriteCopyBuffer(bench_.transfer, bench_.host, folder_.path(), kCopyBufferMoved));
  EXPECT_TRUE(bench_.host.messages.empty());
  // The blocked deleted-set write also fails, but reports it once with its own text and caption.
  EXPECT_FALSE(WriteCopyBuffer(bench_.transfer, bench_.host, folder_.path(), kCopyBufferDeleted));
  ASSERT_EQ(bench_.host.messages.size(), 1u);
  EXPECT_EQ(bench_.host.messages[0], kDeletedBufferText);
  EXPECT_EQ(bench_.host.captions[0], kDeletedBufferCaption);
  EXPECT_TRUE(std::filesystem::is_directory(folder_ / "_zbobjd.cpb"));
  // No temporary file is left beside it.
  int entries = 0;
  // Only the two blocking directories may remain, so the failed write leaves no extra file behind.
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder_.path())) {
    ++entries;
  }
  EXPECT_EQ(entries, 2);
}

}  // namespace
}  // namespace zb
