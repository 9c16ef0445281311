#include "brimlo/controls/combo_box.h"

#include "controls/kinds.h"
#include "controls/machinery.h"
#include "controls/list_items.h"
#include "core/liveness.h"
#include "lists/wide_text.h"

#include <cstddef>

namespace brimlo {

namespace {

DWORD TypeStyle(int style) {
  if (style == ComboSimple) return CBS_SIMPLE;
  return style == ComboDropDownList ? CBS_DROPDOWNLIST : CBS_DROPDOWN;
}


void ItemsChanged(TStringList* items) {
  // Items is a member of a standard-layout combo box: its owner lies at a fixed offset.
  TComboBox& box = *reinterpret_cast<TComboBox*>(reinterpret_cast<char*>(items) - offsetof(TComboBox, Items));
  ShowChange(ClassOf<TComboBox>(), box.Control.Handle, ComboBoxMessages, box.Items, box.Items.LastChange);
}

// A drop-down combo box given a height above its field's keeps the rest as
// the height of its list and shrinks to the field; later sizes no higher
// than the field leave the list as it is.
void SizeList(TComboBox& box, HWND hwnd) {
  constexpr UINT CbSetMinVisible = 0x1701;  // the version 6 controls size the list by lines
  SendMessageA(hwnd, CbSetMinVisible, static_cast<WPARAM>(box.DropDownCount), 0);
  if (box.Style == ComboSimple) return;
  LRESULT line = SendMessageA(hwnd, CB_GETITEMHEIGHT, 0, 0);
  if (line <= 0) line = 16;
  SetWindowPos(hwnd, nullptr, 0, 0, box.Control.Width, box.Control.Height + static_cast<int>(line) * box.DropDownCount + 2,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Handle(TComboBox& box, WindowMessage& m) {
  if (ChangesStrings(ComboBoxMessages, m.msg)) {
    CallBaseProc(ClassOf<TComboBox>(), m);
    FollowWindow(ComboBoxMessages, box.Items, m);
    return true;
  }
  switch (m.msg) {
    case WM_CONTROL_CREATED:
      ShowAllItems(ClassOf<TComboBox>(), m.hwnd, ComboBoxMessages, box.Items);
      if (box.ItemIndex >= 0)
        box.SetItemIndex(box.ItemIndex);
      else if (box.Style != ComboDropDownList)
        SetWindowTextW(m.hwnd, WideFromAnsi(box.Control.Text.c_str()).c_str());
      SizeList(box, m.hwnd);
      return false;
    case WM_REFLECT_COMMAND:
      if (m.wParam == CBN_SELCHANGE || m.wParam == CBN_EDITCHANGE) {
        // A pick changes the field only after this notification: until then
        // Text answers with the picked item.
        if (m.wParam == CBN_SELCHANGE) box.Picking = static_cast<int>(SendMessageA(m.hwnd, CB_GETCURSEL, 0, 0));
        Watch alive(&box);
        if (box.OnChange) box.OnChange(&box);
        if (alive.Alive()) box.Picking = -1;
      }
      m.result = 0;
      return true;
  }
  return false;
}

}  // namespace

TComboBox::TComboBox() : Control(ComboBoxKind) {
  StartKind<TComboBox, Handle>(*this);
  Items.OnChange = ItemsChanged;
}

TComboBox::~TComboBox() { Control.DestroyControl(); }

int TComboBox::GetItemIndex() {
  if (HasLiveWindow(Control)) {
    ItemIndex = static_cast<int>(SendMessageA(Control.Handle, CB_GETCURSEL, 0, 0));
    if (ItemIndex < 0) ItemIndex = -1;
  }
  return ItemIndex;
}

void TComboBox::SetItemIndex(int value) {
  if (value < -1 || value >= Items.Count) return;
  ItemIndex = value;
  if (Control.Handle) SendMessageA(Control.Handle, CB_SETCURSEL, static_cast<WPARAM>(value), 0);
}

std::string TComboBox::GetText() {
  if (Picking >= 0 && Picking < Items.Count) return Items.Items[Picking];
  return Control.GetText();
}

void TComboBox::SetText(const char* value) {
  if (Style != ComboDropDownList) {
    Control.SetText(value);
    return;
  }
  Control.Text = StrOrEmpty(value);
  if (!Control.Handle) {
    ItemIndex = Items.IndexOf(Control.Text.c_str());
    return;
  }
  LRESULT found = SendMessageW(Control.Handle, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(WideFromAnsi(Control.Text.c_str()).c_str()));
  SendMessageA(Control.Handle, CB_SETCURSEL, found == CB_ERR ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(found), 0);
}

void TComboBox::SetStyle(int value) {
  int index = GetItemIndex();
  std::string text = GetText();
  Style = value == ComboSimple || value == ComboDropDownList ? value : ComboDropDown;
  Control.Style = (Control.GetStyle() & ~static_cast<DWORD>(CBS_SIMPLE | CBS_DROPDOWN | CBS_DROPDOWNLIST)) | TypeStyle(Style);
  ItemIndex = index;
  Control.Text = Style == ComboDropDownList ? std::string() : text;
  if (Control.Handle) Control.RecreateHandle();
}

void TComboBox::SetDropDownCount(int value) {
  DropDownCount = value > 0 ? value : 1;
  if (Control.Handle) SizeList(*this, Control.Handle);
}

}  // namespace brimlo
