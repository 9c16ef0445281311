/*
 * Paints a panel's background, bevels and caption, and lays out its children when its size
 * changes. Handle returns false where the base procedure should still see the message. The bevel
 * setters only store a value and invalidate; the new look appears when the next WM_PAINT reads the
 * fields.
 */
#include "brimlo/controls/panel.h"

#include "controls/kinds.h"
#include "controls/machinery.h"
#include "lists/wide_text.h"

namespace brimlo {

namespace {

// One pixel: light above and left when raised, shadow when lowered.
void DrawBevel(HDC dc, RECT& r, int bevel) {
  // Any value other than these two draws nothing and leaves r as it was.
  if (bevel == BevelRaised) DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
  if (bevel == BevelLowered) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
}

void Paint(TPanel& panel, HWND hwnd) {
  PAINTSTRUCT ps;
  // BeginPaint sends WM_ERASEBKGND when an erase is due, so the brush fills the client area before
  // the bevels are drawn.
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r;
  GetClientRect(hwnd, &r);
  DrawBevel(dc, r, panel.BevelOuter);
  // BF_ADJUST shrank r, so this edge falls inside the outer one: with both set, a 100 by 40 client
  // area leaves 2,2 to 98,38 for the caption.
  DrawBevel(dc, r, panel.BevelInner);
  WideString caption = WideFromAnsi(panel.Control.GetText().c_str());
  if (!caption.empty()) {
    HGDIOBJ oldFont = SelectObject(dc, FontHandleFor(panel.Font, panel.Control));
    SetTextColor(dc, FontColorOf(panel.Font));
    SetBkMode(dc, TRANSPARENT);
    // DT_VCENTER works only together with DT_SINGLELINE; DT_NOPREFIX shows an ampersand as typed.
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);
  }
  EndPaint(hwnd, &ps);
}

bool Handle(TPanel& panel, WindowMessage& m) {
  switch (m.msg) {
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(m.hwnd, &r);
      FillRect(reinterpret_cast<HDC>(m.wParam), &r, panel.Control.Brush);
      // Non-zero tells the system that the background is already erased.
      m.result = 1;
      return true;
    }
    case WM_PAINT:
      Paint(panel, m.hwnd);
      m.result = 0;
      return true;
    case WM_SIZE:
      panel.Control.AlignChildren();
      return false;
    case WM_SETTEXT:
    case WM_SETFONT:
      // The base procedure has run here, so returning true keeps it from running twice.
      CallBaseProc(ClassOf<TPanel>(), m);
      // TRUE asks for an erase: the caption is drawn transparently and would otherwise land on top
      // of the old one.
      InvalidateRect(m.hwnd, nullptr, TRUE);
      return true;
  }
  return false;
}

}  // namespace

TPanel::TPanel() : Control(PanelKind) { StartKind<TPanel, Handle>(*this); }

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
