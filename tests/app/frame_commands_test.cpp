/*
 * Tests how FrameCommands, reached through CommandRouter, turn frame commands into calls on a fake
 * host and into changes of AppSettings. It also checks palette placement and the main menu's hint
 * and accelerator tables. FakeFrameHost plays three roles: the FrameHost whose calls it records,
 * the CommandRouterHost whose zoom mode and popup flag the router resets, and a CommandTarget
 * standing for the schematic window, which answers only the zoom command range. The router holds
 * the host and FrameCommands as its targets. Each test sends commands with EvCommand or asks
 * EvCommandEnable, then checks the recorded fields and settings.
 */
#include "app/frame_commands.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/button_palettes.h"
#include "app/command_ids.h"
#include "app/command_router.h"
#include "app/command_table.h"
#include "app/main_menu.h"
#include "app/part_tool_commands.h"
#include "platform/message_box_recorder.h"

namespace zb {
namespace {

struct SetToolCall {
  int cursor, tool, keep;
  // keep is held as 0 or 1 so that expected calls can be written as brace lists and compared with
  // the defaulted ==.
  friend bool operator==(const SetToolCall&, const SetToolCall&) = default;
};

// The windows around the frame: a schematic window with its tool, grids and
// symbol set, and the palettes.
class FakeFrameHost : public FrameHost, public CommandRouterHost, public CommandTarget {
 public:
  // Besides recording each call, the fake keeps the last tool so tests can check which tool a
  // command left.
  void SetTool(int cursor, int tool, bool keep) override {
    tool_calls.push_back({cursor, tool, keep ? 1 : 0});
    current_tool = tool;
  }
  int GeneratorCount() const override { return generators; }
  int FilterCount() const override { return filters; }
  void SetGhostConsumed() override { ghost_consumed = true; }
  bool LoadSymbols(bool jis) override {
    loads.push_back(jis);
    return symbols_ok;
  }
  bool FreeTerminals() const override { return free_terminals; }
  void SetFreeTerminals(bool on) override { free_terminals = on; }
  int FineGrid() const override { return fine; }
  int CoarseGrid() const override { return coarse; }
  // Counting repaints lets a grid command that changes nothing show up as an unchanged count.
  void SetGrid(int f, int c) override {
    fine = f;
    coarse = c;
    ++repaints;
  }
  void SetDefaultCursor(int cursor) override { default_cursor = cursor; }
  void OpenPalette(int index) override { open_palette = index; }
  void ClosePalettes() override { open_palette = -1; }
  void RebuildPalettes(bool large) override { palettes_large = large; }
  // Only the code equal to missing_color_file fails to load. With the default of -1, every code
  // used here loads.
  bool LoadColorFile(int code) override { return code != missing_color_file; }
  std::string ColorFileName(int code) const override { return "file" + std::to_string(code); }
  const void* BoxOwner() const override { return this; }
  void ShowAbout() override {}

  // CommandRouterHost
  void SetZoomMode(int mode) override { zoom_mode = mode; }
  void ResetToolState() override {
    // The pointer is set in the fixture's constructor after the host exists, hence the null check.
    if (commands) commands->ResetToolState();
  }
  void ClearPopupMenuOpen() override { popup_menu_open = 0; }

  // The schematic window's own commands: the zoom menu.
  bool EvCommand(int command) override {
    // The range from kCmZoomIn to kCmZoomStandard + 3 stands for the schematic window's zoom menu.
    // Commands outside it are refused and not recorded.
    if (command < kCmZoomIn || command > kCmZoomStandard + 3) return false;
    schematic_commands.push_back(command);
    return true;
  }
  std::optional<CommandState> EvCommandEnable(int command) override {
    // Commands outside the zoom range get no state from this target, while commands in it get a
    // default CommandState.
    if (command < kCmZoomIn || command > kCmZoomStandard + 3) return std::nullopt;
    return CommandState{};
  }

  FrameCommands* commands = nullptr;
  std::vector<SetToolCall> tool_calls;
  // 25 is the tool kCmSelectTool sets in the table of PartAndToolCommandsSetTheirTools.
  int current_tool = 25;
  int generators = 0, filters = 0;
  bool ghost_consumed = false;
  std::vector<bool> loads;
  bool symbols_ok = true;
  bool free_terminals = true;
  // The fine grid toggles between 0 and this 10 in CoarseGridOfTheCurrentValueDoesNothing.
  int fine = 10, coarse = 60, repaints = 0;
  int default_cursor = -1;
  int open_palette = -1;
  bool palettes_large = false;
  int missing_color_file = -1;
  // Both start at 1 so tests can see the router reset them to 0.
  int zoom_mode = 1;
  int popup_menu_open = 1;
  std::vector<int> schematic_commands;
};

class FrameCommandsTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so commands and router come after host and the objects
  // they refer to. Only the host's back pointer must wait for the constructor body.
  FrameCommandsTest() { host.commands = &commands; }

  AppSettings settings;
  ToolBars bars;
  ContextMenus menus;
  FakeFrameHost host;
  FrameCommands commands{settings, bars, menus, host};
  CommandRouter router{host, {&host, &commands}};
};

TEST_F(FrameCommandsTest, RoutingEndsZoomModeExceptForTheZoomCommands) {
  struct Case {
    int command;
    int zoom_mode_after;
  } const cases[] = {
      {kCmZoomLarger, 0},  // Ctrl with plus: a plain command ends zoom mode first
      {14005, 1},          // the zoom menu keeps it
      {kCmZoomModeToggle, 1},
      {kCmZoomIn, 1},
      {kCmZoomEnd, 1},
      {kCmResistor, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    host.zoom_mode = 1;
    host.popup_menu_open = 1;
    router.EvCommand(c.command);
    EXPECT_EQ(host.zoom_mode, c.zoom_mode_after);
    EXPECT_EQ(host.popup_menu_open, 0);
  }
  // Only commands in the host's zoom range are recorded. kCmZoomModeToggle keeps zoom mode yet is
  // not among them.
  EXPECT_EQ(host.schematic_commands,
            (std::vector<int>{kCmZoomLarger, 14005, kCmZoomIn, kCmZoomEnd}));
}

TEST_F(FrameCommandsTest, PalettesCloseBeforeTheNextCommand) {
  // Palette parts opens palette 4 and sets PaletteOpen. Palette virtual then shows palette 2.
  router.EvCommand(kCmPaletteParts);
  EXPECT_EQ(host.open_palette, 4);
  EXPECT_EQ(commands.PaletteOpen, 1);
  // Another palette command leaves only its own palette open.
  router.EvCommand(kCmPaletteVirtual);
  EXPECT_EQ(host.open_palette, 2);
  // A part button of the palette closes it, then the tool is set.
  router.EvCommand(kCmResistor);
  EXPECT_EQ(host.open_palette, -1);
  EXPECT_EQ(commands.PaletteOpen, 0);
  // After the palette closes, the resistor command sets tool 31.
  EXPECT_EQ(host.current_tool, 31);
}

TEST_F(FrameCommandsTest, PartAndToolCommandsSetTheirTools) {
  settings.cursor_flag = 0;  // part cursor 24006
  struct Case {
    int command;
    SetToolCall call;
  } const cases[] = {
      {kCmSelectTool, {24006, 25, 1}}, {kCmDeleteTool, {24002, 22, 0}},
      {kCmMoveTool, {24003, 23, 0}},   {kCmSettingsTool, {24004, 24, 0}},
      {801, {24006, 41, 0}},           {802, {24006, 40, 0}},
      {341, {24006, 44, 0}},           {391, {24006, 56, 0}},
      {397, {24006, 62, 0}},           {354, {24006, 39, 0}},
      {401, {24006, 66, 0}},           {822, {24006, 38, 0}},
      {823, {24006, 30, 0}},           {388, {24006, 54, 0}},
      {428, {24006, 92, 0}},           {845, {24006, 45, 0}},
      {835, {24006, 31, 0}},           {390, {24006, 55, 0}},
      {866, {24006, 32, 0}},           {844, {24006, 35, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    host.tool_calls.clear();
    EXPECT_TRUE(router.EvCommand(c.command));
    ASSERT_EQ(host.tool_calls.size(), 1u);
    EXPECT_EQ(host.tool_calls[0], c.call);
  }
  // The cases above check 20 of the 41 entries.
  EXPECT_EQ(PartToolCommands().size(), 41u);
  // With the arrow option the select tool and the parts take the system arrow.
  settings.cursor_flag = 1;
  host.tool_calls.clear();
  router.EvCommand(kCmResistor);
  // With cursor_flag 1 the cursor passed is 0 rather than 24006.
  EXPECT_EQ(host.tool_calls.at(0).cursor, 0);
}

TEST_F(FrameCommandsTest, GeneratorAndFilterLimitsDisableTheirCommands) {
  EXPECT_TRUE(router.EvCommandEnable(801).enabled);
  host.generators = 8;
  // Command 801 is grayed once 8 generators exist and enabled again at 7.
  EXPECT_FALSE(router.EvCommandEnable(801).enabled);
  host.generators = 7;
  EXPECT_TRUE(router.EvCommandEnable(801).enabled);
  host.filters = 5;
  EXPECT_FALSE(router.EvCommandEnable(341).enabled);
  // Five filters gray 341 but leave 835 enabled.
  EXPECT_TRUE(router.EvCommandEnable(835).enabled);
  // A command nothing answers is grayed.
  EXPECT_EQ(router.EvCommandEnable(24337), (CommandState{false, std::nullopt}));
  EXPECT_FALSE(router.EvCommand(24337));
}

TEST_F(FrameCommandsTest, CoarseGridOfTheCurrentValueDoesNothing) {
  router.EvCommand(kCmCoarseGrid100);
  router.EvCommand(kCmCoarseGrid100);
  // The second kCmCoarseGrid100 finds the grid already at 100 and does not repaint, so the count
  // stays 1.
  EXPECT_EQ(host.repaints, 1);
  EXPECT_EQ(host.coarse, 100);
  EXPECT_EQ(settings.stored_coarse, 100);
  // The check mark follows the current coarse value: 100 is checked and 60 is not.
  EXPECT_EQ(router.EvCommandEnable(kCmCoarseGrid100), (CommandState{true, true}));
  EXPECT_EQ(router.EvCommandEnable(kCmCoarseGrid60), (CommandState{true, false}));
  router.EvCommand(kCmFineGrid);
  EXPECT_EQ(host.fine, 0);
  EXPECT_EQ(settings.stored_fine, 0);
  // The fine-grid command toggles 10 to 0 and back, and is unchecked while fine is 0.
  EXPECT_EQ(router.EvCommandEnable(kCmFineGrid), (CommandState{true, false}));
  router.EvCommand(kCmFineGrid);
  EXPECT_EQ(host.fine, 10);
}

TEST_F(FrameCommandsTest, UnreadableColourFileKeepsTheColourSet) {
  // The recorder captures message boxes instead of showing them, so their text and caption can be
  // checked.
  platform::MessageBoxRecorder boxes;
  settings.color_code = 1;
  host.missing_color_file = 5;
  router.EvCommand(kCmColorUser);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  // The file name in the text comes from ColorFileName(5).
  EXPECT_EQ(boxes.boxes()[0].text, "ﾌｧｲﾙ名 file5 のﾌｧｲﾙが開けません！\n配色は変わりません。");
  EXPECT_EQ(boxes.boxes()[0].caption, "ﾌｧｲﾙ読み込み ｴﾗｰ情報");
  EXPECT_EQ(settings.color_code, 1);
  // The checks follow the kept colour code 1, not the failed user choice.
  EXPECT_EQ(router.EvCommandEnable(kCmColorGrey), (CommandState{true, true}));
  EXPECT_EQ(router.EvCommandEnable(kCmColorUser), (CommandState{true, false}));
  router.EvCommand(kCmColorBlue);
  EXPECT_EQ(settings.color_code, 2);
}

TEST_F(FrameCommandsTest, JisSwitchLeavesTheSelectToolAndRevertsOnFailure) {
  router.EvCommand(kCmResistor);
  router.EvCommand(kCmJisSymbols);
  // Switching the symbol set leaves the resistor tool for tool 25 and sets the ghost flag on the
  // host.
  EXPECT_EQ(host.current_tool, 25);
  EXPECT_TRUE(host.ghost_consumed);
  EXPECT_EQ(settings.jis_flag, 1);
  EXPECT_EQ(host.loads, std::vector<bool>{true});
  host.symbols_ok = false;
  router.EvCommand(kCmJisSymbols);
  EXPECT_EQ(host.loads.back(), false);
  // The second switch tries LoadSymbols(false). The load fails, so jis_flag returns to 1.
  EXPECT_EQ(settings.jis_flag, 1);  // the failed reload reverts the option
}

TEST_F(FrameCommandsTest, OptionTogglesAndTheirChecks) {
  settings.cursor_flag = 1;
  router.EvCommand(kCmArrowCursor);
  EXPECT_EQ(settings.cursor_flag, 0);
  EXPECT_EQ(host.default_cursor, 24006);
  // Here the select tool is set with keep 0, unlike the command kCmSelectTool.
  EXPECT_EQ(host.tool_calls.back(), (SetToolCall{24006, 25, 0}));
  router.EvCommand(kCmSaveStateFlag);
  EXPECT_EQ(settings.win_save_flag, 0);
  EXPECT_EQ(router.EvCommandEnable(kCmSaveStateFlag), (CommandState{true, false}));
  router.EvCommand(kCmShowFreeTerminals);
  EXPECT_FALSE(host.free_terminals);
  // The toggle turns the host's free terminals off and stores 0 in settings.
  EXPECT_EQ(settings.free_term_flag, 0);
}

TEST(PalettePlacementTest, KeepsThePaletteInsideTheFrame) {
  const IntRect frame{100, 100, 1100, 800};
  struct Case {
    const char* name;
    IntPoint pointer;
    int height, width;
    IntPoint expected;
  } const cases[] = {
      {"room enough", {300, 300}, 35, 175, {300, 300}},
      // The parts palette counts 3 pixels high whatever it draws.
      {"parts palette 2 px above the bottom", {300, 798}, 3, 280, {300, 795}},
      {"virtual parts at the right edge", {1000, 300}, 35, 280, {720, 300}},
      {"exactly fitting", {820, 765}, 35, 280, {820, 765}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlacePalette(frame, c.pointer, c.height, c.width), c.expected);
  }
  EXPECT_EQ(PaletteIndexOfCommand(kCmPaletteParts), 4);
  EXPECT_EQ(PalettePictureId(kCmResistor, true), 2218);
  // With false, the command itself serves as the picture id.
  EXPECT_EQ(PalettePictureId(kCmResistor, false), kCmResistor);
}

// Every command of the menu has its hint, and the accelerators reach the
// zoom steps from both plus and both minus keys.
TEST(MainMenuTest, EveryCommandHasAHintAndTheAcceleratorsAreComplete) {
  for (const MenuEntry& e : MainMenuEntries()) {
    // Only command entries need hints, and 24401 has none.
    if (e.kind != MenuEntry::kCommand) continue;
    SCOPED_TRACE(e.id);
    EXPECT_NE(CommandHint(e.id), nullptr);
  }
  EXPECT_STREQ(CommandHint(835), "抵抗器を使う");
  EXPECT_EQ(CommandHint(24401), nullptr);
  std::map<int, std::vector<int>> keys;
  // Keys are gathered per command in table order, so each zoom command expects its three keys in
  // that order.
  for (const Accelerator& a : AcceleratorTable()) keys[a.command].push_back(a.virtual_key);
  EXPECT_EQ(keys[kCmZoomLarger], (std::vector<int>{kVkOemPlus, kVkAdd, kVkUp}));
  EXPECT_EQ(keys[kCmZoomSmaller], (std::vector<int>{kVkOemMinus, kVkSubtract, kVkDown}));
  EXPECT_EQ(AcceleratorTable().size(), 20u);
}

}  // namespace
}  // namespace zb
