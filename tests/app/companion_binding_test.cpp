/*
 * Checks `CompanionBinding`, which binds the companion library found in a folder and, once bound,
 * uses it to number oscilloscopes and analyzers and to save circuits; it also checks
 * `TesterNumbers`, which hands out numbers itself. When the library is not bound, each of the two
 * numbering methods keeps a single taken flag of its own. Saving fills a `FileSaveStruct` whose
 * flag pointers the binding clears only after a written file and only when asked to. `TempFolder`
 * gives each test a folder that is removed when it goes out of scope.
 */
#include "app/companion_binding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/global_memory.h"
#include "platform/message_box_recorder.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

// Request codes for the numbering calls: `kTake` asks for a free number and `kReleaseAll` gives
// all numbers back. Any other value gives one number back and is answered with itself.
constexpr int kTake = 30003;
constexpr int kReleaseAll = 30004;

// The companion library built beside the test program, and an incomplete
// one (no ordinal 9) under the same file name.
const fs::path kProgramDir = ZB_PROGRAM_DIR;
// Holds a library with the companion's file name that lacks ordinal 9, so binding has to fail
// after the file itself has loaded.
const fs::path kPartialDir = kProgramDir / "companion_test" / "partial";

// An empty circuit image: header 33, wires 6, junctions 6, numbering 286,
// filters 8, bar layout 70, background 16, view 76.
constexpr std::uintmax_t kEmptyCircuitBytes = 501;

// Creates a folder named after the random seed and the current test, clearing any leftover first,
// and removes it again in the destructor.
class TempFolder {
 public:
  // Must be built inside a running test, because the name uses `current_test_info()`.
  TempFolder() {
    path_ = fs::temp_directory_path() /
            ("zb_companion_binding_" +
             std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  // `remove_all` also removes any circuit files a test saved into the folder.
  ~TempFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Both a missing library file and a library missing an ordinal must leave the binding unbound,
// with saving answered by 0.
TEST(CompanionBindingTest, MissingOrIncompleteLibraryIsNotBound) {
  TempFolder empty;
  // The incomplete library itself loads; only its missing ordinal refuses it.
  ASSERT_NE(platform::Library::Load(kPartialDir, "vorlasset.dll"), nullptr);
  const struct {
    const char* name;
    fs::path folder;
  } cases[] = {{"no library file", empty.path()}, {"library without ordinal 9", kPartialDir}};
  // Each case uses a fresh binding, so an earlier `Bind` cannot leave it bound.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CompanionBinding binding;
    EXPECT_FALSE(binding.Bind(c.folder));
    EXPECT_FALSE(binding.bound());
    // The test allocates the block and frees it after the call.
    platform::GlobalHandle block = platform::GlobalAlloc(16);
    FileSaveStruct save;
    // `FileSave` on an unbound binding returns 0.
    EXPECT_EQ(binding.FileSave(save, block, true), 0);
    platform::GlobalFree(block);
  }
}

// The error box ignores the owner it is given and shows a null owner, with a fixed caption, fixed
// text and only an OK button.
TEST(CompanionBindingTest, LibraryMessage) {
  platform::MessageBoxRecorder boxes;
  CompanionBinding binding;
  int owner = 0;
  binding.ShowLibraryError(&owner);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].owner, nullptr);
  EXPECT_EQ(boxes.boxes()[0].caption, "Zolvemberanthの警告");
  EXPECT_EQ(boxes.boxes()[0].text,
            "必要なＤＬＬファイルが見つかりません。\n"
            "このゾルベムベラントは、製品用VORLASSET.DLLファイルが必要です。\n"
            "ゾルベムベラントは､実行できません。");
  EXPECT_EQ(boxes.boxes()[0].flags, platform::kMbOk);
}

// Without the library, `kTake` answers 0 and sets the flag, or answers -2 while the flag is set.
// Any other request clears the flag; `kReleaseAll` answers 0, and other values are answered with
// themselves. For example, take, 1, take gives 0, 1, 0, because the 1 gave the number back.
TEST(CompanionBindingTest, UnboundNumbersUseTheTakenFlag) {
  const struct {
    std::vector<int> requests;
    std::vector<int> results;
  } cases[] = {
      {{kReleaseAll, kTake, kTake}, {0, 0, -2}},
      {{kTake, kReleaseAll, kTake}, {0, 0, 0}},
      {{kTake, 1, kTake, 7, kTake, kTake}, {0, 1, 0, 7, 0, -2}},
  };
  // A new binding for each case, so every sequence starts with the flag clear.
  for (const auto& c : cases) {
    CompanionBinding binding;
    for (std::size_t i = 0; i < c.requests.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(binding.AllocScopeNumber(c.requests[i]), c.results[i]);
      // Both calls get the same request at each step and must give the same answer, so the scope
      // and analyzer flags are separate: with a shared flag, the analyzer's first take would get
      // -2.
      EXPECT_EQ(binding.AllocAnalyzerNumber(c.requests[i]), c.results[i]);
    }
  }
}

// The bound library numbers up to two oscilloscopes and always gives back the lowest free number.
TEST(CompanionBindingTest, BoundNumbersComeFromTheLibrary) {
  CompanionBinding binding;
  // Binds the library built in the program folder.
  ASSERT_TRUE(binding.Bind(kProgramDir));
  // Releasing everything first gives both counters a known empty start.
  EXPECT_EQ(binding.AllocScopeNumber(kReleaseAll), 0);
  EXPECT_EQ(binding.AllocAnalyzerNumber(kReleaseAll), 0);
  // Two oscilloscopes, the first closed: the next one is number 0 again;
  // with both open there is none.
  EXPECT_EQ(binding.AllocScopeNumber(kTake), 0);
  EXPECT_EQ(binding.AllocScopeNumber(kTake), 1);
  EXPECT_EQ(binding.AllocScopeNumber(0), 0);
  EXPECT_EQ(binding.AllocScopeNumber(kTake), 0);
  EXPECT_EQ(binding.AllocScopeNumber(kTake), -2);
  // Analyzer numbers are kept apart from scope numbers, so the first analyzer gets 0 while scopes
  // 0 and 1 are in use.
  EXPECT_EQ(binding.AllocAnalyzerNumber(kTake), 0);
}

// Points the save's two flag pointers at members that start at 1, so a flag the save clears reads
// 0 afterwards.
struct SaveFixture {
  SaveFixture() {
    save.untitled_flag = &untitled;
    save.modified_flag = &modified;
  }
  FileSaveStruct save;
  // Declared after `save`, but the constructor only stores their addresses, so their
  // initialisation order does not matter.
  std::int32_t untitled = 1;
  std::int32_t modified = 1;
};

// Both flags drop to 0 only when the file was written and `clear_modified` is true. An automatic
// save writes the file but keeps both flags at 1. A folder that does not exist gives
// `kFileNotWritten`, keeps the flags and leaves no file.
TEST(CompanionBindingTest, SaveToFileClearsTheFlagsOnlyWhenTheFileIsWritten) {
  TempFolder folder;
  CompanionBinding binding;
  ASSERT_TRUE(binding.Bind(kProgramDir));
  const struct {
    const char* name;
    fs::path file;
    bool clear_modified;
    CompanionBinding::SaveResult result;
    int flags_after;
  } cases[] = {
      {"user's save", folder.path() / "a.zvm", true, CompanionBinding::SaveResult::kSaved, 0},
      {"automatic save", folder.path() / "b.zvm", false, CompanionBinding::SaveResult::kSaved, 1},
      {"file cannot be created", folder.path() / "missing" / "c.zvm", true,
       CompanionBinding::SaveResult::kFileNotWritten, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SaveFixture f;
    // One binding serves all three cases, so saving must not depend on earlier saves.
    EXPECT_EQ(binding.SaveToFile(f.save, c.file, c.clear_modified), c.result);
    EXPECT_EQ(f.untitled, c.flags_after);
    EXPECT_EQ(f.modified, c.flags_after);
    if (c.result == CompanionBinding::SaveResult::kSaved) {
      // An empty circuit is 33 + 6 + 6 + 286 + 8 + 70 + 16 + 76 = 501 bytes, the sum of the parts
      // listed beside `kEmptyCircuitBytes`.
      EXPECT_EQ(fs::file_size(c.file), kEmptyCircuitBytes);
    } else {
      EXPECT_FALSE(fs::exists(c.file));
    }
  }
}

// Two early failures: an unbound binding gives `kFileSaveFailed`, and a bound one whose block
// cannot be allocated gives `kNoBlock`. Neither writes the file or changes the flags.
TEST(CompanionBindingTest, SaveWithoutBlockOrLibraryWritesNothing) {
  TempFolder folder;
  const fs::path file = folder.path() / "a.zvm";
  SaveFixture f;
  CompanionBinding unbound;
  // Reuses the same fixture `f` for the later call, so the final checks cover both failures.
  EXPECT_EQ(unbound.SaveToFile(f.save, file, true), CompanionBinding::SaveResult::kFileSaveFailed);

  CompanionBinding binding;
  ASSERT_TRUE(binding.Bind(kProgramDir));
  // Makes only the next global allocation fail.
  platform::FailNextGlobalAlloc("APP-10");
  EXPECT_EQ(binding.SaveToFile(f.save, file, true), CompanionBinding::SaveResult::kNoBlock);
  // Clears the failure so it cannot reach later tests.
  platform::ClearGlobalAllocFailures();
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(f.untitled, 1);
  EXPECT_EQ(f.modified, 1);
}

// `TesterNumbers` gives out 0 to 7 and then -2. A number given back is echoed, and later takes
// give the lowest free number first: after 3 and 1 are given back, takes give 1, then 3, then -2.
// A number given back twice is free only once. Values outside 0 to 7 are echoed unchanged; even
// 30004, which `CompanionBinding` answers with 0, comes back as 30004 here.
TEST(TesterNumbersTest, RequestSequences) {
  const struct {
    const char* name;
    std::vector<int> requests;
    std::vector<int> results;
  } cases[] = {
      {"eight, then none",
       {kTake, kTake, kTake, kTake, kTake, kTake, kTake, kTake, kTake},
       {0, 1, 2, 3, 4, 5, 6, 7, -2}},
      {"lowest given back first",
       {kTake, kTake, kTake, kTake, kTake, kTake, kTake, kTake, 3, 1, kTake, kTake, kTake},
       {0, 1, 2, 3, 4, 5, 6, 7, 3, 1, 1, 3, -2}},
      {"given back twice is listed once",
       {kTake, kTake, kTake, kTake, kTake, kTake, kTake, kTake, 5, 5, kTake, kTake},
       {0, 1, 2, 3, 4, 5, 6, 7, 5, 5, 5, -2}},
      {"other values pass unchanged", {8, -1, 30004, kTake}, {8, -1, 30004, 0}},
  };
  // A fresh `TesterNumbers` per case, so every sequence starts with all eight numbers free.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TesterNumbers numbers;
    for (std::size_t i = 0; i < c.requests.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(numbers.Request(c.requests[i]), c.results[i]);
    }
  }
}

}  // namespace
}  // namespace zb
