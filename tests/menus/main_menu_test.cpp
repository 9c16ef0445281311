#include "brimlo/menus/main_menu.h"
#include "menu_probe.h"

#include <gtest/gtest.h>

using brimlo::TMainMenu;
using brimlo::TMenuItem;
using menu_probe::Entries;
using menu_probe::KeyDriver;
using testing_support::MessageSpy;
using Order = std::vector<const TMenuItem*>;

TEST(MainMenu, EveryBarEntryOpensADropDownAndCarriesNoId) {
  TMainMenu bar;
  TMenuItem file, edit, open, undo;
  file.Id = 5;
  file.SetCaption("File");
  edit.Add(&undo);  // children before it joins the bar
  HMENU editSub = edit.SubMenu;
  bar.Add(&file);
  bar.Add(&edit);
  ASSERT_NE(file.SubMenu, nullptr);
  EXPECT_EQ(GetSubMenu(bar.Handle, 0), file.SubMenu);
  EXPECT_EQ(GetMenuItemID(bar.Handle, 0), ~0u);
  EXPECT_EQ(GetMenuItemCount(file.SubMenu), 0);
  EXPECT_EQ(edit.SubMenu, editSub);
  EXPECT_EQ(GetSubMenu(bar.Handle, 1), editSub);
  EXPECT_EQ(Entries(editSub), (Order{&undo}));
  // Its drop-down fills as children arrive.
  file.Add(&open);
  EXPECT_EQ(Entries(file.SubMenu), (Order{&open}));
}

TEST(MainMenu, WindowSetterAttachesTheBarAndItShowsLaterItems) {
  HWND window = testing_support::MakePlainWindow();
  HWND other = testing_support::MakePlainWindow();
  {
    TMainMenu bar;
    TMenuItem before, after;
    before.SetCaption("Before");
    after.SetCaption("After");
    bar.Add(&before);
    bar.SetWindow(window);
    EXPECT_EQ(bar.GetWindow(), window);
    EXPECT_EQ(GetMenu(window), bar.Handle);
    bar.Add(&after);
    EXPECT_EQ(GetMenuItemCount(GetMenu(window)), 2);
    // The bar has room in the window now: the client area shrank.
    RECT withBar{}, without{};
    GetClientRect(window, &withBar);
    GetClientRect(other, &without);
    EXPECT_LT(withBar.bottom, without.bottom);

    // One bar serves one window: moving it takes it off the first.
    bar.SetWindow(other);
    EXPECT_EQ(GetMenu(window), nullptr);
    EXPECT_EQ(GetMenu(other), bar.Handle);
  }
  // A destroyed bar leaves no window holding its handle.
  EXPECT_EQ(GetMenu(other), nullptr);
  DestroyWindow(window);
  DestroyWindow(other);
}

TEST(MainMenu, ACommandFromADropDownReachesTheWindow) {
  HWND window = testing_support::MakePlainWindow();
  TMainMenu bar;
  TMenuItem file, recent, first;
  file.SetCaption("File");
  recent.SetCaption("Recent");
  first.SetCaption("First");
  first.Id = 301;
  bar.Add(&file);
  file.Add(&recent);
  recent.Add(&first);
  bar.SetWindow(window);

  MessageSpy spy(window);
  {
    // Alt opens the bar, Down its drop-down, Right the nested one.
    KeyDriver driver(window, {VK_MENU, VK_DOWN, VK_RIGHT, VK_RETURN});
    EXPECT_TRUE(testing_support::PumpUntil([&] { return spy.Find(WM_COMMAND) != nullptr; }, 3000));
    EXPECT_FALSE(driver.Forced());
  }
  const auto* m = spy.Find(WM_COMMAND);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(LOWORD(m->wParam), 301);
  EXPECT_EQ(m->lParam, 0);
  EXPECT_EQ(bar.FindItem(LOWORD(m->wParam)), &first);
  // A window destroys the menu it shows; the bar stays with its owner.
  bar.SetWindow(nullptr);
  EXPECT_EQ(GetMenu(window), nullptr);
  DestroyWindow(window);
  EXPECT_TRUE(IsMenu(bar.Handle));
  EXPECT_TRUE(IsMenu(recent.SubMenu));
}
