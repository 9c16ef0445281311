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
  Control.SetStyle(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP | BS_PUSHBUTTON);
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

void TButton::SetDefault(int value) {
  Default = value;
  DWORD style = (Control.GetStyle() & ~static_cast<DWORD>(BS_TYPEMASK)) | (value ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
  Control.Style = style;
  if (Control.Handle) SendMessageA(Control.Handle, BM_SETSTYLE, style & BS_TYPEMASK, TRUE);
}

namespace {
// A disabled button is not clicked, whatever names it. After OnClick the
// button may be gone, and its result then with it.
void Clicked(TButton& button, HWND hwnd) {
  if (!IsWindowEnabled(hwnd)) return;
  Watch alive(&button);
  if (button.OnClick) button.OnClick(&button);
  if (!alive.Alive()) return;
  int result = button.ModalResult;
  if (!result) result = static_cast<int>(reinterpret_cast<INT_PTR>(GetPropA(hwnd, "ModalResult")));
  if (result) SendPrivate(GetAncestor(hwnd, GA_ROOT), WM_MODAL_RESULT, static_cast<WPARAM>(result), 0);
}
}  // namespace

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
      if (m.wParam == BN_CLICKED) {
        Clicked(button, m.hwnd);
        m.result = 0;
        return;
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
