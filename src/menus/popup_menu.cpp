#include "brimlo/menus/popup_menu.h"
#include "lists/report.h"

#include "menus/menu_list.h"

namespace brimlo {

using namespace menu_detail;

TPopupMenu::TPopupMenu() {
  Handle = Checked(CreatePopupMenu(), FailureMenu);
  TagMenu(Handle, this, KindPopup);
}

TPopupMenu::~TPopupMenu() {
  DestroyContainer(Items, Handle);
}

namespace {
void Join(TPopupMenu& self, int index, TMenuItem* item) {
  if (!item || self.IndexOf(item) >= 0) return;
  Leave(*item);
  InsertSlot({&self.Count, &self.Items, self.Handle}, index, item);
  item->OwnerMenu = self.Handle;
  InsertEntry(self.Handle, self.Items, index);
}
}  // namespace

void TPopupMenu::Add(TMenuItem* item) { Join(*this, Count, item); }

void TPopupMenu::Insert(int index, TMenuItem* item) {
  if (index < 0 || index >= Count) return;
  Join(*this, index, item);
}

void TPopupMenu::Remove(TMenuItem* item) { RemoveFromList({&Count, &Items, Handle}, item); }

int TPopupMenu::IndexOf(const TMenuItem* item) const { return IndexIn(Items, item); }

TMenuItem* TPopupMenu::GetItems(int index) const {
  return index >= 0 && index < Count ? Items[index] : nullptr;
}

void TPopupMenu::SetItems(int index, TMenuItem* item) {
  if (index < 0 || index >= Count || !item || IndexOf(item) >= 0) return;
  Remove(Items[index]);
  Join(*this, index, item);
}

TMenuItem* TPopupMenu::FindItem(int id) const { return FindIn(Items, id); }

void TPopupMenu::Popup(int x, int y) {
  if (!Window) return;
  TrackPopupMenuEx(Handle, 0, x, y, Window, nullptr);
}

}  // namespace brimlo
