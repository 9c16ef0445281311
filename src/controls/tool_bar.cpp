/*
 * Shows a row of button objects as a system toolbar and turns its messages back into calls on
 * those objects. Buttons holds the order, and the window's entries follow it index by index;
 * messages name a button by its Id instead, which ButtonOf looks up. Some changes go to the live
 * entry, others delete and insert it again through Replace, and changes of the whole bar go
 * through Rebuild, whose new window is filled by Fill. The bar doesn't own its buttons. The
 * pressed state lives in the window and must be read with GetDown before an entry or window goes
 * away.
 */
#include "brimlo/controls/tool_bar.h"

#include "controls/kinds.h"
#include "controls/machinery.h"
#include "lists/wide_text.h"

namespace brimlo {

namespace {


// Clears the three bits it manages before setting them, so other bits in Control.Style survive and
// a switched-off option really goes.
DWORD StyleOf(const TToolBar& bar) {
  DWORD style = bar.Control.Style & ~static_cast<DWORD>(TBSTYLE_FLAT | TBSTYLE_LIST | TBSTYLE_WRAPABLE);
  if (bar.Flat) style |= TBSTYLE_FLAT;
  if (bar.List) style |= TBSTYLE_LIST;
  if (bar.Wrapable) style |= TBSTYLE_WRAPABLE;
  return style;
}

BYTE StateOf(const TToolButton& button) {
  BYTE state = 0;
  if (button.Enabled) state |= TBSTATE_ENABLED;
  // Down may be set on a button of another style, but it only shows on a check button.
  if (button.Down && button.Style == ToolButtonCheck) state |= TBSTATE_CHECKED;
  if (button.Wrap) state |= TBSTATE_WRAP;
  return state;
}

BYTE ButtonStyleOf(const TToolButton& button, const TToolBar& bar) {
  BYTE style = BTNS_BUTTON;
  switch (button.Style) {
    case ToolButtonCheck:
      style = button.Grouped ? BTNS_CHECKGROUP : BTNS_CHECK;
      break;
    case ToolButtonDropDown:
      style = BTNS_DROPDOWN;
      break;
    case ToolButtonSeparator:
      // Returned at once, so a separator doesn't get the autosize bit below.
      return BTNS_SEP;
  }
  // Each button as wide as its own caption.
  if (bar.ShowCaptions) style |= BTNS_AUTOSIZE;
  return style;
}

// Finds the button of a command; linear, as the bar's row is short and
// clicks are rare.
TToolButton* ButtonOf(const TToolBar& bar, int id) {
  for (TToolButton* button : bar.Buttons)
    if (button->Id == id) return button;
  return nullptr;
}

int IndexOf(const TToolBar& bar, const TToolButton* button) {
  for (size_t i = 0; i < bar.Buttons.size(); ++i)
    if (bar.Buttons[i] == button) return static_cast<int>(i);
  return -1;
}


// Expects a live window and an index that matches the button's place in Buttons.
void Insert(TToolBar& bar, const TToolButton& button, int index) {
  WideString caption = WideFromAnsi(button.Caption.c_str());
  TBBUTTON b{};
  // For a separator this field is a width rather than an image, and 0 leaves that width to the
  // system.
  b.iBitmap = button.Style == ToolButtonSeparator ? 0 : button.ImageIndex >= 0 ? button.ImageIndex : I_IMAGENONE;
  b.idCommand = button.Id;
  b.fsState = StateOf(button);
  b.fsStyle = ButtonStyleOf(button, bar);
  // The bar copies the string.
  b.iString = bar.ShowCaptions && !caption.empty() && button.Style != ToolButtonSeparator
                  ? reinterpret_cast<INT_PTR>(caption.c_str())
                  : -1;
  SendMessageW(bar.Control.Handle, TB_INSERTBUTTONW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&b));
}

void Resize(TToolBar& bar) {
  // The bar lays out its buttons first, so the height taken next belongs to the new layout.
  SendMessageW(bar.Control.Handle, TB_AUTOSIZE, 0, 0);
  TakeSystemHeight(bar.Control, bar.Control.Handle);
}

void Fill(TToolBar& bar) {
  HWND h = bar.Control.Handle;
  // The system needs the structure size before the first button is added. The image list or bitmap
  // size also comes before the buttons, as they are measured by it.
  SendMessageW(h, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageW(h, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
  if (bar.Images && bar.Images->Handle) {
    SendMessageW(h, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(bar.Images->Handle));
  } else {
    // Without images the buttons are as small as their captions let them.
    SendMessageW(h, TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
  }
  if (bar.DisabledImages && bar.DisabledImages->Handle)
    SendMessageW(h, TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(bar.DisabledImages->Handle));
  // Inserted in order, so that window index and Buttons index agree from the start.
  for (size_t i = 0; i < bar.Buttons.size(); ++i) Insert(bar, *bar.Buttons[i], static_cast<int>(i));
  Resize(bar);
}

// What the bar shows of a button changed in a way only a new entry shows.
void Replace(TToolButton& button) {
  TToolBar* bar = button.ToolBar;
  if (!bar || !HasLiveWindow(bar->Control)) return;
  const int index = IndexOf(*bar, &button);
  // Deleting the entry loses its pressed state, so it is read into Down first and StateOf puts it
  // into the new entry.
  button.GetDown();
  SendMessageW(bar->Control.Handle, TB_DELETEBUTTON, static_cast<WPARAM>(index), 0);
  Insert(*bar, button, index);
  Resize(*bar);
}

// A new look of the whole bar: a new window, filled again.
void Rebuild(TToolBar& bar) {
  // The old window takes the pressed states with it; Fill restores them from Down. Without a
  // window only the style is stored, for the window made later.
  for (TToolButton* button : bar.Buttons) button->GetDown();
  bar.Control.Style = StyleOf(bar);
  if (bar.Control.Handle) bar.Control.RecreateHandle();
}

void DropDown(TToolBar& bar, const NMTOOLBARW& notice) {
  TToolButton* button = ButtonOf(bar, notice.iItem);
  if (!button || !button->DropdownMenu) return;
  RECT r{};
  // TB_GETRECT takes the command id, not the index. The menu opens at the button's lower left
  // corner, turned into screen coordinates.
  SendMessageW(bar.Control.Handle, TB_GETRECT, static_cast<WPARAM>(notice.iItem), reinterpret_cast<LPARAM>(&r));
  POINT corner{r.left, r.bottom};
  ClientToScreen(bar.Control.Handle, &corner);
  // The menu's command comes back to the bar.
  button->DropdownMenu->Window = bar.Control.Handle;
  button->DropdownMenu->Popup(corner.x, corner.y);
}

void GiveTip(TToolBar& bar, NMTTDISPINFOW& info) {
  TToolButton* button = ButtonOf(bar, static_cast<int>(info.hdr.idFrom));
  const WideString tip = button ? WideFromAnsi(button->Hint.c_str()) : WideString();
  // The tooltip reads the text after this function has returned, so it must stay in the bar and
  // not in the local string. An unknown id gives an empty tip.
  bar.Tip.assign(tip.data(), tip.size());
  info.hinst = nullptr;
  info.szText[0] = L'\0';
  info.lpszText = const_cast<wchar_t*>(bar.Tip.c_str());
}

void Handle(TToolBar& bar, WindowMessage& m) {
  switch (m.msg) {
    case WM_CONTROL_CREATED:
      Fill(bar);
      break;
    case WM_REFLECT_COMMAND: {
      m.result = 0;
      // The button's command id is in lParam here.
      TToolButton* button = ButtonOf(bar, static_cast<int>(m.lParam));
      if (!button) return;
      // The system has already toggled the check, so Down is refreshed for OnClick to see the new
      // state.
      if (button->Style == ToolButtonCheck) button->GetDown();
      if (button->OnClick) button->OnClick(button);
      return;
    }
    case WM_COMMAND:
      // A command of a drop-down menu: the menu that has the item runs it.
      if (!m.lParam) {
        m.result = 0;
        // With the same item id in several menus, the first button in the row wins.
        for (TToolButton* button : bar.Buttons)
          if (button->DropdownMenu && button->DropdownMenu->FindItem(LOWORD(m.wParam))) {
            RunMenuCommand(m, nullptr, button->DropdownMenu);
            return;
          }
        return;
      }
      break;
    case WM_REFLECT_NOTIFY:
      m.result = 0;
      if (static_cast<UINT>(m.wParam) == TBN_DROPDOWN) {
        DropDown(bar, *reinterpret_cast<const NMTOOLBARW*>(m.lParam));
        m.result = TBDDRET_DEFAULT;
      } else if (static_cast<UINT>(m.wParam) == TBN_GETINFOTIPW) {
        // Where the system's bar asks its parent for a tip rather than
        // answering its tooltip itself.
        NMTBGETINFOTIPW& tip = *reinterpret_cast<NMTBGETINFOTIPW*>(m.lParam);
        // The text goes into the caller's buffer, limited to cchTextMax characters.
        TToolButton* button = ButtonOf(bar, tip.iItem);
        if (button && tip.pszText && tip.cchTextMax > 0)
          CopyWide(WideFromAnsi(button->Hint.c_str()), tip.pszText, static_cast<size_t>(tip.cchTextMax));
      }
      return;
    case WM_NOTIFY: {
      // The bar's own tooltip asks for a button's text.
      NMHDR* header = reinterpret_cast<NMHDR*>(m.lParam);
      HWND tips = reinterpret_cast<HWND>(SendMessageW(m.hwnd, TB_GETTOOLTIPS, 0, 0));
      // Only a request from this bar's own tooltip is answered; other notifications go on to the
      // system's procedure.
      if (header && tips && header->hwndFrom == tips && header->code == TTN_GETDISPINFOW) {
        GiveTip(bar, *reinterpret_cast<NMTTDISPINFOW*>(m.lParam));
        m.result = 0;
        return;
      }
      break;
    }
    case WM_SIZE:
      CallBaseProc(ClassOf<TToolBar>(), m);
      // A new width may need another number of rows; the system's own
      // sizing moves the window again, at the same width.
      if (static_cast<int>(LOWORD(m.lParam)) != bar.RowWidth) {
        // Stored before TB_AUTOSIZE, so the WM_SIZE that its sizing causes finds the same width
        // and the nesting ends.
        bar.RowWidth = LOWORD(m.lParam);
        SendMessageW(m.hwnd, TB_AUTOSIZE, 0, 0);
      }
      TakeSystemHeight(bar.Control, m.hwnd);
      return;
    case WM_SETFONT:
      CallBaseProc(ClassOf<TToolBar>(), m);
      Resize(bar);
      return;
  }
  CallBaseProc(ClassOf<TToolBar>(), m);
}

}  // namespace

// Leaves the bar first, so that neither Buttons nor the window keeps an entry for a dead button.
TToolButton::~TToolButton() { SetToolBar(nullptr); }

// Moves the button to the end of another bar, or to none for null. Setting the bar it already has
// changes nothing, not even its place.
void TToolButton::SetToolBar(TToolBar* bar) {
  if (bar == ToolBar) return;
  if (TToolBar* old = ToolBar) {
    const int index = IndexOf(*old, this);
    // Read while the button is still attached: without ToolBar and Id, GetDown can't ask the
    // window.
    GetDown();
    old->Buttons.erase(old->Buttons.begin() + index);
    if (HasLiveWindow(old->Control)) {
      SendMessageW(old->Control.Handle, TB_DELETEBUTTON, static_cast<WPARAM>(index), 0);
      Resize(*old);
    }
    ToolBar = nullptr;
    Id = 0;
  }
  if (!bar) return;
  ToolBar = bar;
  // Ids come from a running counter and not from the position, so removing a button leaves the ids
  // of the others valid.
  Id = bar->NextId++;
  bar->Buttons.push_back(this);
  if (HasLiveWindow(bar->Control)) {
    Insert(*bar, *this, static_cast<int>(bar->Buttons.size()) - 1);
    Resize(*bar);
  }
}

int TToolButton::GetIndex() const { return ToolBar ? IndexOf(*ToolBar, this) : -1; }

void TToolButton::SetCaption(const char* value) {
  Caption = StrOrEmpty(value);
  // Without ShowCaptions the text is only stored; Insert uses it once SetShowCaptions refills the
  // bar.
  if (!ToolBar || !HasLiveWindow(ToolBar->Control) || !ToolBar->ShowCaptions) return;
  WideString text = WideFromAnsi(Caption.c_str());
  TBBUTTONINFOW info{};
  info.cbSize = sizeof info;
  info.dwMask = TBIF_TEXT;
  info.pszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(ToolBar->Control.Handle, TB_SETBUTTONINFOW, static_cast<WPARAM>(Id), reinterpret_cast<LPARAM>(&info));
  Resize(*ToolBar);
}

// Nothing is sent, as the tooltip handlers read Hint when a tip is wanted.
void TToolButton::SetHint(const char* value) { Hint = StrOrEmpty(value); }

void TToolButton::SetStyle(int value) {
  if (value == Style) return;
  // Must come before the change, because GetDown asks the window only while Style is
  // ToolButtonCheck.
  GetDown();
  Style = value;
  Replace(*this);
}

void TToolButton::SetImageIndex(int value) {
  ImageIndex = value;
  if (!ToolBar || !HasLiveWindow(ToolBar->Control)) return;
  // A negative index means no image, as it does in Insert.
  SendMessageW(ToolBar->Control.Handle, TB_CHANGEBITMAP, static_cast<WPARAM>(Id), value >= 0 ? value : I_IMAGENONE);
}

void TToolButton::SetEnabled(int value) {
  Enabled = value ? 1 : 0;
  if (ToolBar && HasLiveWindow(ToolBar->Control))
    SendMessageW(ToolBar->Control.Handle, TB_ENABLEBUTTON, static_cast<WPARAM>(Id), MAKELPARAM(Enabled, 0));
}

// The user's clicks change the window alone, and pressing one button of a group releases another,
// so Down can be stale until this reads it back.
int TToolButton::GetDown() {
  if (ToolBar && HasLiveWindow(ToolBar->Control) && Style == ToolButtonCheck)
    Down = SendMessageW(ToolBar->Control.Handle, TB_ISBUTTONCHECKED, static_cast<WPARAM>(Id), 0) ? 1 : 0;
  return Down;
}

void TToolButton::SetDown(int value) {
  Down = value ? 1 : 0;
  if (ToolBar && HasLiveWindow(ToolBar->Control) && Style == ToolButtonCheck)
    SendMessageW(ToolBar->Control.Handle, TB_CHECKBUTTON, static_cast<WPARAM>(Id), MAKELPARAM(Down, 0));
}

void TToolButton::SetGrouped(int value) {
  value = value ? 1 : 0;
  if (value == Grouped) return;
  GetDown();
  Grouped = value;
  // Grouping is part of the entry's button style, so the entry is made anew.
  Replace(*this);
}

void TToolButton::SetWrap(int value) {
  value = value ? 1 : 0;
  if (value == Wrap) return;
  GetDown();
  Wrap = value;
  Replace(*this);
}

TToolBar::TToolBar() : Control(ToolBarKind) {
  StartKind<TToolBar, Handle>(*this);
  Control.Style = StyleOf(*this);
  Control.Align = AlignTop;
}

TToolBar::~TToolBar() {
  Control.DestroyControl();
  for (TToolButton* button : Buttons) {
    // The buttons outlive the bar. With the link cleared, their destructors and setters no longer
    // reach for it.
    button->ToolBar = nullptr;
    button->Id = 0;
  }
}

TToolButton* TToolBar::GetButton(int index) const {
  return index >= 0 && index < GetButtonCount() ? Buttons[static_cast<size_t>(index)] : nullptr;
}

// Goes through a new window, as the image size decides how the buttons are laid out.
void TToolBar::SetImages(TImageList* value) {
  Images = value;
  Rebuild(*this);
}

void TToolBar::SetDisabledImages(TImageList* value) {
  DisabledImages = value;
  if (HasLiveWindow(Control)) {
    // This list doesn't need a new window: it is swapped in place, null removes it, and a repaint
    // shows the change.
    SendMessageW(Control.Handle, TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(value ? value->Handle : nullptr));
    InvalidateRect(Control.Handle, nullptr, TRUE);
  }
}

void TToolBar::SetShowCaptions(int value) {
  ShowCaptions = value ? 1 : 0;
  Rebuild(*this);
}

void TToolBar::SetList(int value) {
  List = value ? 1 : 0;
  Rebuild(*this);
}

void TToolBar::SetFlat(int value) {
  Flat = value ? 1 : 0;
  Rebuild(*this);
}

void TToolBar::SetWrapable(int value) {
  Wrapable = value ? 1 : 0;
  Rebuild(*this);
}

}  // namespace brimlo
