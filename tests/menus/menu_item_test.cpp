#include "brimlo/core/control.h"
#include "brimlo/menus/menu_item.h"
#include "brimlo/menus/popup_menu.h"
#include "menu_probe.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

using brimlo::TMenuItem;
using brimlo::TPopupMenu;
using menu_probe::Entries;
using menu_probe::Entry;
using menu_probe::Text;
using Order = std::vector<const TMenuItem*>;

// An item's Tag holds a pointer, as a control's does.
static_assert(std::is_same_v<decltype(TMenuItem::Tag), decltype(brimlo::TControl::Tag)> &&
                  sizeof(TMenuItem::Tag) == sizeof(void*),
              "TMenuItem::Tag is pointer-sized");

namespace {
// A parent with three children A, B, C, all with the default Id 0.
struct Three {
  TMenuItem parent, a, b, c;
  Three() {
    a.SetCaption("A");
    b.SetCaption("B");
    c.SetCaption("C");
    parent.Add(&a);
    parent.Add(&b);
    parent.Add(&c);
  }
  HMENU Menu() const { return parent.SubMenu; }
  UINT State(int pos) const { return GetMenuState(Menu(), pos, MF_BYPOSITION); }
};
}  // namespace

TEST(MenuItem, NewItemShowsEnabledAndUncheckedWhileVisibleReadsZero) {
  Three t;
  EXPECT_EQ(t.a.GetVisible(), 0);
  EXPECT_EQ(t.a.GetEnabled(), 1);
  MENUITEMINFOA e = Entry(t.Menu(), 0);
  EXPECT_EQ(e.fState & (MFS_DISABLED | MFS_CHECKED), 0u);
  // Without an Id of its own the entry sends the item's automatic one.
  EXPECT_EQ(e.wID, static_cast<UINT>(t.a.AutomaticId));
  EXPECT_EQ(t.a.CommandId(), t.a.AutomaticId);
  EXPECT_EQ(e.hSubMenu, nullptr);
}

TEST(MenuItem, OnlyACaptionOfExactlyDashIsASeparator) {
  const struct {
    const char* caption;
    bool separator;
  } cases[] = {{"-", true}, {"--", false}, {" -", false}, {"", false}, {nullptr, false}};
  for (const auto& c : cases) {
    TMenuItem parent, item;
    item.SetCaption(c.caption);
    parent.Add(&item);
    EXPECT_EQ((Entry(parent.SubMenu, 0).fType & MFT_SEPARATOR) != 0, c.separator)
        << (c.caption ? c.caption : "(null)");
  }
  // A caption set later turns the entry back into a string.
  TMenuItem parent, item;
  item.SetCaption("-");
  parent.Add(&item);
  item.SetCaption("Open");
  EXPECT_EQ(Entry(parent.SubMenu, 0).fType & MFT_SEPARATOR, 0u);
  EXPECT_EQ(Text(parent.SubMenu, 0), "Open");
}

TEST(MenuItem, FirstChildTurnsTheEntryIntoASubMenuWithoutId) {
  Three t;
  t.b.Id = 42;
  t.b.SetCaption("B");  // the entry carries the id now
  ASSERT_EQ(GetMenuItemID(t.Menu(), 1), 42u);
  TMenuItem grandchild;
  t.b.Add(&grandchild);
  ASSERT_NE(t.b.SubMenu, nullptr);
  EXPECT_EQ(GetSubMenu(t.Menu(), 1), t.b.SubMenu);
  EXPECT_EQ(GetMenuItemID(t.Menu(), 1), ~0u);
  EXPECT_EQ(Entries(t.b.SubMenu), (Order{&grandchild}));
  EXPECT_EQ(grandchild.GetParent(), &t.b);
}

TEST(MenuItem, InsertIntoAnItemWithoutChildrenDoesNothing) {
  TMenuItem item, child;
  item.Insert(0, &child);
  EXPECT_EQ(item.GetCount(), 0);
  EXPECT_EQ(item.SubMenu, nullptr);
  EXPECT_EQ(child.GetParent(), nullptr);
}

TEST(MenuItem, RefusesToHoldItselfOrAnAncestor) {
  TMenuItem root, child, grandchild;
  root.Add(&child);
  child.Add(&grandchild);
  root.Add(&root);
  grandchild.Add(&root);
  grandchild.Add(&child);
  EXPECT_EQ(root.GetCount(), 1);
  EXPECT_EQ(grandchild.GetCount(), 0);
  EXPECT_EQ(grandchild.SubMenu, nullptr);
  EXPECT_EQ(child.GetParent(), &root);
  EXPECT_EQ(root.FindItem(123), nullptr);  // and the search ends
}

TEST(MenuItem, HidingTwiceRemovesOnlyItsOwnEntry) {
  Three t;
  t.b.SetVisible(0);
  t.b.SetVisible(0);
  EXPECT_EQ(Entries(t.Menu()), (Order{&t.a, &t.c}));
  // Showing puts it back between its neighbours, once.
  t.b.SetVisible(1);
  t.b.SetVisible(-1);
  EXPECT_EQ(Entries(t.Menu()), (Order{&t.a, &t.b, &t.c}));
  EXPECT_EQ(t.b.GetVisible(), -1);
  // Hidden neighbours do not shift where a later item is shown.
  t.a.SetVisible(0);
  t.b.SetVisible(0);
  t.b.SetVisible(1);
  EXPECT_EQ(Entries(t.Menu()), (Order{&t.b, &t.c}));
}

TEST(MenuItem, SettersReachTheItemsOwnEntryPastHiddenSiblings) {
  Three t;
  t.a.SetVisible(0);  // C's entry now sits at native position 1
  t.c.SetCaption("C2");
  t.c.SetEnabled(0);
  t.c.SetChecked(1);
  EXPECT_EQ(Text(t.Menu(), 0), "B");
  EXPECT_EQ(Text(t.Menu(), 1), "C2");
  EXPECT_EQ(t.State(0) & (MF_GRAYED | MF_CHECKED), 0u);
  EXPECT_EQ(t.State(1) & (MF_GRAYED | MF_CHECKED), UINT(MF_GRAYED | MF_CHECKED));
  // A hidden item's setters touch nothing else.
  t.a.SetCaption("A2");
  t.a.SetEnabled(0);
  EXPECT_EQ(Entries(t.Menu()), (Order{&t.b, &t.c}));
  EXPECT_EQ(Text(t.Menu(), 0), "B");
  EXPECT_EQ(t.State(0) & MF_GRAYED, 0u);
  // It comes back with what it was given meanwhile.
  t.a.SetVisible(1);
  EXPECT_EQ(Text(t.Menu(), 0), "A2");
  EXPECT_NE(t.State(0) & MF_GRAYED, 0u);
}

TEST(MenuItem, EnabledAndCheckedFollowTheirTables) {
  // Values outside 0, 1, 2 act as 1.
  const struct {
    int value;
    bool grayed, checked;
  } cases[] = {{0, true, false}, {1, false, true}, {2, false, false}, {7, false, true}, {-1, false, true}};
  for (const auto& c : cases) {
    TMenuItem inner;
    Three t;
    t.b.Add(&inner);  // B opens a sub-menu; A, B and C share Id 0
    for (TMenuItem* item : {&t.a, &t.b}) {
      item->SetEnabled(c.value);
      item->SetChecked(c.value);
    }
    for (int pos : {0, 1}) {
      UINT state = t.State(pos);
      EXPECT_EQ((state & MF_GRAYED) != 0, c.grayed) << c.value << " at " << pos;
      EXPECT_EQ((state & MF_CHECKED) != 0, c.checked) << c.value << " at " << pos;
    }
    // C carries the same Id 0 and is not touched.
    EXPECT_EQ(t.State(2) & (MF_GRAYED | MF_CHECKED), 0u) << c.value;
  }
}

TEST(MenuItem, RadioItemsActOnTheirRunOnly) {
  // A B - C D E - F: runs {A, B}, {C, D, E}, {F}.
  TMenuItem parent, items[8];
  const char* captions[] = {"A", "B", "-", "C", "D", "E", "-", "F"};
  for (int i = 0; i < 8; ++i) {
    items[i].SetCaption(captions[i]);
    parent.Add(&items[i]);
  }
  TMenuItem &a = items[0], &b = items[1], &c = items[3], &d = items[4], &e = items[5], &f = items[7];
  auto marks = [&] {
    std::string s;
    for (int i = 0; i < 8; ++i) {
      MENUITEMINFOA info = Entry(parent.SubMenu, i);
      const bool marked = (info.fState & MFS_CHECKED) != 0;
      const bool radio = (info.fType & MFT_RADIOCHECK) != 0;
      s += !marked ? '.' : radio ? 'o' : 'v';
    }
    return s;
  };
  a.SetChecked(1);  // a plain check mark, not a radio item
  f.SetRadioChecked(1);
  c.SetRadioChecked(1);
  EXPECT_EQ(marks(), "v..o...o");
  d.SetRadioChecked(1);
  EXPECT_EQ(marks(), "v...o..o") << "the run's other radio item loses its mark, nothing outside it";
  EXPECT_EQ(c.GetRadioChecked(), 0);
  e.SetChecked(1);  // a plain check inside the run stays
  c.SetRadioChecked(2);
  EXPECT_EQ(marks(), "v..o.v.o");
  EXPECT_EQ(d.GetRadioChecked(), 0);
  EXPECT_EQ(c.GetRadioChecked(), 2);
  c.SetRadioChecked(0);
  EXPECT_EQ(marks(), "v....v.o") << "0 takes the item's own mark away";
  b.SetRadioChecked(1);
  EXPECT_EQ(marks(), "vo...v.o") << "a is no radio item and keeps its check";
  EXPECT_EQ(a.GetChecked(), 1);
  // Describing an item again shows what its record says.
  b.SetCaption("B2");
  EXPECT_EQ(marks(), "vo...v.o");
  // A removed item is in no run.
  parent.Remove(&b);
  b.SetRadioChecked(1);
  a.SetRadioChecked(1);
  EXPECT_EQ(b.GetRadioChecked(), 1);
  EXPECT_EQ(marks().substr(0, 1), "o");
}

TEST(MenuItem, ADestroyedItemFreesItsChildren) {
  TMenuItem parent, grandchild;
  auto child = std::make_unique<TMenuItem>();
  parent.Add(child.get());
  child->Add(&grandchild);
  HMENU sub = child->SubMenu;
  child.reset();
  EXPECT_FALSE(IsMenu(sub));
  EXPECT_EQ(parent.GetCount(), 0);
  EXPECT_EQ(GetMenuItemCount(parent.SubMenu), 0);
  EXPECT_EQ(grandchild.GetParent(), nullptr);
  // The freed child can join elsewhere.
  parent.Add(&grandchild);
  EXPECT_EQ(Entries(parent.SubMenu), (Order{&grandchild}));
}
