// The readers of the dialog layouts, parameter tables, parameter lists and
// model libraries: their formats, limits, and what a damaged line costs.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "model/part_param_record.h"
#include "partlib/default_plb.h"
#include "partlib/dialog_layouts.h"
#include "partlib/model_library.h"
#include "partlib/param_sections.h"
#include "temp_folder.h"

namespace zb {
namespace {

// Joins the lines and ends each one with CR LF, the line end the readers are given.
std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view l : lines) {
    text += l;
    text += "\r\n";
  }
  return text;
}

// The text without its line `index` (0-based, CR LF lines).
std::string WithoutLine(const std::string& text, int index) {
  std::string out;
  int line = 0;
  for (std::size_t at = 0; at < text.size();) {
    // A line runs up to and including its '\n'; a last line without one runs to the end of the
    // text.
    const std::size_t end = text.find('\n', at);
    const std::size_t next = end == std::string::npos ? text.size() : end + 1;
    if (line++ != index) out += text.substr(at, next - at);
    at = next;
  }
  return out;
}

// Removes line `index`, then inserts `replacement` before the line that now has that index.
std::string ReplaceLine(const std::string& text, int index, std::string_view replacement) {
  std::string out = WithoutLine(text, index);
  std::size_t at = 0;
  // Skips `index` line ends to find where the new line starts.
  for (int line = 0; line < index; ++line) at = out.find('\n', at) + 1;
  return out.insert(at, std::string(replacement) + "\r\n");
}

// --- Dialog layouts --------------------------------------------------------

void ExpectSameLayouts(const DialogLayouts& a, const DialogLayouts& b) {
  // Compares section names and rows in order, so both tables must have the same shape.
  ASSERT_EQ(a.SectionCount(), b.SectionCount());
  for (int s = 0; s < a.SectionCount(); ++s) {
    EXPECT_EQ(a.Section(s).name, b.Section(s).name);
    EXPECT_EQ(a.Section(s).rows, b.Section(s).rows) << a.Section(s).name;
  }
}

TEST(DialogLayouts, RowsAndSections) {
  DialogLayouts t;
  // Rows before the first header are dropped, and a header name stops at its comma. A row is
  // index, x, y, state, then text.
  t.Parse(Lines({
      "* heading comment",
      "0\t1\t2\t3\tbefore any section is nothing",
      ".Fet,more words",
      "0\t60\t70\t1\tSubject, with blanks ",
      "",
      "* a comment row",
      "3\t5\t6",  // fewer than three numbers: no text
      "2\t1\t2\t3\ta",
      "2\t9",  // replaces only the x it gives
      "50\t1\t1\t1\tpast the last row",
      "-1\t1\t1\t1\tnegative",
      ".AVeryLongSectionNameThatGoesOnAndOn",
      "1\t1\t1\t1",
  }));
  ASSERT_EQ(t.SectionCount(), 2);
  EXPECT_EQ(t.Section(0).name, "Fet");
  EXPECT_EQ(t.Section(1).name, "AVeryLongSectionNameThatGoesO");  // 29 bytes
  EXPECT_EQ(t.FindSection("Fet"), 0);
  EXPECT_EQ(t.FindSection("fet"), -1);
  // There are four rows because the highest index kept is 3; indices 50 and -1 lie outside 0..49
  // and are dropped.
  ASSERT_EQ(t.Section(0).rows.size(), 4u);
  EXPECT_EQ(t.Row(0, 0), (LayoutRow{60, 70, 1, "Subject, with blanks "}));
  // Row 1 was never given, so it reads as empty.
  EXPECT_EQ(t.Row(0, 1), (LayoutRow{}));
  // The second line for index 2 replaced only x, with 9, and kept y, state and text.
  EXPECT_EQ(t.Row(0, 2), (LayoutRow{9, 2, 3, "a"}));
  // With two numbers after the index, the state is -1 and the text is empty.
  EXPECT_EQ(t.Row(0, 3), (LayoutRow{5, 6, -1, ""}));
  // Indices outside the table read as an empty row instead of failing.
  EXPECT_EQ(t.Row(0, 49), (LayoutRow{}));
  EXPECT_EQ(t.Row(-1, 0), (LayoutRow{}));
  EXPECT_EQ(t.Section(1).rows.size(), 2u);
}

TEST(DialogLayouts, NinetyFirstSectionIsNotRead) {
  std::string text;
  for (int s = 0; s < kMaxLayoutSections + 1; ++s) {
    // Each section sets row 7, so every section that is read holds 8 rows.
    text += "." + std::to_string(s) + "\r\n7\t1\t1\t1\tx\r\n";
  }
  DialogLayouts t;
  t.Parse(text);
  // There is one header past kMaxLayoutSections; that header and its row are skipped.
  EXPECT_EQ(t.SectionCount(), kMaxLayoutSections);
  EXPECT_EQ(t.FindSection("90"), -1);
  EXPECT_EQ(t.Section(89).rows.size(), 8u);
}

TEST(DialogLayouts, MissingFileKeepsTheTableAnEmptyOneEmptiesIt) {
  test::TempFolder dir("layouts");
  DialogLayouts t;
  t.Parse(".Tr\r\n");
  // A missing file returns false and keeps the section parsed before it.
  EXPECT_FALSE(t.ReadFile(dir / "none.txt"));
  EXPECT_EQ(t.SectionCount(), 1);
  // A file without any section also returns false, but it leaves the table empty.
  EXPECT_FALSE(t.ReadFile(dir.Write("empty.txt", "* nothing\r\n")));
  EXPECT_EQ(t.SectionCount(), 0);
  EXPECT_TRUE(t.ReadFile(dir.Write("one.txt", ".OpAmp\r\n")));
}

TEST(DialogLayouts, ADamagedRowLosesOnlyItself) {
  const std::string good = Lines({".Diod", "0\t1\t2\t1\tone", "1\t3\t4\t1\ttwo",
                                  "2\t5\t6\t1\tthree", ".Tr", "0\t7\t8\t1\tfour"});
  const struct {
    const char* what;
    std::string_view line;
  } cases[] = {
      {"row index no number", "x1\t3\t4\t1\ttwo"},
      {"row index past 49", "99\t3\t4\t1\ttwo"},
      {"x no number", "1\tzz\t4\t1\ttwo"},
      {"y with trailing letters", "1\t3\t4q\t1\ttwo"},
      {"state past int", "1\t3\t4\t99999999999\ttwo"},
  };
  DialogLayouts expected;
  // The expected table is the good text without that row, so a damaged row may cost only itself.
  expected.Parse(WithoutLine(good, 2));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DialogLayouts t;
    t.Parse(ReplaceLine(good, 2, c.line));
    ExpectSameLayouts(t, expected);
  }
}

// --- Parameter tables ------------------------------------------------------

TEST(ParamSections, KeywordsRowsAndLimits) {
  // A 120-byte cell and a row of 41 cells test the limits on cell length and on cells per row.
  const std::string long_cell(120, 'c');
  std::string many_cells = "r";
  for (int i = 0; i < 40; ++i) many_cells += "\t" + std::to_string(i);
  ParamSections t;
  t.Parse(Lines({
      ".Tbl, rest",
      "[subject]\t \tThe subject\tignored",
      "[items]\tA\tB",
      "[items]\tName\t  \tValue\tUnit",  // starts the items again; blank fields drop
      "[sizes]\t40\t60",
      "[sizes]\t1\t2\t30",  // added in order
      "unknown keyword line",
      "[contents]\t0\t3\t0",
      "*\tcomment row",
      "  IS\t\t####\tA\t0\t1,0,1,1e-14",
      "[subject]\tnow a row",
      long_cell,
      many_cells,
      ".Next",
      "[contents]",
      "only",
  }));
  ASSERT_EQ(t.SectionCount(), 2);
  const ParamSection& s = t.Section(0);
  EXPECT_EQ(s.name, "Tbl");
  // [subject] takes the first non-blank field after the keyword and ignores the rest.
  EXPECT_EQ(s.subject, "The subject");
  // A second [items] line starts the list over, and its blank field is dropped.
  EXPECT_EQ(s.items, (std::vector<std::string>{"Name", "Value", "Unit"}));
  // A second [sizes] line adds field by field: 40 + 1 and 60 + 2, with 30 appended.
  EXPECT_EQ(s.sizes[0], 41);
  EXPECT_EQ(s.sizes[1], 62);
  EXPECT_EQ(s.sizes[2], 30);
  EXPECT_EQ(s.contents[1], 3);
  // Rows start after [contents]. The unknown keyword line before it is not a row, the comment row
  // is skipped, and a later [subject] line is an ordinary row.
  ASSERT_EQ(s.RowCount(), 4);
  // An empty field between cells is dropped, while leading blanks inside a cell stay.
  EXPECT_EQ(s.rows[0], (std::vector<std::string>{"  IS", "####", "A", "0", "1,0,1,1e-14"}));
  EXPECT_EQ(s.rows[1], (std::vector<std::string>{"[subject]", "now a row"}));
  // The long cell is cut to kCellTextMax bytes and the wide row to kMaxRowCells cells, which also
  // sets columns.
  EXPECT_EQ(s.rows[2][0].size(), kCellTextMax);
  EXPECT_EQ(s.rows[3].size(), static_cast<std::size_t>(kMaxRowCells));
  EXPECT_EQ(s.columns, kMaxRowCells);
  // Cells outside a row or outside the table read as empty.
  EXPECT_EQ(s.Cell(0, 7), "");
  EXPECT_EQ(s.Cell(9, 0), "");
  EXPECT_EQ(t.Section(1).RowCount(), 1);
  EXPECT_EQ(t.FindSection("Next"), 1);
}

TEST(ParamSections, RowAndSectionLimits) {
  std::string text = ".Rows\r\n[contents]\r\n";
  // Five rows past kMaxSectionRows, then .S headers that pass kMaxParamSections by one, because
  // .Rows takes the first slot.
  for (int r = 0; r < kMaxSectionRows + 5; ++r) text += "row" + std::to_string(r) + "\r\n";
  for (int s = 0; s < kMaxParamSections; ++s) text += ".S" + std::to_string(s) + "\r\n";
  ParamSections t;
  t.Parse(text);
  EXPECT_EQ(t.Section(0).RowCount(), kMaxSectionRows);
  EXPECT_EQ(t.SectionCount(), kMaxParamSections);
  // The last header is the one past the limit.
  EXPECT_EQ(t.FindSection("S239"), -1);
}

// --- Parameter lists -------------------------------------------------------

const std::string kPlb = Lines({
    "* parameter lists",
    "not a header",
    ".Diode.lib",
    ".led.lib",
    ".Tr.lib",
    ".",
    "IS 1 x",  // before the first block: nothing
    ".{D}",
    "IS\t10f\tsaturation",
    "* comment",
    "",
    "N 1",
    ".{L}",
    "N",
    ".{T}",
    "BF 100 gain extra words",
    ".{after the last listed section}",
    "XX 1 y",
});

TEST(DefaultPlb, ListBlocksAndFamilies) {
  DefaultPlb t;
  // Names listed before "." become sections in order. Each block header after the "." pairs with
  // the next listed name, and a block past the last listed name is dropped.
  t.Parse(kPlb);
  ASSERT_EQ(t.SectionCount(), 3);
  EXPECT_EQ(t.Section(0).name, "Diode.lib");
  EXPECT_EQ(t.Section(0).block_name, "{D}");
  EXPECT_EQ(t.Section(2).block_name, "{T}");
  // The family comes from the listed name.
  EXPECT_EQ(t.FamilySection(ModelFamily::kDiode), 0);
  EXPECT_EQ(t.FamilySection(ModelFamily::kLed), 1);
  EXPECT_EQ(t.FamilySection(ModelFamily::kTransistor), 2);
  EXPECT_EQ(t.FamilySection(ModelFamily::kOpAmp), -1);
  ASSERT_EQ(t.Rows(0).size(), 2u);
  EXPECT_EQ(t.Rows(0)[0].name, "IS");
  // "10f" is read with its SI suffix as 10e-15, and the comment is the word after the value.
  EXPECT_DOUBLE_EQ(t.Rows(0)[0].value, 10e-15);
  EXPECT_EQ(t.Rows(0)[0].comment, "saturation");
  EXPECT_DOUBLE_EQ(t.Rows(0)[1].value, 1.0);
  EXPECT_EQ(t.Rows(0)[1].comment, "");
  ASSERT_EQ(t.Rows(1).size(), 1u);
  EXPECT_DOUBLE_EQ(t.Rows(1)[0].value, 0.0);  // missing value
  ASSERT_EQ(t.Rows(2).size(), 1u);
  // Only the first word after the value is kept as the comment.
  EXPECT_EQ(t.Rows(2)[0].comment, "gain");
}

TEST(DefaultPlb, NoLibraryCases) {
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"three listed, two blocks", Lines({".Diod", ".Zd", ".OpAmp", ".", ".a", "IS 1", ".b"})},
      {"empty list", Lines({"* nothing", ".", ".a", "IS 1"})},
      {"list up to the end", Lines({".Diod", ".Zd"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DefaultPlb t;
    t.Parse(kPlb);
    // Each case fails to pair blocks with names: three names with two blocks, an empty list, or a
    // list never closed by ".". The second Parse must leave nothing from kPlb.
    t.Parse(c.text);
    EXPECT_EQ(t.SectionCount(), 0);
    for (int f = 0; f < kModelFamilyCount; ++f) {
      EXPECT_EQ(t.FamilySection(static_cast<ModelFamily>(f)), -1);
    }
  }
}

TEST(DefaultPlb, PrefixesLaterSectionsAndSurplusRows) {
  std::string text =
      Lines({".DIODEs", ".zdx", ".Diod2", ".MFet", ".JFet", ".OpAmpX", ".Other", "."});
  // Seven blocks of 25 rows, one block for each listed name.
  for (const char* block : {"{1}", "{2}", "{3}", "{4}", "{5}", "{6}", "{7}"}) {
    text += "." + std::string(block) + "\r\n";
    for (int r = 0; r < 25; ++r)
      text += "P" + std::to_string(r) + " " + std::to_string(r) + " c\r\n";
  }
  DefaultPlb t;
  t.Parse(text);
  EXPECT_EQ(t.FamilySection(ModelFamily::kDiode), 2);  // the later "Diod" section
  EXPECT_EQ(t.FamilySection(ModelFamily::kZener), 1);
  EXPECT_EQ(t.FamilySection(ModelFamily::kMosfet), 3);
  EXPECT_EQ(t.FamilySection(ModelFamily::kJfet), 4);
  EXPECT_EQ(t.FamilySection(ModelFamily::kOpAmp), 5);
  // Rows past a record's doubles name nothing and are dropped.
  EXPECT_EQ(t.FamilyRows(ModelFamily::kDiode).size(), 10u);
  EXPECT_EQ(t.FamilyRows(ModelFamily::kMosfet).size(), 17u);
  EXPECT_EQ(t.FamilyRows(ModelFamily::kOpAmp).size(), 12u);
  EXPECT_EQ(t.Rows(6).size(), 25u);  // a section of no family keeps its rows
  // JFET rows keep file order, so row 12 is P12.
  EXPECT_EQ(t.FamilyRows(ModelFamily::kJfet)[12].name, "P12");
}

TEST(DefaultPlb, ThirtiethNameEndsTheList) {
  std::string text;
  // 31 list names and no "." to close the list.
  for (int s = 0; s < 31; ++s) text += ".S" + std::to_string(s) + "\r\n";
  for (int b = 0; b < 31; ++b) text += ".B" + std::to_string(b) + "\r\nX 1 c\r\n";
  DefaultPlb t;
  t.Parse(text);
  // The list stops at kMaxPlbSections names.
  ASSERT_EQ(t.SectionCount(), kMaxPlbSections);
  // The 31st list line is the first block header.
  EXPECT_EQ(t.Section(0).block_name, "S30");
  // B0 to B28 fill sections 1 to 29; the remaining blocks find no name.
  EXPECT_EQ(t.Section(29).block_name, "B28");
}

// --- Model libraries ---------------------------------------------------------

std::vector<PlbRow> DiodeParams() {
  std::vector<PlbRow> rows;
  const char* names[] = {"IS", "N", "RS", "CJO", "VJ", "M", "FC", "TT", "BV", "IBV"};
  // Ten diode parameters with defaults 1 to 10, so the start value of each slot can be recognised.
  for (int i = 0; i < 10; ++i) rows.push_back({names[i], i + 1.0, "c"});
  return rows;
}

TEST(ModelLibrary, ModelsStartFromDefaultsAndTakeTheirRows) {
  const auto params = DiodeParams();
  ModelLibrary lib;
  // Lines before the first model header are skipped and a header name ends at the first blank.
  // Parameter names and "type" match regardless of case.
  lib.Parse(Lines({"heading area", "IS 5", ".First rest", "* comment", "", "type 2.9 why", "is 1f",
                   "rs", "unknown 4", ".Second", "N 2", "Type", ".", "IS 7"}),
            ModelFamily::kDiode, params);
  ASSERT_EQ(lib.Count(), 2);
  const LibraryModel& a = lib.Model(0);
  EXPECT_EQ(a.name, "First");
  // "type 2.9" is truncated to word 2.
  EXPECT_EQ(a.word, 2);
  EXPECT_DOUBLE_EQ(a.values[0], 1e-15);
  EXPECT_DOUBLE_EQ(a.values[1], 2.0);
  EXPECT_DOUBLE_EQ(a.values[2], 0.0);  // a row without its value
  // A parameter that is never given keeps the default from the parameter list.
  EXPECT_DOUBLE_EQ(a.values[9], 10.0);
  const LibraryModel& b = lib.Model(1);
  EXPECT_EQ(b.word, 0);                // no type value: the family's start word
  EXPECT_DOUBLE_EQ(b.values[0], 1.0);  // the nameless model's rows went with it
  EXPECT_DOUBLE_EQ(b.values[1], 2.0);
  // ToRecord copies the word and the values into the family's record, which is indexed by
  // parameter name.
  const auto rec = lib.ToRecord<DiodeParamRecord>(0);
  EXPECT_EQ(rec.word, 2);
  EXPECT_DOUBLE_EQ(rec[DiodeParam::IS], 1e-15);
}

TEST(ModelLibrary, StartWordsOpAmpPoleAndTwentyModels) {
  std::string text;
  // 21 headers, one past kMaxLibraryModels.
  for (int m = 0; m < 21; ++m) text += ".M" + std::to_string(m) + "\r\n";
  ModelLibrary tr;
  tr.Parse(text, ModelFamily::kTransistor, {});
  EXPECT_EQ(tr.Count(), kMaxLibraryModels);
  EXPECT_EQ(tr.Model(19).name, "M19");
  // A transistor model starts at word 1 and has 22 value slots even without a parameter list.
  EXPECT_EQ(tr.Model(0).word, 1);
  EXPECT_EQ(tr.Model(0).values.size(), 22u);

  ModelLibrary op;
  const std::vector<PlbRow> two{{"AV", 1e5, ""}, {"VOS", 1e-3, ""}};
  // Op-amp slots beyond the two given are 0, except slot 11, which starts at -1.
  op.Parse(".A\r\n", ModelFamily::kOpAmp, two);
  ASSERT_EQ(op.Count(), 1);
  EXPECT_EQ(op.Model(0).word, 0);
  EXPECT_DOUBLE_EQ(op.Model(0).values[0], 1e5);
  EXPECT_DOUBLE_EQ(op.Model(0).values[1], 1e-3);
  EXPECT_DOUBLE_EQ(op.Model(0).values[10], 0.0);
  EXPECT_DOUBLE_EQ(op.Model(0).values[11], -1.0);  // third pole: none
}

TEST(ModelLibrary, ADamagedLineLosesOnlyItself) {
  const auto params = DiodeParams();
  const std::string good =
      Lines({".A", "Type 1 c", "IS 2f c", "N 1.5 c", "", ".B", "Type 0", "IS 3f c"});
  const struct {
    const char* what;
    std::string_view line;
  } cases[] = {
      {"value no number", "IS zz c"},
      {"type value no number", "Type one c"},
      {"unknown parameter", "ISX 5 c"},
      {"binary garbage", std::string_view("\x01\x02\xff\x00 9", 6)},
  };
  // The binary case holds a NUL byte, which the view keeps because its length is given explicitly.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Damaging either line must give the same models as deleting that line.
    for (int line : {1, 2}) {
      ModelLibrary expected;
      expected.Parse(WithoutLine(good, line), ModelFamily::kDiode, params);
      ModelLibrary t;
      t.Parse(ReplaceLine(good, line, c.line), ModelFamily::kDiode, params);
      ASSERT_EQ(t.Count(), expected.Count());
      for (int m = 0; m < t.Count(); ++m) {
        EXPECT_EQ(t.Model(m).name, expected.Model(m).name);
        EXPECT_EQ(t.Model(m).word, expected.Model(m).word);
        EXPECT_EQ(t.Model(m).values, expected.Model(m).values);
      }
    }
  }
}

// Random damage to every reader's input never crashes nor reads past a
// limit.
TEST(DefinitionReaders, SurviveRandomDamage) {
  const std::string sample = Lines({".Diod", "0\t1\t2\t1\ttext", ".T", "[items]\ta\tb",
                                    "[sizes]\t10\t20", "[contents]\t1\t2", "##.#\t&&&\t0 1,2,3",
                                    ".Diod.lib", ".", ".{D}", "IS 1 c", "Type 1", "N 2"});
  // A fixed seed makes every failure repeat.
  std::mt19937 rng(39);
  const auto params = DiodeParams();
  for (int round = 0; round < 400; ++round) {
    std::string text = sample;
    // Each round makes 1 to 8 edits: overwrite one byte, erase 1 to 5 bytes, or insert up to 299
    // copies of one random byte.
    const int edits = 1 + static_cast<int>(rng() % 8);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = rng() % text.size();
      switch (rng() % 3) {
        case 0:
          text[at] = static_cast<char>(rng() % 256);
          break;
        case 1:
          text.erase(at, 1 + rng() % 5);
          break;
        default:
          text.insert(at, std::string(rng() % 300, static_cast<char>(rng() % 256)));
          break;
      }
      // An emptied text would make rng() % text.size() divide by zero on the next edit.
      if (text.empty()) text = "\n";
    }
    // All four readers get the same damaged text. Only the limits of ParamSections and
    // ModelLibrary are checked; DialogLayouts and DefaultPlb only have to finish.
    DialogLayouts layouts;
    layouts.Parse(text);
    ParamSections sections;
    sections.Parse(text);
    for (int s = 0; s < sections.SectionCount(); ++s) {
      for (const auto& row : sections.Section(s).rows) {
        EXPECT_LE(row.size(), static_cast<std::size_t>(kMaxRowCells));
        for (const auto& cell : row) EXPECT_LE(cell.size(), kCellTextMax);
      }
    }
    DefaultPlb plb;
    plb.Parse(text);
    ModelLibrary lib;
    lib.Parse(text, ModelFamily::kDiode, params);
    EXPECT_LE(lib.Count(), kMaxLibraryModels);
  }
}

}  // namespace
}  // namespace zb
