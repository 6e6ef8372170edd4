/*
 * Tests the INI-style profile reader and writer against a file in a per-process temporary folder.
 * Reads take sections and keys in any case, trim spaces, drop surrounding quotes, parse numbers
 * from leading digits and cut values to kProfileValueMax. Writes keep comments, blank lines and
 * order, and the whole file comes back with CRLF line ends. ProfileHoldsValue says beforehand
 * whether a written value reads back unchanged.
 */
#include "platform/profile_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace zb::platform {
namespace {

namespace fs = std::filesystem;

class ProfileFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zb_profile_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    file_ = dir_ / "Zolvery.ini";
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Binary mode keeps the line ends exactly as given, so CRLF lines and bare LF lines can be mixed
  // in one file.
  void Write(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }
  std::string Contents() {
    std::ifstream in(file_, std::ios::binary);
    // The file is read as raw bytes so that the expected CRLF endings can be compared exactly.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  fs::path dir_;
  fs::path file_;
};

TEST_F(ProfileFile, ReadsWithWindowsRules) {
  Write(
      "; settings\r\n[Path]\r\nUser = data\\user \r\n[Grid]\nStep=12abc\nNeg=-5\nWord=abc\n"
      "Quoted=\"a b\"\n Spaced Key =7\r\n"
      // A double-byte key: its trail byte 0x61 is no letter to fold.
      "\x83\x61=dbcs\r\n");
  // "dflt" and 42 mean the key was not found. Word=abc gives 0, not 42: a value that is found but
  // has no leading digits reads as zero, and "12abc" reads as 12.
  struct Case {
    const char* section;
    const char* key;
    const char* text;
    int number;
  } cases[] = {
      {"path", "USER", "data\\user", 0}, {"Grid", "step", "12abc", 12},
      {"GRID", "Neg", "-5", -5},         {"Grid", "Word", "abc", 0},
      {"Grid", "Quoted", "a b", 0},      {"Grid", "spaced key", "7", 7},
      {"Grid", "missing", "dflt", 42},   {"Nosection", "Step", "dflt", 42},
      {"Grid", "\x83\x61", "dbcs", 0},   {"Grid", "\x83\x41", "dflt", 42},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(ReadProfileString(file_, c.section, c.key, "dflt"), c.text);
    EXPECT_EQ(ReadProfileInt(file_, c.section, c.key, 42), c.number);
  }
  // A file that does not exist gives the default instead of an error.
  EXPECT_EQ(ReadProfileString(dir_ / "none.ini", "a", "b", "d"), "d");
}

TEST_F(ProfileFile, CutsLongValues) {
  Write("[S]\nK=" + std::string(300, 'x') + "\n");
  // The 300 characters come back cut to exactly kProfileValueMax.
  EXPECT_EQ(ReadProfileString(file_, "S", "K", "").size(), kProfileValueMax);
}

// Whether a value written comes back whole is told before it is written.
TEST_F(ProfileFile, AValueComesBackWholeWhenItIsHeld) {
  const std::string values[] = {"data\\a.zvm",
                                "a b",
                                "a\rb",
                                "a\tb",
                                std::string(kProfileValueMax, 'x'),
                                std::string(kProfileValueMax + 1, 'x'),
                                std::string("a\0b", 3),
                                "a\r",
                                "a\nb",
                                " a",
                                "a ",
                                "\"a\"",
                                "'a'"};
  for (const std::string& value : values) {
    SCOPED_TRACE(value);
    ASSERT_TRUE(WriteProfileString(file_, "S", "K", value));
    // The test does not require every value to survive; it only requires ProfileHoldsValue to
    // agree with the real round trip, either way.
    EXPECT_EQ(ReadProfileString(file_, "S", "K", "") == value, ProfileHoldsValue(value));
  }
  EXPECT_TRUE(ProfileHoldsValue("data\\a.zvm"));
  EXPECT_FALSE(ProfileHoldsValue("a\nb"));
}

TEST_F(ProfileFile, WritingKeepsEverythingElseInPlace) {
  Write("; top comment\n[A]\nx=1\n; inner\n\n[B]\ny=2\n");
  // "a" and "X" find the existing [A] and x, and the line is rewritten with the key spelled as
  // given, "X=10".
  ASSERT_TRUE(WriteProfileString(file_, "a", "X", "10"));
  // The new key goes after the section's last non-blank line, here the "; inner" comment, and
  // before the blank line that separates the sections.
  ASSERT_TRUE(WriteProfileString(file_, "A", "z", "3"));
  // A missing section is added at the end of the file, and the value ending in 0x5C is written
  // byte for byte.
  ASSERT_TRUE(WriteProfileString(file_, "C", "w", std::string("\x95\x5C", 2)));
  EXPECT_EQ(
      Contents(),
      "; top comment\r\n[A]\r\nX=10\r\n; inner\r\nz=3\r\n\r\n[B]\r\ny=2\r\n[C]\r\nw=\x95\x5C\r\n");
  EXPECT_EQ(ReadProfileString(file_, "c", "W", ""), std::string("\x95\x5C", 2));
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(ProfileFile, WritingCreatesTheFileAndDeletingRemoves) {
  ASSERT_TRUE(WriteProfileString(file_, "New", "k", "v"));
  EXPECT_EQ(Contents(), "[New]\r\nk=v\r\n");
  // Deleting a key removes only its line; the section header stays.
  ASSERT_TRUE(DeleteProfileKey(file_, "new", "K"));
  EXPECT_EQ(Contents(), "[New]\r\n");
  // An empty key removes the whole section, which here leaves the file empty.
  ASSERT_TRUE(DeleteProfileKey(file_, "New", ""));
  EXPECT_EQ(Contents(), "");
  // Writing fails when the folder does not exist; the folders are not created.
  EXPECT_FALSE(WriteProfileString(dir_ / "no" / "such" / "x.ini", "S", "k", "v"));
}

}  // namespace
}  // namespace zb::platform
