#include "brimlo/menus/popup_menu.h"
#include "menu_probe.h"

#include <gtest/gtest.h>

using brimlo::TMenuItem;
using brimlo::TPopupMenu;
using menu_probe::KeyDriver;
using testing_support::MessageSpy;

TEST(PopupMenu, FindItemSearchesDepthFirstAndTakesTheFirstMatch) {
  // Depth-first order: t1, c1, g, t2, t3.
  TPopupMenu p;
  TMenuItem t1, c1, g, t2, t3;
  t1.Id = 1;
  g.Id = 30;
  t2.Id = 30;
  p.Add(&t1);
  t1.Add(&c1);
  c1.Add(&g);
  p.Add(&t2);
  p.Add(&t3);
  const struct {
    int id;
    const TMenuItem* found;
  } cases[] = {
      {30, &g},
      {0, nullptr},        // no item has the id 0
      {1, nullptr},        // t1 opens a sub-menu: it sends no command
      {t3.AutomaticId, &t3},  // t3 has no Id of its own
      {c1.AutomaticId, nullptr},
      {99, nullptr}};
  for (const auto& c : cases) EXPECT_EQ(p.FindItem(c.id), c.found) << c.id;
  c1.Remove(&g);
  EXPECT_EQ(p.FindItem(30), &t2);
  EXPECT_EQ(t2.FindItem(30), nullptr);  // the item searched is not compared itself
}

TEST(PopupMenu, CheckedOnATopLevelItemShowsAtOnce) {
  TPopupMenu p;
  TMenuItem a, b;
  p.Add(&a);
  p.Add(&b);
  b.SetChecked(1);
  EXPECT_NE(GetMenuState(p.Handle, 1, MF_BYPOSITION) & MF_CHECKED, 0u);
  a.SetRadioChecked(1);
  EXPECT_NE(GetMenuState(p.Handle, 0, MF_BYPOSITION) & MF_CHECKED, 0u);
  // b is no radio item: its check mark stays.
  EXPECT_NE(GetMenuState(p.Handle, 1, MF_BYPOSITION) & MF_CHECKED, 0u);
}

namespace {
struct Chosen {
  bool looped;   // the keys were pressed inside the menu loop
  bool command;  // and a command arrived
  int entered;   // WM_ENTERMENULOOP seen by the window
  WPARAM wParam;
  LPARAM lParam;
};

// Shows the popup at the window's client point (20, 20) while the keys are
// pressed, then waits for the command that the menu posted.
Chosen Choose(TPopupMenu& p, HWND window, std::vector<WORD> keys) {
  MessageSpy spy(window);
  POINT pt{20, 20};
  ClientToScreen(window, &pt);
  bool looped;
  {
    KeyDriver driver(window, std::move(keys));
    p.Popup(pt.x, pt.y);
    looped = driver.Sent();
    EXPECT_FALSE(driver.Forced()) << "the menu did not close by itself";
  }
  bool command = testing_support::PumpUntil([&] { return spy.Find(WM_COMMAND) != nullptr; }, 500);
  const auto* m = spy.Find(WM_COMMAND);
  return {looped, command, spy.Count(WM_ENTERMENULOOP), m ? m->wParam : 0, m ? m->lParam : 0};
}
}  // namespace

TEST(PopupMenu, PopupSendsTheChosenItemsCommandToItsWindow) {
  HWND window = testing_support::MakePlainWindow();
  TPopupMenu p;
  TMenuItem a, b, g;
  a.Id = 101;
  b.Id = 102;
  g.Id = 201;
  a.SetCaption("Alpha");
  b.SetCaption("Beta");
  g.SetCaption("Gamma");
  p.Add(&a);
  p.Add(&b);

  {
    // Without a window there is nobody to send the command to.
    MessageSpy spy(window);
    p.Popup(10, 10);
    testing_support::PumpFor(100);
    EXPECT_EQ(spy.Count(WM_ENTERMENULOOP), 0);
  }
  p.SetWindow(window);

  Chosen second = Choose(p, window, {VK_DOWN, VK_DOWN, VK_RETURN});
  EXPECT_TRUE(second.looped);
  EXPECT_TRUE(second.command);
  EXPECT_EQ(LOWORD(second.wParam), 102);
  EXPECT_EQ(second.lParam, 0);

  // B gets its first child while it sits in the popup: it opens it at once.
  b.Add(&g);
  Chosen nested = Choose(p, window, {VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN});
  EXPECT_TRUE(nested.looped);
  EXPECT_TRUE(nested.command);
  EXPECT_EQ(LOWORD(nested.wParam), 201);
  EXPECT_EQ(p.FindItem(LOWORD(nested.wParam)), &g);

  Chosen cancelled = Choose(p, window, {VK_ESCAPE});
  EXPECT_TRUE(cancelled.looped);
  EXPECT_FALSE(cancelled.command);

  // An empty menu is still tracked. Wine returns from it at once; where the
  // system shows an empty box, Escape closes it. Either way no command comes.
  TPopupMenu empty;
  empty.SetWindow(window);
  Chosen none = Choose(empty, window, {VK_ESCAPE});
  EXPECT_FALSE(none.command);
  EXPECT_EQ(none.entered, 1);
  DestroyWindow(window);
}
