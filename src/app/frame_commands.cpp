/*
 * Turns the frame's command ids into actions. EvCommand tries the part-tool table, the palettes,
 * the colour codes and the coarse grids before its own switch, and EvCommandEnable checks in the
 * same order, answering with enabled state and check marks. Handlers act through FrameHost,
 * ToolBars and ContextMenus and keep options in AppSettings. The enabler reads its check marks
 * back from those settings, the bars and the host.
 */
#include "app/frame_commands.h"

#include "app/button_palettes.h"
#include "app/command_ids.h"
#include "app/part_tool_commands.h"
#include "app/tool_cursors.h"
#include "platform/message_box.h"

namespace zb {
namespace {

// -1 marks any non-colour command, letting both dispatchers go on to the next group.
int ColorCodeOfCommand(int command) {
  switch (command) {
    case kCmColorGrey:
      return 1;
    case kCmColorBlue:
      return 2;
    case kCmColorIvory:
      return 3;
    case kCmColorUser:
      return 5;
    default:
      return -1;
  }
}

// 0 is a real spacing here (no coarse grid), so -1 is the not-a-grid result and callers test >= 0.
int CoarseGridOfCommand(int command) {
  switch (command) {
    case kCmCoarseGrid50:
      return 50;
    case kCmCoarseGrid60:
      return 60;
    case kCmCoarseGrid100:
      return 100;
    case kCmCoarseGrid120:
      return 120;
    case kCmCoarseGridNone:
      return 0;
    default:
      return -1;
  }
}

// An enabled command whose check mark follows on.
CommandState Checked(bool on) { return CommandState{true, on}; }

}  // namespace

int FrameCommands::PartCursor() const { return PartCursorId(settings_.cursor_flag); }

void FrameCommands::ResetToolState() {
  menus_.TrimPopupMenus();
  host_.ClosePalettes();
  PaletteOpen = 0;
}

bool FrameCommands::EvCommand(int command) {
  if (const PartToolCommand* c = FindPartToolCommand(command)) {
    host_.SetTool(PartToolCursorId(*c, settings_.cursor_flag), c->tool_code, c->keep_tool);
    return true;
  }
  // PaletteOpen is set before the palette opens; ResetToolState clears it.
  if (const int palette = PaletteIndexOfCommand(command); palette >= 0) {
    PaletteOpen = 1;
    host_.OpenPalette(palette);
    return true;
  }
  if (const int code = ColorCodeOfCommand(command); code >= 0) {
    CmColorSet(code);
    return true;
  }
  if (const int spacing = CoarseGridOfCommand(command); spacing >= 0) {
    CmCoarseGrid(spacing);
    return true;
  }
  switch (command) {
    case kCmToolBar:
      bars_.CmToolBar();
      return true;
    case kCmPartsBar:
      bars_.CmPartsBar();
      return true;
    case kCmBigIcons:
      CmBigIcons();
      return true;
    case kCmSaveStateFlag:
      settings_.win_save_flag = settings_.win_save_flag ? 0 : 1;
      return true;
    case kCmShowFreeTerminals:
      // The flag is read back from the host after setting it, so the stored value is what the host
      // holds.
      host_.SetFreeTerminals(!host_.FreeTerminals());
      settings_.free_term_flag = host_.FreeTerminals() ? 1 : 0;
      return true;
    case kCmFineGrid:
      CmFineGrid();
      return true;
    case kCmJisSymbols:
      CmJisSymbols();
      return true;
    case kCmArrowCursor:
      CmArrowCursor();
      return true;
    case kCmAbout:
      host_.ShowAbout();
      return true;
    default:
      return false;
  }
}

// Returns nullopt for commands not handled here. Part tools are enabled from the generator and
// filter counts, with no check mark.
std::optional<CommandState> FrameCommands::EvCommandEnable(int command) {
  if (FindPartToolCommand(command)) {
    return CommandState{
        PartToolCommandEnabled(command, host_.GeneratorCount(), host_.FilterCount()), std::nullopt};
  }
  if (PaletteIndexOfCommand(command) >= 0) return CommandState{};
  if (const int code = ColorCodeOfCommand(command); code >= 0) {
    return Checked(settings_.color_code == code);
  }
  if (const int spacing = CoarseGridOfCommand(command); spacing >= 0) {
    return Checked(host_.CoarseGrid() == spacing);
  }
  switch (command) {
    case kCmToolBar:
      return Checked(bars_.ToolBarShown != 0);
    case kCmPartsBar:
      return Checked(bars_.PartsBarShown != 0);
    case kCmBigIcons:
      return Checked(bars_.LargeButtons != 0);
    case kCmSaveStateFlag:
      return Checked(settings_.win_save_flag == 1);
    case kCmShowFreeTerminals:
      return Checked(host_.FreeTerminals());
    case kCmFineGrid:
      return Checked(host_.FineGrid() != 0);
    case kCmJisSymbols:
      return Checked(settings_.jis_flag == 1);
    case kCmArrowCursor:
      return Checked(settings_.cursor_flag == 1);
    case kCmAbout:
      return CommandState{};
    default:
      return std::nullopt;
  }
}

void FrameCommands::ShowColorFileError(const std::string& file_name) {
  platform::MessageBox(host_.BoxOwner(),
                       "ﾌｧｲﾙ名 " + file_name + " のﾌｧｲﾙが開けません！\n配色は変わりません。",
                       "ﾌｧｲﾙ読み込み ｴﾗｰ情報", platform::kMbOk);
}

// The code is stored only after the file loads, so a failure keeps the old colours and check mark.
void FrameCommands::CmColorSet(int code) {
  if (!host_.LoadColorFile(code)) {
    ShowColorFileError(host_.ColorFileName(code));
    return;
  }
  settings_.color_code = code;
}

// Toggles between 10 and 0, so any nonzero fine grid turns off; both setting fields follow.
void FrameCommands::CmFineGrid() {
  const int fine = host_.FineGrid() == 0 ? 10 : 0;
  settings_.grid_small = settings_.stored_fine = fine;
  host_.SetGrid(fine, host_.CoarseGrid());
}

// Choosing the current spacing again does nothing, sparing a repaint.
void FrameCommands::CmCoarseGrid(int spacing) {
  if (host_.CoarseGrid() == spacing) return;
  settings_.grid_coarse = settings_.stored_coarse = spacing;
  host_.SetGrid(host_.FineGrid(), spacing);
}

// The flag is flipped before loading so LoadSymbols gets the new choice, and flipped back on
// failure: for example 0 becomes 1, and if the load fails it is 0 again.
void FrameCommands::CmJisSymbols() {
  host_.SetTool(PartCursor(), kToolEdit, false);
  host_.SetGhostConsumed();
  settings_.jis_flag = settings_.jis_flag ? 0 : 1;
  // The symbol reader has shown its message.
  if (!host_.LoadSymbols(settings_.jis_flag != 0)) settings_.jis_flag = settings_.jis_flag ? 0 : 1;
}

// The flag changes first so PartCursor already returns the new cursor.
void FrameCommands::CmArrowCursor() {
  settings_.cursor_flag = settings_.cursor_flag ? 0 : 1;
  host_.SetDefaultCursor(PartCursor());
  host_.SetTool(PartCursor(), kToolEdit, false);
}

// Palettes are closed before the bars change size and rebuilt at the new size.
void FrameCommands::CmBigIcons() {
  host_.ClosePalettes();
  bars_.CmBigIconsBars();
  host_.RebuildPalettes(bars_.LargeButtons != 0);
}

}  // namespace zb
