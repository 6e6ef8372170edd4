#pragma once
// The schematic's context menus as the frame keeps them: the general menu
// 2150, the zoom menu 14000 and the edit menu 14020. The builders insert the
// items of the current tool at the top; the trim takes them out again before
// the next command.
#include <string>
#include <vector>

#include "schematic/schematic_ids.h"

namespace zb {

struct ContextMenuItem {
  int id;            // command, or a separator's private id
  std::string text;  // UTF-8; empty for a separator
  bool separator = false;
  friend bool operator==(const ContextMenuItem&, const ContextMenuItem&) = default;
};

using ContextMenu = std::vector<ContextMenuItem>;

// Menu choice of ShowPopupMenu.
inline constexpr int kPopupGeneral = 0;
inline constexpr int kPopupZoom = 1;
inline constexpr int kPopupEdit = 2;

class ContextMenus {
 public:
  ContextMenus();  // LoadPopupMenus

  const ContextMenu& General() const { return general_; }
  const ContextMenu& Zoom() const { return zoom_; }
  const ContextMenu& Edit() const { return edit_; }
  // 0 general, 1 zoom, 2 edit; null for any other choice.
  const ContextMenu* Menu(int choice) const;

  // Builders of the general menu, one per tool family.
  void AddBasicMenu();
  void AddRestoreMenu();
  void AddCopyMenu();
  void AddTextMenu();
  void AddPartMenu();  // trims both menus first
  void AddSelectToolMenu(bool can_paste);
  // The switch-gang items at the top of the edit menu.
  void AddSwitchGangMenu();

  void TrimPopupMenus();

  // Fixed items: the palette commands of the general menu, the edit menu's.
  static constexpr std::size_t kGeneralFixed = 5;
  static constexpr std::size_t kEditFixed = 9;

 private:
  // Inserts `items` (top to bottom) above the menu's first fixed item.
  static void InsertAbove(ContextMenu& menu, std::size_t fixed, std::vector<ContextMenuItem> items);

  ContextMenu general_;
  ContextMenu zoom_;
  ContextMenu edit_;
};

// What the schematic window's right button tells about its state.
struct ContextMenuRequest {
  int tool = kToolEdit;
  int zoom_mode = 0;
  bool has_selection = false;
  bool selection_has_switch = false;
  bool can_paste = false;
};

// The right button's choice: the zoom menu in zoom mode, the edit menu for a
// selection under the select tool, else the general menu with the items of
// the current tool. Inserts the items and returns the menu choice.
int BuildContextMenuFor(ContextMenus& menus, const ContextMenuRequest& request);

}  // namespace zb
