// The command table against the layouts built from it: every place a command
// stands finds what it shows there, and the facts kept beside the table
// (accelerator keys, part kinds) agree with its rows.
#include "app/command_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/bar_gadget_table.h"
#include "app/button_palettes.h"
#include "app/context_menus.h"
#include "app/main_menu.h"
#include "app/tool_cursors.h"
#include "model/part_kind.h"

namespace zb {
namespace {

// Every command any context menu can show.
std::set<int> ContextMenuIds() {
  using Builder = void (ContextMenus::*)();
  std::set<int> ids;
  auto collect = [&ids](const ContextMenu& menu) {
    for (const ContextMenuItem& item : menu) {
      if (!item.separator) ids.insert(item.id);
    }
  };
  for (Builder build :
       {&ContextMenus::AddBasicMenu, &ContextMenus::AddRestoreMenu, &ContextMenus::AddCopyMenu,
        &ContextMenus::AddTextMenu, &ContextMenus::AddPartMenu, &ContextMenus::AddSwitchGangMenu}) {
    ContextMenus menus;
    (menus.*build)();
    for (int choice : {kPopupGeneral, kPopupZoom, kPopupEdit}) collect(*menus.Menu(choice));
  }
  ContextMenus menus;
  menus.AddSelectToolMenu(true);
  collect(menus.General());
  return ids;
}

TEST(CommandTableTest, OneRowPerCommand) {
  std::set<int> ids;
  for (const CommandRow& row : CommandTable()) {
    SCOPED_TRACE(row.id);
    EXPECT_TRUE(ids.insert(row.id).second);
    EXPECT_EQ(FindCommand(row.id), &row);
  }
  EXPECT_EQ(FindCommand(0), nullptr);
}

// A menu item, a context-menu item, a bar button or a palette button whose
// command has no row, no text, no hint or no picture would show up blank.
TEST(CommandTableTest, EveryPlacedCommandHasWhatItsPlaceShows) {
  std::set<int> in_menus;
  for (const MenuEntry& e : MainMenuEntries()) {
    if (e.kind == MenuEntry::kSeparator || e.id == 0) continue;
    SCOPED_TRACE(e.id);
    in_menus.insert(e.id);
    ASSERT_NE(FindCommand(e.id), nullptr);
    EXPECT_NE(e.text, nullptr);
    EXPECT_STREQ(e.text, CommandText(e.id));
    EXPECT_NE(CommandHint(e.id), nullptr);
  }
  for (int id : ContextMenuIds()) {
    SCOPED_TRACE(id);
    in_menus.insert(id);
    EXPECT_NE(CommandText(id), nullptr);
    EXPECT_NE(CommandHint(id), nullptr);
  }
  // And the other way round: a menu text no menu shows is a command that
  // lost its place.
  for (const CommandRow& row : CommandTable()) {
    if (row.text) {
      EXPECT_TRUE(in_menus.count(row.id)) << row.id;
    }
  }

  std::set<int> buttons;
  for (const BarGadget& g : BarGadgetTable()) {
    if (g.kind == BarGadget::kButton) buttons.insert(g.command);
  }
  for (const ButtonPaletteSpec& palette : ButtonPalettes()) {
    EXPECT_TRUE(in_menus.count(palette.command)) << palette.command;
    buttons.insert(palette.buttons.begin(), palette.buttons.end());
  }
  for (int id : buttons) {
    SCOPED_TRACE(id);
    const CommandRow* row = FindCommand(id);
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->large_picture, 0);
    EXPECT_NE(row->hint, nullptr);
  }
}

// The key a menu text names after its tab is the key that runs it.
TEST(CommandTableTest, ShownKeysAreTheAccelerators) {
  for (const CommandRow& row : CommandTable()) {
    if (!row.text) continue;
    const std::string text = row.text;
    const std::size_t at = text.find("\tCtrl+");
    if (at == std::string::npos) continue;
    SCOPED_TRACE(row.id);
    const std::string key = text.substr(at + 6);
    ASSERT_EQ(key.size(), 1u);
    bool found = false;
    for (const Accelerator& a : AcceleratorTable()) {
      found |= a.command == row.id && a.virtual_key == key[0];
    }
    EXPECT_TRUE(found);
  }
}

// A part command places the kind whose placing command the part table
// names; a tool command's tool has a cursor.
TEST(CommandTableTest, PartAndToolRowsAgreeWithThePartTableAndTheCursors) {
  int parts = 0;
  for (const CommandRow& row : CommandTable()) {
    if (row.tool == kNoTool) continue;
    SCOPED_TRACE(row.id);
    if (const PartKindInfo* info = FindPartKindInfo(row.tool)) {
      ++parts;
      EXPECT_EQ(info->command, row.id);
    } else {
      EXPECT_NE(ToolCursorId(row.tool, 0), kCursorNone);
    }
  }
  EXPECT_EQ(parts, 37);
}

}  // namespace
}  // namespace zb
