#include "brimlo/menus/main_menu.h"
#include "brimlo/menus/popup_menu.h"

#include "menus/menu_list.h"

#include <type_traits>

namespace brimlo {

using namespace menu_detail;

namespace {

// Whether the item's own fields say that the container lists it.
bool Names(const TMenuItem& item, const TMenuItem& self) { return item.Parent == &self; }
template <class Container>
bool Names(const TMenuItem& item, const Container& self) {
  return !item.Parent && item.OwnerMenu && item.OwnerMenu == self.Handle;
}

}  // namespace

template <class Container>
bool MenuContainer<Container>::Refuses(const TMenuItem* item) const {
  if (!item) return true;
  // The containers keep the fields of the items they list, so only an item
  // whose fields name this container can be listed here: the others are
  // not looked for, and an Add costs the same at any length.
  if (Names(*item, Self())) {
    const int at = item->Position;
    if ((at >= 0 && at < Self().Count && Self().Items[at] == item) || IndexOf(item) >= 0) return true;
  }
  // An item never holds itself or one of its ancestors.
  if constexpr (std::is_same_v<Container, TMenuItem>) return Reaches(item, &Self());
  return false;
}

// Add, Insert and the second half of a replacement: index may be Count.
template <class Container>
void MenuContainer<Container>::Put(int index, TMenuItem* item) {
  Container& self = Self();
  Leave(*item);
  InsertSlot(ChildList(self), index, item);
  Joined(self, *item);
  InsertEntry(ChildList(self).Menu, self.Items, index);
  Changed(self);
}

template <class Container>
void MenuContainer<Container>::Add(TMenuItem* item) {
  if (!Refuses(item)) Put(Self().Count, item);
}

template <class Container>
void MenuContainer<Container>::Insert(int index, TMenuItem* item) {
  if (index >= 0 && index < Self().Count && !Refuses(item)) Put(index, item);
}

template <class Container>
void MenuContainer<Container>::Remove(TMenuItem* item) {
  if (!RemoveFromList(ChildList(Self()), item)) return;
  Left(Self(), *item);
  Changed(Self());
}

template <class Container>
int MenuContainer<Container>::IndexOf(const TMenuItem* item) const {
  return IndexIn(Self().Items, item);
}

template <class Container>
TMenuItem* MenuContainer<Container>::GetItems(int index) const {
  return index >= 0 && index < Self().Count ? Self().Items[index] : nullptr;
}

template <class Container>
void MenuContainer<Container>::SetItems(int index, TMenuItem* item) {
  if (index < 0 || index >= Self().Count || Refuses(item)) return;
  Remove(Self().Items[index]);
  Put(index, item);
}

template <class Container>
TMenuItem* MenuContainer<Container>::FindItem(int id) const {
  return FindIn(Self().Items, id);
}

template struct MenuContainer<TMenuItem>;
template struct MenuContainer<TPopupMenu>;
template struct MenuContainer<TMainMenu>;

}  // namespace brimlo
