#include "menus/menu_list.h"

#include "brimlo/menus/main_menu.h"
#include "brimlo/menus/popup_menu.h"

namespace brimlo {
namespace menu_detail {

static_assert(alignof(TPopupMenu) >= 4 && alignof(TMainMenu) >= 4,
              "the kind tag lives in the low bits of the owner's address");

int IndexIn(const ItemArray& items, const TMenuItem* item) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == item) return static_cast<int>(i);
  return -1;
}

namespace {
// Only the items from index on move: appending numbers one item.
void Renumber(const ItemArray& items, int index) {
  for (size_t i = static_cast<size_t>(index); i < items.size(); ++i) items[i]->Position = static_cast<int>(i);
}
}  // namespace

void InsertSlot(List list, int index, TMenuItem* item) {
  list.Items->insert(list.Items->begin() + index, item);
  *list.Count = static_cast<int>(list.Items->size());
  Renumber(*list.Items, index);
}

bool RemoveFromList(List list, TMenuItem* item, int hint) {
  const ItemArray& items = *list.Items;
  const bool atHint = hint >= 0 && hint < static_cast<int>(items.size()) && items[hint] == item;
  int index = atHint ? hint : IndexIn(items, item);
  if (index < 0) return false;
  RemoveEntry(list.Menu, item);
  list.Items->erase(list.Items->begin() + index);
  *list.Count = static_cast<int>(list.Items->size());
  Renumber(*list.Items, index);
  item->Parent = nullptr;
  item->Position = 0;
  item->OwnerMenu = nullptr;
  return true;
}

TMenuItem* FindIn(const ItemArray& items, int id) {
  if (id == 0) return nullptr;
  for (TMenuItem* item : items) {
    if (!item->SubMenu && item->CommandId() == id) return item;
    if (TMenuItem* found = item->FindItem(id)) return found;
  }
  return nullptr;
}

bool Reaches(const TMenuItem* item, const TMenuItem* target) {
  if (item == target) return true;
  for (const TMenuItem* child : item->Items)
    if (Reaches(child, target)) return true;
  return false;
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

void InsertEntry(HMENU menu, const ItemArray& items, int index) {
  int pos = -1;
  for (size_t j = index + 1; j < items.size() && pos < 0; ++j) pos = EntryOf(menu, items[j]);
  MENUITEMINFOW info{};
  std::wstring text;
  items[index]->FillItemInfo(info, text);
  InsertMenuItemW(menu, static_cast<UINT>(pos), TRUE, &info);
}

void RemoveEntry(HMENU menu, const TMenuItem* item) {
  int pos = EntryOf(menu, item);
  if (pos >= 0) RemoveMenu(menu, pos, MF_BYPOSITION);
}

void DescribeEntry(HMENU menu, int pos, const TMenuItem& item) {
  MENUITEMINFOW info{};
  std::wstring text;
  item.FillItemInfo(info, text);
  SetMenuItemInfoW(menu, pos, TRUE, &info);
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

List ListOf(TMenuItem& item) {
  if (TMenuItem* parent = item.Parent) return {&parent->Count, &parent->Items, parent->SubMenu};
  if (TPopupMenu* popup = PopupOf(item.OwnerMenu)) return {&popup->Count, &popup->Items, popup->Handle};
  if (TMainMenu* bar = BarOf(item.OwnerMenu)) return {&bar->Count, &bar->Items, bar->Handle};
  return {nullptr, nullptr, nullptr};
}

void Leave(TMenuItem& item) {
  HMENU menu = MenuOf(item);
  // Its own Position is where the list holds it, unless set by hand; a bar
  // goes through its Remove, which redraws it.
  if (TMenuItem* parent = item.Parent)
    RemoveFromList({&parent->Count, &parent->Items, parent->SubMenu}, &item, item.Position);
  else if (TPopupMenu* popup = PopupOf(menu))
    RemoveFromList({&popup->Count, &popup->Items, popup->Handle}, &item, item.Position);
  else if (TMainMenu* bar = BarOf(menu))
    bar->Remove(&item);
  // An item whose container fields were set by hand is not listed; its entry
  // still goes. A listed one has left with its entry already.
  if (item.Parent || item.OwnerMenu) RemoveEntry(menu, &item);
  item.Parent = nullptr;
  item.Position = 0;
  item.OwnerMenu = nullptr;
}

}  // namespace menu_detail
}  // namespace brimlo
