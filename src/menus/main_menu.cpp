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

void Redraw(const TMainMenu& self) {
  if (self.Window) DrawMenuBar(self.Window);
}

void Join(TMainMenu& self, int index, TMenuItem* item) {
  if (!item || self.IndexOf(item) >= 0) return;
  Leave(*item);
  InsertSlot({&self.Count, &self.Items, self.Handle}, index, item);
  // Every entry of the bar opens a drop-down, even an empty one.
  if (!item->SubMenu) item->SubMenu = Checked(CreatePopupMenu(), FailureMenu);
  item->OwnerMenu = self.Handle;
  InsertEntry(self.Handle, self.Items, index);
  Redraw(self);
}
}  // namespace

TMainMenu::~TMainMenu() {
  Detach(Window, Handle);
  DestroyContainer(Items, Handle);
}

void TMainMenu::SetWindow(HWND value) {
  if (value != Window) Detach(Window, Handle);
  Window = value;
  if (Handle && value) {
    DrawMenuBar(value);
    SetMenu(value, Handle);
  }
}

void TMainMenu::Add(TMenuItem* item) { Join(*this, Count, item); }

void TMainMenu::Insert(int index, TMenuItem* item) {
  if (index < 0 || index >= Count) return;
  Join(*this, index, item);
}

void TMainMenu::Remove(TMenuItem* item) {
  if (RemoveFromList({&Count, &Items, Handle}, item)) Redraw(*this);
}

int TMainMenu::IndexOf(const TMenuItem* item) const { return IndexIn(Items, item); }

TMenuItem* TMainMenu::GetItems(int index) const {
  return index >= 0 && index < Count ? Items[index] : nullptr;
}

void TMainMenu::SetItems(int index, TMenuItem* item) {
  if (index < 0 || index >= Count || !item || IndexOf(item) >= 0) return;
  Remove(Items[index]);
  Join(*this, index, item);
}

TMenuItem* TMainMenu::FindItem(int id) const { return FindIn(Items, id); }

}  // namespace brimlo
