/*
 * Tests the first-run copy of listed files from the program's data folder into the user's folder.
 * It also covers how RegPath lines extend the key, how the argument for the outside program is
 * built, when the copy is due, the profile marker and wildcard matching. Each fixture test builds
 * its own tree under the temp directory and writes FileList.tdf into program_data. It then calls
 * CopyFirstRunFiles and reads back the copied files and the DelList.tdf log in the user folder.
 * The log keeps each handled line, and lines that copied nothing get a code after "?".
 */
#include "app/first_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "app/command_ids.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

class FirstRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name in the folder name keep tests and parallel runs apart, and
    // remove_all clears what an aborted earlier run left behind.
    root_ = fs::temp_directory_path() /
            (std::string("zb_first_run_") + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    folders_.program = root_ / "prog";
    folders_.program_data = root_ / "prog" / "data";
    folders_.user_base = root_ / "home";
    // The user folder sits two levels below user_base, which the escaping destination in
    // PathsLeavingTheirFoldersCopyNothing counts on.
    folders_.user = root_ / "home" / "Quendrix" / "Zb40";
    fs::create_directories(folders_.program_data / "ZvmData" / "Doc");
    fs::create_directories(folders_.program_data / "Library");
    Write(folders_.program_data / "ZvmData" / "Doc" / "~IntroZb.zvm", "intro");
    Write(folders_.program_data / "Library" / "a.plb", "A");
    // The upper-case B.PLB shows that "*.plb" matches without regard to case.
    Write(folders_.program_data / "Library" / "B.PLB", "B");
    Write(folders_.program_data / "Library" / "c.txt", "C");
    // The file lies outside both the program and the user folders, as the target of the escaping
    // list lines.
    Write(root_ / "secret.txt", "secret");
  }
  void TearDown() override { fs::remove_all(root_); }
  static void Write(const fs::path& file, const std::string& text) {
    // Binary mode writes the bytes exactly, with no newline translation.
    std::ofstream(file, std::ios::binary) << text;
  }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void WriteList(const std::string& text) { Write(folders_.program_data / "FileList.tdf", text); }

  fs::path root_;
  AppFolders folders_;
};

TEST_F(FirstRunTest, CopiesListedFilesAndLogsThem) {
  // The CRLF endings here check that the log still uses bare "\n". A line "source/dest" copies
  // into dest under the user folder, a line without "/" keeps its own relative path, and a line
  // not starting with ".\" is skipped.
  WriteList(
      ".\\ZvmData\\Doc\\~IntroZb.zvm\r\n"
      ".\\Library\\*.plb/.\\Lib2\r\n"
      ".\\Library\\c.txt/.\\Texts\r\n"
      "comment line\r\n"
      ".\\Library\\gone.txt\r\n"
      ".\\Nothing\\*.x\r\n"
      ".\\Library\\*.zzz\r\n");
  std::string key = "KEY";
  ASSERT_TRUE(CopyFirstRunFiles(folders_, key));
  EXPECT_EQ(Read(folders_.user / "ZvmData" / "Doc" / "~IntroZb.zvm"), "intro");
  EXPECT_EQ(Read(folders_.user / "Lib2" / "a.plb"), "A");
  EXPECT_EQ(Read(folders_.user / "Lib2" / "B.PLB"), "B");
  // c.txt shares the folder but does not match "*.plb", so only the .plb files land in Lib2.
  EXPECT_FALSE(fs::exists(folders_.user / "Lib2" / "c.txt"));
  EXPECT_EQ(Read(folders_.user / "Texts" / "c.txt"), "C");
  // The copy keeps the source's modification time.
  EXPECT_EQ(fs::last_write_time(folders_.user / "Texts" / "c.txt"),
            fs::last_write_time(folders_.program_data / "Library" / "c.txt"));
  const std::string log = Read(folders_.user / "DelList.tdf");
  EXPECT_NE(log.find(".\\ZvmData\\Doc\\~IntroZb.zvm\n"), std::string::npos);
  // A wildcard line is logged once per copied file at its destination, while a single-file line
  // with a destination is logged as written.
  EXPECT_NE(log.find(".\\Lib2\\a.plb\n"), std::string::npos);
  EXPECT_NE(log.find(".\\Library\\c.txt/.\\Texts\n"), std::string::npos);
  EXPECT_NE(log.find(".\\Library\\gone.txt?1r\n"), std::string::npos);
  EXPECT_NE(log.find(".\\Nothing\\*.x?*0r\n"), std::string::npos);
  EXPECT_NE(log.find(".\\Library\\*.zzz?*br\n"), std::string::npos);
  EXPECT_EQ(log.find("comment"), std::string::npos);
  EXPECT_EQ(key, "KEY");
}

TEST_F(FirstRunTest, PathsLeavingTheirFoldersCopyNothing) {
  // The first line lacks the leading ".\", so it is skipped and not logged at all.
  WriteList(
      "..\\secret.txt\n"
      ".\\..\\..\\secret.txt\n"
      ".\\Library\\c.txt/.\\..\\..\\..\\escaped\n"
      ".\\C:\\secret.txt\n"
      ".\\Library\\c.txt\n");
  std::string key;
  // Lines that leave their folders copy nothing but do not fail the call.
  ASSERT_TRUE(CopyFirstRunFiles(folders_, key));
  EXPECT_TRUE(fs::exists(folders_.user / "Library" / "c.txt"));
  // ".\..\..\..\escaped" from root/home/Quendrix/Zb40 climbs to Quendrix, home, then root, giving
  // root/escaped.
  EXPECT_FALSE(fs::exists(root_ / "escaped"));
  EXPECT_FALSE(fs::exists(folders_.user / "secret.txt"));
  // ".\..\..\secret.txt" from root/prog/data names the existing root/secret.txt, and its copy
  // would land two levels above the user folder at root/home/secret.txt.
  EXPECT_FALSE(fs::exists(root_ / "home" / "secret.txt"));
  const std::string log = Read(folders_.user / "DelList.tdf");
  EXPECT_NE(log.find(".\\..\\..\\secret.txt?1r\n"), std::string::npos);
  EXPECT_NE(log.find(".\\Library\\c.txt/.\\..\\..\\..\\escaped?1r\n"), std::string::npos);
  EXPECT_EQ(log.find("..\\secret.txt\n"), std::string::npos);
}

TEST_F(FirstRunTest, RegPathExtendsTheKeyWithinItsBound) {
  WriteList("RegPath Software\\Zb\n");
  std::string key = "K1";
  ASSERT_TRUE(CopyFirstRunFiles(folders_, key));
  // RegPath puts its text in front of the key: "Software\Zb" + "K1", and the log records the
  // combined key.
  EXPECT_EQ(key, "Software\\ZbK1");
  EXPECT_EQ(Read(folders_.user / "DelList.tdf"), "RegPath Software\\ZbK1\n");

  WriteList("RegPath " + std::string(2000, 'x') + "\n");
  ASSERT_TRUE(CopyFirstRunFiles(folders_, key));
  // The 2000 characters put in front of the key are held to exactly kFirstRunKeyMax characters.
  EXPECT_EQ(key.size(), kFirstRunKeyMax);
  // The argument is one text, whatever it holds.
  EXPECT_EQ(FirstRunArgument("a b;c", "/opt/zb", "/opt/zb/zolvemberanth"),
            "a b;c//opt/zb/zolvemberanth");
  // An empty third argument falls back to Zolvemberanth.exe under the second.
  EXPECT_EQ(FirstRunArgument("k", "/opt/zb", ""), "k//opt/zb/Zolvemberanth.exe");
}

TEST_F(FirstRunTest, NothingWithoutListOrUserFolder) {
  std::string key;
  EXPECT_FALSE(CopyFirstRunFiles(folders_, key));  // no list
  WriteList(".\\Library\\c.txt\n");
  AppFolders no_user = folders_;
  // With no user_base, a present list still gives false and copies nothing.
  no_user.user_base.clear();
  EXPECT_FALSE(CopyFirstRunFiles(no_user, key));
  EXPECT_FALSE(fs::exists(folders_.user / "Library" / "c.txt"));
}

TEST_F(FirstRunTest, MissingOutsideProgramIsNoFailureOfStartUp) {
  // A missing outside program only makes the start return false.
  EXPECT_FALSE(StartFirstRunProgram(folders_.program, "arg"));
}

TEST_F(FirstRunTest, WhenTheCopyIsDue) {
  struct Case {
    const char* name;
    FirstRunState state;
    bool user_base;
    bool due;
  };
  // The copy is due only in the first row, where all four state values are zero or false and
  // user_base is set. Each other row changes one of them.
  const Case cases[] = {
      {"fresh user", {0, 0, false, false}, true, true},
      {"start-up failed", {3, 0, false, false}, true, false},
      {"suppressed by Action", {0, 1, false, false}, true, false},
      {"settings written before", {0, 0, true, false}, true, false},
      // Never saving the state at exit must not copy again over the user's files.
      {"marker kept", {0, 0, false, true}, true, false},
      {"program-folder mode", {0, 0, false, false}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppFolders f = folders_;
    if (!c.user_base) f.user_base.clear();
    EXPECT_EQ(FirstRunDue(c.state, f), c.due);
  }
  // The marker lives in an ini file under root_: absent at first and present once written.
  TProfile ini;
  ini.SetFileName(root_ / "Zolvery.ini");
  EXPECT_FALSE(HasFirstRunMarker(ini));
  ASSERT_TRUE(WriteFirstRunMarker(ini));
  EXPECT_TRUE(HasFirstRunMarker(ini));
}

TEST(FilePatternTest, Wildcards) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  // "a?c" against "ac" shows that "?" needs exactly one character, and "*x*y" against "axxby"
  // needs the first star to take more than the first x.
  const Case cases[] = {
      {"*.plb", "a.plb", true}, {"*.plb", "B.PLB", true}, {"*.plb", "a.plbx", false},
      {"*", "anything", true},  {"a?c*", "abcdef", true}, {"a?c", "ac", false},
      {"*x*y", "axxby", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " " + c.name);
    EXPECT_EQ(MatchFilePattern(c.pattern, c.name), c.match);
  }
}

}  // namespace
}  // namespace zb
