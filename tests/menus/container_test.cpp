// The list operations that an item's children, a popup menu and a menu bar
// share, checked against the native menu of each.
#include "brimlo/menus/main_menu.h"
#include "brimlo/menus/popup_menu.h"
#include "menu_probe.h"

#include <gtest/gtest.h>

using brimlo::TMainMenu;
using brimlo::TMenuItem;
using brimlo::TPopupMenu;
using menu_probe::Entries;
using Order = std::vector<const TMenuItem*>;

namespace {
// An item has a native menu only while it has children, so SubMenu must be read after the first
// Add; the fixture's two items ensure that for c.
HMENU NativeOf(const TMenuItem& c) { return c.SubMenu; }
HMENU NativeOf(const TPopupMenu& c) { return c.Handle; }
HMENU NativeOf(const TMainMenu& c) { return c.Handle; }

// The menu an item names as its container, whatever the kind.
bool Names(const TMenuItem& item, const TMenuItem& c) { return item.Parent == &c && !item.OwnerMenu; }
// Popup menus and bars are not items, so their entries keep Parent null and are linked by the
// native handle in OwnerMenu instead.
bool Names(const TMenuItem& item, const TPopupMenu& c) { return !item.Parent && item.OwnerMenu == c.Handle; }
bool Names(const TMenuItem& item, const TMainMenu& c) { return !item.Parent && item.OwnerMenu == c.Handle; }

// Position 0 alone proves nothing, since a container's first item has it too; both links must be
// null as well.
bool IsFree(const TMenuItem& item) { return !item.Parent && !item.OwnerMenu && item.Position == 0; }

template <class C>
Order Listed(const C& c) {
  Order out;
  for (int i = 0; i < c.GetCount(); ++i) out.push_back(c.GetItems(i));
  return out;
}

template <class C>
struct Containers : ::testing::Test {
  // Declared before the items, so it is destroyed after them: x, b and a each go while the
  // container still exists.
  C c;
  TMenuItem a, b, x;
  Containers() {
    a.SetCaption("A");
    b.SetCaption("B");
    x.SetCaption("X");
    c.Add(&a);
    c.Add(&b);
  }
};
using Kinds = ::testing::Types<TMenuItem, TPopupMenu, TMainMenu>;
TYPED_TEST_SUITE(Containers, Kinds);
}  // namespace

TYPED_TEST(Containers, InsertAtZeroShiftsTheOthersNativelyToo) {
  // The base class depends on the type parameter, so its members are found only through this->.
  auto& c = this->c;
  c.Insert(0, &this->x);
  EXPECT_EQ(Listed(c), (Order{&this->x, &this->a, &this->b}));
  EXPECT_EQ(Entries(NativeOf(c)), (Order{&this->x, &this->a, &this->b}));
  EXPECT_EQ(menu_probe::Text(NativeOf(c), 0), "X");
  for (int i = 0; i < 3; ++i) {
    // Position follows the list index: a moves from 0 to 1 and b from 1 to 2.
    EXPECT_EQ(c.GetItems(i)->Position, i);
    EXPECT_TRUE(Names(*c.GetItems(i), c));
  }
}

TYPED_TEST(Containers, RefusesDuplicatesAndAppendingInsert) {
  auto& c = this->c;
  TMenuItem y;
  // Adding a listed item again does not move it to the end, nor does the Insert below bring b to
  // the front.
  c.Add(&this->a);
  c.Insert(0, &this->b);
  c.Insert(2, &y);   // Count: Insert cannot append
  c.Insert(-1, &y);
  EXPECT_EQ(Listed(c), (Order{&this->a, &this->b}));
  EXPECT_EQ(Entries(NativeOf(c)), (Order{&this->a, &this->b}));
  EXPECT_TRUE(IsFree(y));
  EXPECT_EQ(c.GetItems(2), nullptr);
  EXPECT_EQ(c.GetItems(-1), nullptr);
}

TYPED_TEST(Containers, RemoveTakesTheEntryOutAndFreesTheItem) {
  auto& c = this->c;
  c.Add(&this->x);
  c.Remove(&this->a);
  EXPECT_EQ(Listed(c), (Order{&this->b, &this->x}));
  EXPECT_EQ(Entries(NativeOf(c)), (Order{&this->b, &this->x}));
  EXPECT_TRUE(IsFree(this->a));
  // x was third, at 2; taking out a at 0 moves it down by one.
  EXPECT_EQ(this->x.Position, 1);
  // The later item still addresses its own entry.
  this->x.SetCaption("X2");
  EXPECT_EQ(menu_probe::Text(NativeOf(c), 0), "B");
  EXPECT_EQ(menu_probe::Text(NativeOf(c), 1), "X2");
  // A free item's setters touch no menu.
  this->a.SetCaption("A2");
  this->a.SetVisible(1);
  EXPECT_EQ(Entries(NativeOf(c)), (Order{&this->b, &this->x}));
  c.Remove(&this->a);
  EXPECT_EQ(c.GetCount(), 2);
}

TYPED_TEST(Containers, SetItemsReplacesTheEntryInPlace) {
  auto& c = this->c;
  TMenuItem y;
  c.SetItems(0, &this->x);
  EXPECT_EQ(Listed(c), (Order{&this->x, &this->b}));
  EXPECT_EQ(Entries(NativeOf(c)), (Order{&this->x, &this->b}));
  EXPECT_TRUE(Names(this->x, c));
  EXPECT_TRUE(IsFree(this->a));
  // Null, an item already listed and an index out of range change nothing.
  c.SetItems(0, nullptr);
  c.SetItems(1, &this->x);
  c.SetItems(2, &y);
  EXPECT_EQ(Listed(c), (Order{&this->x, &this->b}));
  EXPECT_EQ(Entries(NativeOf(c)), (Order{&this->x, &this->b}));
}

TYPED_TEST(Containers, AnItemLivesInOneContainerAtATime) {
  TypeParam other;
  // No Remove comes first: Add itself takes the item out of its former container.
  other.Add(&this->a);
  EXPECT_EQ(Listed(this->c), (Order{&this->b}));
  EXPECT_EQ(Entries(NativeOf(this->c)), (Order{&this->b}));
  EXPECT_TRUE(Names(this->a, other));
  EXPECT_EQ(Entries(NativeOf(other)), (Order{&this->a}));
}

TYPED_TEST(Containers, ADestroyedItemLeavesItsContainer) {
  auto& c = this->c;
  {
    TMenuItem temporary;
    // Set before the item is listed, so that a leftover entry would be found by this Id at the
    // end.
    temporary.Id = 77;
    c.Insert(1, &temporary);
    // Without this check, an Insert that did nothing would let the later expectations pass.
    ASSERT_EQ(c.GetCount(), 3);
  }
  EXPECT_EQ(Listed(c), (Order{&this->a, &this->b}));
  EXPECT_EQ(Entries(NativeOf(c)), (Order{&this->a, &this->b}));
  EXPECT_EQ(this->b.Position, 1);
  EXPECT_EQ(c.FindItem(77), nullptr);
}

TYPED_TEST(Containers, ADestroyedContainerLeavesTheItemsTheirSubMenus) {
  TMenuItem child;
  HMENU sub = nullptr;
  {
    // Hides the fixture's c and ends with this block, while x and child live on.
    TypeParam c;
    c.Add(&this->x);
    this->x.Add(&child);
    sub = this->x.SubMenu;
  }
  EXPECT_TRUE(IsFree(this->x));
  // DestroyMenu also destroys the sub-menus still attached to a menu, so this handle survives only
  // if x's entry was detached first.
  ASSERT_TRUE(IsMenu(sub));
  EXPECT_EQ(Entries(sub), (Order{&child}));
}
