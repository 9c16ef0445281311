/*
 * Ties a Win32 popup menu to its TPopupMenu: the constructor creates and tags the handle, the
 * destructor passes it on together with the items, and Popup shows it at a screen position.
 */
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

namespace menu_detail {

List ChildList(TPopupMenu& self) { return {&self.Count, &self.Items, self.Handle}; }

void Joined(TPopupMenu& self, TMenuItem& item) { item.OwnerMenu = self.Handle; }

}  // namespace menu_detail

void TPopupMenu::Popup(int x, int y) {
  if (!Window) return;
  TrackPopupMenuEx(Handle, 0, x, y, Window, nullptr);
}

}  // namespace brimlo
