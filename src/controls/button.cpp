#include "brimlo/controls/button.h"

#include "controls/kinds.h"
#include "controls/machinery.h"
#include "core/liveness.h"

namespace brimlo {

namespace {
void Base(WindowMessage& m) { CallBaseProc(ClassOf<TButton>(), m); }
}  // namespace

LRESULT CALLBACK ButtonWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return KindWindowProc<TButton, HandleButtonMessage>(hwnd, msg, wParam, lParam);
}

ATOM RegisterButtonClass(const char* className, const char* systemClass) {
  return RegisterKind(ClassOf<TButton>(), ButtonKind, ButtonWindowProc, className, systemClass);
}

TButton::TButton() : Control(ButtonKind) { StartKind<TButton>(*this, ButtonWindowProc); }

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
    case WM_DESTROY:
      m.result = 0;
      return;
    case WM_NCDESTROY:
      button.PopupMenu.SetWindow(nullptr);
      Base(m);
      return;
    case WM_CONTROL_CREATED:
      // Commands of the popup menu come back to the button's own window.
      button.PopupMenu.SetWindow(m.hwnd);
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
    default:
      Base(m);
  }
}

}  // namespace brimlo
