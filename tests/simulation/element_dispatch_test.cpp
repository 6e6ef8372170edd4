/*
 * Checks element dispatch and record naming. It covers lookup by first letter and optional second
 * letter, the count of extra unknowns each kind of element adds, and parsing of the designator
 * number into a table index. It also checks that overlong names are cut to fit the name field.
 */
#include "simulation/element_dispatch.h"

#include <gtest/gtest.h>

#include <vector>

#include "simulation/element_record.h"

namespace zb {
namespace {

// Only the name and Param are set, since ExtraUnknowns reads Param; "ev1" with Param 1 or 2 adds
// no unknowns.
ElementRecord Named(const char* name, int32_t param = 0) {
  ElementRecord r;
  r.SetName(name);
  r.Param = param;
  return r;
}

// These routines do nothing; the tests compare only their addresses.
void RoutineA(StampContext&, ElementTable&, int) {}
void RoutineB(StampContext&, ElementTable&, int) {}

TEST(ElementDispatchTest, SubLetterEntryWinsOverLetterEntry) {
  ElementDispatch d;
  // Sub-letter 0 makes a letter-wide entry, which serves every 'm' name that has no entry of its
  // own.
  d.Register('m', 0, &RoutineA);
  d.Register('m', 'f', &RoutineB);
  EXPECT_EQ(d.Find(Named("mf1")), &RoutineB);
  EXPECT_EQ(d.Find(Named("ma1")), &RoutineA);
  EXPECT_EQ(d.Find(Named("zz1")), nullptr);
  d.Register('m', 'f', &RoutineA);  // registering again replaces
  EXPECT_EQ(d.Find(Named("mf1")), &RoutineA);
  // The passive routines are registered on top of the custom entries without losing those entries'
  // lookups.
  RegisterPassiveRoutines(d);
  for (const char* name : {"rr1", "cc1", "ll1", "ii1", "ee1", "ev1"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(d.Find(Named(name)), nullptr);
  }
}

TEST(ElementDispatchTest, ExtraUnknownsByLetter) {
  struct Case {
    const char* name;
    int32_t param;
    int extra;
  };
  // Transformers "t11", "t21" and "t31" add 2, 3 and 4 unknowns. "ee1" with Param 0 adds one, but
  // "ev1" with Param 1 or 2 adds none.
  const Case cases[] = {
      {"aa1", 0, 1},   {"bb1", 0, 1},  {"ll1", 0, 1}, {"ee1", 0, 1}, {"ev1", 1, 0}, {"ev1", 2, 0},
      {"t11", 0, 2},   {"t21", 0, 3},  {"t31", 0, 4}, {"mb1", 0, 1}, {"md1", 0, 1}, {"mi1", 0, 1},
      {"mm1", 0, 1},   {"mp1", 0, 1},  {"ms1", 0, 1}, {"mv1", 0, 1}, {"ml1", 1, 1}, {"mf1", 0, 1},
      {"ma1", 0, 0},   {"mt1", 0, 0},  {"rr1", 0, 0}, {"cc1", 0, 0}, {"dd1", 0, 0}, {"qn1", 0, 0},
      {"fjn31", 0, 0}, {"s11a1", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ExtraUnknowns(Named(c.name, c.param)), c.extra);
  }
}

TEST(ElementRecordTest, DesignatorNumberAndTableIndex) {
  struct Case {
    const char* name;
    int number;
    int index_700;
  };
  // TableIndex(700) is the number less one for numbers 1 to 700, so 12 gives 11. Zero, 701, no
  // digits and a number too long to read all give -1.
  const Case cases[] = {{"rr12", 12, 11},         {"dh3", 3, 2},      {"rr7m", 7, 6},
                        {"fjn35", 5, 4},          {"fmp412", 12, 11}, {"rr", -1, -1},
                        {"rrx1", -1, -1},         {"dd0", 0, -1},     {"dd701", 701, -1},
                        {"dd99999999999", -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Named(c.name).DesignatorNumber(), c.number);
    EXPECT_EQ(Named(c.name).TableIndex(700), c.index_700);
  }
}

TEST(ElementRecordTest, LongNamesAreCutInsideTheField) {
  const std::string long_name(200, 'r');
  const ElementRecord r = Named(long_name.c_str());
  // A 200-character name keeps 79 characters, and the terminator sits at index 79.
  EXPECT_EQ(r.NameText().size(), 79u);
  EXPECT_EQ(r.Name[79], '\0');
}

}  // namespace
}  // namespace zb
