// The form's input events: mouse buttons, moves, wheel, keys, characters,
// timers and scroll bars.
#include "forms/form_input.h"

#include "controls/machinery.h"
#include "core/liveness.h"

namespace brimlo {

namespace {

int X(LPARAM lParam) { return static_cast<short>(LOWORD(lParam)); }
int Y(LPARAM lParam) { return static_cast<short>(HIWORD(lParam)); }
int Keys(WPARAM wParam) { return LOWORD(wParam); }

void MouseDown(TForm& form, int button, const WindowMessage& m) {
  if (form.OnMouseDown) form.OnMouseDown(&form, button, X(m.lParam), Y(m.lParam), Keys(m.wParam));
}

void MouseUp(TForm& form, int button, const WindowMessage& m) {
  if (form.OnMouseUp) form.OnMouseUp(&form, button, X(m.lParam), Y(m.lParam), Keys(m.wParam));
}

// Hands a move or left release to the form's MouseTarget; false when there is
// none. The form named as its own target keeps its events: forwarding would
// send the message to itself without end.
// A target that is not on the form (it may have been destroyed since) or has
// no window of the library takes nothing.
bool ForwardToMouseTarget(const TForm& form, const WindowMessage& m) {
  const TControl* target = form.Control.GetMouseTarget();
  if (!target || target == &form.Control || !IsUnder(form.Control, target)) return false;
  if (!target->Handle || target->Handle == m.hwnd || !ControlOfWindow(target->Handle)) return false;
  SendMessageA(target->Handle, m.msg, m.wParam, m.lParam);
  return true;
}

void Scroll(TForm& form, UINT reflected, const WindowMessage& m) {
  int code = LOWORD(m.wParam);
  int position = HIWORD(m.wParam);
  HWND bar = reinterpret_cast<HWND>(m.lParam);
  if (IsNoticeFrom(m.hwnd, bar)) {
    Watch alive(&form);
    SendPrivate(bar, reflected, code, position);
    if (!alive.Alive()) return;
  }
  if (form.OnScroll) form.OnScroll(&form, code, position);
}

// Whether the character c (one UTF-16 unit: surrogates never are) is one
// byte in the process code page, and that byte.
bool OneByte(wchar_t c, char& byte) {
  if (c >= 0xD800 && c <= 0xDFFF) return false;
  if (c < 0x80) {
    byte = static_cast<char>(c);
    return true;
  }
  // UTF-8 holds only ASCII in one byte; and it takes no default character.
  if (GetACP() == CP_UTF8) return false;
  char bytes[4];
  BOOL lost = FALSE;
  const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, &c, 1, bytes, sizeof bytes, nullptr, &lost);
  if (n != 1 || lost) return false;
  byte = bytes[0];
  return true;
}

}  // namespace

void HandleFormInput(TForm& form, WindowMessage& m) {
  switch (m.msg) {
    case WM_LBUTTONDOWN:
      MouseDown(form, MouseLeft, m);
      return;
    case WM_RBUTTONDOWN: {
      // The menu's loop runs events that may delete the form.
      Watch alive(&form);
      ShowPopupRule(m, form.PopupMenu);
      if (alive.Alive()) MouseDown(form, MouseRight, m);
      return;
    }
    case WM_MBUTTONDOWN:
      MouseDown(form, MouseMiddle, m);
      return;
    case WM_LBUTTONUP:
      if (!ForwardToMouseTarget(form, m)) MouseUp(form, MouseLeft, m);
      return;
    case WM_RBUTTONUP:
      MouseUp(form, MouseRight, m);
      return;
    case WM_MBUTTONUP:
      MouseUp(form, MouseMiddle, m);
      return;
    case WM_MOUSEMOVE:
      if (!ForwardToMouseTarget(form, m) && form.OnMouseMove)
        form.OnMouseMove(&form, X(m.lParam), Y(m.lParam), Keys(m.wParam));
      return;
    case WM_MOUSEWHEEL:
      if (form.OnMouseWheel) {
        int delta = static_cast<short>(HIWORD(m.wParam));
        int direction = delta > 0 ? 1 : delta < 0 ? -1 : 0;
        form.OnMouseWheel(&form, direction, X(m.lParam), Y(m.lParam), Keys(m.wParam));
      }
      return;
    case WM_CHAR: {
      char key;
      if (form.OnKeyPress && OneByte(static_cast<wchar_t>(m.wParam), key)) form.OnKeyPress(&form, key);
      return;
    }
    case WM_KEYDOWN:
      if (form.OnKeyDown) form.OnKeyDown(&form, LOWORD(m.wParam), LOWORD(m.wParam));
      return;
    case WM_KEYUP:
      if (form.OnKeyUp) form.OnKeyUp(&form, LOWORD(m.wParam), LOWORD(m.wParam));
      return;
    case WM_TIMER:
      if (form.OnTimer) form.OnTimer(&form, static_cast<int>(m.wParam), static_cast<int>(m.lParam));
      return;
    case WM_HSCROLL:
      Scroll(form, WM_REFLECT_HSCROLL, m);
      return;
    case WM_VSCROLL:
      Scroll(form, WM_REFLECT_VSCROLL, m);
      return;
  }
}

}  // namespace brimlo
