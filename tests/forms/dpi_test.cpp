// A form moved to a monitor of another DPI: the test sends WM_DPICHANGED as
// the system does (new DPI in both halves of wParam, the suggested window
// rectangle in lParam), since Wine's one virtual screen never changes DPI.
#include "form_events.h"

#include "brimlo/controls/button.h"
#include "test_kinds.h"

using namespace brimlo;
using testing_support::RectInParent;
using testing_support::TTestWindow;

namespace {

int FontHeight(HFONT font) {
  LOGFONTW lf{};
  GetObjectW(font, sizeof lf, &lf);
  return lf.lfHeight;
}

HFONT FontOfWindow(HWND window) { return reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)); }

struct DpiCall {
  int calls = 0;
  int oldDpi = 0;
  int newDpi = 0;
} g_dpiCall;

void RecordDpiChange(TForm*, int oldDpi, int newDpi) {
  ++g_dpiCall.calls;
  g_dpiCall.oldDpi = oldDpi;
  g_dpiCall.newDpi = newDpi;
}

}  // namespace

TEST(Dpi, FormAnswersItsMonitorsDpi) {
  TForm form;
  HDC screen = GetDC(nullptr);
  const int screenDpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(form.GetDpi(), screenDpi);  // no window yet
  form.SetParent(nullptr);
  using DpiForWindow = UINT(WINAPI*)(HWND);
  auto dpiForWindow = reinterpret_cast<DpiForWindow>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
  const int expected = dpiForWindow ? static_cast<int>(dpiForWindow(form.GetHandle())) : screenDpi;
  EXPECT_EQ(form.GetDpi(), expected);
  EXPECT_EQ(form.Dpi, expected);
}

// To 1.5 times the DPI and back: the suggested rectangle is taken, every
// descendant's geometry and every font follow, points stay points.
TEST(Dpi, ChangeScalesTheFormsChildrenAndFonts) {
  TForm form;
  TTestWindow panel(WS_CHILD | WS_VISIBLE, 200, 100);
  TButton button;
  form.OnDpiChanged = RecordDpiChange;
  g_dpiCall = DpiCall{};
  form.SetParent(nullptr);
  panel.Control.SetLeft(20);
  panel.Control.SetTop(10);
  panel.Control.SetParent(form.AsControl());
  button.SetLeft(8);
  button.SetTop(6);
  button.SetWidth(80);
  button.SetHeight(26);
  button.SetParent(&panel.Control);
  const int base = form.Dpi;
  ASSERT_GT(base, 0);
  const int buttonFont = FontHeight(FontOfWindow(button.GetHandle()));
  const int formFont = FontHeight(form.Font.Handle);
  const int canvasFont = FontHeight(form.Canvas.Font.Handle);
  ASSERT_LT(buttonFont, 0);

  const int up = base * 3 / 2;
  RECT suggested{30, 40, 30 + 450, 40 + 375};
  SendMessageA(form.GetHandle(), WM_DPICHANGED, MAKEWPARAM(up, up), reinterpret_cast<LPARAM>(&suggested));
  RECT now{};
  GetWindowRect(form.GetHandle(), &now);
  EXPECT_TRUE(EqualRect(&now, &suggested));
  EXPECT_EQ(form.Dpi, up);
  EXPECT_EQ(g_dpiCall.calls, 1);
  EXPECT_EQ(g_dpiCall.oldDpi, base);
  EXPECT_EQ(g_dpiCall.newDpi, up);

  RECT p = RectInParent(panel.Control.Handle);
  EXPECT_EQ(p.left, 30);
  EXPECT_EQ(p.top, 15);
  EXPECT_EQ(p.right - p.left, 300);
  EXPECT_EQ(p.bottom - p.top, 150);
  RECT b = RectInParent(button.GetHandle());
  EXPECT_EQ(b.left, 12);
  EXPECT_EQ(b.top, 9);
  EXPECT_EQ(b.right - b.left, 120);
  EXPECT_EQ(b.bottom - b.top, 39);
  EXPECT_EQ(button.GetLeft(), 12);
  EXPECT_EQ(button.GetHeight(), 39);

  // Font heights in pixels follow within rounding; sizes in points stay.
  EXPECT_NEAR(FontHeight(FontOfWindow(button.GetHandle())), buttonFont * 3 / 2, 1);
  EXPECT_EQ(FontOfWindow(button.GetHandle()), button.Font.Handle);
  EXPECT_NEAR(FontHeight(form.Font.Handle), formFont * 3 / 2, 1);
  EXPECT_NEAR(FontHeight(form.Canvas.Font.Handle), canvasFont * 3 / 2, 1);
  EXPECT_EQ(button.Font.GetSize(), 8);
  EXPECT_EQ(button.Font.GetDpi(), up);

  RECT back{30, 40, 30 + 300, 40 + 250};
  SendMessageA(form.GetHandle(), WM_DPICHANGED, MAKEWPARAM(base, base), reinterpret_cast<LPARAM>(&back));
  b = RectInParent(button.GetHandle());
  EXPECT_EQ(b.left, 8);
  EXPECT_EQ(b.top, 6);
  EXPECT_EQ(b.right - b.left, 80);
  EXPECT_EQ(b.bottom - b.top, 26);
  EXPECT_EQ(FontHeight(FontOfWindow(button.GetHandle())), buttonFont);
  EXPECT_EQ(g_dpiCall.calls, 2);
  EXPECT_EQ(g_dpiCall.oldDpi, up);
}

// A message without a rectangle or with DPI 0 moves nothing and crashes nothing.
TEST(Dpi, MalformedChangesAreHarmless) {
  TForm form;
  TButton button;
  form.SetParent(nullptr);
  button.SetParent(form.AsControl());
  const int base = form.Dpi;
  SendMessageA(form.GetHandle(), WM_DPICHANGED, 0, 0);
  EXPECT_EQ(form.Dpi, base);
  EXPECT_EQ(button.GetWidth(), 75);
  SendMessageA(form.GetHandle(), WM_DPICHANGED, MAKEWPARAM(base * 2, base * 2), 0);
  EXPECT_EQ(form.Dpi, base * 2);
  EXPECT_EQ(button.GetWidth(), 150);
  EXPECT_EQ(form.GetWidth(), 300);  // no rectangle: the window stays
}
