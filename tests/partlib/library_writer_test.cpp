// Registering models in a library file and deleting them, on temporary
// folders: the rewrite, the questions, the backup and the failures.
#include "partlib/library_writer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/message_box_recorder.h"
#include "temp_folder.h"

namespace zb {
namespace {

namespace fs = std::filesystem;
using platform::kIdCancel;
using platform::kIdOk;

const std::vector<PlbRow> kParams{{"IS", 1e-14, "saturation"}, {"N", 1.0, "emission"}};
const StandardTypeRow kTypeRow{"Type", "default-comment"};

// A file system that counts what it is asked and fails the n-th rename.
class RecordingFiles : public LibraryFileSystem {
 public:
  int calls = 0;
  int fail_rename = -1;  // 0-based index of the rename that fails
  int renames = 0;
  std::optional<std::string> ReadFile(const fs::path& f) override {
    ++calls;
    return LibraryFileSystem::ReadFile(f);
  }
  bool WriteFile(const fs::path& f, std::string_view b) override {
    ++calls;
    return LibraryFileSystem::WriteFile(f, b);
  }
  bool Rename(const fs::path& from, const fs::path& to) override {
    ++calls;
    if (renames++ == fail_rename) return false;
    return LibraryFileSystem::Rename(from, to);
  }
};

class LibraryWriter : public ::testing::Test {
 protected:
  test::TempFolder dir_{"libwriter"};
  platform::MessageBoxRecorder boxes_;
  RecordingFiles files_;
  int reloads_ = 0;

  LibraryEditContext Context() {
    LibraryEditContext c;
    c.source = dir_ / "Library/Diod.lib";
    c.target = c.source;
    c.params = kParams;
    c.files = &files_;
    c.reload = [this] { ++reloads_; };
    return c;
  }
  void WriteLibrary(std::string_view text) { dir_.Write("Library/Diod.lib", text); }
  std::string Library() const { return dir_.Read("Library/Diod.lib"); }
  const std::vector<std::string> values_{"1", "2f", "1.5"};  // type, IS, N
};

const char kTwoModels[] =
    "heading\r\n"
    ".A\r\n"
    "Type\t1\tfirst\r\n"
    "* figures: kept as they are\r\n"
    "IS\t5f\told\r\n"
    "Extra 9 foreign\r\n"
    "\r\n"
    ".B\r\n"
    "Type\t0\r\n"
    "N\t2\r\n"
    "\r\n";

TEST_F(LibraryWriter, AnotherSubTypeAppendsASecondModel) {
  WriteLibrary(kTwoModels);
  ASSERT_TRUE(RegisterInLibrary(Context(), 2, "A", values_, 3, kTypeRow));
  EXPECT_EQ(Library(), std::string(kTwoModels) +
                           ".A\r\nType\t1\tdefault-comment\r\nIS\t2f\tsaturation\r\n"
                           "N\t1.5\temission\r\n\r\n");
  ASSERT_EQ(boxes_.boxes().size(), 1u);  // no question, the success box
  EXPECT_EQ(boxes_.boxes()[0].text, "部品は正常にライブラリに登録されました。");
  EXPECT_EQ(boxes_.boxes()[0].caption, "ライブラリへの登録操作");
  EXPECT_EQ(reloads_, 1);
  EXPECT_EQ(dir_.Read("Library/Diod.bak"), kTwoModels);
  EXPECT_FALSE(dir_.Exists("Library/libtemp.txt"));
}

TEST_F(LibraryWriter, SameSubTypeAsksAndKeepsForeignRows) {
  WriteLibrary(kTwoModels);
  boxes_.Answer(kIdOk);
  ASSERT_TRUE(RegisterInLibrary(Context(), 2, "A", values_, 1, kTypeRow));
  EXPECT_EQ(Library(),
            "heading\r\n.A\r\nType\t1\tfirst\r\n* figures: kept as they are\r\n"
            "IS\t2f\told\r\nExtra\t9\tforeign\r\nN\t1.5\temission\r\n\r\n"
            ".B\r\nType\t0\r\nN\t2\r\n\r\n");
  ASSERT_EQ(boxes_.boxes().size(), 2u);
  EXPECT_EQ(boxes_.boxes()[0].text,
            "同じ部品名がライブラリから見つかりました。\n上書きして良いですか？");
  EXPECT_EQ(boxes_.boxes()[0].flags, platform::kMbOkCancel | platform::kMbIconExclamation);
}

TEST_F(LibraryWriter, CancelledOverwriteChangesNothing) {
  WriteLibrary(kTwoModels);
  boxes_.Answer(kIdCancel);
  EXPECT_FALSE(RegisterInLibrary(Context(), 2, "A", values_, 1, kTypeRow));
  EXPECT_EQ(Library(), kTwoModels);
  EXPECT_FALSE(dir_.Exists("Library/libtemp.txt"));
  EXPECT_FALSE(dir_.Exists("Library/Diod.bak"));
  EXPECT_EQ(reloads_, 0);
}

TEST_F(LibraryWriter, RefusedBeforeAnyFileIsOpened) {
  WriteLibrary(kTwoModels);
  const struct {
    const char* what;
    int models;
    std::string_view name;
    const char* text;
  } cases[] = {
      {"twenty models", 20, "C",
       "登録部品点数が規定数に達しています。\nこの部品は登録できませんでした。"},
      {"no name", 2, "", "部品名が指定されていません。\nこの部品は登録されませんでした。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_.Clear();
    files_.calls = 0;
    EXPECT_FALSE(RegisterInLibrary(Context(), c.models, c.name, values_, 0, kTypeRow));
    EXPECT_EQ(files_.calls, 0);
    ASSERT_EQ(boxes_.boxes().size(), 1u);
    EXPECT_EQ(boxes_.boxes()[0].text, c.text);
    EXPECT_EQ(boxes_.boxes()[0].caption, "ライブラリ操作の警告");
  }
  EXPECT_EQ(Library(), kTwoModels);
}

TEST_F(LibraryWriter, AFailedRenameLeavesTheLibraryWhole) {
  // The first rename moves the library to its backup, the second puts the
  // new file in place.
  for (int failing : {0, 1}) {
    SCOPED_TRACE(failing);
    WriteLibrary(kTwoModels);
    dir_.Write("Library/Diod.bak", "older backup");
    files_.renames = 0;
    files_.fail_rename = failing;
    EXPECT_FALSE(RegisterInLibrary(Context(), 2, "C", values_, 0, kTypeRow));
    EXPECT_EQ(Library(), kTwoModels);
    EXPECT_FALSE(dir_.Exists("Library/libtemp.txt"));
    EXPECT_EQ(
        boxes_.boxes().back().text,
        "ライブラリ書込み用のファイルを開けませんでした。\nこの部品の登録はできませんでした。");
  }
  EXPECT_EQ(reloads_, 0);
}

TEST_F(LibraryWriter, MissingLibraryAndUnwritableFolder) {
  LibraryEditContext c = Context();
  EXPECT_FALSE(RegisterInLibrary(c, 0, "A", values_, 0, kTypeRow));
  EXPECT_EQ(boxes_.boxes().back().text,
            "ライブラリファイルを開けませんでした。\nこの部品の登録はできませんでした。");
  WriteLibrary(kTwoModels);
  c.target = fs::path("/proc/no/such/folder/Diod.lib");
  EXPECT_FALSE(DeleteFromLibrary(c, "A", 1));
  EXPECT_EQ(boxes_.boxes().back().text,
            "ライブラリ書込み用のファイルを開けませんでした。\nこの部品の削除はできませんでした。");
  EXPECT_EQ(Library(), kTwoModels);
}

TEST_F(LibraryWriter, TheShippedCopyIsReadAndTheUserCopyWritten) {
  const fs::path shipped = dir_.Write("shipped/Library/Diod.lib", kTwoModels);
  LibraryEditContext c = Context();
  c.source = shipped;
  c.target = dir_ / "user/Library/Diod.lib";
  ASSERT_TRUE(RegisterInLibrary(c, 2, "New", values_, 0, kTypeRow));
  EXPECT_EQ(dir_.Read("shipped/Library/Diod.lib"), kTwoModels);
  EXPECT_EQ(dir_.Read("user/Library/Diod.lib").substr(0, sizeof(kTwoModels) - 1), kTwoModels);
  EXPECT_FALSE(dir_.Exists("user/Library/Diod.bak"));
}

TEST_F(LibraryWriter, DeleteDropsEveryModelOfNameAndCode) {
  const std::string long_line = "* " + std::string(400, 'x');
  WriteLibrary(".A\r\nType\t1\r\nIS\t1\r\n\r\n" + long_line +
               "\r\n.A\r\nType\t2\r\n\r\n.B\r\nType\t1\r\n\r\n.A\r\nType 1\r\nN 2\r\n.C\r\n");
  boxes_.Answer(kIdOk);
  ASSERT_TRUE(DeleteFromLibrary(Context(), "A", 1));
  EXPECT_EQ(Library(), long_line + "\r\n.A\r\nType\t2\r\n\r\n.B\r\nType\t1\r\n\r\n.C\r\n");
  EXPECT_EQ(boxes_.boxes()[0].text,
            "一旦ライブラリから登録部品を削除すると元には戻せません。\n削除操作を続けますか？");
  EXPECT_EQ(boxes_.boxes()[1].caption, "ライブラリからの削除操作");
  EXPECT_TRUE(dir_.Exists("Library/Diod.bak"));
  EXPECT_EQ(reloads_, 1);
}

TEST_F(LibraryWriter, DeletingAMissingNameChangesNoByte) {
  WriteLibrary(kTwoModels);
  const auto before = fs::last_write_time(dir_ / "Library/Diod.lib");
  EXPECT_FALSE(DeleteFromLibrary(Context(), "A", 7));  // the name, another code
  EXPECT_FALSE(DeleteFromLibrary(Context(), "Z", 0));
  EXPECT_EQ(Library(), kTwoModels);
  EXPECT_EQ(fs::last_write_time(dir_ / "Library/Diod.lib"), before);
  EXPECT_FALSE(dir_.Exists("Library/libtemp.txt"));
  EXPECT_FALSE(dir_.Exists("Library/Diod.bak"));
  EXPECT_EQ(boxes_.boxes().back().text,
            "ライブラリには、同じ名前の部品はありませんでした。\n削除は実行されませんでした。");
  EXPECT_EQ(reloads_, 2);  // the library is read again all the same
}

TEST_F(LibraryWriter, CancelledDeleteChangesNothing) {
  WriteLibrary(kTwoModels);
  boxes_.Answer(kIdCancel);
  EXPECT_FALSE(DeleteFromLibrary(Context(), "B", 0));
  EXPECT_EQ(Library(), kTwoModels);
  EXPECT_FALSE(dir_.Exists("Library/libtemp.txt"));
}

TEST(LibraryBackupFile, ExtensionReplacedOrAdded) {
  EXPECT_EQ(LibraryBackupFile("/a/Diod.lib"), fs::path("/a/Diod.bak"));
  EXPECT_EQ(LibraryBackupFile("/a/Diod.x.lib"), fs::path("/a/Diod.x.bak"));
  EXPECT_EQ(LibraryBackupFile("/a/Diod"), fs::path("/a/Diod.bak"));
}

}  // namespace
}  // namespace zb
