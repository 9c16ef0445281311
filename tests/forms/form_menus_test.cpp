// Menu items of a form moving between its bar and its popup menu, picked as
// a user picks them.
#include "../menus/menu_probe.h"
#include "form_events.h"

#include <vector>

using namespace brimlo;

namespace {

std::vector<TMenuItem*> g_picked;

}  // namespace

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
      menu_probe::KeyDriver driver(form.GetHandle(), p.keys);
      form.PopupMenu.Popup(120, 120);
      EXPECT_FALSE(driver.Forced());
    }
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
