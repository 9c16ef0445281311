/*
 * Puts a label editor's messages inside a HandlingWindow for its parent. AdoptLabelEdit stores the
 * edit's former procedure in a window property, and LabelEditProc fetches it from there for each
 * message until WM_NCDESTROY.
 */
#include "controls/label_edit.h"

#include "core/window_proc.h"

namespace brimlo {

namespace {

const wchar_t BaseProp[] = L"brimlo.LabelEditBase";

LRESULT CALLBACK LabelEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  WNDPROC base = reinterpret_cast<WNDPROC>(GetPropW(hwnd, BaseProp));
  if (!base) return DefWindowProcW(hwnd, msg, wParam, lParam);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
    RemovePropW(hwnd, BaseProp);
    return CallWindowProcW(base, hwnd, msg, wParam, lParam);
  }
  HandlingWindow running(ThisThread(), GetParent(hwnd));
  return CallWindowProcW(base, hwnd, msg, wParam, lParam);
}

}  // namespace

void AdoptLabelEdit(HWND edit) {
  // Adopting twice would store LabelEditProc as its own base, and the next message would recurse
  // without end.
  if (!edit || GetPropW(edit, BaseProp)) return;
  LONG_PTR base = GetWindowLongPtrW(edit, GWLP_WNDPROC);
  if (!base) return;
  SetPropW(edit, BaseProp, reinterpret_cast<HANDLE>(base));
  SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LabelEditProc));
}

}  // namespace brimlo
