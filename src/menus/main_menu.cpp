#include "brimlo/menus/main_menu.h"
#include "lists/report.h"

#include "menus/menu_list.h"

namespace brimlo {

using namespace menu_detail;

TMainMenu::TMainMenu() {
  Handle = Checked(CreateMenu(), FailureMenu);
  TagMenu(Handle, this, KindBar);
}

namespace {
// A window destroys the menu it shows: never leave it ours.
void Detach(HWND window, HMENU bar) {
  if (window && bar && IsWindow(window) && GetMenu(window) == bar) SetMenu(window, nullptr);
}

}  // namespace

namespace menu_detail {

List ChildList(TMainMenu& self) { return {&self.Count, &self.Items, self.Handle}; }

void Joined(TMainMenu& self, TMenuItem& item) {
  // Every entry of the bar opens a drop-down, even an empty one.
  if (!item.SubMenu) item.SubMenu = Checked(CreatePopupMenu(), FailureMenu);
  item.OwnerMenu = self.Handle;
}

// The bar gave the item a drop-down of its own; without children it is a
// plain command again wherever it goes next.
void Left(TMainMenu&, TMenuItem& item) {
  if (item.Count || !item.SubMenu) return;
  DestroyMenu(item.SubMenu);
  item.SubMenu = nullptr;
}

void Changed(TMainMenu& self) {
  if (self.Window) DrawMenuBar(self.Window);
}

}  // namespace menu_detail

TMainMenu::~TMainMenu() {
  Detach(Window, Handle);
  const std::vector<TMenuItem*> items = Items;
  DestroyContainer(Items, Handle);
  for (TMenuItem* item : items)
    if (!item->OwnerMenu && !item->Parent) Left(*this, *item);
}

void TMainMenu::SetWindow(HWND value) {
  if (value != Window) Detach(Window, Handle);
  Window = value;
  if (Handle && value) {
    DrawMenuBar(value);
    SetMenu(value, Handle);
  }
}

}  // namespace brimlo
