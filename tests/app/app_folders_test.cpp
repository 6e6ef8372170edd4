/*
 * Checks ComputeFolders, which turns the path section's folder numbers and explicit path, plus a
 * shell's numbered folders, into the program's folder set. FakeShell knows only numbers 5 and 26
 * and returns an empty path for any other number, which is how a missing shell folder is modelled.
 * A table of cases covers the defaults, a number winning over a path, an explicit path, an unknown
 * documents number and an unknown user number. A second test covers program-folder mode.
 */
#include "app/app_folders.h"

#include <gtest/gtest.h>

#include <map>

namespace zb {
namespace {

namespace fs = std::filesystem;

class FakeShell : public ShellFolders {
 public:
  fs::path Folder(int number) const override {
    const auto it = folders.find(number);
    return it == folders.end() ? fs::path() : it->second;
  }
  // Number 77 is absent, so the cases that use it get an empty folder back.
  std::map<int, fs::path> folders = {{5, "/home/u/Documents"}, {26, "/home/u/.local/share"}};
};

TEST(AppFoldersTest, UserAndDocumentFoldersFollowThePathSection) {
  struct Case {
    const char* name;
    int user_number;
    const char* user_path;
    int cir_number;
    const char* user;
    const char* document;
    const char* circuit;
  };
  // A number of -100 takes the default: the user folder comes from shell number 26 and documents
  // from 5. The backslashed "\\srv\\x" comes out as /srv/x.
  const Case cases[] = {
      {"defaults", -100, "", -100, "/home/u/.local/share/Quendrix/Zb40",
       "/home/u/Documents/Quendrix/Zb40", "/home/u/Documents/Quendrix/Zb40/ZvmData"},
      // A folder number of 0 or more wins over an explicit path.
      {"number wins", 5, "\\srv\\x", -100, "/home/u/Documents/Quendrix/Zb40",
       "/home/u/Documents/Quendrix/Zb40", "/home/u/Documents/Quendrix/Zb40/ZvmData"},
      {"explicit path", -2, "\\srv\\x", -100, "/srv/x/Quendrix/Zb40",
       "/home/u/Documents/Quendrix/Zb40", "/home/u/Documents/Quendrix/Zb40/ZvmData"},
      // No such documents folder: circuits go below the user folder.
      {"no documents", -100, "", 77, "/home/u/.local/share/Quendrix/Zb40", "",
       "/home/u/.local/share/Quendrix/Zb40/ZvmData"},
      // An unknown user-folder number must not put files at the root.
      {"unknown user number", 77, "", -100, "/home/u/.local/share/Quendrix/Zb40",
       "/home/u/Documents/Quendrix/Zb40", "/home/u/Documents/Quendrix/Zb40/ZvmData"},
  };
  FakeShell shell;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PathSettings path;
    path.user_number = c.user_number;
    path.user_path = c.user_path;
    path.cir_number = c.cir_number;
    // The program folder /opt/zb shows up in none of these results; only program-folder mode uses
    // it.
    const AppFolders f = ComputeFolders("/opt/zb", path, shell);
    EXPECT_FALSE(f.program_folder_mode);
    EXPECT_EQ(f.user, fs::path(c.user));
    EXPECT_EQ(f.document, fs::path(c.document));
    EXPECT_EQ(f.circuit, fs::path(c.circuit));
    // In every case vezid and the intro circuit follow the user folder, while library stays the
    // relative path Library.
    EXPECT_EQ(f.vezid, fs::path(c.user) / "VeZid");
    EXPECT_EQ(f.library, fs::path("Library"));
    EXPECT_EQ(f.intro_circuit, fs::path(c.user) / "ZvmData/Doc/~IntroZb.zvm");
  }
}

TEST(AppFoldersTest, ProgramFolderModeKeepsEverythingWithTheProgram) {
  FakeShell shell;
  PathSettings path;
  // A user number of -1 selects program-folder mode. The explicit path is ignored and user,
  // document and their subfolders move under /opt/zb/data. Personal still comes from shell number
  // 5, and sound_data stays relative.
  path.user_number = -1;
  path.user_path = "\\ignored";
  const AppFolders f = ComputeFolders("/opt/zb", path, shell);
  EXPECT_TRUE(f.program_folder_mode);
  EXPECT_TRUE(f.user_base.empty());
  EXPECT_EQ(f.user, fs::path("/opt/zb/data"));
  EXPECT_EQ(f.document, fs::path("/opt/zb/data"));
  EXPECT_EQ(f.circuit, fs::path("/opt/zb/data/ZvmData"));
  EXPECT_EQ(f.library, fs::path("/opt/zb/data/Library"));
  EXPECT_EQ(f.vezid, fs::path("/opt/zb/data/VeZid"));
  EXPECT_EQ(f.sound_data, fs::path("WaveData"));
  EXPECT_EQ(f.personal, fs::path("/home/u/Documents"));
  EXPECT_EQ(f.ProgramIntroCircuit(), fs::path("/opt/zb/data/ZvmData/Doc/~IntroZb.zvm"));
}

}  // namespace
}  // namespace zb
