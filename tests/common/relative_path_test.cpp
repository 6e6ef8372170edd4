/*
 * Tests MakeRelativePath and MakeAbsolutePath, which rewrite a backslash-separated path against a
 * base folder. Each function has a std::string form and a bounded char-buffer form, and every case
 * runs through both, which must agree. A relative result starts with ".\" or with one "..\" per
 * base folder left behind. A path on another drive, a bare name or an empty base stays unchanged.
 * Folder names match regardless of letter case, but a two-byte character is compared whole. A
 * round trip restores the original path, and the buffer form reports failure rather than
 * overflowing or reading past its end.
 */
#include "common/relative_path.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace zb {
namespace {

struct PathCase {
  const char* path;
  const char* base;
  const char* expected;
};

TEST(MakeRelativePath, AgainstBaseFolder) {
  const PathCase cases[] = {
      {"C:\\Users\\a\\pics\\x.bmp", "C:\\Users\\a", ".\\pics\\x.bmp"},
      {"C:\\a\\b\\c.txt", "C:\\a\\x", "..\\b\\c.txt"},
      {"C:\\a\\b\\c.txt", "C:\\A", ".\\b\\c.txt"},
      {"C:\\a\\b\\c.txt", "C:\\a\\", ".\\b\\c.txt"},
      {"C:\\a\\b\\c.txt", "C:\\a\\x\\y\\z", "..\\..\\..\\b\\c.txt"},
      {"C:\\a\\b\\c.txt", "D:\\a", "C:\\a\\b\\c.txt"},
      {"plain.txt", "C:\\a", "plain.txt"},
      {"C:\\a\\b\\c.txt", "", "C:\\a\\b\\c.txt"},
      // Double-byte names: 0x5C as a trail byte is no separator, and a trail
      // byte that looks like a small letter is not case-folded.
      {"C:\\x\\\x95\x5C\\f.txt", "C:\\x\\\x95\x5C", ".\\f.txt"},
      {"C:\\\x83\x41\\f.txt", "C:\\\x83\x61", "..\\\x83\x41\\f.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.path << " | " << c.base);
    std::string path = c.path;
    MakeRelativePath(path, c.base);
    EXPECT_EQ(path, c.expected);

    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%s", c.path);
    EXPECT_TRUE(MakeRelativePath(buffer, sizeof buffer, c.base));
    EXPECT_STREQ(buffer, c.expected);
  }
}

TEST(MakeAbsolutePath, AgainstBaseFolder) {
  const PathCase cases[] = {
      {"..\\..\\f.txt", "C:\\a\\b\\c", "C:\\a\\f.txt"},
      {".\\p\\f.txt", "C:\\a\\", "C:\\a\\p\\f.txt"},
      {".\\p\\f.txt", "C:\\a", "C:\\a\\p\\f.txt"},
      {"..\\..\\..\\f.txt", "C:\\a", "C:\\f.txt"},
      {"..\\f.txt", "C:\\a\\b\\", "C:\\a\\f.txt"},
      {"..\\x\\..\\f.txt", "C:\\a\\b", "C:\\a\\x\\..\\f.txt"},
      {"C:\\z\\f.txt", "C:\\a", "C:\\z\\f.txt"},
      {"bare.txt", "C:\\a", "bare.txt"},
      {"", "C:\\a", ""},
      // The base's last separator is the real one, not the trail byte of 0x95 0x5C.
      {"..\\f.txt", "C:\\a\\\x95\x5C", "C:\\a\\f.txt"},
      {".\\f.txt", "C:\\\x95\x5C", "C:\\\x95\x5C\\f.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.path << " | " << c.base);
    std::string path = c.path;
    MakeAbsolutePath(path, c.base);
    EXPECT_EQ(path, c.expected);

    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%s", c.path);
    EXPECT_TRUE(MakeAbsolutePath(buffer, sizeof buffer, c.base));
    EXPECT_STREQ(buffer, c.expected);
  }
}

TEST(RelativePath, RoundTrip) {
  const char* base = "C:\\Users\\a\\Documents";
  // The paths under another user's folder and on another drive both have to come back unchanged
  // after the two conversions.
  for (const char* original :
       {"C:\\Users\\a\\Documents\\pages\\p1.zvm", "C:\\Users\\a\\pics\\x.bmp",
        "C:\\Users\\b\\x.bmp", "D:\\other\\x.bmp"}) {
    SCOPED_TRACE(original);
    std::string path = original;
    MakeRelativePath(path, base);
    MakeAbsolutePath(path, base);
    EXPECT_EQ(path, original);
  }
}

TEST(RelativePath, BufferFormRefusesWhatDoesNotFit) {
  char small[12] = "C:\\a\\b.txt";
  // A null buffer or a null base is refused.
  EXPECT_FALSE(MakeAbsolutePath(nullptr, 10, "C:\\a"));
  EXPECT_FALSE(MakeRelativePath(small, sizeof small, nullptr));
  // ".\p\f.txt" against a long base would need more room than the buffer has.
  std::strcpy(small, ".\\p\\f.txt");
  // The joined result would be longer than the 12-byte buffer, so the call fails and leaves the
  // buffer as it was.
  EXPECT_FALSE(MakeAbsolutePath(small, sizeof small, "C:\\long\\base\\folder"));
  EXPECT_STREQ(small, ".\\p\\f.txt");
  // An unterminated buffer is not read past its end.
  char unterminated[4] = {'.', '\\', 'a', 'b'};
  // The four bytes hold no terminator, so the call must fail without reading past them and leave
  // them unchanged.
  EXPECT_FALSE(MakeAbsolutePath(unterminated, sizeof unterminated, "C:\\a"));
  EXPECT_EQ(std::memcmp(unterminated, ".\\ab", 4), 0);
}

}  // namespace
}  // namespace zb
