// The schematic window's parts-library tables: which copy of a file is
// read, the function-code bit, the default model of a placed part, refused
// library names and the colour file.
#include "partlib/parts_library.h"

#include <gtest/gtest.h>

#include "platform/message_box_recorder.h"
#include "temp_folder.h"

namespace zb {
namespace {

const char kPlb[] =
    ".Diod.lib\r\n.OpAmp.lib\r\n.Zd../../escape\r\n.\r\n"
    ".{DB}\r\nIS 2f saturation\r\nN 1.5 emission\r\n"
    ".{OB}\r\nAV 1e5 gain\r\n"
    ".{ZB}\r\nIS 1f c\r\n";

// Only the shipped copies exist at the start; the docs and user folders stay empty until a test
// writes into them.
class PartsLibraryTest : public ::testing::Test {
 protected:
  PartsLibraryTest() {
    dir_.Write("shipped/default.plb", kPlb);
    dir_.Write("shipped/Library/Diod.lib", ".Shipped\r\nType 1\r\n");
    dir_.Write("shipped/Library/OpAmp.lib", ".Op\r\nAV 2e5\r\n");
    dir_.Write("escape", ".Outside\r\n");
    PartsLibraryFolders f;
    // Nothing is ever written under this folder, so the tests depend only on the shipped,
    // documents and user paths.
    f.definitions = dir_ / "shipped/VeZid";
    f.shipped = dir_ / "shipped";
    f.documents = dir_ / "docs";
    f.user_library = dir_ / "docs/Library";
    f.user = dir_ / "user";
    lib_.SetFolders(f);
  }
  test::TempFolder dir_{"partslib"};
  PartsLibrary lib_;
};

TEST_F(PartsLibraryTest, FunctionCodeBitZeroTurnsTheLibraryOn) {
  // Bit 0 is clear, so nothing loads: no sections and no diode models.
  lib_.LoadPartsLibrary(0);
  EXPECT_EQ(lib_.ParamLists().SectionCount(), 0);
  EXPECT_EQ(lib_.Library(ModelFamily::kDiode).Count(), 0);

  // 0x101 has bit 0 set, so all three blocks and the library files load.
  lib_.LoadPartsLibrary(0x101);
  EXPECT_EQ(lib_.ParamLists().SectionCount(), 3);
  ASSERT_EQ(lib_.Library(ModelFamily::kDiode).Count(), 1);
  EXPECT_EQ(lib_.Library(ModelFamily::kDiode).Model(0).name, "Shipped");
  // Diod.lib lists no IS value, yet values[0] is 2e-15, which is the {DB} block's "IS 2f".
  EXPECT_DOUBLE_EQ(lib_.Library(ModelFamily::kDiode).Model(0).values[0], 2e-15);
  ASSERT_EQ(lib_.Library(ModelFamily::kOpAmp).Count(), 1);
  // OpAmp.lib's own AV 2e5 wins over the block's 1e5.
  EXPECT_DOUBLE_EQ(lib_.Library(ModelFamily::kOpAmp).Model(0).values[0], 2e5);
  EXPECT_EQ(lib_.Library(ModelFamily::kTransistor).Count(), 0);  // no section

  // Loading again with bit 0 clear empties the tables the previous load filled.
  lib_.LoadPartsLibrary(2);
  EXPECT_EQ(lib_.ParamLists().FamilySection(ModelFamily::kDiode), -1);
  EXPECT_EQ(lib_.Library(ModelFamily::kDiode).Count(), 0);
}

TEST_F(PartsLibraryTest, TheUsersCopiesComeFirst) {
  // The user's plb replaces the shipped one. Its ".diod.LIB" still finds "DIOD.lib", so library
  // names match regardless of case.
  dir_.Write("docs/default.plb", ".diod.LIB\r\n.\r\n.{User}\r\nIS 3f c\r\n");
  dir_.Write("docs/Library/DIOD.lib", ".Mine\r\n");
  lib_.LoadPartsLibrary(1);
  EXPECT_EQ(lib_.ParamLists().Section(0).block_name, "{User}");
  ASSERT_EQ(lib_.Library(ModelFamily::kDiode).Count(), 1);
  EXPECT_EQ(lib_.Library(ModelFamily::kDiode).Model(0).name, "Mine");
  // The write path keeps the spelling of the user's existing file.
  EXPECT_EQ(lib_.LibraryFileToWrite(ModelFamily::kDiode), dir_ / "docs/Library/DIOD.lib");
}

TEST_F(PartsLibraryTest, WritingGoesToTheUsersFolderEvenBeforeItHasACopy) {
  lib_.LoadPartsLibrary(1);
  EXPECT_EQ(lib_.LibraryFileToRead(ModelFamily::kDiode), dir_ / "shipped/Library/Diod.lib");
  // With no user copy yet, the write path takes the shipped file's spelling inside docs/Library.
  EXPECT_EQ(lib_.LibraryFileToWrite(ModelFamily::kDiode), dir_ / "docs/Library/Diod.lib");
}

TEST_F(PartsLibraryTest, RegisteringWritesTheUsersCopyAndReadsItAgain) {
  platform::MessageBoxRecorder boxes;
  lib_.LoadPartsLibrary(1);
  const std::vector<std::string> values{"2", "5f", "1.8"};
  // The strings carry SI suffixes: "5f" is stored as 5e-15 in values[0] and "1.8" as values[1].
  // The 2 ends up as the model's word.
  ASSERT_TRUE(RegisterInLibrary(lib_.EditContext(ModelFamily::kDiode, nullptr),
                                lib_.Library(ModelFamily::kDiode).Count(), "Mine", values, 2,
                                StandardTypeRow("Type", "")));
  // Registering never touches the shipped copy.
  EXPECT_EQ(dir_.Read("shipped/Library/Diod.lib"), ".Shipped\r\nType 1\r\n");
  ASSERT_EQ(lib_.Library(ModelFamily::kDiode).Count(), 2);
  const LibraryModel& m = lib_.Library(ModelFamily::kDiode).Model(1);
  EXPECT_EQ(m.name, "Mine");
  EXPECT_EQ(m.word, 2);
  EXPECT_DOUBLE_EQ(m.values[0], 5e-15);
  EXPECT_DOUBLE_EQ(m.values[1], 1.8);
  // Once the user's copy exists, reading switches to it.
  EXPECT_EQ(lib_.LibraryFileToRead(ModelFamily::kDiode), dir_ / "docs/Library/Diod.lib");
}

TEST_F(PartsLibraryTest, ALibraryNameThatIsAPathIsRefused) {
  lib_.LoadPartsLibrary(1);
  // The refused name still gets its section index, 2. Only the file paths come out empty and no
  // models load.
  EXPECT_EQ(lib_.ParamLists().FamilySection(ModelFamily::kZener), 2);
  EXPECT_TRUE(lib_.LibraryFileToRead(ModelFamily::kZener).empty());
  EXPECT_TRUE(lib_.LibraryFileToWrite(ModelFamily::kZener).empty());
  EXPECT_EQ(lib_.Library(ModelFamily::kZener).Count(), 0);
  const struct {
    std::string_view name;
    bool plain;
  } cases[] = {{"Diod.lib", true}, {"", false},           {"a/b", false},
               {"a\\b", false},    {"C:x", false},        {"..", false},
               {"x..y", false},    {"\x83\x5C.lib", true}};  // a trail byte 0x5C is no separator
  for (const auto& c : cases) EXPECT_EQ(IsPlainLibraryName(c.name), c.plain) << c.name;
}

TEST_F(PartsLibraryTest, PlacedPartsTakeTheBlockNameAndDefaults) {
  std::string name;
  std::vector<double> values;
  lib_.LoadPartsLibrary(0);
  // With the library off there is no default model.
  EXPECT_FALSE(lib_.DefaultPartModel(kKindDiode, name, values));
  lib_.LoadPartsLibrary(1);
  ASSERT_TRUE(lib_.DefaultPartModel(kKindDiode, name, values));
  EXPECT_EQ(name, "{DB}");
  // The name is the block name with its braces, and the values follow the block's lines in order:
  // IS 2f, then N 1.5.
  EXPECT_EQ(values, (std::vector<double>{2e-15, 1.5}));
  ASSERT_TRUE(lib_.DefaultPartModel(kKindOpAmpSupply, name, values));
  EXPECT_EQ(name, "{OB}");
  // No block serves transistors or resistors, so both calls fail.
  EXPECT_FALSE(lib_.DefaultPartModel(kKindNpn, name, values));
  EXPECT_FALSE(lib_.DefaultPartModel(kKindResistor, name, values));
}

TEST_F(PartsLibraryTest, UserColours) {
  UserColors& colors = lib_.Colors();
  colors.fill(0x123456);
  lib_.ReadUserColors();  // no file: unchanged
  EXPECT_EQ(colors[15], 0x123456u);

  // A short file: the colours it lacks become 0; bytes past 16 are ignored.
  const struct {
    std::string bytes;
    std::uint32_t first, sixth;
  } cases[] = {
      {std::string("\x01\x02\x03\x00\x04\x05", 6), 0x00030201u, 0u},
      {std::string(64, '\x11') + "extra", 0x11111111u, 0x11111111u},
  };
  for (const auto& c : cases) {
    dir_.Write("user/MkColor.dat", c.bytes);
    colors.fill(7);
    lib_.ReadUserColors();
    EXPECT_EQ(colors[0], c.first);
    EXPECT_EQ(colors[5], c.sixth);
    EXPECT_EQ(colors[15], c.sixth);
  }

  // Colour 1 is 0x00FF0001, so bytes 4 to 7 of the 64-byte file (16 colours × 4 bytes) are 01 00
  // FF 00.
  for (int i = 0; i < kUserColorCount; ++i) colors[i] = 0x00FF0000u + i;
  ASSERT_TRUE(lib_.WriteUserColors());
  const std::string bytes = dir_.Read("user/MkColor.dat");
  ASSERT_EQ(bytes.size(), 64u);
  EXPECT_EQ(bytes.substr(4, 4), std::string("\x01\x00\xFF\x00", 4));
  colors.fill(0);
  lib_.ReadUserColors();
  EXPECT_EQ(colors[3], 0x00FF0003u);
}

TEST_F(PartsLibraryTest, AColourFileThatCannotBeWrittenIsSkipped) {
  PartsLibraryFolders f = lib_.Folders();
  // This folder does not exist and cannot be created, so the write reports failure.
  f.user = "/proc/no/such/folder";
  lib_.SetFolders(f);
  EXPECT_FALSE(lib_.WriteUserColors());
}

}  // namespace
}  // namespace zb
