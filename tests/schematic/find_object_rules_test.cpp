// The find dialog's rules on fake controls and the found-part highlight:
// what a typed designator finds, the group list, stepping by the up-down
// control and by key, the scrolling that brings a part into view, and the
// blink of the ring.
#include "schematic/find_object_rules.h"

#include <gtest/gtest.h>

#include "model/record_text.h"
#include "schematic/found_part_highlight.h"
#include "schematic/schematic_dialog_ids.h"
#include "support/fake_controls.h"

namespace zb {
namespace {

namespace id = find_object;

class QuietHost : public ModelHost {
 public:
  const void* OwnerWindow() const override { return nullptr; }
};

class RecordingFindHost : public FindHost {
 public:
  void ShowFoundPart(int part) override { shown.push_back(part); }
  void StopFindHighlight() override { ++stops; }
  std::vector<int> shown;
  int stops = 0;
};

class FindRulesTest : public ::testing::Test {
 protected:
  int Add(PartKind kind, int number, std::int32_t variant = 0) {
    PartRecord p;
    p.kind = kind;
    p.variant = variant;
    p.SetDesignatorNumber(number);
    model_.Parts[model_.PartCount] = p;
    return model_.PartCount++;
  }
  // Typing into the edit searches, as its change notice does.
  void Type(const char* text) {
    controls_.SetText(id::kEdit, text);
    rules_.Search();
  }
  std::string Edit() const { return controls_.Text(id::kEdit); }
  std::string Result() const { return controls_.Text(id::kResult); }

  QuietHost model_host_;
  CircuitModel model_{model_host_};
  test::FakeControls controls_;
  RecordingFindHost host_;
  FindObjectRules rules_{controls_, model_, host_};
};

TEST_F(FindRulesTest, TypedDesignatorsAreFoundInTheirCase) {
  const int r5 = Add(kKindResistor, 5);
  const int e2 = Add(kKindGenerator, 2);
  struct Case {
    const char* typed;
    const char* result;
    int found;
  };
  const Case cases[] = {
      {"r5", "見つかりました。", r5},                 // upper-cased
      {"e2", "見つかりました。", e2},                 // the generator's prefix stays lower case
      {"E2", "見つかりません。", -1}, {"R", "", -1},  // one upper-case letter is not searched yet
      {"r", "見つかりません。", -1},  {"", "", -1},  {"5", "見つかりません。", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    host_.shown.clear();
    const int stops = host_.stops;
    Type(c.typed);
    EXPECT_EQ(Result(), c.result);
    EXPECT_EQ(rules_.FoundPart(), c.found);
    EXPECT_EQ(host_.stops, stops + 1);
    EXPECT_EQ(host_.shown, c.found >= 0 ? std::vector<int>{c.found} : std::vector<int>{});
  }
}

TEST_F(FindRulesTest, ASupplyFoundByItsOtherNameShowsItsOwn) {
  const int j3 = Add(kKindDcSupply, 3, 1);
  Type("V3");
  EXPECT_EQ(rules_.FoundPart(), j3);
  EXPECT_EQ(Edit(), "J3");
}

TEST_F(FindRulesTest, AGroupStartsAtItsLowestNumber) {
  Add(kKindCapacitor, 4);
  const int c2 = Add(kKindCapacitor, 2);
  rules_.KindSelected(8);  // capacitors
  EXPECT_EQ(Edit(), "C2");
  EXPECT_EQ(rules_.FoundPart(), c2);
  // An empty group offers its first number and finds nothing.
  rules_.KindSelected(6);  // resistors
  EXPECT_EQ(Edit(), "R1");
  EXPECT_EQ(Result(), "見つかりません。");
}

TEST_F(FindRulesTest, TheUpDownStepsThroughTheGroup) {
  const int r1 = Add(kKindResistor, 1);
  Add(kKindResistor, 5);
  const int r7 = Add(kKindResistor, 7);
  Add(kKindCapacitor, 6);
  Type("R5");
  rules_.StepNumber(-1);  // up: the next higher number
  EXPECT_EQ(Edit(), "R7");
  EXPECT_EQ(rules_.FoundPart(), r7);
  rules_.StepNumber(-1);  // none higher: stays
  EXPECT_EQ(Edit(), "R7");
  Type("R5");
  rules_.StepNumber(1);
  EXPECT_EQ(Edit(), "R1");
  EXPECT_EQ(rules_.FoundPart(), r1);
  // From a number nobody has, within the typed group.
  Type("R3");
  rules_.StepNumber(-1);
  EXPECT_EQ(Edit(), "R5");
}

TEST_F(FindRulesTest, ArrowKeysStepOnlyToPartsThatExist) {
  Add(kKindResistor, 5);
  const int r6 = Add(kKindResistor, 6);
  struct Case {
    const char* typed;
    int step;
    const char* after;
  };
  const Case cases[] = {
      {"R5", 1, "R6"},   {"R6", 1, "R6"},  // R7 does not exist
      {"r5", 1, "r6"},                     // the typed case stays
      {"R1", -1, "R1"},                    // 0 is no number
      {"abc", 1, "abc"}, {"", 1, ""},      // nothing to step
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    controls_.SetText(id::kEdit, c.typed);
    rules_.StepByKey(c.step);
    EXPECT_EQ(Edit(), c.after);
  }
  controls_.SetText(id::kEdit, "R5");
  rules_.StepByKey(1);
  EXPECT_EQ(rules_.FoundPart(), r6);
}

TEST_F(FindRulesTest, ResetEmptiesEditAndResult) {
  Add(kKindResistor, 5);
  Type("R5");
  rules_.Reset();
  EXPECT_EQ(Edit(), "");
  EXPECT_EQ(Result(), "");
  EXPECT_EQ(rules_.FoundPart(), -1);
}

TEST(FoundPartScroll, ThePartComesIntoViewWithinTheSheet) {
  struct Case {
    const char* what;
    IntPoint origin;
    int zoom;
    IntPoint part;
    IntPoint expected;
  };
  // An 800 x 600 pixel view of the 10200 x 7100 sheet.
  const Case cases[] = {
      {"inside", {0, 0}, 10, {400, 300}, {0, 0}},
      {"right and below, steps of 10", {0, 0}, 10, {2003, 1001}, {1260, 460}},
      {"left and above, held at 0", {5000, 5000}, 10, {10, 20}, {0, 0}},
      {"left and above", {5000, 5000}, 10, {4000, 4003}, {3950, 3950}},
      {"bottom-right corner", {0, 0}, 20, {10190, 7090}, {9840, 6840}},
      {"origin past the sheet, held back", {9900, 7000}, 10, {10100, 7050}, {9500, 6600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FoundPartScrollOrigin(c.origin, {800, 600}, c.zoom, c.part, 10200, 7100), c.expected);
  }
}

TEST(FoundPartHighlightState, BlinksUntilStopped) {
  FoundPartHighlight h;
  EXPECT_FALSE(h.Active());
  EXPECT_FALSE(h.Blink());
  h.Start(3);
  EXPECT_EQ(h.State(), -4);
  EXPECT_FALSE(h.Drawn());
  EXPECT_TRUE(h.Blink());
  EXPECT_EQ(h.State(), 3);
  EXPECT_TRUE(h.Drawn());
  EXPECT_TRUE(h.Blink());
  EXPECT_EQ(h.State(), -4);
  EXPECT_EQ(h.Stop(), 3);
  EXPECT_EQ(h.State(), kHighlightNone);
  EXPECT_FALSE(h.Blink());
}

TEST(FoundPartHighlightState, TheRingIsSmallerAroundAGround) {
  PartRecord ground;
  ground.kind = kKindGround;
  ground.x = 100;
  ground.y = 200;
  PartRecord resistor = ground;
  resistor.kind = kKindResistor;
  // (r x zoom + zoom / 2) / 10.
  EXPECT_EQ(FoundPartRing(ground, 20).radius, 21);
  EXPECT_EQ(FoundPartRing(resistor, 20).radius, 51);
  EXPECT_EQ(FoundPartRing(resistor, 20).centre, (IntPoint{200, 400}));
}

}  // namespace
}  // namespace zb
