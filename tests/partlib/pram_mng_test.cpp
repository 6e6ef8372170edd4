// Parameter tables: the template language, field placement, value display,
// limits, recomputation through the dialog, focus moves and the drawing.
#include "partlib/pram_mng.h"

#include <gtest/gtest.h>

#include "common/si_value.h"
#include "fake_pram_host.h"
#include "model/part_kind.h"

namespace zb {
namespace {

using test::FakeDialog;
using test::FakeFields;

// Four sections, each opened by a line starting with a dot: T, G, P and the circuit Tst. In each,
// bracketed lines give title, headings, pixel widths and content codes; the other lines are
// tab-separated rows, whose cells past the headed columns hold parameter number and variant texts,
// limits and computation. T's widths sum to 70 + 56 + 98 + 84 = 308.
const char kTemplates[] =
    ".T\r\n"
    "[subject]\tCharacteristics\r\n"
    "[items]\tItem\tName\tCond\tValue\r\n"
    "[sizes]\t70\t56\t98\t84\r\n"
    "[contents]\t0\t0\t1\t2\r\n"
    "Forward\tVF1\tIF=#####A\t&&&&&&V\t0 2,10m,20m,30m,40m\t2,0,10\t3,4,Tst\r\n"
    "Cap\t  C1\tVR=###V\t&&&&&pF\t1 2,0,5\t2,1,1\t3,3,Tst\r\n"
    "Rev\tIR\tVR=###V\t&&&&&A\t5 2,*2\t2,5,5\t3,3,Missing\r\n"
    "Zero\tX\t###.#\t&&&&&&\t3 2\t.\t.\r\n"
    ".G\r\n"
    "[items]\tA\r\n"
    "[sizes]\t100\r\n"
    "[contents]\t1\r\n"
    "Name ##### V\r\n"
    ".P\r\n"
    "[items]\tParam\tValue\tUnit\r\n"
    "[sizes]\t42\t63\t28\r\n"
    "[contents]\t0\t3\t0\r\n"
    "IS\t#########\tA\t0\t1,1e-20,1,1e-14\r\n"
    "CJO\t########\tF\t3\t1,0,1n,3p\r\n"
    "BAD\t######\tV\t40\r\n"
    ".Tst\r\n[contents]\r\ndd1 1 2 0 1\r\n";

class PramMngTest : public ::testing::Test {
 protected:
  PramMngTest() { sections_.Parse(kTemplates); }
  // Fields are created at once because every later query and ShowValues reads them; a null dialog
  // gives a table that cannot recompute rows.
  PramMng Table(std::string_view name, ModelDialogPort* dialog, IntPoint origin = {5, 5}) {
    PramMng t(sections_, sections_.FindSection(name), origin, dialog);
    t.CreateFields(fields_);
    return t;
  }
  ParamSections sections_;
  FakeFields fields_;
  FakeDialog dialog_;
};

TEST_F(PramMngTest, AFieldRunIsPlacedBySevenPixelCharacters) {
  PramMng g = Table("G", nullptr, {10, 20});
  ASSERT_EQ(g.FieldCount(), 1);
  // At 7 pixels per character the five-'#' run at character 5 lands 5 × 7 + 3 = 38 pixels in and
  // is 5 × 7 = 35 wide; G has no title line, and the table is 15 + 13 = 28 high.
  EXPECT_EQ(g.Field(0).start, 5);
  EXPECT_EQ(g.Field(0).length, 5);
  EXPECT_TRUE(g.Field(0).editable);
  // 38 pixels right of the column, one row line below the heading.
  EXPECT_EQ(fields_.boxes[0], (IntRect{10 + 38, 20 + 15, 10 + 38 + 35, 20 + 15 + 13}));
  EXPECT_EQ(g.DisplayText(0, 0), "Name       V");
  EXPECT_EQ(g.GetRect(), (IntRect{10, 20, 110, 20 + 28}));
}

// Edit fields of column 2 (content code 1) come first, row by row, then the '&' runs of column 3
// (code 2); row 3's "###.#" splits at the '.' into runs of 3 and 1.
TEST_F(PramMngTest, FieldsRunColumnByColumnThenRowByRow) {
  PramMng t = Table("T", nullptr);
  ASSERT_EQ(t.FieldCount(), 9);
  const struct {
    int row, column, start, length;
    bool editable;
  } expected[] = {{0, 2, 3, 5, true},  {1, 2, 3, 3, true},  {2, 2, 3, 3, true},
                  {3, 2, 0, 3, true},  {3, 2, 4, 1, true},  // "###.#": two fields
                  {0, 3, 0, 6, false}, {1, 3, 0, 5, false}, {2, 3, 0, 5, false},
                  {3, 3, 0, 6, false}};
  for (int f = 0; f < t.FieldCount(); ++f) {
    SCOPED_TRACE(f);
    EXPECT_EQ(t.Field(f).row, expected[f].row);
    EXPECT_EQ(t.Field(f).column, expected[f].column);
    EXPECT_EQ(t.Field(f).start, expected[f].start);
    EXPECT_EQ(t.Field(f).length, expected[f].length);
    EXPECT_EQ(t.Field(f).editable, expected[f].editable);
  }
  // Field 4 is the second run of its cell, so Code() packs column 2 and place 1: (2 << 1) | 1 = 5.
  EXPECT_EQ(t.Field(4).place, 1);
  EXPECT_EQ(t.Field(4).Code(), (2 << 1) | 1);
  // Title and heading lines above the first row.
  EXPECT_EQ(fields_.boxes[0].top, 5 + 29);
  EXPECT_EQ(t.GetParamNumber(2), 5);
  EXPECT_EQ(t.ParamBase(), 0);
  EXPECT_EQ(t.FirstFieldOfCell(3, 3), 8);
  EXPECT_EQ(t.FirstFieldOfCell(3, 0), -1);
  EXPECT_EQ(t.RowOfField(4), 3);
}

// Row 0's four texts are picked by the selector modulo four, wrapping both ways: 4 gives "10m", -1
// gives "40m".
TEST_F(PramMngTest, VariantTextsCycleWithTheSelector) {
  PramMng t = Table("T", &dialog_);
  fields_.texts[3] = "kept";
  const struct {
    int selector;
    const char* first_row;
  } cases[] = {{0, "10m"}, {3, "40m"}, {4, "10m"}, {-1, "40m"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selector);
    t.SetSelector(c.selector);
    t.ShowValues();
    EXPECT_EQ(fields_.texts[0], c.first_row);
    EXPECT_EQ(fields_.texts[2], "7.5");   // "*2" through the dialog
    EXPECT_EQ(fields_.texts[3], "kept");  // a group of its column number alone
  }
  t.SetSelector(1);
  t.ShowValues();
  EXPECT_EQ(fields_.texts[1], "5");
}

// Typed text is read as an SI value and clamped to the row's limits; where low equals high the
// shown variant is returned, and row 3, whose limits cell is ".", keeps "2k" as 2000.
TEST_F(PramMngTest, TypedValuesAreHeldToTheirLimits) {
  PramMng t = Table("T", &dialog_);
  t.ShowValues();
  const struct {
    int field;
    const char* typed;
    double value;
  } cases[] = {
      {0, "12", 10.0},  // high 10
      {0, "-3", 0.0},   // low 0
      {0, "5m", 5e-3},
      {2, "5", 7.5},  // low = high = 5: the shown variant text
      {2, "6", 6.0},
      {1, "1", 0.0},      // low = high = 1 and no variant text... the group gives "0"
      {3, "2k", 2000.0},  // no limits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    fields_.texts[c.field] = c.typed;
    EXPECT_DOUBLE_EQ(t.GetFieldValue(c.field), c.value);
  }
}

TEST_F(PramMngTest, RowsAreComputedThroughTheDialog) {
  PramMng t = Table("T", &dialog_);
  t.ShowValues();
  dialog_.results = {{"VF1", 0.6512}, {"C1", 3.3e-12}, {"IR", 1e-9}};

  EXPECT_TRUE(t.RecomputeRow(0));
  EXPECT_EQ(dialog_.loaded, "Tst");
  EXPECT_EQ(fields_.texts[5], FormatSiValue(0.6512, kKindGenerator, 4));
  ASSERT_EQ(dialog_.conditions.size(), 1u);
  // "      V" matches the result pattern "&&&&&&V" with its six '&' blanked.
  EXPECT_EQ(dialog_.conditions[0], (std::vector<std::string>{"10m", "      V", ""}));

  EXPECT_TRUE(t.RecomputeRow(1));
  EXPECT_EQ(dialog_.loads, 1);                    // the circuit is loaded already
  EXPECT_EQ(dialog_.computed_rows.back(), "C1");  // leading blanks dropped
  EXPECT_EQ(fields_.texts[6], FormatSiValue(3.3e-12, -kKindCapacitor, 3));

  // Without a result for C1 the row still reports success but shows dashes; row 2, whose
  // computation names "Missing", a section kTemplates lacks, reports failure.
  dialog_.results.erase("C1");
  EXPECT_TRUE(t.RecomputeRow(1));
  EXPECT_EQ(fields_.texts[6], "---");
  EXPECT_FALSE(t.RecomputeRow(2));
  EXPECT_EQ(fields_.texts[7], "----");
  EXPECT_FALSE(t.RecomputeRow(3));  // no computation named
}

// Row -1 recomputes rows in order and stops at the first failure, so rows 2 and 3 are never asked
// for although results exist for IR and X.
TEST_F(PramMngTest, AllRowsStopAtTheFirstThatCannotBeComputed) {
  PramMng t = Table("T", &dialog_);
  dialog_.results = {{"VF1", 1.0}, {"C1", 1.0}, {"IR", 1.0}, {"X", 1.0}};
  EXPECT_FALSE(t.RecomputeRow(-1));
  EXPECT_EQ(dialog_.computed_rows, (std::vector<std::string>{"VF1", "C1"}));

  PramMng alone = Table("T", nullptr);
  EXPECT_FALSE(alone.RecomputeRow(0));  // only a dialog's table computes
}

// Edit fields show block entries by row parameter number: IS is 0, CJO 3; BAD's 40 lies past the
// four entries, so its text is cleared.
TEST_F(PramMngTest, ParameterColumnsShowTheModelsBlock) {
  PramMng p = Table("P", nullptr);
  std::vector<double> block{1e-14, 0.0, 0.0, 3.3e-12};
  p.SetParamBlock(block);
  fields_.texts[2] = "stale";
  p.ShowValues();
  EXPECT_EQ(fields_.texts[0], FormatSiValue(1e-14, kKindGenerator, 8));
  EXPECT_EQ(fields_.texts[1], FormatSiValue(3.3e-12, -kKindCapacitor, 7));
  EXPECT_EQ(fields_.texts[2], "");  // parameter 40 lies outside the block
  fields_.texts[0] = "5";
  EXPECT_DOUBLE_EQ(p.GetFieldValue(0), 1.0);  // high 1
  fields_.texts[1] = "0";
  EXPECT_DOUBLE_EQ(p.GetFieldValue(1), 0.0);
  p.SetFieldValue(4.7e-12, 1);
  EXPECT_EQ(fields_.texts[1], FormatSiValue(4.7e-12, -kKindCapacitor, 6));
}

// Focus is reset to -1 before each case, so -1 means no move: Up from the first edit field and
// Down from the last go nowhere, and Up from computed field 5 lands on edit field 4.
TEST_F(PramMngTest, FocusMovesBetweenEditFieldsOnly) {
  PramMng t = Table("T", nullptr);
  const struct {
    int from;
    FieldKey key;
    int to;
  } cases[] = {{0, FieldKey::kUp, -1}, {4, FieldKey::kDown, -1}, {1, FieldKey::kDown, 2},
               {1, FieldKey::kTab, 2}, {3, FieldKey::kUp, 2},    {5, FieldKey::kUp, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    fields_.focus = -1;
    t.MoveFocus(c.from, c.key);
    EXPECT_EQ(fields_.focus, c.to);
  }
}

// The lowest-numbered modified edit field comes first whatever the typing order, and its flag is
// cleared so it is taken once.
TEST_F(PramMngTest, ModifiedFieldsAreTakenInFieldOrder) {
  PramMng t = Table("T", nullptr);
  fields_.Type(3, "1");
  fields_.Type(1, "2");
  fields_.modified[6] = true;  // a computed field is never taken
  EXPECT_EQ(t.TakeModifiedField(), 1);
  EXPECT_EQ(t.TakeModifiedField(), 3);
  EXPECT_EQ(t.TakeModifiedField(), -1);
}

TEST_F(PramMngTest, DrawingPlan) {
  PramMng t = Table("T", nullptr, {5, 5});
  const PramPaintPlan plan = t.PaintPlan();
  // Title at (6, 4); grid from y0 = 19: top line, heading line, four row
  // lines (the last black), five column lines down to the last row line.
  ASSERT_FALSE(plan.texts.empty());
  EXPECT_EQ(plan.texts[0].text, "Characteristics");
  EXPECT_EQ(plan.texts[0].x, 6);
  EXPECT_EQ(plan.texts[0].y, 4);
  ASSERT_EQ(plan.lines.size(), 2u + 4u + 5u);
  EXPECT_EQ(plan.lines[0].y1, 19);
  EXPECT_EQ(plan.lines[0].x2, 5 + 308 - 1);
  EXPECT_EQ(plan.lines[1].y1, 33);
  EXPECT_TRUE(plan.lines[2].grey);
  EXPECT_FALSE(plan.lines[5].grey);
  EXPECT_EQ(plan.lines[5].y1, 33 + 56);
  EXPECT_EQ(plan.lines[6].x1, 5);
  EXPECT_EQ(plan.lines[10].x1, 5 + 308);
  EXPECT_EQ(plan.lines[10].y2, 33 + 56);
  // Headings centred in their columns; row texts 3 pixels in.
  EXPECT_EQ(plan.texts[2].text, "Name");
  EXPECT_EQ(plan.texts[2].x, 5 + 70);
  EXPECT_EQ(plan.texts[2].centre_width, 56);
  const auto row_text = std::find_if(plan.texts.begin(), plan.texts.end(),
                                     [](const auto& x) { return x.text == "IF=     A"; });
  ASSERT_NE(row_text, plan.texts.end());
  // Column 2 starts 70 + 56 pixels in, and its row text sits one pixel below the heading line.
  EXPECT_EQ(row_text->x, 5 + 126 + 3);
  EXPECT_EQ(row_text->y, 34);
}

// RecomputeRow(-1) may return either value here as long as the table has no rows.
TEST_F(PramMngTest, NoSectionMakesAnEmptyTable) {
  PramMng t = Table("nothing", &dialog_);
  EXPECT_EQ(t.FieldCount(), 0);
  EXPECT_EQ(t.GetRect(), (IntRect{5, 5, 5, 5}));
  EXPECT_FALSE(t.RecomputeRow(-1) && t.RowCount() > 0);
}

}  // namespace
}  // namespace zb
