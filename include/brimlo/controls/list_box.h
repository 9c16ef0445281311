// The list box: a superclass of the system "ListBox" showing the strings of
// Items, one per line, with a vertical scroll bar.
#pragma once

#include "brimlo/controls/face.h"
#include "brimlo/lists/string_list.h"

#include <string>

namespace brimlo {

// A list box, declared as a variable and placed with SetParent; the common
// properties come from ControlFace.
struct TListBox : ControlFace<TListBox> {
  // The record, in order.
  TControl Control;
  TMadeOnUse<TCursor> Cursor;  // made on first use (GetCursor)
  TFontSlot Font;  // made on first use (GetFont)
  // The strings shown. Change them through the list's own operations
  // (Items.Add, Insert, Delete, Clear, SetText, Assign...): the window
  // follows each change at once, at the cost of the strings it touched.
  // Strings that anyone adds to or deletes from the window with the
  // system's messages (this program or another) show in Items at once.
  // Items.OnChange belongs to the list box.
  TStringList Items;
  int ItemIndex = -1;  // the selected item (see GetItemIndex)
  int Sorted = 0;  // see GetSorted
  int MultiSelect = 0;  // see GetMultiSelect
  // After the user changed the selection (click, keys); setting ItemIndex or
  // Selected raises nothing.
  void (*OnChange)(TListBox* box) = nullptr;
  // After a double click on an item.
  void (*OnDblClick)(TListBox* box) = nullptr;

  // The name of the window class the library registers for the kind
  // (what GetClassName answers for its windows).
  static constexpr const char* WindowClassName = "TListBox";

  // 121 x 97, sunken edge, the window colour, a tab stop, no item; no window
  // until it gets a parent.
  TListBox();
  // Destroys the window first, while the members its last messages reach
  // still live.
  ~TListBox();
  TListBox(const TListBox&) = delete;
  TListBox& operator=(const TListBox&) = delete;

  // The selected item, -1 for none, read back from the window. With
  // MultiSelect it is the item that has the focus rectangle, and setting it
  // selects that item alone. Values outside -1 .. Count - 1 change nothing.
  int GetItemIndex();
  void SetItemIndex(int value);
  // 1 keeps Items sorted without regard to case, sorting them at once and
  // after every change; 0 leaves the order as it is.
  int GetSorted() const { return Sorted; }
  void SetSorted(int value);
  // 1 lets the user select several items (Shift and Ctrl with clicks and
  // keys); changing it makes the window anew, which keeps Items and
  // ItemIndex only.
  int GetMultiSelect() const { return MultiSelect; }
  void SetMultiSelect(int value);
  // Whether item index is selected (0 or 1; 0 outside the items or without a
  // window). Without MultiSelect, selecting an item deselects the others.
  int GetSelected(int index);
  void SetSelected(int index, int value);
  // How many items are selected.
  int GetSelCount();
};

}  // namespace brimlo
