// The page control: pages switched by clicks and by Ctrl+Tab, only the page
// on show reachable by Tab and access keys, pages changed at run time.
#include "bars_fixture.h"

using namespace bars_test;
using testing_support::PressKey;

namespace {

int Selected(const App& app) { return static_cast<int>(SendMessageW(app.pages.Control.Handle, TCM_GETCURSEL, 0, 0)); }

bool Shows(TTabSheet& page) { return IsWindowVisible(page.GetHandle()) != 0; }

// One page on show, the tab selected with it.
void ExpectOnShow(App& app, TTabSheet& page) {
  SCOPED_TRACE(page.GetCaption());
  EXPECT_EQ(app.pages.GetActivePage(), &page);
  EXPECT_EQ(Selected(app), page.GetTabIndex());
  for (int i = 0; i < app.pages.GetPageCount(); ++i)
    EXPECT_EQ(Shows(*app.pages.GetPage(i)), app.pages.GetPage(i) == &page) << i;
}

}  // namespace

TEST(Pages, ClicksAndCtrlTabShowOnePageAndItsControlsOnly) {
  App app;
  HWND tabs = app.pages.GetHandle();
  ASSERT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(TabText(tabs, 0), WideOf("Général"));
  EXPECT_EQ(TabText(tabs, 2), L"Numbers");
  ExpectOnShow(app, app.general);
  // The page fills the area below the tabs, as the system reckons it.
  RECT area{};
  GetClientRect(tabs, &area);
  SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  RECT page = RectIn(app.general.GetHandle(), tabs);
  EXPECT_TRUE(EqualRect(&page, &area)) << page.left << "," << page.top << " " << page.right << "," << page.bottom;

  app.ClickTab(1);
  ASSERT_TRUE(PumpForms([&] { return app.pages.GetActivePage() == &app.options; }));
  ExpectOnShow(app, app.options);
  EXPECT_EQ(Events(), (std::vector<std::string>{"changing from Général", "change to Options"}));

  // The access key of the hidden page's label does nothing; the shown
  // page's check box takes its own.
  app.bold.SetFocus();
  PressKey('N', {VK_MENU});
  PumpForms([] { return false; }, 100);
  EXPECT_NE(Focused(), app.name.AsControl());
  PressKey('B', {VK_MENU});
  ASSERT_TRUE(PumpForms([&] { return app.bold.GetChecked() == 1; }));

  // Tab goes round the tabs and the shown page's check box only.
  std::vector<TControl*> walk;
  for (int i = 0; i < 4; ++i) {
    TControl* before = Focused();
    PressKey(VK_TAB);
    PumpForms([&] { return Focused() != before; }, 500);
    walk.push_back(Focused());
  }
  EXPECT_EQ(walk, (std::vector<TControl*>{app.pages.AsControl(), app.bold.AsControl(), app.pages.AsControl(),
                                          app.bold.AsControl()}));

  // Ctrl+Tab from a control on the page, and on round past the last page.
  Events().clear();
  app.bold.SetFocus();
  PressKey(VK_TAB, {VK_CONTROL});
  ASSERT_TRUE(PumpForms([&] { return app.pages.GetActivePage() == &app.numbers; }));
  ExpectOnShow(app, app.numbers);
  // The focus left the page that went away, for the tabs.
  EXPECT_EQ(GetFocus(), tabs);
  PressKey(VK_TAB, {VK_CONTROL});
  ASSERT_TRUE(PumpForms([&] { return app.pages.GetActivePage() == &app.general; }));
  PressKey(VK_TAB, {VK_CONTROL, VK_SHIFT});
  ASSERT_TRUE(PumpForms([&] { return app.pages.GetActivePage() == &app.numbers; }));
  ExpectOnShow(app, app.numbers);
  EXPECT_EQ(Events(), (std::vector<std::string>{"changing from Options", "change to Numbers", "changing from Numbers",
                                                "change to Général", "changing from Général", "change to Numbers"}));

  // The arrow keys on the tabs, as the system's tab control has them.
  Events().clear();
  SetFocus(tabs);
  PressKey(VK_LEFT);
  ASSERT_TRUE(PumpForms([&] { return app.pages.GetActivePage() == &app.options; }));
  ExpectOnShow(app, app.options);
  EXPECT_EQ(Events(), (std::vector<std::string>{"changing from Numbers", "change to Options"}));
  app.pages.SetActivePage(&app.numbers);

  // OnChanging refuses: neither a click nor Ctrl+Tab changes the page.
  Events().clear();
  app.pages.Control.Tag = 1;
  app.ClickTab(0);
  PumpForms([] { return Events().size() >= 1; });
  PressKey(VK_TAB, {VK_CONTROL});
  PumpForms([] { return Events().size() >= 2; });
  PumpForms([] { return false; }, 100);
  ExpectOnShow(app, app.numbers);
  EXPECT_EQ(Events(), (std::vector<std::string>{"changing from Numbers", "changing from Numbers"}));
  app.pages.Control.Tag = 0;

  // Code changes pages without the events.
  Events().clear();
  app.pages.SetActivePageIndex(1);
  ExpectOnShow(app, app.options);
  EXPECT_TRUE(Events().empty());
}

TEST(Pages, AddedRemovedHiddenAndReorderedAtRunTime) {
  App app;
  HWND tabs = app.pages.GetHandle();
  auto captions = [&] {
    std::vector<std::wstring> out;
    for (int i = 0, n = static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0)); i < n; ++i)
      out.push_back(TabText(tabs, i));
    return out;
  };
  const std::wstring general = WideOf("Général");
  {
    // A page added to the live control, with a list aligned to fill it.
    TTabSheet extra;
    TListBox list;
    extra.SetCaption("Ëxtra");
    extra.SetPageControl(&app.pages);
    list.SetAlign(AlignClient);
    list.SetParent(extra.AsControl());
    EXPECT_EQ(captions(), (std::vector<std::wstring>{general, L"Options", L"Numbers", WideOf("Ëxtra")}));
    EXPECT_FALSE(Shows(extra));
    app.pages.SetActivePage(&extra);
    EXPECT_EQ(Selected(app), 3);
    EXPECT_TRUE(Shows(extra));
    EXPECT_FALSE(Shows(app.general));
    RECT inner{};
    GetClientRect(extra.GetHandle(), &inner);
    RECT filled = RectIn(list.GetHandle(), extra.GetHandle());
    EXPECT_TRUE(EqualRect(&inner, &filled));

    // Moved to the front, it keeps the selection with it.
    extra.SetPageIndex(0);
    EXPECT_EQ(captions(), (std::vector<std::wstring>{WideOf("Ëxtra"), general, L"Options", L"Numbers"}));
    EXPECT_EQ(app.pages.GetPage(0), &extra);
    EXPECT_EQ(app.pages.GetActivePageIndex(), 0);
    EXPECT_EQ(Selected(app), 0);
    // Deleted while on show: its tab goes and the next page shows.
  }
  EXPECT_EQ(captions(), (std::vector<std::wstring>{general, L"Options", L"Numbers"}));
  EXPECT_EQ(app.pages.GetPageCount(), 3);
  ExpectOnShow(app, app.general);

  // A hidden tab takes its page out of reach of clicks and Ctrl+Tab; the
  // page on show hands over to the next one.
  app.general.SetTabVisible(0);
  EXPECT_EQ(captions(), (std::vector<std::wstring>{L"Options", L"Numbers"}));
  ExpectOnShow(app, app.options);
  EXPECT_EQ(app.general.GetTabIndex(), -1);
  app.pages.SetActivePage(&app.general);  // refused: no tab
  ExpectOnShow(app, app.options);
  app.options.SetFocus();
  PressKey(VK_TAB, {VK_CONTROL});
  ASSERT_TRUE(PumpForms([&] { return app.pages.GetActivePage() == &app.numbers; }));
  PressKey(VK_TAB, {VK_CONTROL});
  ASSERT_TRUE(PumpForms([&] { return app.pages.GetActivePage() == &app.options; }));
  app.general.SetTabVisible(1);
  EXPECT_EQ(captions(), (std::vector<std::wstring>{general, L"Options", L"Numbers"}));
  ExpectOnShow(app, app.options);

  // A caption changes its tab; a page taken out of the control loses its
  // window and its tab, and comes back with both.
  app.numbers.SetCaption("Zahlen");
  EXPECT_EQ(TabText(tabs, 2), L"Zahlen");
  app.options.SetPageControl(nullptr);
  EXPECT_EQ(app.options.GetHandle(), nullptr);
  EXPECT_EQ(app.bold.GetHandle(), nullptr);
  EXPECT_EQ(captions(), (std::vector<std::wstring>{general, L"Zahlen"}));
  EXPECT_EQ(app.pages.GetActivePage(), &app.numbers);
  app.options.SetPageControl(&app.pages);
  EXPECT_EQ(captions(), (std::vector<std::wstring>{general, L"Zahlen", L"Options"}));
  ASSERT_NE(app.bold.GetHandle(), nullptr);
  EXPECT_EQ(GetParent(app.bold.GetHandle()), app.options.GetHandle());
  EXPECT_FALSE(Shows(app.options));
  app.pages.SetActivePage(&app.options);
  EXPECT_TRUE(IsWindowVisible(app.bold.GetHandle()));
}
