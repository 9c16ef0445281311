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

TPopupMenu& TButton::GetPopupMenu() {
  if (!PopupMenu.Made) {
    PopupMenu.Made = new TPopupMenu;
    if (HasLiveWindow(Control)) PopupMenu.Made->SetWindow(Control.Handle);
  }
  return *PopupMenu.Made;
}

namespace {

bool IsButtonWindow(HWND window) {
  return window && static_cast<ATOM>(GetClassLongA(window, GCW_ATOM)) == ClassOf<TButton>().Atom &&
         ControlOfWindow(window);
}

// The push button of this library that has the focus in root's window, or
// null.
HWND FocusedButtonIn(HWND root) {
  HWND focus = GetFocus();
  return IsButtonWindow(focus) && GetAncestor(focus, GA_ROOT) == root ? focus : nullptr;
}

// Shows or hides the default frame without touching the stored style.
void ShowFrame(HWND window, bool on) {
  const DWORD type = on ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  if ((static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & BS_TYPEMASK) != type)
    SendMessageA(window, BM_SETSTYLE, type, TRUE);
}

// Shows the frame on every Default button under control (the top-level
// control of a button), or hides it.
void FrameDefaults(const TControl& control, bool on) {
  for (TControl* child : ChildrenOf(control)) {
    if (child->Handle && IsButtonWindow(child->Handle) && reinterpret_cast<TButton*>(child)->Default)
      ShowFrame(child->Handle, on);
    FrameDefaults(*child, on);
  }
}

const TControl& TopOf(const TControl& control) {
  const TControl* top = &control;
  while (top->Parent) top = top->Parent;
  return *top;
}

// As in the system's dialogs: the focused push button shows the default
// frame (Enter presses it); when the focus goes anywhere but another push
// button of the form, the Default buttons take the frame back.
void FocusChanged(TButton& button, WindowMessage& m) {
  HWND other = reinterpret_cast<HWND>(m.wParam);
  if (m.msg == WM_SETFOCUS) {
    FrameDefaults(TopOf(button.Control), false);
    ShowFrame(m.hwnd, true);
    return;
  }
  ShowFrame(m.hwnd, button.Default != 0);
  if (!IsButtonWindow(other) || GetAncestor(other, GA_ROOT) != GetAncestor(m.hwnd, GA_ROOT))
    FrameDefaults(TopOf(button.Control), true);
}

}  // namespace

void TButton::SetDefault(int value) {
  Default = value;
  DWORD style = (Control.GetStyle() & ~static_cast<DWORD>(BS_TYPEMASK)) | (value ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
  Control.Style = style;
  if (!Control.Handle) return;
  // While another push button has the focus, the frame is that button's.
  HWND focused = FocusedButtonIn(GetAncestor(Control.Handle, GA_ROOT));
  ShowFrame(Control.Handle, focused ? focused == Control.Handle : value != 0);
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
      if (button.PopupMenu.Made) button.PopupMenu.Made->SetWindow(nullptr);
      Base(m);
      return;
    case WM_CONTROL_CREATED:
      // Commands of the popup menu come back to the button's own window.
      if (button.PopupMenu.Made) button.PopupMenu.Made->SetWindow(m.hwnd);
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
      if (button.PopupMenu.Made) ShowPopupRule(m, *button.PopupMenu.Made);
      Base(m);
      return;
    case WM_COMMAND:
      if (m.lParam)
        ReflectCommand(m);
      else
        RunMenuCommand(m, nullptr, button.PopupMenu.Made);
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Base(m);
      FocusChanged(button, m);
      return;
    default:
      Base(m);
  }
}

}  // namespace brimlo
