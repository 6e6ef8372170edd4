/*
 * Checks the colour palette code: the built-in colour table and the starting palette, how
 * `ApplyColorFileText` reads colour-file text into a `PaletteTable`, and how
 * `LoadColorPaletteInto` picks a file by colour code, an explicit name or a shipped folder.
 * `Marked()` gives each test a table whose untouched entries are recognisable, so a test can see
 * exactly which entries a read changed. `ColorFileLoadTest` builds its own temporary folder with
 * `docs` and `shipped` subfolders and asks `ColorFileNames` for the file name of each code under
 * `docs`. The last test reads every colour file under `ZB_SOURCE_DATA_DIR` and checks that each
 * one sets all built-in entries.
 */
#include "app/color_palette.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace zb {
namespace {

namespace fs = std::filesystem;

// Builds a table where entry i holds {i, 7, 9, 0}, so a field a read leaves alone keeps a known
// value; for example, entry 5 stays {5, 7, 9, 0} unless a line for index 5 changes it.
PaletteTable Marked() {
  PaletteTable t{};
  for (int i = 0; i < kPaletteSize; ++i) {
    // The red value is cast to a byte, so it equals the index for every index up to 255, which the
    // cases below rely on.
    t[i] = {static_cast<std::uint8_t>(i), 7, 9, 0};
  }
  return t;
}

TEST(ColorPaletteTest, BuiltInTableMatchesTheProgramColours) {
  const auto& c = BuiltInColors();
  // There are 82 built-in colours (indexes 0 to 81); entries 33 and 44 differ only in blue (127
  // against 128), so a swapped or shifted row would fail here.
  ASSERT_EQ(c.size(), 82u);
  EXPECT_EQ(c[0], (PaletteEntry{0, 255, 0, 0}));
  EXPECT_EQ(c[22], (PaletteEntry{112, 224, 191, 0}));
  EXPECT_EQ(c[33], (PaletteEntry{0, 92, 127, 0}));
  EXPECT_EQ(c[44], (PaletteEntry{0, 92, 128, 0}));
  EXPECT_EQ(c[66], (PaletteEntry{255, 204, 102, 0}));
  EXPECT_EQ(c[81], (PaletteEntry{255, 240, 255, 0}));
  // The starting palette can differ from the built-in table; entry 61 is checked at {200, 200,
  // 200, 0}.
  const PaletteTable start = InitialPalette();
  EXPECT_EQ(start[61], (PaletteEntry{200, 200, 200, 0}));
  // Index 82 is the first entry past the built-in colours; it and the last entry start all zero.
  EXPECT_EQ(start[82], (PaletteEntry{}));
  EXPECT_EQ(start[255], (PaletteEntry{}));
}

// Each case reads a text into a fresh marked table and checks one entry, so the expected value
// shows which fields the line changed and which kept their marked values.
TEST(ColorPaletteTest, ColourFileLines) {
  struct Case {
    const char* name;
    const char* text;
    int index;
    PaletteEntry expected;
  };
  // The first line is always skipped as a header. Missing components keep their old values, a lone
  // index changes nothing, and indexes outside 0 to 255 touch nothing. Components are clamped: 300
  // becomes 255 and -4 becomes 0. 4294967301 is 2^32 + 5, so a cut to 32 bits would hit entry 5,
  // which is why entry 5 must stay marked. 4294967296 would become 0 if cut to 32 bits, but it is
  // clamped to 255.
  const Case cases[] = {
      {"first line is never read", "5 1 2 3\n", 5, {5, 7, 9, 0}},
      {"full line", "head\n5 1 2 3\n", 5, {1, 2, 3, 0}},
      {"three tokens keep blue", "head\n5 10 20\n", 5, {10, 20, 9, 0}},
      {"two tokens change only red", "head\n5 10\n", 5, {10, 7, 9, 0}},
      {"one token is skipped", "head\n5\n", 5, {5, 7, 9, 0}},
      {"letter index is skipped", "head\nx 1 2 3\n", 0, {0, 7, 9, 0}},
      {"digit 0 names entry 0", "head\n0 1 2 3\n", 0, {1, 2, 3, 0}},
      {"out of range index names nothing", "head\n256 1 2 3\n-1 1 2 3\n", 255, {255, 7, 9, 0}},
      {"blanks and tabs separate", "head\n\t7   4\t5 6\r\n", 7, {4, 5, 6, 0}},
      {"components stay within a byte", "head\n8 300 -4 255\n", 8, {255, 0, 255, 0}},
      {"index beyond int names nothing", "head\n4294967301 1 2 3\n", 5, {5, 7, 9, 0}},
      {"component beyond int stays within a byte", "head\n8 4294967296 1 1\n", 8, {255, 1, 1, 0}},
  };
  // `SCOPED_TRACE` puts the case name on any failure, because all cases share one loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new marked table for each case, so one case's changes cannot leak into the next.
    PaletteTable t = Marked();
    ApplyColorFileText(c.text, t);
    EXPECT_EQ(t[c.index], c.expected);
  }
}

// Gives each test its own folder, removed before and after the test, with a `docs` folder holding
// the files chosen by code and a `shipped` folder used as the fallback place.
class ColorFileLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name includes the random seed and the test name, so two tests never share a
    // folder.
    dir_ = fs::temp_directory_path() /
           ("zb_color_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything left behind by a run that stopped before `TearDown`.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "docs");
    fs::create_directories(dir_ / "shipped");
    // `names_` is indexed by colour code: code 1 gives `GryColor.REF`, code 2 `BluColor.REF` and
    // code 4 `PrnColor.REF`, all under `docs`.
    names_ = ColorFileNames(dir_ / "docs");
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Opens the file with truncation and writes the text; the stream is closed when the statement
  // ends, so the file is complete before it is read.
  void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

  fs::path dir_;
  std::array<fs::path, kColorFileCount> names_;
};

// A missing file returns false and leaves the table unchanged. `kColorCodeBuiltIn` needs no file
// and returns true.
TEST_F(ColorFileLoadTest, MissingFileKeepsThePaletteUnlessBuiltInColoursAreChosen) {
  PaletteTable t = Marked();
  // Code 1 names `GryColor.REF`, which is not written in this test.
  EXPECT_FALSE(LoadColorPaletteInto(t, nullptr, 1, names_));
  EXPECT_EQ(t, Marked());
  // Only the built-in entries (0 to 81) are overwritten; entry 100 keeps its marked value.
  EXPECT_TRUE(LoadColorPaletteInto(t, nullptr, kColorCodeBuiltIn, names_));
  EXPECT_EQ(t[22], (PaletteEntry{112, 224, 191, 0}));
  EXPECT_EQ(t[100], Marked()[100]);  // entries past the built-in ones stay
}

// Only the blue file exists under `docs` and only the grey file exists under `shipped`, so each
// load shows which folder was searched.
TEST_F(ColorFileLoadTest, CodeChoosesTheFileAndShippedCopyStandsIn) {
  EXPECT_EQ(names_[1].filename(), "GryColor.REF");
  EXPECT_EQ(names_[4].filename(), "PrnColor.REF");
  Write(dir_ / "docs" / "BluColor.REF", "blue\n3 1 2 3\n");
  Write(dir_ / "shipped" / "GryColor.REF", "grey\n3 4 5 6\n");
  PaletteTable t = Marked();
  EXPECT_TRUE(LoadColorPaletteInto(t, nullptr, 2, names_));
  EXPECT_EQ(t[3], (PaletteEntry{1, 2, 3, 0}));
  // Without a fallback folder, the grey file under `shipped` is not found, and the call returns
  // false.
  EXPECT_FALSE(LoadColorPaletteInto(t, nullptr, 1, names_));
  // The fifth argument names the folder whose copy is used when the `docs` file is missing.
  EXPECT_TRUE(LoadColorPaletteInto(t, nullptr, 1, names_, dir_ / "shipped"));
  EXPECT_EQ(t[3], (PaletteEntry{4, 5, 6, 0}));
  // A file name given explicitly wins over the code.
  const fs::path blue = dir_ / "docs" / "BluColor.REF";
  // With an explicit file, even the built-in code reads that file instead of the built-in colours.
  EXPECT_TRUE(LoadColorPaletteInto(t, &blue, kColorCodeBuiltIn, names_));
  EXPECT_EQ(t[3], (PaletteEntry{1, 2, 3, 0}));
}

// The colour files delivered with the program name every program colour.
TEST(ShippedColorFilesTest, EveryFileSetsAllProgramColours) {
  // The build supplies this macro as the folder holding the colour files delivered with the
  // program.
  const fs::path data = ZB_SOURCE_DATA_DIR;
  for (const fs::path& file : ColorFileNames(data)) {
    SCOPED_TRACE(file.filename().string());
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << "missing";
    std::stringstream text;
    text << in.rdbuf();
    // Every entry starts at {1, 1, 1, 0}, so an entry counts as set only when the file gives it
    // some other value.
    PaletteTable blank{};
    for (auto& e : blank) e = {1, 1, 1, 0};
    PaletteTable loaded = blank;
    ApplyColorFileText(text.str(), loaded);
    // A set of indexes counts each entry once, even if the file names it on several lines.
    std::set<int> set;
    for (int i = 0; i < kBuiltInColorCount; ++i) {
      if (!(loaded[i] == blank[i])) set.insert(i);
    }
    // Only indexes below `kBuiltInColorCount` are counted, so every one of them must have been
    // changed.
    EXPECT_EQ(set.size(), static_cast<std::size_t>(kBuiltInColorCount));
  }
  // The display colours are the built-in ones.
  PaletteTable display{};
  // `DspColor.REF` is read into an all-zero table and must reproduce `BuiltInColors()` entry for
  // entry.
  std::ifstream in(data / "DspColor.REF", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  ApplyColorFileText(text.str(), display);
  // Streaming the index makes a failure name the entry that differs.
  for (int i = 0; i < kBuiltInColorCount; ++i) EXPECT_EQ(display[i], BuiltInColors()[i]) << i;
}

}  // namespace
}  // namespace zb
