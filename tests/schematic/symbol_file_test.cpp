// The symbol file reader on small files written by the tests.
#include "schematic/symbol_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/message_box_recorder.h"
#include "schematic/part_terminals.h"

namespace zb {
namespace {

// A section of one two-point stroke with `variants` variants; `pin_lines`
// are written after the pins marker as they are.
std::string Section(const std::string& name, int variants, const std::string& pin_lines) {
  // Writes a header, a stroke line "1 2" (one stroke of two points) and the variant count, then
  // one line of points per variant. Variant v gets (-10 - v, 0) and (10 + v, 0), so variant 1
  // reads back as (-11, 0), (11, 0), as checked below.
  std::string s = "<< " + name + " >>\n1 2\n" + std::to_string(variants) + "\n";
  for (int v = 0; v < variants; ++v) {
    s += " " + std::to_string(-10 - v) + " 0 " + std::to_string(10 + v) + " 0\n";
  }
  return s + "< pins >\n" + pin_lines;
}

// Writes the five sections 70 to 74, each with one variant and a pin list of "0". The tests put
// them straight after the title line, followed by one separator line and then the part sections.
std::string Specials() {
  std::string s;
  for (int i = 70; i <= 74; ++i) s += Section(std::to_string(i), 1, "0\n");
  return s;
}

// One variant's pin list: a count of 2, then the two pin points (-20, 0) and (20, 0), then the two
// inner points (-10, 0) and (10, 0).
const std::string kTwoPins = "2 -20 0 20 0 -10 0 10 0\n";

// The layout every test follows: a title, the specials, a separator line, then part sections until
// "<< END >>".
TEST(SymbolFileTest, ReadsSpecialsPartsAndStopsAtEndMarker) {
  const std::string text = "title line\n" + Specials() + "-- parts --\n" +
                           Section("30", 1, kTwoPins) + Section("31", 2, kTwoPins + kTwoPins) +
                           "<< END >>\n";
  SymbolStore store;
  ReadSymbolText(store, text);
  for (int i = 70; i <= 74; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(store.main[static_cast<std::size_t>(i)].variant_count, 1);
    EXPECT_TRUE(store.main[static_cast<std::size_t>(i)].pins.empty());
  }
  // Part sections land at main[kind - 30], so section "31" is main[1] and section "30" is main[0].
  const SymbolRecord& r = store.main[1];
  EXPECT_EQ(r.stroke_counts, std::vector<std::int32_t>({2}));
  EXPECT_EQ(r.points_per_variant, 2);
  ASSERT_EQ(r.variant_count, 2);
  EXPECT_EQ(r.VariantPoints(1)[0], (SymbolPoint{-11, 0}));
  ASSERT_EQ(r.pins.size(), 2u);
  EXPECT_EQ(r.pins[1][1], (SymbolPoint{20, 0}));
  EXPECT_EQ(r.inner[1][0], (SymbolPoint{-10, 0}));
  // Fewer than 70 part sections: the later kinds have no symbol.
  EXPECT_TRUE(store.main[2].Empty());
  // Kind 99 still gets an empty record, but kind 100 lies past the store and gets a null pointer.
  EXPECT_TRUE(store.PartSymbol(99)->Empty());
  EXPECT_EQ(store.PartSymbol(100), nullptr);
  EXPECT_TRUE(store.decorations[0].Empty());
}

// An end marker where the specials are expected leaves 70 to 74 empty. The next line is still
// taken as the separator, and section 30 after it is read as usual.
TEST(SymbolFileTest, EndMarkerFirstEndsTheSpecialSymbolsAtOnce) {
  const std::string text =
      "title\n<< END >>\nline skipped after the specials\n" + Section("30", 1, kTwoPins);
  SymbolStore store;
  ReadSymbolText(store, text);
  for (int i = 70; i <= 74; ++i) EXPECT_TRUE(store.main[static_cast<std::size_t>(i)].Empty());
  EXPECT_EQ(store.main[0].variant_count, 1);
  EXPECT_EQ(store.main[0].pins.size(), 1u);
}

TEST(SymbolFileTest, ShortPinListUsesTheLastVariantWithPins) {
  // Three variants, pins for the first only ("0" ends the lists); the next
  // section is still found.
  const std::string text = "t\n" + Specials() + "sep\n" +
                           Section("30", 3, "2 -30 0 30 0 -10 0 10 0\n0\n") +
                           Section("31", 1, kTwoPins);
  SymbolStore store;
  ReadSymbolText(store, text);
  // Three variants were declared, but the "0" ends the pin lists after the first one.
  ASSERT_EQ(store.main[0].pins.size(), 1u);
  EXPECT_EQ(store.main[1].pins.size(), 1u);

  PartRecord part;
  part.kind = 30;
  part.variant = 2;
  TerminalList t;
  // Variant 2 has no pin list of its own, so the lookup returns 0 with the first variant's two
  // pins, starting at (-30, 0).
  EXPECT_EQ(PartTerminals(store, part, t), 0);
  ASSERT_EQ(t.count, 2);
  EXPECT_EQ(t.points[0], (SymbolPoint{-30, 0}));
}

TEST(SymbolFileTest, PinListsStopAtTheNextSection) {
  // Two variants but one pin line: the "<<" of the next section ends them,
  // also after blank lines.
  for (const std::string gap : {"", "\n", "\n  \r\n"}) {
    SCOPED_TRACE(testing::PrintToString(gap));
    const std::string text = "t\n" + Specials() + "sep\n" + Section("30", 2, kTwoPins + gap) +
                             Section("31", 1, "1 0 0 0 5\n");
    SymbolStore store;
    ReadSymbolText(store, text);
    EXPECT_EQ(store.main[0].pins.size(), 1u);
    ASSERT_EQ(store.main[1].pins.size(), 1u);
    // "1 0 0 0 5" is one pin at (0, 0) whose inner point is (0, 5). The inner point is only found
    // if the pin list of section 30 stopped at "<<".
    EXPECT_EQ(store.main[1].inner[0][0], (SymbolPoint{0, 5}));
  }
}

TEST(SymbolFileTest, NumbersMayRunOverLinesWithWindowsLineEnds) {
  // The stroke line gives two entries, 2 and 3, and the words after them are ignored. The ten
  // numbers of the one variant run over two lines and make five points, the last (9, 10). The pin
  // list spans three lines.
  const std::string text = "t\r\n" + Specials() +
                           "sep\r\n<< 30 >>\r\n2\r\n2 3 extra words\r\n1\r\n"
                           "1 2 3 4\r\n5 6 7 8 9 10\r\n< pins >\r\n1\r\n0 0\r\n-5 0\r\n";
  SymbolStore store;
  ReadSymbolText(store, text);
  const SymbolRecord& r = store.main[0];
  EXPECT_EQ(r.stroke_counts, std::vector<std::int32_t>({2, 3}));
  ASSERT_EQ(r.points.size(), 5u);
  EXPECT_EQ(r.points[4], (SymbolPoint{9, 10}));
  ASSERT_EQ(r.pins.size(), 1u);
  EXPECT_EQ(r.inner[0][0], (SymbolPoint{-5, 0}));
}

TEST(SymbolFileTest, BrokenSectionEndsReadingWithoutUsingIt) {
  struct Case {
    const char* what;
    std::string section;
  };
  const Case cases[] = {
      {"stroke of 301 points", "<< 31 >>\n1 301\n1\n" + std::string("0 0\n") + "< pins >\n0\n"},
      {"negative stroke count", "<< 31 >>\n1 -2\n1\n0 0 1 1\n< pins >\n0\n"},
      {"polygon count missing", "<< 31 >>\n2 2 0\n1\n0 0 1 1\n< pins >\n0\n"},
      {"letters among the points", "<< 31 >>\n1 2\n1\n0 0 x 1\n< pins >\n0\n"},
      {"fewer points than the counts", "<< 31 >>\n1 4\n1\n0 0 1 1\n< pins >\n0\n"},
      {"too many stroke entries", "<< 31 >>\n513\n1\n< pins >\n0\n"},
      {"too many points per variant",
       "<< 31 >>\n14 300 300 300 300 300 300 300 300 300 300 300 300 300 300\n1\n< pins >\n0\n"},
      {"too many variants", "<< 31 >>\n1 2\n65\n< pins >\n0\n"},
      {"eleven pins", "<< 31 >>\n1 2\n1\n0 0 1 1\n< pins >\n11 0 0\n"},
      {"pin points cut short", "<< 31 >>\n1 2\n1\n0 0 1 1\n< pins >\n2 0 0 1 1 0 0\n"},
      {"number beyond 32 bits", "<< 31 >>\n1 2\n1\n0 0 1 99999999999\n< pins >\n0\n"},
      // Turned, mirrored or moved, these would overflow.
      {"point beyond the coordinate bound", "<< 31 >>\n1 2\n1\n0 0 10001 0\n< pins >\n0\n"},
      {"pin at the lowest 32-bit number",
       "<< 31 >>\n1 2\n1\n0 0 1 1\n< pins >\n2 -2147483648 0 20 0 -10 0 10 0\n"},
      {"inner point near the highest 32-bit number",
       "<< 31 >>\n1 2\n1\n0 0 1 1\n< pins >\n2 -20 0 20 0 -10 0 2147483600 0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Section 30 is valid, c.section is the broken section 31, and section 32 comes after it.
    const std::string text = "t\n" + Specials() + "sep\n" + Section("30", 1, kTwoPins) + c.section +
                             Section("32", 1, kTwoPins);
    SymbolStore store;
    ReadSymbolText(store, text);
    EXPECT_EQ(store.main[0].pins.size(), 1u);  // before the break: kept
    EXPECT_TRUE(store.main[1].Empty());        // the broken one: not used
    EXPECT_TRUE(store.main[1].pins.empty());
    EXPECT_TRUE(store.main[2].Empty());  // after it: not read
  }
}

// The coordinate bound includes its ends: -10000 and 10000 are kept for both stroke points and
// pins, while 10001 ends the reading above.
TEST(SymbolFileTest, CoordinatesAtTheBoundAreKept) {
  const std::string text = "t\n" + Specials() +
                           "sep\n<< 30 >>\n1 2\n1\n-10000 10000 10000 -10000\n< pins >\n"
                           "1 -10000 0 -9990 0\n";
  SymbolStore store;
  ReadSymbolText(store, text);
  ASSERT_EQ(store.main[0].variant_count, 1);
  EXPECT_EQ(store.main[0].points[1], (SymbolPoint{10000, -10000}));
  ASSERT_EQ(store.main[0].pins.size(), 1u);
  EXPECT_EQ(store.main[0].pins[0][0], (SymbolPoint{-10000, 0}));
}

// The file ends after the points, before any pins marker, so the record keeps its strokes but has
// no pins. PartTerminals then returns -1 and an empty list.
TEST(SymbolFileTest, FileEndingBeforeThePinsKeepsTheStrokes) {
  const std::string text = "t\n" + Specials() + "sep\n<< 30 >>\n1 2\n1\n0 0 5 5\n";
  SymbolStore store;
  ReadSymbolText(store, text);
  EXPECT_EQ(store.main[0].variant_count, 1);
  EXPECT_TRUE(store.main[0].pins.empty());
  PartRecord part;
  part.kind = 30;
  TerminalList t;
  EXPECT_EQ(PartTerminals(store, part, t), -1);
  EXPECT_EQ(t.count, 0);
}

class SymbolFileOnDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random seed and the test name make a separate directory for each test and run. It is
    // removed before use, so leftovers from an aborted run are not read, and removed again in
    // TearDown.
    dir_ = std::filesystem::temp_directory_path() /
           ("zb_symbol_file_test_" +
            std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(SymbolFileOnDiskTest, MissingFileIsReportedAndKeepsTheSymbols) {
  platform::MessageBoxRecorder boxes;
  SymbolStore store;
  // This record is filled in beforehand, to show that a failed read leaves the store's earlier
  // contents in place.
  store.main[5].variant_count = 1;
  store.main[5].points_per_variant = 1;
  store.main[5].points = {{1, 2}};
  EXPECT_FALSE(ReadSymbolFile(store, dir_, true));
  ASSERT_EQ(boxes.boxes().size(), 1u);
  // Exactly one message box is raised. Its text names symbolJ.txt, although the other test finds a
  // file named Symbol.TXT.
  EXPECT_EQ(boxes.boxes()[0].text, "ファイル名 symbolJ.txt\nファイルの読み込みができません！");
  EXPECT_EQ(boxes.boxes()[0].caption, "ファイル読み込み エラー情報");
  EXPECT_EQ(store.main[5].points.size(), 1u);
}

TEST_F(SymbolFileOnDiskTest, FindsTheFileWhateverTheCaseOfItsName) {
  platform::MessageBoxRecorder boxes;
  // The name differs from the one looked for only in letter case, and the file is still read.
  std::ofstream(dir_ / "Symbol.TXT") << "t\n"
                                     << Specials() << "sep\n"
                                     << Section("30", 1, kTwoPins);
  SymbolStore store;
  EXPECT_TRUE(ReadSymbolFile(store, dir_, false));
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_EQ(store.main[0].pins.size(), 1u);
}

}  // namespace
}  // namespace zb
