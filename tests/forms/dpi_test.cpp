// A form laid out for another DPI. Wine's one virtual screen never changes
// DPI, so the scaling is driven through ScaleToDpi, which a real
// WM_DPICHANGED runs too; a WM_DPICHANGED that the system did not send (here
// the test's own) changes nothing.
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

// To 1.5 times the DPI and back: every descendant's geometry and every
// font follow, points stay points, the form's window stays.
TEST(Dpi, ChangeScalesTheFormsChildrenAndFonts) {
  TForm form;
  TTestWindow panel(WS_CHILD | WS_VISIBLE, 200, 100);
  TButton button;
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
  const int formFont = FontHeight(form.GetFont().Handle);
  const int canvasFont = FontHeight(form.Canvas.Font.Handle);
  ASSERT_LT(buttonFont, 0);
  RECT window{};
  GetWindowRect(form.GetHandle(), &window);

  const int up = base * 3 / 2;
  form.ScaleToDpi(up);
  EXPECT_EQ(form.Dpi, up);
  RECT now{};
  GetWindowRect(form.GetHandle(), &now);
  EXPECT_TRUE(EqualRect(&now, &window));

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
  EXPECT_EQ(FontOfWindow(button.GetHandle()), button.GetFont().Handle);
  EXPECT_NEAR(FontHeight(form.GetFont().Handle), formFont * 3 / 2, 1);
  EXPECT_NEAR(FontHeight(form.Canvas.Font.Handle), canvasFont * 3 / 2, 1);
  EXPECT_EQ(button.GetFont().GetSize(), 8);
  EXPECT_EQ(button.GetFont().GetDpi(), up);

  form.ScaleToDpi(base);
  b = RectInParent(button.GetHandle());
  EXPECT_EQ(b.left, 8);
  EXPECT_EQ(b.top, 6);
  EXPECT_EQ(b.right - b.left, 80);
  EXPECT_EQ(b.bottom - b.top, 26);
  EXPECT_EQ(FontHeight(FontOfWindow(button.GetHandle())), buttonFont);
}

// The window's DPI did not change, so a WM_DPICHANGED saying otherwise
// (sent by the test, not the system) moves nothing, reads no rectangle and
// raises no event; nor does one without a rectangle or with DPI 0.
TEST(Dpi, ChangesTheSystemDidNotMakeAreIgnored) {
  TForm form;
  TButton button;
  form.OnDpiChanged = RecordDpiChange;
  g_dpiCall = DpiCall{};
  form.SetParent(nullptr);
  button.SetParent(form.AsControl());
  const int base = form.Dpi;
  RECT suggested{30, 40, 30 + 450, 40 + 375};
  SendMessageA(form.GetHandle(), WM_DPICHANGED, MAKEWPARAM(base * 2, base * 2), reinterpret_cast<LPARAM>(&suggested));
  SendMessageA(form.GetHandle(), WM_DPICHANGED, MAKEWPARAM(base * 2, base * 2), 0x1234);
  SendMessageA(form.GetHandle(), WM_DPICHANGED, 0, 0);
  EXPECT_EQ(form.Dpi, base);
  EXPECT_EQ(button.GetWidth(), 75);
  EXPECT_EQ(form.GetWidth(), 300);
  EXPECT_EQ(g_dpiCall.calls, 0);
}
