#include "brimlo/menus/menu_item.h"

#include "brimlo/menus/shortcut.h"
#include "menus/menu_list.h"

#include "core/liveness.h"
#include "core/lock.h"
#include "lists/report.h"
#include "lists/wide_text.h"

#include <bitset>
#include <cwchar>

namespace brimlo {

using namespace menu_detail;

namespace {

// The automatic ids of the live items, for every thread. A function's static,
// so that items at namespace scope in any file can take one.
struct IdPool {
  static constexpr int Size = TMenuItem::LastAutomaticId - TMenuItem::FirstAutomaticId + 1;
  SRWLOCK Lock = SRWLOCK_INIT;
  std::bitset<Size> Taken;
  int Next = 0;

  int Take() {
    Hold hold(Lock);
    for (int n = 0; n < Size; ++n) {
      int i = (Next + n) % Size;
      if (Taken[i]) continue;
      Taken[i] = true;
      Next = i + 1;
      return TMenuItem::FirstAutomaticId + i;
    }
    return 0;
  }
  void GiveBack(int id) {
    if (id < TMenuItem::FirstAutomaticId || id > TMenuItem::LastAutomaticId) return;
    Hold hold(Lock);
    Taken[id - TMenuItem::FirstAutomaticId] = false;
  }
};

IdPool& Pool() {
  static IdPool pool;
  return pool;
}

bool IsSeparator(const TMenuItem& item) { return item.Caption == "-"; }

// The item's mark in the record: the radio mark of a radio item, else the
// check mark (2 is none).
bool Marked(const TMenuItem& item) {
  return item.RadioItem ? item.RadioChecked != 0 : item.Checked != 0 && item.Checked != 2;
}

// The item's entry, wherever it sits, described again from the record.
void Redescribe(TMenuItem& item) {
  HMENU menu = MenuOf(item);
  int pos = EntryOf(menu, &item);
  if (pos >= 0) DescribeEntry(menu, pos, item);
}

}  // namespace

TMenuItem::TMenuItem() : AutomaticId(Pool().Take()) {}

TMenuItem::~TMenuItem() {
  RecordGone(this);
  Pool().GiveBack(AutomaticId);
  Leave(*this);
  // The children's entries go with the sub-menu; their own sub-menus stay
  // alive, as they own them.
  if (SubMenu) {
    DetachSubMenus(SubMenu, Items);
    DestroyMenu(SubMenu);
    SubMenu = nullptr;
  }
  for (TMenuItem* child : Items)
    if (child->Parent == this) {
      child->Parent = nullptr;
      child->Position = 0;
    }
  Items.clear();
  Count = 0;
}

namespace {

// The entry's text: Caption, and the shortcut's text after a tab; empty when
// Caption alone is the text.
std::string JoinedText(const TMenuItem& item) {
  if (!item.ShortCut || IsSeparator(item)) return std::string();
  std::string keys = ShortCutToText(item.ShortCut);
  return keys.empty() ? keys : item.Caption + "\t" + keys;
}

// Everything FillItemInfo describes but the text.
void DescribeAllButText(const TMenuItem& item, MENUITEMINFOW& info) {
  info.cbSize = ItemInfoSize;
  info.fMask = MIIM_STATE | MIIM_TYPE | MIIM_DATA | (item.SubMenu ? MIIM_SUBMENU : MIIM_ID);
  info.fType = (IsSeparator(item) ? MFT_SEPARATOR : MFT_STRING) | (item.RadioItem ? MFT_RADIOCHECK : 0);
  info.fState = (item.Enabled == 0 ? MFS_DISABLED : 0) | (Marked(item) ? MFS_CHECKED : 0);
  // An entry that opens a sub-menu has no command id.
  info.wID = item.SubMenu ? ~UINT(0) : static_cast<UINT>(item.CommandId());
  info.hSubMenu = item.SubMenu;
  info.dwItemData = reinterpret_cast<ULONG_PTR>(&item);
}

}  // namespace

void TMenuItem::FillItemInfo(MENUITEMINFOW& info, std::wstring& text) const {
  const std::string joined = JoinedText(*this);
  const WideString wide = WideFromAnsi(joined.empty() ? Caption.c_str() : joined.c_str());
  text.assign(wide.data(), wide.size());
  DescribeAllButText(*this, info);
  info.dwTypeData = const_cast<wchar_t*>(text.c_str());
  info.cch = static_cast<UINT>(text.size());
}

namespace menu_detail {

EntryDescription::EntryDescription(const TMenuItem& item)
    : Joined(JoinedText(item)), Text(Joined.empty() ? item.Caption.c_str() : Joined.c_str()) {
  DescribeAllButText(item, Info);
  Info.dwTypeData = Text.Get();
  Info.cch = static_cast<UINT>(std::wcslen(Info.dwTypeData));
}

}  // namespace menu_detail

void TMenuItem::SetCaption(const char* value) {
  Caption = value ? value : "";
  Redescribe(*this);
}

void TMenuItem::SetShortCut(int value) {
  ShortCut = value;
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
  if (RadioItem) return;
  UINT flag = (value == 0 || value == 2) ? MF_UNCHECKED : MF_CHECKED;
  HMENU menu = MenuOf(*this);
  int pos = EntryOf(menu, this);
  if (pos >= 0) CheckMenuItem(menu, pos, flag | MF_BYPOSITION);
}

void TMenuItem::SetRadioChecked(int value) {
  RadioItem = 1;
  RadioChecked = value;
  List list = ListOf(*this);
  int index = list.Items ? IndexIn(*list.Items, this) : -1;
  if (value && index >= 0) {
    const ItemArray& run = *list.Items;
    int first = index, last = index;
    while (first > 0 && !IsSeparator(*run[first - 1])) --first;
    while (last + 1 < static_cast<int>(run.size()) && !IsSeparator(*run[last + 1])) ++last;
    for (int i = first; i <= last; ++i) {
      TMenuItem& other = *run[i];
      if (&other == this || !other.RadioItem || !other.RadioChecked) continue;
      other.RadioChecked = 0;
      Redescribe(other);
    }
  }
  Redescribe(*this);
}

namespace menu_detail {

List ChildList(TMenuItem& self) { return {&self.Count, &self.Items, self.SubMenu}; }

void Joined(TMenuItem& self, TMenuItem& child) {
  child.Parent = &self;
  if (!self.SubMenu) {
    self.SubMenu = Checked(CreatePopupMenu(), FailureMenu);
    // Its entry opens the new sub-menu from now on instead of sending a command.
    HMENU menu = MenuOf(self);
    int pos = EntryOf(menu, &self);
    if (pos >= 0) DescribeEntry(menu, pos, self);
  }
}

}  // namespace menu_detail

}  // namespace brimlo
