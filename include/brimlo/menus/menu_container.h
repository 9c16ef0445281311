// The child list that every menu container shares: an item's children, a
// popup menu's items and a menu bar's items, over the container's Count and
// Items. A container derives from MenuContainer<itself>; the face has no data
// and no virtual functions, and its members are compiled into the library
// for the three containers.
#pragma once

namespace brimlo {

struct TMenuItem;

// The child list of a menu container (see the file's comment); Container is
// the container itself.
template <class Container>
struct MenuContainer {
  // How many items the container holds; the setter changes nothing.
  int GetCount() const { return Self().Count; }
  void SetCount(int) {}

  // Appends item, taking it out of the container it was in. A null item, one
  // already listed here (the containers keep its Parent or OwnerMenu naming
  // the container it is in) and, among an item's children, the item itself
  // or one of its ancestors are refused.
  void Add(TMenuItem* item);
  // As Add, before the item at index; an index outside 0..Count-1 is refused.
  void Insert(int index, TMenuItem* item);
  // Takes item's entry out of the native menu and clears its Parent,
  // Position and OwnerMenu; it keeps its sub-menu, except the empty
  // drop-down a menu bar gives each of its entries: an item without children
  // that leaves a bar (removed, moved elsewhere, or the bar destroyed) is a
  // plain command again, which runs when picked in a popup menu.
  void Remove(TMenuItem* item);
  // The position of item, or -1.
  int IndexOf(const TMenuItem* item) const;
  // Null outside 0..Count-1.
  TMenuItem* GetItems(int index) const;
  // Replaces the item at index (the old one is removed, the new one takes
  // its place natively too); what Add refuses changes nothing.
  void SetItems(int index, TMenuItem* item);

  // The first listed item or descendant of one, depth first, whose CommandId
  // is id; an item that opens a sub-menu sends no command and is not found.
  // Id 0 finds nothing.
  TMenuItem* FindItem(int id) const;

 private:
  Container& Self() { return static_cast<Container&>(*this); }
  const Container& Self() const { return static_cast<const Container&>(*this); }
  bool Refuses(const TMenuItem* item) const;
  void Put(int index, TMenuItem* item);
};

}  // namespace brimlo
