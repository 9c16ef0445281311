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
// The array keeps exactly Count slots: every change builds the new array.
void Renumber(const ItemArray& items) {
  for (size_t i = 0; i < items.size(); ++i) items[i]->Position = static_cast<int>(i);
}
}  // namespace

void InsertSlot(List list, int index, TMenuItem* item) {
  ItemArray next;
  next.reserve(list.Items->size() + 1);
  next.insert(next.end(), list.Items->begin(), list.Items->begin() + index);
  next.push_back(item);
  next.insert(next.end(), list.Items->begin() + index, list.Items->end());
  list.Items->swap(next);
  *list.Count = static_cast<int>(list.Items->size());
  Renumber(*list.Items);
}

bool RemoveFromList(List list, TMenuItem* item) {
  int index = IndexIn(*list.Items, item);
  if (index < 0) return false;
  RemoveEntry(list.Menu, item);
  ItemArray next;
  next.reserve(list.Items->size() - 1);
  for (int i = 0; i < static_cast<int>(list.Items->size()); ++i)
    if (i != index) next.push_back((*list.Items)[i]);
  list.Items->swap(next);
  *list.Count = static_cast<int>(list.Items->size());
  Renumber(*list.Items);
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

int EntryOf(HMENU menu, const TMenuItem* item) {
  if (!menu) return -1;
  int n = GetMenuItemCount(menu);
  for (int i = 0; i < n; ++i) {
    MENUITEMINFOA info{};
    info.cbSize = ItemInfoSize;
    info.fMask = MIIM_DATA;
    if (GetMenuItemInfoA(menu, i, TRUE, &info) &&
        info.dwItemData == reinterpret_cast<ULONG_PTR>(item))
      return i;
  }
  return -1;
}

void InsertEntry(HMENU menu, const ItemArray& items, int index) {
  int pos = -1;
  for (size_t j = index + 1; j < items.size() && pos < 0; ++j) pos = EntryOf(menu, items[j]);
  MENUITEMINFOA info{};
  items[index]->FillItemInfo(info);
  InsertMenuItemA(menu, static_cast<UINT>(pos), TRUE, &info);
}

void RemoveEntry(HMENU menu, const TMenuItem* item) {
  int pos = EntryOf(menu, item);
  if (pos >= 0) RemoveMenu(menu, pos, MF_BYPOSITION);
}

void DescribeEntry(HMENU menu, int pos, const TMenuItem& item) {
  MENUITEMINFOA info{};
  item.FillItemInfo(info);
  SetMenuItemInfoA(menu, pos, TRUE, &info);
}

void DetachEntries(HMENU menu) {
  if (!menu) return;
  for (int n = GetMenuItemCount(menu); n > 0; --n) RemoveMenu(menu, n - 1, MF_BYPOSITION);
}

void DestroyContainer(const ItemArray& items, HMENU menu) {
  for (TMenuItem* item : items)
    if (!item->Parent && item->OwnerMenu == menu) {
      item->OwnerMenu = nullptr;
      item->Position = 0;
    }
  if (!menu) return;
  TagMenu(menu, nullptr, 0);
  DetachEntries(menu);
  DestroyMenu(menu);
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
  // Through the container, so that a bar redraws.
  if (item.Parent)
    item.Parent->Remove(&item);
  else if (TPopupMenu* popup = PopupOf(menu))
    popup->Remove(&item);
  else if (TMainMenu* bar = BarOf(menu))
    bar->Remove(&item);
  // An item whose container fields were set by hand is not listed; its entry
  // still goes.
  RemoveEntry(menu, &item);
  item.Parent = nullptr;
  item.Position = 0;
  item.OwnerMenu = nullptr;
}

}  // namespace menu_detail
}  // namespace brimlo
