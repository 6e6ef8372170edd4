/*
 * Checks how the folder functions derive their paths from HOME, from XDG_DATA_HOME and from the
 * user-dirs.dirs file under .config. The fixture points HOME at a scratch folder and unsets both
 * XDG variables. It records each earlier value first, so TearDown can put the environment back as
 * it was.
 */
#include "platform/folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace zb::platform {
namespace {

namespace fs = std::filesystem;

// Points HOME and the XDG variables at a scratch folder for one test.
class FoldersEnv : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::temp_directory_path() / ("zb_home_" + std::to_string(::getpid()));
    // .config is made up front so a test can write user-dirs.dirs into it.
    fs::create_directories(home_ / ".config");
    Save("HOME", home_.c_str());
    Save("XDG_CONFIG_HOME", nullptr);
    Save("XDG_DATA_HOME", nullptr);
  }
  void TearDown() override {
    for (auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    fs::remove_all(home_);
  }
  // Records the old value, or nullopt when the variable was unset, before overriding it. A null
  // value unsets the variable.
  void Save(const std::string& name, const char* value) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value)
      setenv(name.c_str(), value, 1);
    else
      unsetenv(name.c_str());
  }
  fs::path home_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(FoldersEnv, UserFoldersFollowXdg) {
  EXPECT_EQ(DocumentsFolder(), home_ / "Documents");
  EXPECT_EQ(AppDataFolder(), home_ / ".local" / "share");
  std::ofstream(home_ / ".config" / "user-dirs.dirs")
      << "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
  EXPECT_EQ(DocumentsFolder(), home_ / "Dokumente");
  // This is set directly rather than through Save, yet TearDown still restores it, because SetUp
  // already recorded XDG_DATA_HOME.
  setenv("XDG_DATA_HOME", (home_ / "data").c_str(), 1);
  EXPECT_EQ(AppDataFolder(), home_ / "data");
}

TEST_F(FoldersEnv, CreatesFolderTrees) {
  const fs::path deep = home_ / "a" / "b" / "c";
  EXPECT_TRUE(CreateFolderTree(deep));
  EXPECT_TRUE(fs::is_directory(deep));
  // Creating a tree that already exists still returns true.
  EXPECT_TRUE(CreateFolderTree(deep));
  std::ofstream(home_ / "file") << "x";
  // A regular file in the middle of the path makes creation fail.
  EXPECT_FALSE(CreateFolderTree(home_ / "file" / "below"));
}

TEST(Folders, ProgramFolderHoldsTheRunningExecutable) {
  EXPECT_TRUE(fs::exists(ProgramFolder() / "zb_platform_tests"));
}

}  // namespace
}  // namespace zb::platform
