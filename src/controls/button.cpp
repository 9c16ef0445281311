#include "brimlo/controls/button.h"

#include "controls/kind_rules.h"
#include "core/liveness.h"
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

TButton::~TButton() {
  // The window goes first, while the members its messages reach still live.
  Control.DestroyControl();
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
    case WM_NCDESTROY:
      button.PopupMenu.SetWindow(nullptr);
      button.Font.Window = nullptr;
      Base(m);
      return;
    case WM_CONTROL_CREATED:
      // Commands of the popup menu come back to the button's own window, and
      // the font follows every change.
      button.PopupMenu.SetWindow(m.hwnd);
      button.Font.SetWindow(m.hwnd);
      Base(m);
      return;
    case WM_REFLECT_COMMAND:
      // A disabled button is not clicked, whatever names it.
      if (m.wParam == BN_CLICKED && button.OnClick && IsWindowEnabled(m.hwnd)) {
        Watch alive(&button);
        button.OnClick(&button);
        // The handler may have deleted the button.
        if (!alive.Alive()) {
          m.result = 0;
          return;
        }
      }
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
