// Internal: what the three menu containers (an item's children, a popup menu,
// a menu bar) share. An item's native entry is the one whose item data is the
// item's address, wherever the entry sits.
#pragma once

#include "brimlo/menus/menu_item.h"

#include "lists/wide_text.h"

#include <cstddef>

namespace brimlo {

struct TPopupMenu;
struct TMainMenu;

namespace menu_detail {

using ItemArray = std::vector<TMenuItem*>;

// MENUITEMINFOW without hbmpItem (44 bytes on 32-bit Windows, 72 on 64-bit):
// the system then neither reads nor writes hbmpItem.
constexpr UINT ItemInfoSize = offsetof(MENUITEMINFOW, hbmpItem);
static_assert(ItemInfoSize == (sizeof(void*) == 4 ? 44 : 72), "MENUITEMINFOW without hbmpItem");

// One container seen from its items. All null when there is none.
struct List {
  int* Count;
  ItemArray* Items;
  HMENU Menu;
};

int IndexIn(const ItemArray& items, const TMenuItem* item);
// Puts item into the slot at index (index == Count appends) and numbers the
// items again. The caller has checked the index and duplicates.
void InsertSlot(List list, int index, TMenuItem* item);
// Takes item's first slot out (the one at hint when it holds the item),
// takes its entry out of the native menu and clears its container fields.
// Returns false when the item is not listed.
bool RemoveFromList(List list, TMenuItem* item, int hint = -1);
TMenuItem* FindIn(const ItemArray& items, int id);
// Whether target is item itself or one of its descendants.
bool Reaches(const TMenuItem* item, const TMenuItem* target);

// The native menu that holds the item's entry: the parent's sub-menu, else
// OwnerMenu.
HMENU MenuOf(const TMenuItem& item);
// Native position of the item's entry in menu, or -1.
int EntryOf(HMENU menu, const TMenuItem* item);
// Inserts the entry of items[index] before the entry of the next listed item
// that has one, else at the end.
void InsertEntry(HMENU menu, const ItemArray& items, int index);
void RemoveEntry(HMENU menu, const TMenuItem* item);
// An item's entry as FillItemInfo describes it, its text held in the object
// itself when short: describing an entry takes no heap block.
class EntryDescription {
 public:
  explicit EntryDescription(const TMenuItem& item);
  EntryDescription(const EntryDescription&) = delete;
  EntryDescription& operator=(const EntryDescription&) = delete;
  MENUITEMINFOW Info{};

 private:
  std::string Joined;  // Caption, a tab and the shortcut's text, with a shortcut
  WideArgument Text;
};
// Describes the item again at pos; the record and the entry always agree.
void DescribeEntry(HMENU menu, int pos, const TMenuItem& item);
// Takes the entries of the listed items that open sub-menus out of menu, so
// that destroying menu leaves those sub-menus to the items that own them.
void DetachSubMenus(HMENU menu, const ItemArray& items);
// The end of a popup menu or bar: its items forget it, and its menu is
// destroyed without the sub-menus, which their items own.
void DestroyContainer(const ItemArray& items, HMENU menu);

// A popup menu's or bar's native menu carries its owner, so that an item can
// reach the container that lists it.
constexpr ULONG_PTR KindPopup = 1;
constexpr ULONG_PTR KindBar = 2;
void TagMenu(HMENU menu, const void* owner, ULONG_PTR kind);
TPopupMenu* PopupOf(HMENU menu);
TMainMenu* BarOf(HMENU menu);

// The container that item names through its Parent or OwnerMenu.
List ListOf(TMenuItem& item);

// What each container does its own way, for the child list that they share
// (MenuContainer, menu_container.cpp): the list it keeps, its part of taking
// an item in (after the slot, before the native entry), and what follows
// every change. Only an item refuses items: itself and its ancestors.
List ChildList(TMenuItem& self);
List ChildList(TPopupMenu& self);
List ChildList(TMainMenu& self);
void Joined(TMenuItem& self, TMenuItem& child);
void Joined(TPopupMenu& self, TMenuItem& item);
void Joined(TMainMenu& self, TMenuItem& item);
inline void Changed(TMenuItem&) {}
inline void Changed(TPopupMenu&) {}
void Changed(TMainMenu& self);
// After item left the container's list (its entry already gone).
inline void Left(TMenuItem&, TMenuItem&) {}
inline void Left(TPopupMenu&, TMenuItem&) {}
void Left(TMainMenu& self, TMenuItem& item);
// Takes item out of whatever container it is in.
void Leave(TMenuItem& item);

}  // namespace menu_detail
}  // namespace brimlo
