// Registering models in a library file and deleting them, on temporary
// folders: the rewrite, the questions, the backup and the failures.
#include "partlib/library_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "common/text_scan.h"
#include "partlib/parts_library.h"
#include "platform/message_box_recorder.h"
#include "temp_folder.h"

namespace zb {
namespace {

namespace fs = std::filesystem;
using platform::kIdCancel;
using platform::kIdOk;

const std::vector<PlbRow> kParams{{"IS", 1e-14, "saturation"}, {"N", 1.0, "emission"}};
const char kUnfitNameText[] =
    "部品名に空白やタブは使えません（半角29文字まで）。\nこの部品は登録されませんでした。";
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

// The shipped files put comment lines between a model's header and its
// type row; a model may also lack a type row (it then has the family's
// first type word, as the reader gives it).
const char kCommented[] =
    "* heading\r\n"
    "\r\n"
    ".A\r\n"
    "* what A is\r\n"
    "* Figures: 1 2  3\t4\r\n"
    "Type\t2\tsw\r\n"
    "IS\t5f\told\r\n"
    "N\t2\temission\r\n"
    "\r\n"
    ".B\r\n"
    "* no type row\r\n"
    "N\t3\r\n"
    "\r\n";

TEST_F(LibraryWriter, TheTypeRowIsFoundPastCommentLines) {
  WriteLibrary(kCommented);
  boxes_.Answer(kIdOk);
  ASSERT_TRUE(RegisterInLibrary(Context(), 2, "A", std::vector<std::string>{"2", "2f", "1.5"}, 2,
                                kTypeRow));
  ASSERT_EQ(boxes_.boxes().size(), 2u);
  EXPECT_EQ(boxes_.boxes()[0].text,
            "同じ部品名がライブラリから見つかりました。\n上書きして良いですか？");
  // Only the values change: every comment stays byte for byte.
  std::string expected = kCommented;
  expected.replace(expected.find("IS\t5f"), 5, "IS\t2f");
  expected.replace(expected.find("N\t2\t"), 4, "N\t1.5\t");
  EXPECT_EQ(Library(), expected);

  // Registered with the type word it reads with, a model without a type
  // row gets one where the row would stand.
  WriteLibrary(kCommented);
  ASSERT_TRUE(RegisterInLibrary(Context(), 2, "B", std::vector<std::string>{"0", "2f", "1.5"}, 0,
                                kTypeRow));
  expected = kCommented;
  expected.replace(expected.find("N\t3\r\n"), 5,
                   "Type\t0\tdefault-comment\r\nN\t1.5\t\r\nIS\t2f\tsaturation\r\n");
  EXPECT_EQ(Library(), expected);

  // Delete finds them the same way, comments and all.
  WriteLibrary(kCommented);
  ASSERT_TRUE(DeleteFromLibrary(Context(), "A", 2));
  EXPECT_EQ(Library(), "* heading\r\n\r\n.B\r\n* no type row\r\nN\t3\r\n\r\n");
  ASSERT_TRUE(DeleteFromLibrary(Context(), "B", 0));
  EXPECT_EQ(Library(), "* heading\r\n\r\n");
  EXPECT_EQ(reloads_, 4);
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
      // The reader takes a name up to its first blank or TAB and at most 29
      // bytes: such a name would be written whole but never found again.
      {"a blank", 2, "Two Words", kUnfitNameText},
      {"a TAB", 2, "Two\tWords", kUnfitNameText},
      {"a leading blank", 2, " A", kUnfitNameText},
      {"a line break", 2, "A\r\nType", kUnfitNameText},
      {"30 bytes", 2, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", kUnfitNameText},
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

// --- Every shipped model registered and deleted on the user's copy.

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of model `name` in `text`, from its header to the empty line
// that ends it, line ends included.
std::string ModelBlock(const std::string& text, std::string_view name) {
  const std::size_t at = text.find("\n." + std::string(name) + "\r\n");
  if (at == std::string::npos) return {};
  const std::size_t end = text.find("\r\n\r\n", at);
  return end == std::string::npos ? std::string() : text.substr(at + 1, end + 4 - (at + 1));
}

// The value texts of a model block as the file holds them: its type row's,
// then each parameter row's in the order of the family's list.
std::vector<std::string> ValueTexts(std::string_view block, std::string_view keyword,
                                    std::span<const PlbRow> params) {
  std::vector<std::string> values(params.size() + 1);
  for (std::string_view line : SplitTokens(block, "\r\n")) {
    const std::vector<std::string_view> fields = SplitTokens(line, "\t");
    if (fields.size() < 2 || fields[0].starts_with('*')) continue;
    if (fields[0] == keyword) values[0] = fields[1];
    for (std::size_t k = 0; k < params.size(); ++k) {
      if (fields[0] == params[k].name) values[k + 1] = fields[1];
    }
  }
  return values;
}

TEST(ShippedLibraries, EveryModelRegistersInPlaceAndDeletesWhole) {
  test::TempFolder dir{"shippedlib"};
  PartsLibraryFolders folders;
  folders.shipped = ZB_SOURCE_DATA_DIR;
  folders.user_library = dir / "Library";
  PartsLibrary lib;
  lib.SetFolders(folders);
  lib.LoadPartsLibrary(kFunctionCodeLibrary);
  platform::MessageBoxRecorder boxes;
  int models = 0;
  for (int f = 0; f < kModelFamilyCount; ++f) {
    const auto family = static_cast<ModelFamily>(f);
    const fs::path shipped_file = lib.LibraryFileToRead(family);
    const fs::path user_file = lib.LibraryFileToWrite(family);
    const std::string shipped = ReadBytes(shipped_file);
    ASSERT_FALSE(shipped.empty()) << shipped_file;
    const std::string_view keyword = FamilyFacts(family).type_keyword;
    const std::span<const PlbRow> params = lib.ParamLists().FamilyRows(family);
    const StandardTypeRow type_row{std::string(keyword), ""};
    std::vector<LibraryModel> list;
    for (int i = 0; i < lib.Library(family).Count(); ++i)
      list.push_back(lib.Library(family).Model(i));
    for (const LibraryModel& m : list) {
      SCOPED_TRACE(m.name);
      fs::remove(user_file);
      lib.ReadModelLibrary(family);
      const std::string block = ModelBlock(shipped, m.name);
      ASSERT_FALSE(block.empty());
      const std::vector<std::string> values = ValueTexts(block, keyword, params);
      std::string without = shipped;
      without.erase(without.find(block), block.size());
      const auto listed = [&] {
        int n = 0;
        for (int i = 0; i < lib.Library(family).Count(); ++i) {
          n += lib.Library(family).Model(i).name == m.name;
        }
        return n;
      };
      const auto register_model = [&] {
        return RegisterInLibrary(lib.EditContext(family, nullptr), lib.Library(family).Count(),
                                 m.name, values, m.word, type_row);
      };

      // Registered with its own values it is asked about and overwritten in
      // place: the file is the shipped one, byte for byte.
      boxes.Clear();
      ASSERT_TRUE(register_model());
      ASSERT_EQ(boxes.boxes().size(), 2u);
      EXPECT_EQ(boxes.boxes()[0].text,
                "同じ部品名がライブラリから見つかりました。\n上書きして良いですか？");
      EXPECT_EQ(ReadBytes(user_file), shipped);
      EXPECT_EQ(lib.Library(family).Count(), static_cast<int>(list.size()));
      EXPECT_EQ(listed(), 1);

      // Deleted, its lines go from header to empty line, comments with them.
      ASSERT_TRUE(DeleteFromLibrary(lib.EditContext(family, nullptr), m.name, m.word));
      EXPECT_EQ(ReadBytes(user_file), without);
      EXPECT_EQ(listed(), 0);

      // Registered again it is appended without a question; deleting it
      // again gives the same file.
      boxes.Clear();
      ASSERT_TRUE(register_model());
      EXPECT_EQ(boxes.boxes().size(), 1u);
      EXPECT_EQ(listed(), 1);
      ASSERT_TRUE(DeleteFromLibrary(lib.EditContext(family, nullptr), m.name, m.word));
      EXPECT_EQ(ReadBytes(user_file), without);
      ++models;
    }
  }
  EXPECT_EQ(models, 27);
}

TEST(LibraryBackupFile, ExtensionReplacedOrAdded) {
  EXPECT_EQ(LibraryBackupFile("/a/Diod.lib"), fs::path("/a/Diod.bak"));
  EXPECT_EQ(LibraryBackupFile("/a/Diod.x.lib"), fs::path("/a/Diod.x.bak"));
  EXPECT_EQ(LibraryBackupFile("/a/Diod"), fs::path("/a/Diod.bak"));
}

}  // namespace
}  // namespace zb
