#pragma once
// The main frame's own commands and enablers: the part and tool commands,
// the palettes, the bars and the view and option commands, over the
// settings the frame keeps and a host that reaches the windows.
#include <optional>
#include <string>

#include "app/app_settings.h"
#include "app/command_router.h"
#include "app/context_menus.h"
#include "app/tool_bars.h"

namespace zb {

class FrameHost {
 public:
  virtual ~FrameHost() = default;
  // --- The schematic window.
  // `cursor` is a cursor id of tool_cursors.h.
  virtual void SetTool(int cursor, int tool_code, bool keep_tool) = 0;
  virtual int GeneratorCount() const = 0;
  virtual int FilterCount() const = 0;
  // The next mouse move must not erase a placing outline.
  virtual void SetGhostConsumed() = 0;
  virtual bool LoadSymbols(bool jis) = 0;
  virtual bool FreeTerminals() const = 0;
  // Sets the option and draws or erases the marks accordingly.
  virtual void SetFreeTerminals(bool on) = 0;
  virtual int FineGrid() const = 0;
  virtual int CoarseGrid() const = 0;
  // New current grids and a repaint with erasing.
  virtual void SetGrid(int fine, int coarse) = 0;
  virtual void SetDefaultCursor(int cursor) = 0;
  // --- The frame.
  virtual void OpenPalette(int index) = 0;  // at the pointer
  virtual void ClosePalettes() = 0;
  virtual void RebuildPalettes(bool large) = 0;
  // Loads colour file `code` (Part of the six); false when it cannot be read.
  virtual bool LoadColorFile(int code) = 0;
  virtual std::string ColorFileName(int code) const = 0;
  virtual const void* BoxOwner() const = 0;
  virtual void ShowAbout() = 0;
};

class FrameCommands : public CommandTarget {
 public:
  FrameCommands(AppSettings& settings, ToolBars& bars, ContextMenus& menus, FrameHost& host)
      : settings_(settings), bars_(bars), menus_(menus), host_(host) {}

  bool EvCommand(int command) override;
  std::optional<CommandState> EvCommandEnable(int command) override;

  // Trims the context menus, closes the palettes, clears PaletteOpen.
  void ResetToolState();
  std::uint8_t PaletteOpen = 0;

  // The cursor of the select tool and of every part.
  int PartCursor() const;

  void ShowColorFileError(const std::string& file_name);

 private:
  void CmColorSet(int code);
  void CmFineGrid();
  void CmCoarseGrid(int spacing);
  void CmJisSymbols();
  void CmArrowCursor();
  void CmBigIcons();

  AppSettings& settings_;
  ToolBars& bars_;
  ContextMenus& menus_;
  FrameHost& host_;
};

}  // namespace zb
