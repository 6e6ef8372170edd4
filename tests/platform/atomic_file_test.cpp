/*
 * Checks that WriteFileAtomically either replaces the whole target or leaves the old bytes in
 * place. Each test runs in a scratch folder named after the process. The fixture reads files back
 * as raw bytes and counts the folder's entries, so any temporary file left behind shows up as a
 * count above one.
 */
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <vector>

namespace zb::platform {
namespace {

namespace fs = std::filesystem;

class AtomicFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    // remove_all first clears anything an interrupted run left.
    dir_ = fs::temp_directory_path() / ("zb_atomic_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::vector<std::uint8_t> Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::size_t Entries() {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
  }
  fs::path dir_;
};

TEST_F(AtomicFile, ReplacesTheTargetWhole) {
  const fs::path file = dir_ / "a.zvm";
  std::ofstream(file, std::ios::binary) << "old contents that are longer";
  const std::vector<std::uint8_t> bytes = {1, 2, 3, 0, 5};
  ASSERT_TRUE(WriteFileAtomically(file, bytes));
  EXPECT_EQ(Contents(file), bytes);
  // One entry means the target is the only file left in the folder.
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(AtomicFile, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  const fs::path file = dir_ / "a.zvm";
  std::ofstream(file, std::ios::binary) << "old";
  const std::vector<std::uint8_t> old = Contents(file);
  // The file system refuses everything past 100 bytes of one file.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // A 100-byte limit lets the 1000-byte write start but never finish. SIGXFSZ is ignored above, so
  // the write fails with an error instead of killing the process.
  small.rlim_cur = 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = WriteFileAtomically(file, std::vector<std::uint8_t>(1000, 7));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_FALSE(written);
  EXPECT_EQ(Contents(file), old);
  EXPECT_EQ(Entries(), 1u);
  // A folder that does not exist cannot take the file.
  EXPECT_FALSE(WriteFileAtomically(dir_ / "missing" / "b.zvm", old));
}

}  // namespace
}  // namespace zb::platform
