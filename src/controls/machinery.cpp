/*
 * Answers the messages that control kinds have in common, each rule returning true once the
 * message needs nothing more. KindWindowProc runs KindRule before the font and cursor rule and the
 * kind's own handler, so true from it keeps the message from both. For a parent, the kind's traits
 * decide whether notifications travel back down through SendPrivate, whose return value becomes
 * the parent's result for WM_NOTIFY and colour requests. StartState fills a record before it has a
 * window; SendToBase and TakeSystemHeight work on one that has.
 */
#include "controls/machinery.h"

#include "brimlo/menus/main_menu.h"
#include "brimlo/graphics/font.h"
#include "brimlo/menus/popup_menu.h"
#include "menus/menu_list.h"

namespace brimlo {

bool ApplyCursorRule(WindowMessage& m, HCURSOR cursor) {
  // A child's unanswered WM_SETCURSOR is passed up to its parent, with wParam still naming the
  // child; the first test keeps the parent's cursor off it.
  if (reinterpret_cast<HWND>(m.wParam) != m.hwnd || LOWORD(m.lParam) != HTCLIENT) return false;
  // Without a cursor the message still counts as answered: the base procedure does not run and the
  // pointer keeps its shape.
  m.result = cursor ? reinterpret_cast<LRESULT>(SetCursor(cursor)) : 0;
  return true;
}

void ShowPopupRule(WindowMessage& m, TPopupMenu& menu) {
  if (!menu.Handle) return;
  // The casts keep the sign: a low word of 0xFFFB is -5, not 65531.
  POINT point{static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam))};
  ClientToScreen(m.hwnd, &point);
  menu.Popup(point.x, point.y);
}

namespace {
// A disabled item, or one inside a disabled drop-down, cannot be picked.
bool Pickable(const TMenuItem* item) {
  for (; item; item = item->Parent)
    if (item->Enabled == 0) return false;
  return true;
}
}  // namespace

void RunMenuCommand(WindowMessage& m, TMainMenu* mainMenu, TPopupMenu* popupMenu) {
  m.result = 0;
  // The high word, 0 from a menu and 1 from an accelerator, is dropped, so both run the same item.
  int id = LOWORD(m.wParam);
  if (id == 0xFFFF) return;
  // FindItem's search, without linking the menus' list code into programs
  // whose menus stay empty.
  TMenuItem* item = mainMenu ? menu_detail::FindIn(mainMenu->Items, id) : nullptr;
  // A disabled match in the main menu still ends the search, and then nothing runs.
  if (!item && popupMenu) item = menu_detail::FindIn(popupMenu->Items, id);
  if (item && item->OnClick && Pickable(item)) item->OnClick(item);
}

}  // namespace brimlo

namespace brimlo {

bool KindRule(const KindClass& kind, WindowMessage& m, TControl& control) {
  // A control without a Kind has no traits, so it reflects nothing but is still bound on
  // WM_CREATE.
  const unsigned traits = control.Kind ? control.Kind->Traits : 0;
  if ((traits & KindHoldsChildren) && ReflectChildRule(kind, m)) return true;
  if ((traits & KindReflectsScrolls) && ReflectScrollRule(m)) return true;
  if (m.msg == WM_CREATE) BindWindow(kind, &control, m.hwnd);
  return false;
}

bool ColorRule(WindowMessage& m, TControl& control, COLORREF textColor) {
  if (!control.Kind || !(control.Kind->Traits & KindPaintsColor) || !control.Brush) return false;
  HDC dc = reinterpret_cast<HDC>(m.wParam);
  SetTextColor(dc, textColor);
  // Text cells are filled with this colour, so it has to match the brush returned below.
  SetBkColor(dc, control.GetColor());
  m.result = reinterpret_cast<LRESULT>(control.Brush);
  return true;
}

// The structures of these notifications are read only while one of the
// parent's own children is sending them; each goes back to the child it
// names, and a colour request from any other window gets the system's
// colours.
bool ReflectChildRule(const KindClass& kind, WindowMessage& m) {
  switch (m.msg) {
    case WM_COMMAND:
      // A null lParam means a menu or accelerator command, which is left to the kind's handler.
      if (!m.lParam) return false;
      ReflectCommand(m);
      return true;
    case WM_NOTIFY: {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(m.lParam);
      // The order of the tests matters: hwndFrom is read only after the pointer and the sender
      // have passed.
      m.result = header && ChildIsNotifying(m.hwnd) && IsNoticeFrom(m.hwnd, header->hwndFrom)
                     ? SendPrivate(header->hwndFrom, WM_REFLECT_NOTIFY, header->code, m.lParam)
                     : 0;
      return true;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
      HWND child = reinterpret_cast<HWND>(m.lParam);
      if (IsNoticeFrom(m.hwnd, child))
        m.result = SendPrivate(child, WM_REFLECT_CTLCOLOR, m.wParam, m.lParam);
      else
        CallBaseProc(kind, m);
      return true;
    }
    case WM_MEASUREITEM: {
      const MEASUREITEMSTRUCT* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(m.lParam);
      // The structure holds no window handle, so the child is found by its control id, which means
      // nothing for a menu item.
      if (item && ChildIsNotifying(m.hwnd) && item->CtlType != ODT_MENU) {
        HWND child = GetDlgItem(m.hwnd, static_cast<int>(item->CtlID));
        if (IsNoticeFrom(m.hwnd, child)) SendPrivate(child, WM_REFLECT_OWNERDRAW, m.wParam, m.lParam);
      }
      CallBaseProc(kind, m);
      return true;
    }
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(m.lParam);
      // For a menu, hwndItem holds a menu handle rather than a window, so menus are ruled out
      // before it is used.
      if (item && ChildIsNotifying(m.hwnd) && item->CtlType != ODT_MENU && IsNoticeFrom(m.hwnd, item->hwndItem))
        SendPrivate(item->hwndItem, WM_REFLECT_OWNERDRAW, m.wParam, m.lParam);
      CallBaseProc(kind, m);
      return true;
    }
  }
  return false;
}

bool ReflectScrollRule(WindowMessage& m) {
  if ((m.msg != WM_HSCROLL && m.msg != WM_VSCROLL) || !m.lParam) return false;
  HWND child = reinterpret_cast<HWND>(m.lParam);
  // Splits wParam in two: 0x00320005 reaches the child as code 5 in wParam and position 50 in
  // lParam. A scroll that fails the test goes to no one but is still answered with 0.
  if (IsNoticeFrom(m.hwnd, child))
    SendPrivate(child, m.msg == WM_HSCROLL ? WM_REFLECT_HSCROLL : WM_REFLECT_VSCROLL, LOWORD(m.wParam),
                HIWORD(m.wParam));
  m.result = 0;
  return true;
}

void StartState(TControl& control) {
  // The record's Kind must already be set, as it is dereferenced unchecked.
  const KindDescription& kind = *control.Kind;
  control.SetExStyle(kind.ExStyle);
  control.SetStyle(kind.Style);
  control.SetWidth(kind.Width);
  control.SetHeight(kind.Height);
  control.SetEnabled(1);
  if (!(kind.Traits & KindForm)) control.SetVisible(1);
  // The description holds a system colour index; GetSysColor turns it into the RGB value in force
  // now.
  control.SetColor(GetSysColor(kind.Color));
}

LRESULT SendToBase(const KindClass& kind, const TControl& control, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = control.Handle;
  if (BoundControl(hwnd) != &control) return SendMessageW(hwnd, msg, wParam, lParam);
  // Has to stay in scope until CallWindowProcW returns, since the notifications are raised during
  // that call.
  HandlingWindow running(ThisThread(), hwnd);
  return CallWindowProcW(kind.BaseProc, hwnd, msg, wParam, lParam);
}

void TakeSystemHeight(TControl& control, HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  const int height = r.bottom - r.top;
  // If GetWindowRect fails, the zeroed rectangle gives height 0 and the record is left alone. An
  // unchanged height asks for no new layout.
  if (height <= 0 || height == control.Height) return;
  control.Height = height;
  // A window not shown yet is laid out by its creation once it shows: asked
  // earlier, the layout would take it for hidden.
  if (!(GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE)) return;
  if (control.Parent && control.Align != AlignNone) control.Parent->AlignChildren();
}

}  // namespace brimlo
