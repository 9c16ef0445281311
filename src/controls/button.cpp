#include "brimlo/controls/button.h"

#include "controls/kind_rules.h"
#include "core/window_proc.h"

namespace brimlo {

namespace {
void Base(WindowMessage& m) { CallBaseProc(ClassOf<TButton>(), m); }
}  // namespace

LRESULT CALLBACK ButtonWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return KindWindowProc<TButton, HandleButtonMessage>(hwnd, msg, wParam, lParam);
}

ATOM RegisterButtonClass(const char* className, const char* systemClass) {
  return RegisterSuperclass(ClassOf<TButton>(), className, systemClass, ButtonWindowProc);
}

TButton::TButton() : Control(WindowClassName, "Button", "", 0, 0, 0, 0, 0, 0, nullptr) {
  if (!ClassOf<TButton>().Atom) RegisterButtonClass(WindowClassName, "Button");
  Control.SetExStyle(0);
  Control.SetStyle(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | BS_PUSHBUTTON);
  Control.SetWidth(75);
  Control.SetHeight(25);
  Control.SetEnabled(1);
  Control.SetVisible(1);
  Control.SetColor(GetSysColor(COLOR_BTNFACE));
}

void TButton::SetParent(TControl* parent) {
  Control.SetParent(parent);
  // Commands of the popup menu come back to the button's own window.
  PopupMenu.SetWindow(Control.Handle);
  // A new window has the font from its creation message already; setting it
  // again would cost another trip to the window server.
  const HWND window = Control.Handle;
  if (window && reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)) == Font.Handle)
    Font.Window = window;
  else
    Font.SetWindow(window);
}

void HandleButtonMessage(TButton& button, WindowMessage& m) {
  switch (m.msg) {
    case WM_CREATE:
      BindWindow(ClassOf<TButton>(), &button.Control, m.hwnd);
      Base(m);
      return;
    case WM_DESTROY:
      m.result = 0;
      return;
    case WM_CONTROL_CREATED:
      SendMessageA(m.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(button.Font.Handle), TRUE);
      Base(m);
      return;
    case WM_REFLECT_COMMAND:
      if (m.wParam == BN_CLICKED && button.OnClick) button.OnClick(&button);
      Base(m);
      return;
    case WM_RBUTTONDOWN:
      ShowPopupRule(m, button.PopupMenu);
      Base(m);
      return;
    case WM_COMMAND:
      if (m.lParam)
        ReflectCommand(m);
      else
        RunMenuCommand(m, nullptr, &button.PopupMenu);
      return;
    case WM_SETCURSOR:
      if (!ApplyCursorRule(m, button.Cursor.Handle)) Base(m);
      return;
    default:
      Base(m);
  }
}

}  // namespace brimlo
