#include "menus/menu_list.h"

#include "brimlo/menus/main_menu.h"
#include "brimlo/menus/popup_menu.h"

namespace brimlo {
namespace menu_detail {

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

bool Reaches(const TMenuItem* item, const TMenuItem* target) {
  if (item == target) return true;
  for (const TMenuItem* child : item->Items)
    if (Reaches(child, target)) return true;
  return false;
}

void InsertEntry(HMENU menu, const ItemArray& items, int index) {
  int pos = -1;
  for (size_t j = index + 1; j < items.size() && pos < 0; ++j) pos = EntryOf(menu, items[j]);
  EntryDescription entry(*items[index]);
  InsertMenuItemW(menu, static_cast<UINT>(pos), TRUE, &entry.Info);
}

void DescribeEntry(HMENU menu, int pos, const TMenuItem& item) {
  EntryDescription entry(item);
  SetMenuItemInfoW(menu, pos, TRUE, &entry.Info);
}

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
