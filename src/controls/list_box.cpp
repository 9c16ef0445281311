/*
 * Keeps the Items list and a system list box showing the same strings in the same order. A change
 * to Items runs ItemsChanged, which sorts if asked and sends the difference to the window; a
 * string message sent to the window goes to the base procedure first, and FollowWindow then
 * carries it into Items. ItemIndex holds the selection while there is no live window.
 */
#include "brimlo/controls/list_box.h"

#include "controls/kinds.h"
#include "controls/machinery.h"
#include "controls/list_items.h"

#include <cstddef>

namespace brimlo {

namespace {


void ItemsChanged(TStringList* items) {
  // Items is a member of a standard-layout list box: its owner lies at a fixed offset.
  TListBox& box = *reinterpret_cast<TListBox*>(reinterpret_cast<char*>(items) - offsetof(TListBox, Items));
  const TStringListChange change = box.Items.LastChange;
  HWND window = box.Control.Handle;
  // Taking strings out cannot break the order, so a pure removal is passed on as it is even when
  // Sorted.
  if (!box.Sorted || (change.Added == 0 && change.Second < 0)) return ShowChange(ClassOf<TListBox>(), window, ListBoxMessages, box.Items, change);
  if (change.Added == 1 && change.Second < 0) {
    // One string added or replaced: it goes to its place, the others stay.
    if (change.Removed) ShowChange(ClassOf<TListBox>(), window, ListBoxMessages, box.Items, TStringListChange{change.First, change.Removed, 0, -1});
    // A replaced string has left the window by now, at its old index. Adding c to b, d, f puts it
    // at 3 in Items; PlaceSorted moves it to 1, and the window gets a single insert at 1.
    const int at = PlaceSorted(box.Items, change.First);
    return ShowChange(ClassOf<TListBox>(), window, ListBoxMessages, box.Items, TStringListChange{at, 0, 1, -1});
  }
  SortItems(box.Items);
  ShowAllItems(ClassOf<TListBox>(), window, ListBoxMessages, box.Items);
}

bool Handle(TListBox& box, WindowMessage& m) {
  if (ChangesStrings(ListBoxMessages, m.msg)) {
    CallBaseProc(ClassOf<TListBox>(), m);
    FollowWindow(ListBoxMessages, box.Items, m);
    return true;
  }
  switch (m.msg) {
    case WM_CONTROL_CREATED:
      ShowAllItems(ClassOf<TListBox>(), m.hwnd, ListBoxMessages, box.Items);
      // The index can be selected only once the strings are in the window, so this follows
      // ShowAllItems.
      box.SetItemIndex(box.ItemIndex);
      return false;
    case WM_REFLECT_COMMAND:
      if (m.wParam == LBN_SELCHANGE && box.OnChange) box.OnChange(&box);
      if (m.wParam == LBN_DBLCLK && box.OnDblClick) box.OnDblClick(&box);
      m.result = 0;
      return true;
  }
  return false;
}

}  // namespace

TListBox::TListBox() : Control(ListBoxKind) {
  StartKind<TListBox, Handle>(*this);
  Items.OnChange = ItemsChanged;
}

TListBox::~TListBox() { Control.DestroyControl(); }

int TListBox::GetItemIndex() {
  if (!HasLiveWindow(Control)) return ItemIndex;
  // With multiple selection the item with the caret stands for the index, selected or not; an
  // empty list gives -1 whatever the caret reads.
  if (MultiSelect)
    ItemIndex = Items.Count ? static_cast<int>(SendMessageA(Control.Handle, LB_GETCARETINDEX, 0, 0)) : -1;
  else
    ItemIndex = static_cast<int>(SendMessageA(Control.Handle, LB_GETCURSEL, 0, 0));
  if (ItemIndex < 0) ItemIndex = -1;
  return ItemIndex;
}

void TListBox::SetItemIndex(int value) {
  // -1 is valid and clears the selection; any other index outside the list is ignored.
  if (value < -1 || value >= Items.Count) return;
  ItemIndex = value;
  if (!Control.Handle) return;
  if (!MultiSelect) {
    SendMessageA(Control.Handle, LB_SETCURSEL, static_cast<WPARAM>(value), 0);
    return;
  }
  // Index -1 addresses all the items, so the old selection is cleared before the one item is
  // selected.
  SendMessageA(Control.Handle, LB_SETSEL, FALSE, -1);
  if (value < 0) return;
  SendMessageA(Control.Handle, LB_SETSEL, TRUE, value);
  SendMessageA(Control.Handle, LB_SETCARETINDEX, static_cast<WPARAM>(value), FALSE);
}

void TListBox::SetSorted(int value) {
  Sorted = value ? 1 : 0;
  if (!Sorted) return;
  SortItems(Items);
  ShowAllItems(ClassOf<TListBox>(), Control.Handle, ListBoxMessages, Items);
}

void TListBox::SetMultiSelect(int value) {
  // Read before MultiSelect changes, because GetItemIndex picks its message by that flag and must
  // match the style of the present window.
  int index = GetItemIndex();
  MultiSelect = value ? 1 : 0;
  Control.Style = (Control.GetStyle() & ~static_cast<DWORD>(LBS_EXTENDEDSEL)) | (MultiSelect ? LBS_EXTENDEDSEL : 0);
  ItemIndex = index;
  if (Control.Handle) Control.RecreateHandle();
}

int TListBox::GetSelected(int index) {
  if (!HasLiveWindow(Control) || index < 0 || index >= Items.Count) return 0;
  return SendMessageA(Control.Handle, LB_GETSEL, static_cast<WPARAM>(index), 0) > 0 ? 1 : 0;
}

void TListBox::SetSelected(int index, int value) {
  if (!HasLiveWindow(Control) || index < 0 || index >= Items.Count) return;
  if (MultiSelect) {
    SendMessageA(Control.Handle, LB_SETSEL, value ? TRUE : FALSE, index);
  } else if (value) {
    // ItemIndex is not touched here; GetItemIndex reads it back from the window.
    SendMessageA(Control.Handle, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  } else if (GetItemIndex() == index) {
    // Cleared only if index is the selected item; otherwise unselecting 2 would drop a selection
    // on 5.
    SendMessageA(Control.Handle, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  }
}

int TListBox::GetSelCount() {
  if (!HasLiveWindow(Control)) return 0;
  if (!MultiSelect) return GetItemIndex() >= 0 ? 1 : 0;
  LRESULT count = SendMessageA(Control.Handle, LB_GETSELCOUNT, 0, 0);
  // A failed query returns a negative value, which counts as none selected.
  return count > 0 ? static_cast<int>(count) : 0;
}

}  // namespace brimlo
