/*
 * Keeps a check box's mark in State and in the native button, whose answer wins while the window
 * exists. A new window receives State, a click reads the mark back before OnClick runs, and
 * setters store first, then send.
 */
#include "brimlo/controls/check_box.h"

#include "controls/kinds.h"
#include "controls/machinery.h"

namespace brimlo {

namespace {

DWORD ButtonType(int allowGrayed) { return allowGrayed ? BS_AUTO3STATE : BS_AUTOCHECKBOX; }

// Anything unrecognised counts as checked, and so does CheckGrayed while allowGrayed is 0.
int ValidState(int value, int allowGrayed) {
  if (value == CheckUnchecked) return CheckUnchecked;
  return value == CheckGrayed && allowGrayed ? CheckGrayed : CheckChecked;
}

bool Handle(TCheckBox& box, WindowMessage& m) {
  switch (m.msg) {
    case WM_CONTROL_CREATED:
      SendMessageA(m.hwnd, BM_SETCHECK, static_cast<WPARAM>(box.State), 0);
      return false;
    case WM_REFLECT_COMMAND:
      if (m.wParam != BN_CLICKED) return false;
      // The system has changed the state already.
      box.State = static_cast<int>(SendMessageA(m.hwnd, BM_GETCHECK, 0, 0));
      // Only m is touched after the handler returns.
      if (box.OnClick) box.OnClick(&box);
      m.result = 0;
      return true;
  }
  return false;
}

}  // namespace

TCheckBox::TCheckBox() : Control(CheckBoxKind) { StartKind<TCheckBox, Handle>(*this); }

TCheckBox::~TCheckBox() { Control.DestroyControl(); }

// A grayed box reads as 0 here.
int TCheckBox::GetChecked() { return GetState() == CheckChecked ? 1 : 0; }

void TCheckBox::SetChecked(int value) { SetState(value ? CheckChecked : CheckUnchecked); }

int TCheckBox::GetState() {
  if (Control.Handle && IsWindow(Control.Handle))
    State = static_cast<int>(SendMessageA(Control.Handle, BM_GETCHECK, 0, 0));
  return State;
}

void TCheckBox::SetState(int value) {
  State = ValidState(value, AllowGrayed);
  // BM_SETCHECK sends no BN_CLICKED, so setting the state from code does not run OnClick.
  if (Control.Handle) SendMessageA(Control.Handle, BM_SETCHECK, static_cast<WPARAM>(State), 0);
}

void TCheckBox::SetAllowGrayed(int value) {
  // Read before the type changes, then validated again by SetState: a grayed box becomes checked
  // when graying is turned off.
  int state = GetState();
  AllowGrayed = value ? 1 : 0;
  DWORD style = (Control.GetStyle() & ~static_cast<DWORD>(BS_TYPEMASK)) | ButtonType(AllowGrayed);
  Control.Style = style;
  if (Control.Handle) SendMessageA(Control.Handle, BM_SETSTYLE, style & BS_TYPEMASK, TRUE);
  SetState(state);
}

}  // namespace brimlo
