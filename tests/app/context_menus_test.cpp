/*
 * Checks `ContextMenus`: its builders insert command items above the fixed items at the end of the
 * general, zoom and edit popups, `TrimPopupMenus` removes what was inserted, and
 * `BuildContextMenuFor` picks the popup and builder from the tool and state of a right-click.
 * `Ids` flattens a menu into its ids, with -1 for each separator, so a test can compare a whole
 * layout at once. Builders add to whatever is already there unless the menus are trimmed first,
 * which is why the tests trim between builds.
 */
#include "app/context_menus.h"

#include <gtest/gtest.h>

#include <vector>

namespace zb {
namespace {

// Separators become -1, so their positions are compared along with the ids.
std::vector<int> Ids(const ContextMenu& menu) {
  std::vector<int> ids;
  for (const ContextMenuItem& item : menu) ids.push_back(item.separator ? -1 : item.id);
  return ids;
}

// Every builder keeps the same fixed ending 810, 820, 340, 350, 800 and inserts its items above
// it. The part builder is the one layout without 816 and with two items of its own.
TEST(ContextMenusTest, BuildersInsertAboveTheFixedItems) {
  using Builder = void (ContextMenus::*)();
  struct Case {
    const char* name;
    Builder build;
    std::vector<int> ids;
  } const cases[] = {
      {"wire and junction", &ContextMenus::AddBasicMenu, {2100, 816, -1, 810, 820, 340, 350, 800}},
      {"delete", &ContextMenus::AddRestoreMenu, {2100, 816, -1, 818, -1, 810, 820, 340, 350, 800}},
      {"move", &ContextMenus::AddCopyMenu, {2100, 816, -1, 819, -1, 810, 820, 340, 350, 800}},
      {"settings", &ContextMenus::AddTextMenu, {2100, 816, -1, 817, -1, 810, 820, 340, 350, 800}},
      {"part", &ContextMenus::AddPartMenu, {2100, -1, 2101, 2102, -1, 810, 820, 340, 350, 800}},
  };
  // A fresh `ContextMenus` per case, so an earlier builder's items cannot appear in the next
  // layout.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ContextMenus menus;
    (menus.*c.build)();
    EXPECT_EQ(Ids(menus.General()), c.ids);
  }
}

// Trimming before each build keeps repeated right-clicks from stacking the same items.
TEST(ContextMenusTest, TwoRightClicksShowTheRestoreItemOnce) {
  ContextMenus menus;
  for (int click = 0; click < 2; ++click) {
    menus.TrimPopupMenus();  // the right button resets the tool state first
    menus.AddRestoreMenu();
  }
  int restore_items = 0;
  for (const ContextMenuItem& item : menus.General()) restore_items += item.id == 818;
  EXPECT_EQ(restore_items, 1);
  // The part builder trims by itself.
  menus.AddPartMenu();
  // The part layout has 10 entries; that count is reached after a restore build only because
  // `AddPartMenu` removed the restore items first.
  EXPECT_EQ(menus.General().size(), 10u);
}

// With pasteable data, four more items (24322 to 24325) and a separator follow the 24329 group;
// everything else stays the same.
TEST(ContextMenusTest, SelectToolMenuWithAndWithoutPasteableData) {
  ContextMenus menus;
  menus.AddSelectToolMenu(false);
  EXPECT_EQ(Ids(menus.General()), (std::vector<int>{816, -1, 24321, 24329, -1, 2122, 14011, 14012,
                                                    -1, 810, 820, 340, 350, 800}));
  // Without this trim, the second build would be added on top of the first.
  menus.TrimPopupMenus();
  menus.AddSelectToolMenu(true);
  EXPECT_EQ(Ids(menus.General()),
            (std::vector<int>{816, -1, 24321, 24329, -1, 24322, 24323, 24324, 24325, -1, 2122,
                              14011, 14012, -1, 810, 820, 340, 350, 800}));
}

// The switch gang builder puts 14023, 14022 and 14021 at the head of the edit popup, in that
// order.
TEST(ContextMenusTest, SwitchGangItemsLeadTheEditMenuAndAreTrimmed) {
  ContextMenus menus;
  menus.AddSwitchGangMenu();
  EXPECT_EQ(Ids(menus.Edit()).front(), 14023);
  EXPECT_EQ(Ids(menus.Edit())[1], 14022);
  EXPECT_EQ(Ids(menus.Edit())[2], 14021);
  // Trimming returns the edit popup to its `kEditFixed` fixed items.
  menus.TrimPopupMenus();
  EXPECT_EQ(menus.Edit().size(), ContextMenus::kEditFixed);
  // The zoom popup's fixed items start with 14001.
  EXPECT_EQ(Ids(*menus.Menu(kPopupZoom)).front(), 14001);
  // `Menu` returns null for a choice past the three popups.
  EXPECT_EQ(menus.Menu(3), nullptr);
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

// Each request gives a tool and state. The chosen popup is returned, and the first id of the
// general popup shows which builder ran: 2100 for the wire, move and resistor cases, and 816 for
// the select tool. Zoom and selection leave the general popup starting with its fixed item 810.
TEST(ContextMenusTest, RightButtonChoosesByToolAndState) {
  struct Case {
    const char* name;
    ContextMenuRequest request;
    int choice;
    int first_id;
  } const cases[] = {
      {"zoom mode", {31, 1}, kPopupZoom, 810},
      {"selection", {25, 0, true, true}, kPopupEdit, 810},
      {"wire", {20}, kPopupGeneral, 2100},
      {"move", {23}, kPopupGeneral, 2100},
      {"select tool", {25}, kPopupGeneral, 816},
      {"resistor", {31}, kPopupGeneral, 2100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ContextMenus menus;
    // A fresh `ContextMenus` per case, so the general popup holds only what this request built.
    EXPECT_EQ(BuildContextMenuFor(menus, c.request), c.choice);
    EXPECT_EQ(menus.General().front().id, c.first_id);
  }
  ContextMenus menus;
  // A selection also runs the switch gang builder, so the edit popup then starts with 14023.
  BuildContextMenuFor(menus, {25, 0, true, true});
  EXPECT_EQ(menus.Edit().front().id, 14023);
}

}  // namespace
}  // namespace zb
