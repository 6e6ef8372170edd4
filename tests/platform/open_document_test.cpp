// Documents and links open through the launcher; programs, scripts,
// desktop entries and other links never reach it.
#include "platform/open_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zb::platform {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder under the build tree and a recording launcher in place of the real
// one, so nothing is opened on the desktop.
class OpenDocumentTest : public testing::Test {
 protected:
  void SetUp() override {
    // One folder per test: ctest runs the tests side by side.
    dir_ = fs::path(ZB_BUILD_DIR) / "open_document" /
           testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Records each target passed on and returns answer_. A test can set answer_ to false to act as
    // a desktop that cannot open the target.
    previous_ = SetDocumentLauncher([this](const DocumentTarget& t) {
      launched_.push_back(t);
      return answer_;
    });
  }
  // Puts back the launcher that SetUp replaced.
  void TearDown() override { SetDocumentLauncher(std::move(previous_)); }
  std::string File(const std::string& name, const std::string& content, bool exec = false) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << content;
    // Adding only the owner's execute bit is enough for a target to count as a program, as the
    // tool.pdf case shows.
    if (exec) fs::permissions(p, fs::perms::owner_exec, fs::perm_options::add);
    return p.string();
  }

  fs::path dir_;
  DocumentLauncher previous_;
  std::vector<DocumentTarget> launched_;
  bool answer_ = true;
};

// Targets are judged by execute permission and by their content as well as by name. So a .pdf with
// the execute bit is refused, and so is a .txt holding a script. A folder counts as not found. Of
// the links, only http and https are accepted, in either case, and a link containing a space is
// refused.
TEST_F(OpenDocumentTest, ChecksEveryKindOfTarget) {
  struct Case {
    std::string target;
    OpenDocumentResult result;
  } cases[] = {
      {File("page.pdf", "%PDF-1.4"), OpenDocumentResult::kOpened},
      {File("notes.txt", "plain"), OpenDocumentResult::kOpened},
      {File("tool.pdf", "%PDF", true), OpenDocumentResult::kRefusedProgram},
      {File("elf.dat", std::string("\x7F"
                                   "ELF\x02\x01",
                                   6)),
       OpenDocumentResult::kRefusedProgram},
      {File("script.txt", "#!/bin/sh\nrm -rf ~\n"), OpenDocumentResult::kRefusedProgram},
      {File("app.desktop", "[Desktop Entry]\nExec=xterm\n"), OpenDocumentResult::kRefusedProgram},
      {File("SETUP.EXE", "MZ"), OpenDocumentResult::kRefusedProgram},
      {File("run.sh", "echo"), OpenDocumentResult::kRefusedProgram},
      {(dir_ / "missing.pdf").string(), OpenDocumentResult::kNotFound},
      {dir_.string(), OpenDocumentResult::kNotFound},
      {"http://example.com/a.html", OpenDocumentResult::kOpened},
      {"HTTPS://example.com/", OpenDocumentResult::kOpened},
      {"file:///etc/passwd", OpenDocumentResult::kRefusedLink},
      {"javascript:alert(1)", OpenDocumentResult::kRefusedLink},
      {"smb://server/share", OpenDocumentResult::kRefusedLink},
      {"http://a b", OpenDocumentResult::kRefusedLink},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(CheckDocument(c.target), c.result);
  }
  // A symbolic link to a desktop entry is refused as what it points at.
  fs::create_symlink(dir_ / "app.desktop", dir_ / "harmless.txt");
  // The symbolic link is followed, so its harmless-looking name does not help it pass.
  EXPECT_EQ(CheckDocument((dir_ / "harmless.txt").string()), OpenDocumentResult::kRefusedProgram);
}

TEST_F(OpenDocumentTest, OnlyCheckedTargetsReachTheLauncher) {
  const std::string doc = File("page.pdf", "%PDF");
  EXPECT_EQ(OpenDocument(doc), OpenDocumentResult::kOpened);
  EXPECT_EQ(OpenDocument("https://example.com/x"), OpenDocumentResult::kOpened);
  EXPECT_EQ(OpenDocument(File("x.sh", "echo")), OpenDocumentResult::kRefusedProgram);
  EXPECT_EQ(OpenDocument("ftp://example.com/x"), OpenDocumentResult::kRefusedLink);
  // Only the two accepted targets were passed on; the two refused ones never reached the launcher.
  ASSERT_EQ(launched_.size(), 2u);
  EXPECT_FALSE(launched_[0].is_link);
  // A file target is handed to the launcher as an absolute path.
  EXPECT_EQ(fs::path(launched_[0].target), fs::absolute(doc));
  EXPECT_TRUE(launched_[1].is_link);
  // A desktop that cannot open it reports the failure.
  answer_ = false;
  // When the launcher returns false, a target that passed the checks yields kFailed.
  EXPECT_EQ(OpenDocument(doc), OpenDocumentResult::kFailed);
}

// A single letter followed by a colon is a drive, not a scheme. HasLinkScheme only says whether a
// target looks like a link. CheckDocument decides whether such a link is allowed, which is why ftp
// is refused above.
TEST(LinkSchemeTest, DriveLettersAreNotLinks) {
  EXPECT_FALSE(HasLinkScheme("C:\\docs\\a.pdf"));
  EXPECT_FALSE(HasLinkScheme("notes.txt"));
  EXPECT_TRUE(HasLinkScheme("http://x"));
  EXPECT_TRUE(HasLinkScheme("mailto:someone"));
}

}  // namespace
}  // namespace zb::platform
