#include "app/context_menus.h"

#include <utility>

namespace zb {
namespace {

ContextMenuItem Item(int id, const char* text) { return {id, text, false}; }
// Separators carry private ids (6 to 9, one per separator of a builder);
// they only serve as insertion anchors.
ContextMenuItem Separator(int id) { return {id, std::string(), true}; }

}  // namespace

ContextMenus::ContextMenus() {
  general_ = {Item(810, "道具(&T)"), Item(820, "部品(&P)"), Item(340, "仮想部品(&V)"),
              Item(350, "ﾃﾞｨｼﾞﾀﾙ部品(&D)"), Item(800, "計測機器(&I)")};
  zoom_ = {Item(14001, "拡大する(&P)"),
           Item(14002, "縮小する(&D)"),
           Separator(0),
           Item(14003, "200%(&2)"),
           Item(14004, "140%(&4)"),
           Item(14005, "100%(&1)"),
           Item(14006, "80%(&8)"),
           Item(14007, "40%(&4)"),
           Separator(0),
           Item(14008, "拡大/縮小を終了(&E)")};
  edit_ = {Item(14021, "設定ﾀﾞｲｱﾛｸﾞを開く(&S)...\tCtrl+1"),
           Separator(0),
           Item(24322, "切り取り(&T)\tCtrl+X"),
           Item(24323, "ｺﾋﾟｰ(&C)\tCtrl+C"),
           Item(24324, "貼り付け(&P)\tCtrl+V"),
           Item(24325, "削除(&L)\tDel"),
           Separator(0),
           Item(2101, "部品の回転(&R)"),
           Item(2102, "極性の反転(&M)")};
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
  const std::size_t at = menu.size() >= fixed ? menu.size() - fixed : 0;
  menu.insert(menu.begin() + static_cast<std::ptrdiff_t>(at),
              std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
}

void ContextMenus::AddBasicMenu() {
  InsertAbove(general_, kGeneralFixed,
              {Item(2100, "道具を戻す(&B)"), Item(816, "再描画(&R)"), Separator(6)});
}

void ContextMenus::AddRestoreMenu() {
  InsertAbove(general_, kGeneralFixed,
              {Item(2100, "道具を戻す(&B)"), Item(816, "再描画(&R)"), Separator(7),
               Item(818, "削除した部品を戻す(&R)"), Separator(6)});
}

void ContextMenus::AddCopyMenu() {
  InsertAbove(general_, kGeneralFixed,
              {Item(2100, "道具を戻す(&B)"), Item(816, "再描画(&R)"), Separator(7),
               Item(819, "ｺﾋﾟｰした部品を使う(&R)"), Separator(6)});
}

void ContextMenus::AddTextMenu() {
  InsertAbove(general_, kGeneralFixed,
              {Item(2100, "道具を戻す(&B)"), Item(816, "再描画(&R)"), Separator(7),
               Item(817, "ﾃｷｽﾄを書く(&W)"), Separator(6)});
}

void ContextMenus::AddPartMenu() {
  TrimPopupMenus();
  InsertAbove(general_, kGeneralFixed,
              {Item(2100, "部品を戻す(&B)"), Separator(7), Item(2101, "部品の回転(&R)"),
               Item(2102, "極性の反転(&M)"), Separator(6)});
}

void ContextMenus::AddSelectToolMenu(bool can_paste) {
  std::vector<ContextMenuItem> items = {Item(816, "再描画(&R)"), Separator(9),
                                        Item(24321, "元に戻す(&U)\tCtrl+Z"),
                                        Item(24329, "やり直す(&R)\tCtrl+Y"), Separator(8)};
  if (can_paste) {
    for (ContextMenuItem item :
         {Item(24322, "切り取り(&T)\tCtrl+X"), Item(24323, "ｺﾋﾟｰ(&C)\tCtrl+C"),
          Item(24324, "貼り付け(&P)\tCtrl+V"), Item(24325, "削除(&L)\tDel"), Separator(7)}) {
      items.push_back(std::move(item));
    }
  }
  for (ContextMenuItem item :
       {Item(2122, "拡大／縮小ﾓｰﾄﾞにする(&C)"), Item(14011, "標準表示倍率にする(&N)"),
        Item(14012, "表示倍率を60%にする(&6)"), Separator(6)}) {
    items.push_back(std::move(item));
  }
  InsertAbove(general_, kGeneralFixed, std::move(items));
}

void ContextMenus::AddSwitchGangMenu() {
  InsertAbove(edit_, kEditFixed,
              {Item(14023, "ｽｲｯﾁ連動の設定(&S)"), Item(14022, "ｽｲｯﾁ連動の解除(&R)")});
}

void ContextMenus::TrimPopupMenus() {
  while (general_.size() > kGeneralFixed) general_.erase(general_.begin());
  while (edit_.size() > kEditFixed) edit_.erase(edit_.begin());
}

int BuildContextMenuFor(ContextMenus& menus, const ContextMenuRequest& r) {
  if (r.zoom_mode != 0) return kPopupZoom;
  if (r.tool == 25 && r.has_selection) {
    if (r.selection_has_switch) menus.AddSwitchGangMenu();
    return kPopupEdit;
  }
  switch (r.tool) {
    case 20:
    case 21:
      menus.AddBasicMenu();
      break;
    case 22:
      menus.AddRestoreMenu();
      break;
    case 23:
      menus.AddCopyMenu();
      break;
    case 24:
      menus.AddTextMenu();
      break;
    case 25:
      menus.AddSelectToolMenu(r.can_paste);
      break;
    default:
      menus.AddPartMenu();
      break;
  }
  return kPopupGeneral;
}

}  // namespace zb
