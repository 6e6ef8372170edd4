/*
 * Tests the callbacks that gather a window's children into a SheetObjectList. Each collector is
 * called once per child and filters by the child's id and whether it has a window. A collector may
 * record the child's WindowId in list.kinds, and it stops at its own limit or at the list's
 * capacity. FakeChild answers every SheetObjectChild query from values fixed at construction, so a
 * case controls exactly which test applies. The rect selector also copies each taken child's
 * rectangle into its holder. The count and destroy helpers act only on ids in the sheet-object
 * range.
 */
#include "common/sheet_object_collectors.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace zb {
namespace {

// destroyed counts DestroyAndDelete calls and frees nothing, so the object can still be read after
// a destroy pass.
class FakeChild : public SheetObjectChild {
 public:
  FakeChild(std::int32_t id, bool has_window = true, IntRect rect = {}, bool selectable = true)
      : id_(id), has_window_(has_window), rect_(rect), selectable_(selectable) {}

  std::int32_t WindowId() const override { return id_; }
  bool HasWindow() const override { return has_window_; }
  // Sheet-object status comes only from the id range, so 502 reports false and each id from 400 to
  // 411 used here reports true.
  bool IsSheetObject() const override { return id_ >= kSheetTextBox && id_ <= kSheetGraph; }
  IntRect SheetRect() const override { return rect_; }
  bool SelectableFlag() const override { return selectable_; }
  void DestroyAndDelete() override { ++destroyed; }

  int destroyed = 0;

 private:
  std::int32_t id_;
  bool has_window_;
  IntRect rect_;
  bool selectable_;
};

// Children as the schematic window holds them: sheet objects of every kind,
// one without a window yet, and an instrument window (id 502).
std::vector<std::unique_ptr<FakeChild>> MixedChildren() {
  std::vector<std::unique_ptr<FakeChild>> c;
  // Ids 400 and 409 appear twice, so the expected index lists check that duplicates are all kept
  // and that child order is kept.
  for (std::int32_t id : {400, 408, 409, 410, 411, 502, 400, 409}) {
    c.push_back(std::make_unique<FakeChild>(id));
  }
  // Appended last, a 410 child with no window: no collector list takes index 8, but
  // CountSheetObjects still counts it.
  c.push_back(std::make_unique<FakeChild>(410, false));
  return c;
}

TEST(SheetObjectCollectors, EachTakesItsKindsOfLiveChildrenInChildOrder) {
  using Collector = void (*)(SheetObjectChild*, SheetObjectList&);
  struct Case {
    const char* name;
    Collector collect;
    std::vector<int> indices;  // of MixedChildren
    // When false, the collector must leave each kinds slot at 0 rather than storing the id.
    bool kinds;
  };
  const Case cases[] = {
      {"all", CollectSheetObjects, {0, 1, 2, 3, 4, 6, 7}, true},
      {"all, second list", CollectSheetObjects2, {0, 1, 2, 3, 4, 6, 7}, false},
      {"texts", CollectTexts, {0, 6}, false},
      {"answer boxes", CollectAnswerBoxes, {1}, false},
      {"pictures", CollectPictures, {2, 7}, true},
      {"buttons", CollectButtons, {3}, false},
      {"graphs", CollectGraphs, {4}, false},
  };
  auto children = MixedChildren();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SheetObjectList list;
    for (auto& child : children) c.collect(child.get(), list);
    ASSERT_EQ(list.count, static_cast<int>(c.indices.size()));
    for (std::size_t i = 0; i < c.indices.size(); ++i) {
      EXPECT_EQ(list.objects[i], children[c.indices[i]].get());
      EXPECT_EQ(list.kinds[i], c.kinds ? children[c.indices[i]]->WindowId() : 0);
    }
  }
}

TEST(SheetObjectCollectors, LimitsAndListPlaces) {
  struct Case {
    const char* name;
    void (*collect)(SheetObjectChild*, SheetObjectList&);
    std::int32_t id;
    std::size_t places;
    int offered;
    int expected;
  };
  // places is the capacity passed to the list's constructor, and expected is whichever bound is
  // reached first. For example, 50 answer boxes offered to 40 places stop at 40.
  const Case cases[] = {
      {"buttons stop at 150", CollectButtons, 410, 460, 200, 150},
      {"texts stop at 300", CollectTexts, 400, 460, 400, 300},
      {"all stop at 460", CollectSheetObjects, 409, 600, 500, 460},
      {"graphs: no limit of their own", CollectGraphs, 411, 460, 20, 20},
      {"answer boxes stop at the list's places", CollectAnswerBoxes, 408, 40, 50, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One child is offered repeatedly, so these collectors accept duplicates and only a count
    // bound stops them.
    FakeChild child(c.id);
    SheetObjectList list(c.places);
    for (int i = 0; i < c.offered; ++i) c.collect(&child, list);
    EXPECT_EQ(list.count, c.expected);
  }
}

TEST(SheetObjectCollectors, TextsInRect) {
  const IntRect band{100, 100, 300, 300};
  struct Case {
    const char* name;
    FakeChild child;
    std::int32_t mode;
    bool taken;
  };
  // Each case breaks one condition: rect inside the band, text id, window present, selectable flag
  // set and a mode other than 2. Coinciding edges are taken in mode 1.
  const Case cases[] = {
      {"inside", FakeChild(400, true, {120, 120, 200, 200}), 0, true},
      {"edges coincide, mode 1", FakeChild(400, true, {100, 100, 300, 300}), 1, true},
      {"crosses the right edge", FakeChild(400, true, {120, 120, 301, 200}), 0, false},
      {"starts above", FakeChild(400, true, {120, 99, 200, 200}), 0, false},
      {"selection mode 2", FakeChild(400, true, {120, 120, 200, 200}), 2, false},
      {"answer box", FakeChild(408, true, {120, 120, 200, 200}), 0, false},
      {"no window", FakeChild(400, false, {120, 120, 200, 200}), 0, false},
      {"flag clear", FakeChild(400, true, {120, 120, 200, 200}, false), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextRectSelection holder;
    holder.selection = band;
    holder.mode = c.mode;
    FakeChild child = c.child;
    CollectTextsInRect(&child, holder);
    // Unlike the plain collectors, offering the same child again must not add a second entry.
    CollectTextsInRect(&child, holder);  // never twice
    ASSERT_EQ(holder.selected.count, c.taken ? 1 : 0);
    if (c.taken) {
      EXPECT_EQ(holder.selected.objects[0], &child);
      EXPECT_EQ(holder.rects[0], child.SheetRect());
    }
  }
  TextRectSelection holder;
  holder.selection = band;
  // 310 qualifying texts give 300, the same cap CollectTexts keeps.
  std::vector<FakeChild> many(310, FakeChild(400, true, {150, 150, 160, 160}));
  for (FakeChild& c : many) CollectTextsInRect(&c, holder);
  EXPECT_EQ(holder.selected.count, 300);
}

TEST(SheetObjectCollectors, CountAndDestroyOnlySheetObjects) {
  auto children = MixedChildren();
  // Starting at 3 shows that CountSheetObjects adds to the caller's value instead of resetting it.
  // 8 of the 9 children count, all but id 502.
  std::int32_t counter = 3;
  for (auto& c : children) CountSheetObjects(c.get(), counter);
  EXPECT_EQ(counter, 3 + 8);  // the window-less button counts too
  for (auto& c : children) DestroySheetObject(c.get());
  for (auto& c : children) EXPECT_EQ(c->destroyed, c->WindowId() == 502 ? 0 : 1);
}

}  // namespace
}  // namespace zb
