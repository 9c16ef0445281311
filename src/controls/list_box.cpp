#include "brimlo/controls/list_box.h"

#include "controls/kind_rules.h"
#include "controls/list_items.h"

#include <cstddef>

namespace brimlo {

namespace {

const KindClass& Kind() { return ClassOf<TListBox>(); }

constexpr DWORD BaseStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;

bool Live(const TListBox& box) { return box.Control.Handle && IsWindow(box.Control.Handle); }

void ItemsChanged(TStringList* items) {
  // Items is a member of a standard-layout list box: its owner lies at a fixed offset.
  TListBox& box = *reinterpret_cast<TListBox*>(reinterpret_cast<char*>(items) - offsetof(TListBox, Items));
  const TStringListChange change = box.Items.LastChange;
  HWND window = box.Control.Handle;
  if (!box.Sorted || (change.Added == 0 && change.Second < 0)) return ShowChange(Kind(), window, ListBoxMessages, box.Items, change);
  if (change.Added == 1 && change.Second < 0) {
    // One string added or replaced: it goes to its place, the others stay.
    if (change.Removed) ShowChange(Kind(), window, ListBoxMessages, box.Items, TStringListChange{change.First, change.Removed, 0, -1});
    const int at = PlaceSorted(box.Items, change.First);
    return ShowChange(Kind(), window, ListBoxMessages, box.Items, TStringListChange{at, 0, 1, -1});
  }
  SortItems(box.Items);
  ShowAllItems(Kind(), window, ListBoxMessages, box.Items);
}

void Handle(TListBox& box, WindowMessage& m) {
  if (StandardKindRule(Kind(), m, box.Control, box.Font, box.Cursor.Handle)) return;
  if (ChangesStrings(ListBoxMessages, m.msg)) {
    CallBaseProc(Kind(), m);
    FollowWindow(ListBoxMessages, box.Items, m);
    return;
  }
  switch (m.msg) {
    case WM_CONTROL_CREATED:
      ShowAllItems(Kind(), m.hwnd, ListBoxMessages, box.Items);
      box.SetItemIndex(box.ItemIndex);
      break;
    case WM_REFLECT_COMMAND:
      if (m.wParam == LBN_SELCHANGE && box.OnChange) box.OnChange(&box);
      if (m.wParam == LBN_DBLCLK && box.OnDblClick) box.OnDblClick(&box);
      m.result = 0;
      return;
  }
  CallBaseProc(Kind(), m);
}

LRESULT CALLBACK ListBoxWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return KindWindowProc<TListBox, Handle>(hwnd, msg, wParam, lParam);
}

}  // namespace

TListBox::TListBox() : Control(WindowClassName, "ListBox", "", 0, 0, 0, 0, 0, 0, nullptr) {
  RegisterSuperclass(ClassOf<TListBox>(), WindowClassName, "ListBox", ListBoxWindowProc);
  StartKind(Control, BaseStyle, WS_EX_CLIENTEDGE, 121, 97, GetSysColor(COLOR_WINDOW));
  Items.OnChange = ItemsChanged;
}

TListBox::~TListBox() { Control.DestroyControl(); }

int TListBox::GetItemIndex() {
  if (!Live(*this)) return ItemIndex;
  if (MultiSelect)
    ItemIndex = Items.Count ? static_cast<int>(SendMessageA(Control.Handle, LB_GETCARETINDEX, 0, 0)) : -1;
  else
    ItemIndex = static_cast<int>(SendMessageA(Control.Handle, LB_GETCURSEL, 0, 0));
  if (ItemIndex < 0) ItemIndex = -1;
  return ItemIndex;
}

void TListBox::SetItemIndex(int value) {
  if (value < -1 || value >= Items.Count) return;
  ItemIndex = value;
  if (!Control.Handle) return;
  if (!MultiSelect) {
    SendMessageA(Control.Handle, LB_SETCURSEL, static_cast<WPARAM>(value), 0);
    return;
  }
  SendMessageA(Control.Handle, LB_SETSEL, FALSE, -1);
  if (value < 0) return;
  SendMessageA(Control.Handle, LB_SETSEL, TRUE, value);
  SendMessageA(Control.Handle, LB_SETCARETINDEX, static_cast<WPARAM>(value), FALSE);
}

void TListBox::SetSorted(int value) {
  Sorted = value ? 1 : 0;
  if (!Sorted) return;
  SortItems(Items);
  ShowAllItems(Kind(), Control.Handle, ListBoxMessages, Items);
}

void TListBox::SetMultiSelect(int value) {
  int index = GetItemIndex();
  MultiSelect = value ? 1 : 0;
  Control.Style = (Control.GetStyle() & ~static_cast<DWORD>(LBS_EXTENDEDSEL)) | (MultiSelect ? LBS_EXTENDEDSEL : 0);
  ItemIndex = index;
  if (Control.Handle) Control.RecreateHandle();
}

int TListBox::GetSelected(int index) {
  if (!Live(*this) || index < 0 || index >= Items.Count) return 0;
  return SendMessageA(Control.Handle, LB_GETSEL, static_cast<WPARAM>(index), 0) > 0 ? 1 : 0;
}

void TListBox::SetSelected(int index, int value) {
  if (!Live(*this) || index < 0 || index >= Items.Count) return;
  if (MultiSelect) {
    SendMessageA(Control.Handle, LB_SETSEL, value ? TRUE : FALSE, index);
  } else if (value) {
    SendMessageA(Control.Handle, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  } else if (GetItemIndex() == index) {
    SendMessageA(Control.Handle, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  }
}

int TListBox::GetSelCount() {
  if (!Live(*this)) return 0;
  if (!MultiSelect) return GetItemIndex() >= 0 ? 1 : 0;
  LRESULT count = SendMessageA(Control.Handle, LB_GETSELCOUNT, 0, 0);
  return count > 0 ? static_cast<int>(count) : 0;
}

}  // namespace brimlo
