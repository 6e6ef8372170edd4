/*
 * Tests TProfile, a store of integer and string settings kept under named sections of a file with
 * "[Section]" headers and "Key=value" lines. The fixture gives each test a fresh temporary folder
 * and a file path inside it. Its helpers write and read the raw file bytes, so a test can check or
 * change the file behind the object's back. The tests cover reads and writes in the current
 * section, defaults for missing or non-numeric values, the cut of long values, the Hold and
 * Release reading, and a write into a folder that does not exist.
 */
#include "common/profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zb {
namespace {

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder name, so each test gets its own folder; remove_all
    // first clears anything a previous run left there.
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("zb_profile_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    file_ = dir_ / "Zolvery.ini";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Binary mode keeps the "\r\n" line ends exactly as written in the test text.
  void WriteFile(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }
  std::string ReadFile() {
    std::ifstream in(file_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path dir_;
  std::filesystem::path file_;
};

TEST_F(ProfileTest, WritesAndReadsInTheCurrentSection) {
  TProfile p;
  // SetFileName returns the object itself, which lets calls chain as in the later tests.
  EXPECT_EQ(&p.SetFileName(file_), &p);
  p.SetSection("Grid Select");
  EXPECT_TRUE(p.WriteInt("Small", -5));
  EXPECT_TRUE(p.WriteString("Name", "abc"));
  p.SetSection("Path");
  EXPECT_TRUE(p.WriteString("Name", "other"));

  EXPECT_NE(ReadFile().find("Small=-5"), std::string::npos);
  EXPECT_EQ(p.GetString("Name"), "other");
  p.SetSection("Grid Select");
  EXPECT_EQ(p.GetInt("Small", 1000), -5);
  EXPECT_EQ(p.GetString("Name", "def"), "abc");
}

TEST_F(ProfileTest, MissingKeysGiveDefaults) {
  TProfile p;
  p.SetFileName(file_);
  p.SetSection("Path");
  // No file at all.
  EXPECT_EQ(p.GetString("Action"), "");
  EXPECT_EQ(p.GetString("Action", nullptr), "");
  EXPECT_EQ(p.GetString("Action", "dflt"), "dflt");
  EXPECT_EQ(p.GetInt("Action", 7), 7);

  WriteFile("[Path]\r\nNumber=12abc\r\nWord=abc\r\nEmpty=\r\nSign=-\r\nNegative=-7x\r\n");
  // GetInt takes a leading number and ignores what follows it, so "12abc" gives 12 and "-7x" gives
  // -7; a lone sign or an empty value has no digits and gives the default.
  EXPECT_EQ(p.GetInt("Number", 0), 12);
  // Present but not a number: the default, as for a missing key.
  EXPECT_EQ(p.GetInt("Word", 5), 5);
  EXPECT_EQ(p.GetInt("Empty", 5), 5);
  EXPECT_EQ(p.GetInt("Sign", 5), 5);
  EXPECT_EQ(p.GetInt("Negative", 5), -7);
  EXPECT_EQ(p.GetInt("Missing", 5), 5);
  p.SetSection("Other");
  EXPECT_EQ(p.GetString("Number", "x"), "x");
}

TEST_F(ProfileTest, LongValuesAreCut) {
  WriteFile("[S]\r\nLong=" + std::string(300, 'v') + "\r\n");
  TProfile p;
  p.SetFileName(file_).SetSection("S");
  // A 300-character value is read back as its first 259 characters.
  EXPECT_EQ(p.GetString("Long"), std::string(259, 'v'));
}

// Held, the keys come from the reading made at Hold, as the file then
// stood; a write through the object ends the hold, so that no read after it
// gives an older value than the file holds.
TEST_F(ProfileTest, HeldReadsComeFromOneReadingUntilAWrite) {
  WriteFile("[S]\r\nA=1\r\nB=abc\r\n");
  TProfile p;
  p.SetFileName(file_).SetSection("S");
  p.Hold();
  WriteFile("[S]\r\nA=2\r\nB=def\r\n");
  EXPECT_EQ(p.GetInt("A", 0), 1);
  // Even while held, a value that is not a number still gives the default.
  EXPECT_EQ(p.GetInt("B", 5), 5);
  EXPECT_EQ(p.GetString("B"), "abc");
  ASSERT_TRUE(p.WriteString("C", "3"));
  EXPECT_EQ(p.GetInt("A", 0), 2);
  EXPECT_EQ(p.GetInt("C", 0), 3);
  // Holding and then releasing goes back to reading the file on every call, so the later rewrite
  // is seen.
  p.Hold();
  p.Release();
  WriteFile("[S]\r\nA=4\r\n");
  EXPECT_EQ(p.GetInt("A", 0), 4);
}

TEST_F(ProfileTest, WriteIntoAMissingFolderFails) {
  TProfile p;
  p.SetFileName(dir_ / "no" / "such" / "x.ini");
  p.SetSection("S");
  // Folders on the path are not created, so the write fails and the key stays unreadable.
  EXPECT_FALSE(p.WriteInt("K", 1));
  EXPECT_EQ(p.GetInt("K", 3), 3);
}

}  // namespace
}  // namespace zb
