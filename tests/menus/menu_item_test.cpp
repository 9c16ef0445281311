#include "brimlo/menus/menu_item.h"
#include "brimlo/menus/popup_menu.h"
#include "menu_probe.h"

#include <gtest/gtest.h>

#include <memory>

using brimlo::TMenuItem;
using brimlo::TPopupMenu;
using menu_probe::Entries;
using menu_probe::Entry;
using menu_probe::Text;
using Order = std::vector<const TMenuItem*>;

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
  EXPECT_EQ(e.wID, 0u);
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

TEST(MenuItem, RadioCheckedMarksTheItemAndClearsItsSiblings) {
  Three t;
  t.a.SetChecked(1);
  t.b.SetRadioChecked(0);
  EXPECT_EQ(t.b.GetRadioChecked(), 0);
  EXPECT_EQ(t.State(0) & MF_CHECKED, 0u);
  MENUITEMINFOA b = Entry(t.Menu(), 1);
  EXPECT_TRUE((b.fType & MFT_RADIOCHECK) && (b.fState & MFS_CHECKED));
  // Describing B again keeps the mark the system holds.
  t.b.SetCaption("B2");
  b = Entry(t.Menu(), 1);
  EXPECT_TRUE((b.fType & MFT_RADIOCHECK) && (b.fState & MFS_CHECKED));
  // Another choice moves the mark.
  t.c.SetRadioChecked(1);
  EXPECT_EQ(t.State(1) & MF_CHECKED, 0u);
  EXPECT_NE(t.State(2) & MF_CHECKED, 0u);
  // A removed item is in no group.
  t.parent.Remove(&t.a);
  t.a.SetRadioChecked(1);
  EXPECT_NE(t.State(1) & MF_CHECKED, 0u);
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
