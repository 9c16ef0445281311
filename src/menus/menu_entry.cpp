// Internal: the native entries of the menus and what needs nothing more of
// the items than their fields: finding an item or its entry, taking entries
// out, a container's end and the tag that names a menu's owner. Apart from the
// rest of the lists, so that a program whose menus hold no items (every
// control has a popup menu, every form a bar) links none of the items' code.
#include "menus/menu_list.h"

#include "brimlo/menus/main_menu.h"
#include "brimlo/menus/popup_menu.h"

namespace brimlo {
namespace menu_detail {

static_assert(alignof(TPopupMenu) >= 4 && alignof(TMainMenu) >= 4,
              "the kind tag lives in the low bits of the owner's address");

TMenuItem* FindIn(const ItemArray& items, int id) {
  if (id == 0) return nullptr;
  for (TMenuItem* item : items) {
    if (!item->SubMenu && item->CommandId() == id) return item;
    if (TMenuItem* found = FindIn(item->Items, id)) return found;
  }
  return nullptr;
}

HMENU MenuOf(const TMenuItem& item) {
  return item.Parent ? item.Parent->SubMenu : item.OwnerMenu;
}

namespace {
bool HoldsItem(HMENU menu, int pos, const TMenuItem* item) {
  MENUITEMINFOW info{};
  info.cbSize = ItemInfoSize;
  info.fMask = MIIM_DATA;
  return GetMenuItemInfoW(menu, static_cast<UINT>(pos), TRUE, &info) &&
         info.dwItemData == reinterpret_cast<ULONG_PTR>(item);
}
}  // namespace

int EntryOf(HMENU menu, const TMenuItem* item) {
  if (!menu) return -1;
  // The entry sits at the item's place in its list unless hidden siblings
  // before it are missing from the menu, which moves it towards the start:
  // one look finds it in the usual case, whatever the menu's size.
  const int guess = item->Position;
  if (guess >= 0 && HoldsItem(menu, guess, item)) return guess;
  const int n = GetMenuItemCount(menu);
  const int start = guess >= 0 && guess < n ? guess - 1 : n - 1;
  for (int i = start; i >= 0; --i)
    if (HoldsItem(menu, i, item)) return i;
  for (int i = start + 2; i < n; ++i)
    if (HoldsItem(menu, i, item)) return i;
  return -1;
}

void RemoveEntry(HMENU menu, const TMenuItem* item) {
  int pos = EntryOf(menu, item);
  if (pos >= 0) RemoveMenu(menu, pos, MF_BYPOSITION);
}

void DetachSubMenus(HMENU menu, const ItemArray& items) {
  if (!menu) return;
  for (const TMenuItem* item : items)
    if (item->SubMenu) RemoveEntry(menu, item);
}

void DestroyContainer(const ItemArray& items, HMENU menu) {
  if (menu) {
    TagMenu(menu, nullptr, 0);
    DetachSubMenus(menu, items);
    DestroyMenu(menu);
  }
  for (TMenuItem* item : items)
    if (!item->Parent && item->OwnerMenu == menu) {
      item->OwnerMenu = nullptr;
      item->Position = 0;
    }
}

void TagMenu(HMENU menu, const void* owner, ULONG_PTR kind) {
  if (!menu) return;
  MENUINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIM_MENUDATA;
  info.dwMenuData = owner ? (reinterpret_cast<ULONG_PTR>(owner) | kind) : 0;
  SetMenuInfo(menu, &info);
}

namespace {
void* OwnerOf(HMENU menu, ULONG_PTR kind) {
  if (!menu) return nullptr;
  MENUINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIM_MENUDATA;
  if (!GetMenuInfo(menu, &info) || (info.dwMenuData & 3) != kind) return nullptr;
  return reinterpret_cast<void*>(info.dwMenuData & ~ULONG_PTR(3));
}
}  // namespace

TPopupMenu* PopupOf(HMENU menu) { return static_cast<TPopupMenu*>(OwnerOf(menu, KindPopup)); }
TMainMenu* BarOf(HMENU menu) { return static_cast<TMainMenu*>(OwnerOf(menu, KindBar)); }

}  // namespace menu_detail
}  // namespace brimlo
