// Menu items of a form moving between its bar and its popup menu, picked as
// a user picks them.
#include "../menus/menu_probe.h"
#include "form_events.h"

#include <vector>

using namespace brimlo;

namespace {

// Global because the click handlers capture nothing and have no other way to report back.
std::vector<TMenuItem*> g_picked;

}  // namespace

// Adding an item to another menu moves it without a separate removal. A childless bar entry owns
// an empty drop-down, which must go in a popup, or the entry would open a submenu instead of
// sending its command. An item with children keeps its submenu.
TEST(FormMenus, AnItemMovedFromTheBarToThePopupIsACommandThatRuns) {
  TForm form;
  form.SetLeft(60);
  form.SetTop(60);
  form_events::ShowForm(form);
  TMenuItem leaf, parent, child;
  leaf.SetCaption("&Leaf");
  parent.SetCaption("&Parent");
  child.SetCaption("&Child");
  for (TMenuItem* item : {&leaf, &child}) item->OnClick = [](TMenuItem* i) { g_picked.push_back(i); };
  form.MainMenu.Add(&leaf);
  form.MainMenu.Add(&parent);
  parent.Add(&child);
  ASSERT_NE(leaf.SubMenu, nullptr) << "a bar entry opens a drop-down";

  form.PopupMenu.Add(&leaf);
  form.PopupMenu.Add(&parent);
  EXPECT_EQ(leaf.SubMenu, nullptr);
  EXPECT_EQ(menu_probe::Entry(form.PopupMenu.Handle, 0).hSubMenu, nullptr);
  EXPECT_EQ(static_cast<int>(menu_probe::Entry(form.PopupMenu.Handle, 0).wID), leaf.CommandId());
  EXPECT_EQ(form.PopupMenu.FindItem(leaf.CommandId()), &leaf);
  EXPECT_NE(parent.SubMenu, nullptr) << "an item with children keeps them";

  // Leaf is entry 0, so one Down selects it. Parent is entry 1: two Downs reach it, Right opens
  // its submenu with Child selected, and Return picks that.
  struct Pick {
    const char* name;
    std::vector<WORD> keys;
    TMenuItem* expected;
  } picks[] = {
      {"the moved leaf", {VK_DOWN, VK_RETURN}, &leaf},
      {"a child of the moved parent", {VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN}, &child},
  };
  for (const Pick& p : picks) {
    SCOPED_TRACE(p.name);
    g_picked.clear();
    {
      // The driver has to exist before Popup is called, because the keys are needed while the menu
      // is up.
      menu_probe::KeyDriver driver(form.GetHandle(), p.keys);
      form.PopupMenu.Popup(120, 120);
      EXPECT_FALSE(driver.Forced());
    }
    // The chosen command can still be waiting in the queue when Popup returns, so the click needs
    // pumping.
    testing_support::PumpUntil([] { return !g_picked.empty(); }, 1000);
    EXPECT_EQ(g_picked, std::vector<TMenuItem*>{p.expected});
  }

  // Back on a bar it opens a drop-down again; a bar that goes leaves its
  // childless items plain commands too.
  {
    TMainMenu bar;
    bar.Add(&leaf);
    EXPECT_NE(leaf.SubMenu, nullptr);
  }
  EXPECT_EQ(leaf.SubMenu, nullptr);
}

namespace {
// Timer callbacks and handlers without captures get no context of their own, so the form, the
// action and the count are passed through these globals.
TForm* g_form = nullptr;
int g_action = CloseFree;
int g_closes = 0;

// Fires once. The result is set before Close, since closing is what ends the modal loop that
// returns it.
void CALLBACK CloseWithResult(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  g_form->ModalResult = 4;
  g_form->Close();
}

void CALLBACK Watchdog(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  ADD_FAILURE() << "Close did not end the modal loop";
  g_form->SetVisible(0);
}
}  // namespace

// The handler's action decides the outcome: refused keeps the window shown, hidden keeps it but
// out of sight, and freed also clears the form's handle.
TEST(FormMenus, FileExitClosesTheFormAsTheCloseBoxDoes) {
  struct Case {
    const char* name;
    int action;
    bool visible, window;  // afterwards
  } cases[] = {
      {"refused", CloseNone, true, true},
      {"hidden", CloseHide, false, true},
      {"freed", CloseFree, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TForm form;
    TMenuItem file, exit;
    file.SetCaption("&File");
    exit.SetCaption("E&xit");
    exit.OnClick = [](TMenuItem*) { g_form->Close(); };
    form.MainMenu.Add(&file);
    file.Add(&exit);
    form.OnClose = [](TForm*, int& action) {
      ++g_closes;
      action = g_action;
    };
    form.SetLeft(60);
    form.SetTop(60);
    form_events::ShowForm(form);
    g_form = &form;
    g_action = c.action;
    g_closes = 0;
    ASSERT_TRUE(testing_support::PickMenuItem(form.GetHandle(), {"File", "Exit"}));
    testing_support::PumpUntil([] { return g_closes > 0; }, 1000);
    // Pumps on after the first close, so that a second one would still be counted and fail the
    // check for exactly 1.
    testing_support::PumpFor(50);
    EXPECT_EQ(g_closes, 1);
    EXPECT_EQ(form.GetVisible(), c.visible ? 1 : 0);
    EXPECT_EQ(form.GetHandle() != nullptr, c.window);
  }
  TForm none;
  none.Close();  // no window: nothing
  EXPECT_EQ(none.GetHandle(), nullptr);
}

TEST(FormMenus, CloseEndsAModalFormWithItsModalResult) {
  TForm dialog;
  dialog.SetParent(nullptr);
  g_form = &dialog;
  // Both timers must be running before ShowModal, which does not return until the form closes; its
  // loop dispatches them. No OnClose is set, so the preset action applies.
  SetTimer(nullptr, 0, 100, CloseWithResult);
  UINT_PTR watchdog = SetTimer(nullptr, 0, 5000, Watchdog);
  EXPECT_EQ(dialog.ShowModal(), 4);
  KillTimer(nullptr, watchdog);
  EXPECT_EQ(dialog.GetHandle(), nullptr) << "the preset action frees the window";
}
