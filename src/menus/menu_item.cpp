#include "brimlo/menus/menu_item.h"

#include "menus/menu_list.h"

namespace brimlo {

using namespace menu_detail;

TMenuItem::~TMenuItem() {
  Leave(*this);
  // The children's entries go with the sub-menu; their own sub-menus stay
  // alive, as they own them.
  for (TMenuItem* child : Items)
    if (child->Parent == this) {
      child->Parent = nullptr;
      child->Position = 0;
    }
  Items.clear();
  Count = 0;
  if (SubMenu) {
    DetachEntries(SubMenu);
    DestroyMenu(SubMenu);
    SubMenu = nullptr;
  }
}

void TMenuItem::FillItemInfo(MENUITEMINFOA& info) const {
  info.cbSize = ItemInfoSize;
  info.fMask = MIIM_STATE | MIIM_TYPE | MIIM_DATA | (SubMenu ? MIIM_SUBMENU : MIIM_ID);
  info.fType = Caption == "-" ? MFT_SEPARATOR : MFT_STRING;
  info.fState = (Enabled == 0 ? MFS_DISABLED : 0) | (Checked != 0 ? MFS_CHECKED : 0);
  // An entry that opens a sub-menu has no command id.
  info.wID = SubMenu ? ~UINT(0) : static_cast<UINT>(Id);
  info.hSubMenu = SubMenu;
  info.dwItemData = reinterpret_cast<ULONG_PTR>(this);
  info.dwTypeData = const_cast<char*>(Caption.c_str());
  info.cch = static_cast<UINT>(Caption.size());
}

void TMenuItem::SetCaption(const char* value) {
  Caption = value ? value : "";
  HMENU menu = MenuOf(*this);
  int pos = EntryOf(menu, this);
  if (pos >= 0) DescribeEntry(menu, pos, *this);
}

void TMenuItem::SetVisible(int value) {
  Visible = value;
  HMENU menu = MenuOf(*this);
  int pos = EntryOf(menu, this);
  if (value == 0) {
    if (pos >= 0) RemoveMenu(menu, pos, MF_BYPOSITION);
    return;
  }
  if (pos >= 0) return;
  // Back between its listed neighbours; an item that its container does not
  // list has no place there.
  List list = ListOf(*this);
  int index = list.Items ? IndexIn(*list.Items, this) : -1;
  if (index >= 0) InsertEntry(list.Menu, *list.Items, index);
}

// Values outside the tables of Enabled and Checked act as 1.
void TMenuItem::SetEnabled(int value) {
  Enabled = value;
  UINT flag = value == 0 ? (MF_GRAYED | MF_DISABLED) : MF_ENABLED;
  HMENU menu = MenuOf(*this);
  int pos = EntryOf(menu, this);
  if (pos >= 0) EnableMenuItem(menu, pos, flag | MF_BYPOSITION);
}

void TMenuItem::SetChecked(int value) {
  Checked = value;
  UINT flag = (value == 0 || value == 2) ? MF_UNCHECKED : MF_CHECKED;
  HMENU menu = MenuOf(*this);
  int pos = EntryOf(menu, this);
  if (pos >= 0) CheckMenuItem(menu, pos, flag | MF_BYPOSITION);
}

// Every entry of the item's menu forms one radio group; the value given does
// not change what is marked.
void TMenuItem::SetRadioChecked(int value) {
  RadioChecked = value;
  HMENU menu = MenuOf(*this);
  int pos = EntryOf(menu, this);
  if (pos >= 0) CheckMenuRadioItem(menu, 0, GetMenuItemCount(menu) - 1, pos, MF_BYPOSITION);
}

namespace {
// Add, Insert and the second half of a replacement: index may be Count.
void Join(TMenuItem& self, int index, TMenuItem* child) {
  if (!child || self.IndexOf(child) >= 0 || Reaches(child, &self)) return;
  Leave(*child);
  InsertSlot({&self.Count, &self.Items, self.SubMenu}, index, child);
  child->Parent = &self;
  if (!self.SubMenu) {
    self.SubMenu = CreatePopupMenu();
    // Its entry opens the new sub-menu from now on instead of sending a command.
    HMENU menu = MenuOf(self);
    int pos = EntryOf(menu, &self);
    if (pos >= 0) DescribeEntry(menu, pos, self);
  }
  InsertEntry(self.SubMenu, self.Items, index);
}
}  // namespace

void TMenuItem::Add(TMenuItem* child) { Join(*this, Count, child); }

void TMenuItem::Insert(int index, TMenuItem* child) {
  if (index < 0 || index >= Count) return;
  Join(*this, index, child);
}

void TMenuItem::Remove(TMenuItem* child) { RemoveFromList({&Count, &Items, SubMenu}, child); }

int TMenuItem::IndexOf(const TMenuItem* child) const { return IndexIn(Items, child); }

TMenuItem* TMenuItem::GetItems(int index) const {
  return index >= 0 && index < Count ? Items[index] : nullptr;
}

void TMenuItem::SetItems(int index, TMenuItem* child) {
  if (index < 0 || index >= Count || !child || IndexOf(child) >= 0 || Reaches(child, this)) return;
  Remove(Items[index]);
  Join(*this, index, child);
}

TMenuItem* TMenuItem::FindItem(int id) const { return FindIn(Items, id); }

}  // namespace brimlo
