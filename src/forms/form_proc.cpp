// The form's message handler: creation, closing, showing, state, geometry,
// activation, painting, cursor, menus, modal results and the reflection of
// child notifications.
#include "controls/machinery.h"
#include "core/layout.h"
#include "core/liveness.h"
#include "forms/form_input.h"
#include "forms/modal.h"

namespace brimlo {

void (*GiveBackDisabledWindows)(TForm& form) = nullptr;

LRESULT CALLBACK FormWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return KindWindowProc<TForm, HandleFormMessage>(hwnd, msg, wParam, lParam);
}

namespace {

void Base(WindowMessage& m) { CallBaseProc(ClassOf<TForm>(), m); }

void Close(TForm& form, WindowMessage& m) {
  int action = CloseFree;
  if (form.OnClose) {
    Watch alive(&form);
    form.OnClose(&form, action);
    // Deleted by its own handler: the window went with it.
    if (!alive.Alive()) {
      m.result = 0;
      return;
    }
  }
  switch (action) {
    case CloseNone:
      m.result = 0;
      return;
    case CloseMinimize:
      m.result = ShowWindow(m.hwnd, SW_MINIMIZE);
      return;
    case CloseHide:
      m.result = ShowWindow(m.hwnd, SW_HIDE);
      form.Control.SetVisible(0);
      return;
    default:
      form.Control.SetVisible(0);
      Base(m);
  }
}

void ShowOrHide(TForm& form, WindowMessage& m) {
  Watch alive(&form);
  if (m.wParam) {
    form.ShowCmd = SW_SHOW;
    if (form.OnShow) form.OnShow(&form);
    if (!alive.Alive()) return;
    if (form.AlphaBlend) {
      SetLayeredWindowAttributes(m.hwnd, 0, static_cast<BYTE>(form.AlphaBlendValue & 0xFF), LWA_ALPHA);
      RedrawWindow(m.hwnd, nullptr, nullptr, RDW_UPDATENOW);
    }
  } else {
    form.ShowCmd = SW_HIDE;
    if (form.OnHide) form.OnHide(&form);
    if (!alive.Alive()) return;
  }
  if (m.lParam == SW_PARENTOPENING) ShowWindow(m.hwnd, form.ShowCmd);
  Base(m);
}

void SystemCommand(TForm& form, WindowMessage& m) {
  switch (m.wParam & 0xFFF0) {
    case SC_RESTORE:
      form.ShowCmd = SW_RESTORE;
      break;
    case SC_MINIMIZE:
      form.ShowCmd = SW_MINIMIZE;
      break;
    case SC_MAXIMIZE:
      form.ShowCmd = SW_SHOWMAXIMIZED;
      break;
  }
  Base(m);
}

// The record follows the window. The values are stored, not applied: the
// window has them already, and re-applying them one setter at a time would
// move it through intermediate rectangles and back into this message.
// The rectangle is read from the window, not from the message, which anyone
// can send with anything in it.
void PositionChanged(TForm& form, WindowMessage& m) {
  RECT r{};
  if (GetWindowRect(m.hwnd, &r)) {
    POINT corner{r.left, r.top};
    if (GetWindowLongA(m.hwnd, GWL_STYLE) & WS_CHILD)
      MapWindowPoints(nullptr, GetAncestor(m.hwnd, GA_PARENT), &corner, 1);
    form.Control.Left = corner.x;
    form.Control.Top = corner.y;
    form.Control.Width = r.right - r.left;
    form.Control.Height = r.bottom - r.top;
  }
  Base(m);
}

// Default processing comes first: it gives the focus to the form itself, and
// afterwards it would take it away from ActiveControl again.
// A hidden form is activated too (SetActiveWindow, the system's choice after
// a hide) but never takes the keyboard: its keys would go nowhere visible.
void Activate(TForm& form, WindowMessage& m) {
  Base(m);
  switch (LOWORD(m.wParam)) {
    case WA_ACTIVE:
    case WA_CLICKACTIVE:
      // Only a control still on the form: one that was destroyed has left it.
      // The focus change runs events of its own, which may delete the form.
      if (!IsWindowVisible(m.hwnd)) {
        // Nothing takes the focus.
      } else if (form.ActiveControl && IsUnder(form.Control, form.ActiveControl)) {
        Watch alive(&form);
        form.ActiveControl->SetFocus();
        if (!alive.Alive()) return;
      } else if (HWND last = form.LastFocus; last && IsChild(m.hwnd, last) && IsWindowVisible(last) &&
                                             IsWindowEnabled(last)) {
        // The keyboard comes back to where it was when the form lost it.
        Watch alive(&form);
        SetFocus(last);
        if (!alive.Alive()) return;
      }
      if (form.OnActivate) form.OnActivate(&form);
      break;
    case WA_INACTIVE: {
      HWND focus = GetFocus();
      form.LastFocus = focus && IsChild(m.hwnd, focus) ? focus : nullptr;
      if (form.OnDeactivate) form.OnDeactivate(&form);
      break;
    }
  }
}

void Paint(TForm& form, WindowMessage& m) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m.hwnd, &ps);
  LOGBRUSH brush{};
  GetObjectA(form.Control.Brush, sizeof brush, &brush);
  HGDIOBJ oldFont = SelectObject(dc, form.Font.Handle);
  HGDIOBJ oldBrush = SelectObject(dc, form.Control.Brush);
  SetTextColor(dc, form.Font.Color);
  SetBkColor(dc, brush.lbColor);
  SetBkMode(dc, OPAQUE);
  if (form.OnPaint) form.OnPaint(&form, dc);
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBrush);
  EndPaint(m.hwnd, &ps);
  m.result = 0;
}

void EraseBackground(TForm& form, WindowMessage& m) {
  RECT client;
  GetClientRect(m.hwnd, &client);
  FillRect(reinterpret_cast<HDC>(m.wParam), &client, form.Control.Brush);
  m.result = 0;
}

void CancelModeMessage(WindowMessage& m) {
  if (GetCapture() != m.hwnd) {
    m.result = 0;
    return;
  }
  ReleaseCapture();
  SendMessageA(m.hwnd, WM_LBUTTONUP, 0, -1);
  Base(m);
}

// Menu commands and accelerators (which run the item of their id as a pick
// does); other codes from no child window only.
void Command(TForm& form, WindowMessage& m) {
  switch (HIWORD(m.wParam)) {
    case 0:
    case 1:
      if (LOWORD(m.wParam) == 0xFFFF) {
        Base(m);
        m.result = 0;
      } else {
        RunMenuCommand(m, &form.MainMenu, &form.PopupMenu);
      }
      return;
    default:
      m.result = 0;
      return;
  }
}

// Whether the message being handled comes from the system itself: sent on
// this thread (the system sends WM_DPICHANGED to the window's own thread),
// not by another thread or program. Posted ones never get here from the
// library's loops (IsFormMessage drops them).
bool SentBySystem() { return (InSendMessageEx(nullptr) & (ISMEX_SEND | ISMEX_NOTIFY | ISMEX_CALLBACK)) == 0; }

// The window was made: a form laid out at a design DPI is scaled to its
// monitor's once, its client area included, so that what is on it keeps
// its proportions; a form in real pixels is taken to be at that DPI.
void StartAtDpi(TForm& form, HWND hwnd) {
  const int dpi = form.Dpi;
  if (dpi <= 0) return;
  TControl& c = form.Control;
  int from = c.Layout && c.Layout->Dpi ? c.Layout->Dpi : c.GetDesignDpi();
  if (from <= 0) {
    LayoutOf(c).Dpi = dpi;
    return;
  }
  if (from == dpi) return;
  RECT window{}, client{};
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  for (TFont* font : {&form.Font, &form.Canvas.Font})
    font->SetDpi(font->Dpi ? MulDiv(font->Dpi, dpi, from) : dpi);
  ScaleTree(c, from, dpi, false);
  const int width = ConstrainWidth(c, MulDiv(client.right, dpi, from) + (window.right - window.left) - client.right);
  const int height =
      ConstrainHeight(c, MulDiv(client.bottom, dpi, from) + (window.bottom - window.top) - client.bottom);
  c.Width = width;
  c.Height = height;
  if (form.Center) {
    form.SetCenter(1);
  } else {
    c.Left = MulDiv(c.Left, dpi, from);
    c.Top = MulDiv(c.Top, dpi, from);
    MoveWindow(hwnd, c.Left, c.Top, c.Width, c.Height, TRUE);
  }
}

// Anyone can send or post this message with anything in it. The form acts
// only when the system says that the window's DPI changed, and reads the
// suggested rectangle only from the system's own message.
void DpiChanged(TForm& form, WindowMessage& m) {
  m.result = 0;
  const bool fromSystem = SentBySystem();
  const int asked = HIWORD(m.wParam);  // the Y axis's; both are the same
  int dpi = WindowDpi(m.hwnd);
  if (dpi <= 0 && fromSystem) dpi = asked;  // a system that cannot say
  const int oldDpi = form.Dpi;
  if (dpi <= 0 || dpi == oldDpi) return;
  Watch alive(&form);
  form.ScaleToDpi(dpi);
  if (!alive.Alive()) return;
  if (const RECT* r = reinterpret_cast<const RECT*>(m.lParam); r && fromSystem && asked == dpi)
    SetWindowPos(m.hwnd, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  if (form.OnDpiChanged) form.OnDpiChanged(&form, oldDpi, dpi);
}

// The frame the user drags stops at the form's constraints. The system
// refuses to post this message and copies its structure for a send from
// another program, so the pointer is always one to write to.
void MinMaxInfo(TForm& form, WindowMessage& m) {
  Base(m);
  if (!form.Control.Layout || !m.lParam) return;
  const TSizeConstraints& k = form.Control.Layout->Constraints;
  MINMAXINFO& info = *reinterpret_cast<MINMAXINFO*>(m.lParam);
  if (k.MinWidth > 0) info.ptMinTrackSize.x = k.MinWidth;
  if (k.MinHeight > 0) info.ptMinTrackSize.y = k.MinHeight;
  if (k.MaxWidth > 0) info.ptMaxTrackSize.x = info.ptMaxSize.x = k.MaxWidth;
  if (k.MaxHeight > 0) info.ptMaxTrackSize.y = info.ptMaxSize.y = k.MaxHeight;
  m.result = 0;
}

}  // namespace

void HandleFormMessage(TForm& form, WindowMessage& m) {
  switch (m.msg) {
    case WM_CREATE:
      SendMessageA(m.hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(form.Icon.Handle));
      m.result = 0;
      return;
    case WM_CONTROL_CREATED:
      // Each new window shows the bar and receives the popup menu's commands.
      form.MainMenu.SetWindow(m.hwnd);
      form.PopupMenu.Window = m.hwnd;
      form.Dpi = form.GetDpi();
      StartAtDpi(form, m.hwnd);
      form.UpdateSystemMenu();
      if (form.OnCreate) form.OnCreate(&form);
      m.result = 0;
      return;
    case WM_CLOSE:
      Close(form, m);
      return;
    case WM_DESTROY:
      // The system destroys a window's menu bar with the window; the form's
      // MainMenu still owns it and may give it to a new window.
      if (form.MainMenu.Handle && GetMenu(m.hwnd) == form.MainMenu.Handle) SetMenu(m.hwnd, nullptr);
      m.result = 0;
      return;
    case WM_NCDESTROY:
      form.MainMenu.Window = nullptr;
      form.PopupMenu.Window = nullptr;
      Base(m);
      return;
    case WM_SHOWWINDOW:
      ShowOrHide(form, m);
      return;
    case WM_SYSCOMMAND:
      SystemCommand(form, m);
      return;
    case WM_SIZE:
      form.Control.AlignChildren();
      if (form.OnResize) form.OnResize(&form);
      Base(m);
      return;
    case WM_WINDOWPOSCHANGING:
      // Every hide of a visible window passes here first, a destruction's too.
      if (form.Modal && GiveBackDisabledWindows && m.lParam &&
          (reinterpret_cast<const WINDOWPOS*>(m.lParam)->flags & SWP_HIDEWINDOW) && IsWindowVisible(m.hwnd))
        GiveBackDisabledWindows(form);
      Base(m);
      return;
    case WM_WINDOWPOSCHANGED:
      PositionChanged(form, m);
      return;
    case WM_ACTIVATE:
      Activate(form, m);
      return;
    case WM_PAINT:
      Paint(form, m);
      return;
    case WM_ERASEBKGND:
      EraseBackground(form, m);
      return;
    case WM_SETCURSOR:  // outside the client area
      Base(m);
      return;
    case WM_ENTERMENULOOP:
      form.CancelMode(&form.Control);
      m.result = 0;
      return;
    case WM_NCLBUTTONDOWN:
      form.CancelMode(&form.Control);
      Base(m);
      return;
    case WM_CANCELMODE:
      CancelModeMessage(m);
      return;
    case WM_COMMAND:
      Command(form, m);
      return;
    case WM_MODAL_RESULT:
      m.result = 0;
      if (!form.Modal) return;
      form.ModalResult = static_cast<int>(m.wParam);
      SendMessageA(m.hwnd, WM_CLOSE, 0, 0);
      return;
    case WM_DPICHANGED:
      DpiChanged(form, m);
      return;
    case WM_GETMINMAXINFO:
      MinMaxInfo(form, m);
      return;
    default:
      HandleFormInput(form, m);
      Base(m);
  }
}

}  // namespace brimlo
