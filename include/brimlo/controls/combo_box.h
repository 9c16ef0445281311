// The combo box: a superclass of the system "ComboBox". A field (editable or
// not, after Style) with a list of Items that drops down below it.
#pragma once

#include "brimlo/controls/face.h"
#include "brimlo/lists/string_list.h"

#include <string>

namespace brimlo {

// Style values.
constexpr int ComboDropDown = 0;      // editable field and a drop-down list
constexpr int ComboSimple = 1;        // editable field and a list always shown
constexpr int ComboDropDownList = 2;  // the field shows the selected item only

// A combo box, declared as a variable and placed with SetParent; the common
// properties come from ControlFace.
struct TComboBox : ControlFace<TComboBox> {
  // The record, in order.
  TControl Control;
  TMadeOnUse<TCursor> Cursor;  // made on first use (GetCursor)
  TFontSlot Font;  // made on first use (GetFont)
  // The strings of the list. Change them through the list's own operations
  // (Items.Add, Insert, Delete, Clear, SetText, Assign...): the window
  // follows each change at once, at the cost of the strings it touched.
  // Strings that anyone adds to or deletes from the window with the
  // system's messages (this program or another) show in Items at once.
  // Items.OnChange belongs to the combo box.
  TStringList Items;
  int ItemIndex = -1;  // the selected item (see GetItemIndex)
  int Style = ComboDropDown;  // ComboDropDown, ComboSimple or ComboDropDownList (see GetStyle)
  // How many items the dropped-down list shows without scrolling (1 or
  // more).
  int DropDownCount = 8;
  // After the user picked another item or edited the text (Text then reads
  // the new text); setting ItemIndex or Text in code raises nothing.
  void (*OnChange)(TComboBox* box) = nullptr;
  // The item being picked while OnChange runs.
  int Picking = -1;

  // The name of the window class the library registers for the kind
  // (what GetClassName answers for its windows).
  static constexpr const char* WindowClassName = "TComboBox";

  // 145 x 21, the window colour, a tab stop, ComboDropDown; no window until
  // it gets a parent. With the drop-down styles Height is the field's
  // height (the system keeps the field as high as its font needs) and the
  // list drops below it, DropDownCount lines high; with ComboSimple, Height
  // holds field and list.
  TComboBox();
  // Destroys the window first, while the members its last messages reach
  // still live.
  ~TComboBox();
  TComboBox(const TComboBox&) = delete;
  TComboBox& operator=(const TComboBox&) = delete;

  // The selected item, -1 for none, read back from the window. Values
  // outside -1 .. Count - 1 change nothing.
  int GetItemIndex();
  void SetItemIndex(int value);
  // The field's text. With ComboDropDownList, setting it selects the item of
  // exactly that text (or none).
  std::string GetText();
  void SetText(const char* value);
  // Changing the style makes the window anew, keeping Items, ItemIndex and
  // (for the editable styles) Text. Values other than the three act as
  // ComboDropDown.
  int GetStyle() const { return Style; }
  void SetStyle(int value);
  // How many items the open list shows before it scrolls.
  int GetDropDownCount() const { return DropDownCount; }
  void SetDropDownCount(int value);
};

}  // namespace brimlo
