#include "brimlo/controls/panel.h"

#include "controls/kind_rules.h"

namespace brimlo {

namespace {

const KindClass& Kind() { return ClassOf<TPanel>(); }

// One pixel: light above and left when raised, shadow when lowered.
void DrawBevel(HDC dc, RECT& r, int bevel) {
  if (bevel == BevelRaised) DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
  if (bevel == BevelLowered) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
}

void Paint(TPanel& panel, HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r;
  GetClientRect(hwnd, &r);
  DrawBevel(dc, r, panel.BevelOuter);
  DrawBevel(dc, r, panel.BevelInner);
  std::wstring caption = Wide(panel.Control.GetText());
  if (!caption.empty()) {
    HGDIOBJ oldFont = SelectObject(dc, panel.Font.Handle);
    SetTextColor(dc, panel.Font.Color);
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);
  }
  EndPaint(hwnd, &ps);
}

void Handle(TPanel& panel, WindowMessage& m) {
  if (StandardKindRule(Kind(), m, panel.Control, panel.Font, panel.Cursor.Handle)) return;
  if (ReflectChildRule(Kind(), m) || ReflectScrollRule(m)) return;
  switch (m.msg) {
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(m.hwnd, &r);
      FillRect(reinterpret_cast<HDC>(m.wParam), &r, panel.Control.Brush);
      m.result = 1;
      return;
    }
    case WM_PAINT:
      Paint(panel, m.hwnd);
      m.result = 0;
      return;
    case WM_SIZE:
      panel.Control.AlignChildren();
      break;
    case WM_SETTEXT:
    case WM_SETFONT:
      CallBaseProc(Kind(), m);
      InvalidateRect(m.hwnd, nullptr, TRUE);
      return;
  }
  CallBaseProc(Kind(), m);
}

LRESULT CALLBACK PanelWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return KindWindowProc<TPanel, Handle>(hwnd, msg, wParam, lParam);
}

ATOM RegisterPanelClass() {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(WNDCLASSEXA);
  wc.style = CS_HREDRAW | CS_VREDRAW;  // the caption stays centred
  wc.lpfnWndProc = PanelWindowProc;
  wc.cbWndExtra = sizeof(LONG_PTR);  // the object slot
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  wc.lpszClassName = TPanel::WindowClassName;
  return RegisterOwnClass(ClassOf<TPanel>(), wc);
}

}  // namespace

TPanel::TPanel() : Control(WindowClassName, "", "", 0, 0, 0, 0, 0, 0, nullptr) {
  RegisterPanelClass();
  StartKind(Control, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, 185, 41,
            GetSysColor(COLOR_BTNFACE));
}

TPanel::~TPanel() { Control.DestroyControl(); }

void TPanel::SetBevelOuter(int value) {
  BevelOuter = value;
  Control.Invalidate();
}

void TPanel::SetBevelInner(int value) {
  BevelInner = value;
  Control.Invalidate();
}

}  // namespace brimlo
