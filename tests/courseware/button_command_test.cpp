/*
 * Checks the helpers behind a courseware button. CaptionClass sorts captions into numbered
 * classes, and CheckCommandTarget says whether a command can be used. DecodeButtonCommand splits a
 * command into an action and a target, and NamesMissingFile says whether it names a file that is
 * absent. Whether a file exists comes from a lambda in the check context.
 */
#include "courseware/button_command.h"

#include <gtest/gtest.h>

namespace zb {
namespace {

TEST(ButtonCommand, CaptionClasses) {
  // Only exact captions match: a different letter case, an unknown caption or the empty caption
  // gives class 0.
  const std::pair<const char*, int> cases[] = {
      {"Previous", 1},  {"\x96\xdf\x82\xe9", 2},  // 戻る
      {"Next", 3},      {"next", 0},              // exact comparison
      {"Continue", 4},  {"Solution", 5},
      {"Question", 6},  {"\x95\x5c\x8e\x86", 7},                  // 表紙
      {"http link", 8}, {"\x91\x80\x8d\xec\x95\xfb\x96\x40", 9},  // 操作方法
      {"Go!!", 0},      {"", 0},
  };
  for (const auto& [caption, cls] : cases) {
    SCOPED_TRACE(caption);
    EXPECT_EQ(CaptionClass(caption), cls);
  }
}

TEST(ButtonCommand, CheckAndAction) {
  struct Case {
    const char* command;
    int history;
    bool usable;
    int action;
    const char* target;
  };
  // Decoding and checking are judged apart: https decodes as a link yet is refused, and Ending
  // decodes as End but is not usable. Return is usable only with a history count of at least one.
  const Case cases[] = {
      {"", 0, false, kActionNone, ""},  // a new button
      {"Load .\\missing.zvm", 0, false, kActionLoad, ".\\missing.zvm"},
      {"Load .\\page2.zvm/x", 0, true, kActionLoad, ".\\page2.zvm/x"},
      {"http://example.org", 0, true, kActionLink, "http://example.org"},
      {"https://example.org", 0, false, kActionLink, "https://example.org"},
      {"HTTP://example.org", 0, false, kActionNone, ""},
      {"ftp://example.org", 0, false, kActionNone, ""},
      {"end", 0, true, kActionEnd, ""},
      {"END", 0, true, kActionEnd, ""},
      {"End now", 0, true, kActionEnd, ""},
      {"Ending", 0, false, kActionEnd, ""},
      {"Return", 0, false, kActionReturn, ""},
      {"Return", 1, true, kActionReturn, ""},
      {"Close", 0, true, kActionClose, ""},
      {"Change .\\page2.zvm", 0, true, kActionChange, ".\\page2.zvm"},
      {"Open .\\page2.zvm", 0, true, kActionOpen, ".\\page2.zvm"},
      // Built, but the check admits none of them.
      {"OSC", 0, false, kActionScope, ""},
      {"FRQ", 0, false, kActionAnalyzer, ""},
      {"dmm", 0, false, kActionTester, ""},
      {"Mark80 Q1", 0, false, kActionMark, ""},
      {"Bogus x", 0, false, kActionNone, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    CommandCheckContext context;
    context.history_count = c.history;
    // Only .\page2.zvm exists, so Load .\page2.zvm/x passes the check while its decoded target
    // keeps the /x.
    context.file_exists = [](std::string_view path) { return path == ".\\page2.zvm"; };
    EXPECT_EQ(CheckCommandTarget(c.command, context), c.usable);
    const ButtonAction a = DecodeButtonCommand(c.command);
    // An upper-case HTTP link decodes to no action, while END decodes in any letter case.
    EXPECT_EQ(a.action, c.action);
    EXPECT_EQ(a.target, c.target);
  }
}

// Only a Load, Open or Change of a named file that is not there is pressed
// to say so.
TEST(ButtonCommand, MissingFiles) {
  const std::pair<const char*, bool> cases[] = {
      {"Load .\\missing.zvm", true},
      {"LOAD .\\missing.zvm/0/0/9", true},  // the argument ends at "/"
      {"Open .\\gone.txt", true},
      {"change .\\gone.txt", true},
      {"Load .\\page2.zvm", false},
      {"Load .\\page2.zvm/x", false},
      {"Load ", false},  // names no file
      {"Load", false},
      {"Changes .\\gone.txt", false},  // whole words only, as the check
      {"Return", false},
      {"http://example.org", false},
      {"Mark80 Q1", false},
  };
  // One context serves every case, with only its file lambda set.
  CommandCheckContext context;
  context.file_exists = [](std::string_view path) { return path == ".\\page2.zvm"; };
  for (const auto& [command, missing] : cases) {
    SCOPED_TRACE(command);
    EXPECT_EQ(NamesMissingFile(command, context), missing);
  }
}

}  // namespace
}  // namespace zb
