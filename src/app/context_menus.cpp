/*
 * Keeps the schematic's three context menus and the per-tool items inserted into them. The
 * constructor builds each menu's fixed items; each builder inserts its items just above the fixed
 * items of the general or edit menu, and TrimPopupMenus takes everything above them away again.
 * Only AddPartMenu trims first, so calling any other builder twice without a trim in between
 * stacks its items. BuildContextMenuFor reads the right button's request, calls the matching
 * builder and returns the menu choice that Menu maps back to a menu.
 */
#include "app/context_menus.h"

#include <utility>

#include "app/command_table.h"
#include "schematic/schematic_ids.h"

namespace zb {
namespace {

// An item with its row's text, or with a text of its own.
ContextMenuItem Item(int id, const char* text) { return {id, text, false}; }
// The text is the command table's text for the id.
ContextMenuItem Item(int id) { return Item(id, CommandText(id)); }
// Separators carry private ids (6 to 9, one per separator of a builder);
// they only serve as insertion anchors.
ContextMenuItem Separator(int id) { return {id, std::string(), true}; }

}  // namespace

// The general menu's 5 items and the edit menu's 9 are exactly kGeneralFixed and kEditFixed, which
// the insert and trim rely on; the zoom menu is never changed afterwards.
ContextMenus::ContextMenus() {
  general_ = {Item(kCmPaletteTools), Item(kCmPaletteParts), Item(kCmPaletteVirtual),
              Item(kCmPaletteDigital), Item(kCmPaletteInstruments)};
  zoom_ = {Item(kCmZoomIn),  Item(kCmZoomOut), Separator(0),    Item(kCmZoom200), Item(kCmZoom140),
           Item(kCmZoom100), Item(kCmZoom80),  Item(kCmZoom40), Separator(0),     Item(kCmZoomEnd)};
  edit_ = {Item(kCmPartSettings), Separator(0),       Item(kCmEditCut),
           Item(kCmEditCopy),     Item(kCmEditPaste), Item(kCmDeleteSelection),
           Separator(0),          Item(kCmRotate),    Item(kCmPolarity)};
}

const ContextMenu* ContextMenus::Menu(int choice) const {
  switch (choice) {
    case kPopupGeneral:
      return &general_;
    case kPopupZoom:
      return &zoom_;
    case kPopupEdit:
      return &edit_;
    default:
      return nullptr;
  }
}

void ContextMenus::InsertAbove(ContextMenu& menu, std::size_t fixed,
                               std::vector<ContextMenuItem> items) {
  // The insert point counts back from the end: with only the 5 fixed items it is 0, and after a
  // builder added 3 it is 3, so later items go just above the fixed ones, below earlier ones; a
  // menu shorter than `fixed` gets them at the top.
  const std::size_t at = menu.size() >= fixed ? menu.size() - fixed : 0;
  menu.insert(menu.begin() + static_cast<std::ptrdiff_t>(at),
              std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
}

void ContextMenus::AddBasicMenu() {
  InsertAbove(general_, kGeneralFixed, {Item(kCmSelectTool), Item(kCmRedraw), Separator(6)});
}

void ContextMenus::AddRestoreMenu() {
  InsertAbove(
      general_, kGeneralFixed,
      {Item(kCmSelectTool), Item(kCmRedraw), Separator(7), Item(kCmPasteBufferD), Separator(6)});
}

void ContextMenus::AddCopyMenu() {
  InsertAbove(
      general_, kGeneralFixed,
      {Item(kCmSelectTool), Item(kCmRedraw), Separator(7), Item(kCmPasteBufferC), Separator(6)});
}

void ContextMenus::AddTextMenu() {
  InsertAbove(general_, kGeneralFixed,
              {Item(kCmSelectTool), Item(kCmRedraw), Separator(7), Item(kCmNewText), Separator(6)});
}

void ContextMenus::AddPartMenu() {
  // Trimming first makes the part items replace whatever an earlier builder left, in both menus.
  TrimPopupMenus();
  // With a part as the tool, what goes back into the box is the part.
  InsertAbove(general_, kGeneralFixed,
              {Item(kCmSelectTool, "部品を戻す(&B)"), Separator(7), Item(kCmRotate),
               Item(kCmPolarity), Separator(6)});
}

void ContextMenus::AddSelectToolMenu(bool can_paste) {
  // Top to bottom: redraw, undo and redo, then the clipboard items only when `can_paste`, then the
  // zoom commands.
  std::vector<ContextMenuItem> items = {Item(kCmRedraw), Separator(9), Item(kCmUndo), Item(kCmRedo),
                                        Separator(8)};
  if (can_paste) {
    for (ContextMenuItem item : {Item(kCmEditCut), Item(kCmEditCopy), Item(kCmEditPaste),
                                 Item(kCmDeleteSelection), Separator(7)}) {
      items.push_back(std::move(item));
    }
  }
  for (ContextMenuItem item :
       {Item(kCmZoomModeToggle), Item(kCmZoomStandard), Item(kCmZoom60), Separator(6)}) {
    items.push_back(std::move(item));
  }
  InsertAbove(general_, kGeneralFixed, std::move(items));
}

void ContextMenus::AddSwitchGangMenu() {
  InsertAbove(edit_, kEditFixed, {Item(kCmGroupCode), Item(kCmReleaseGroupCode)});
}

// Inserted items always sit above the fixed ones, so erasing from the front removes only them; a
// menu at or below its fixed count is left as is.
void ContextMenus::TrimPopupMenus() {
  while (general_.size() > kGeneralFixed) general_.erase(general_.begin());
  while (edit_.size() > kEditFixed) edit_.erase(edit_.begin());
}

int BuildContextMenuFor(ContextMenus& menus, const ContextMenuRequest& r) {
  // Zoom mode wins over tool and selection, and the zoom menu gets no items.
  if (r.zoom_mode != 0) return kPopupZoom;
  // A selection under the edit tool leaves the general menu alone; the switch-gang items are added
  // only when the selection holds a switch.
  if (r.tool == kToolEdit && r.has_selection) {
    if (r.selection_has_switch) menus.AddSwitchGangMenu();
    return kPopupEdit;
  }
  switch (r.tool) {
    case kToolWire:
    case kToolJunction:
      menus.AddBasicMenu();
      break;
    case kToolDelete:
      menus.AddRestoreMenu();
      break;
    case kToolMove:
      menus.AddCopyMenu();
      break;
    case kToolSettings:
      menus.AddTextMenu();
      break;
    case kToolEdit:
      menus.AddSelectToolMenu(r.can_paste);
      break;
    // Any tool not named above, such as a part being placed, gets the part items.
    default:
      menus.AddPartMenu();
      break;
  }
  return kPopupGeneral;
}

}  // namespace zb
