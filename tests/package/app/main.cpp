// Uses its own core/control.h and forms/form.h beside the library, and both
// the system's TextOut and the canvas's TextOut in one file. Exits with 0
// when both drew text: 1 when the system's did not, 2 when the canvas's did not.
#ifndef PACKAGE_APP_OWN_FLAGS
#error "the application's own CMAKE_CXX_FLAGS did not reach the compiler"
#endif

#include <core/control.h>
#include <forms/form.h>

#include <brimlo/brimlo.h>

namespace {

constexpr COLORREF White = RGB(255, 255, 255);

// Whether the text's box, drawn on white, holds both white pixels and others:
// the glyphs.
bool TextIn(HDC dc, int width, int height) {
  int white = 0, other = 0;
  for (int y = app::TextTop; y < app::TextTop + height; ++y)
    for (int x = app::TextLeft; x < app::TextLeft + width; ++x)
      ++(GetPixel(dc, x, y) == White ? white : other);
  return white > 0 && other > 0;
}

bool SystemTextOutDraws() {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(100, 50, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  PatBlt(dc, 0, 0, 100, 50, WHITENESS);
  SetTextColor(dc, RGB(0, 0, 0));
  TextOut(dc, app::TextLeft, app::TextTop, "Hi", 2);
  SIZE size{};
  GetTextExtentPoint32A(dc, "Hi", 2, &size);
  const bool drawn = TextIn(dc, size.cx, size.cy);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return drawn;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (!SystemTextOutDraws()) return 1;

  brimlo::TForm form;
  form.SetWidth(200);
  form.SetHeight(120);
  form.SetParent(nullptr);
  form.SetVisible(1);
  UpdateWindow(form.GetHandle());
  // Grey form, white box, dark glyphs: only all of them together pass.
  form.Canvas.TextOut(app::TextLeft, app::TextTop, "Hi", White);
  HDC dc = GetDC(form.GetHandle());
  const bool drawn = TextIn(dc, form.Canvas.TextWidth("Hi"), form.Canvas.TextHeight("Hi"));
  ReleaseDC(form.GetHandle(), dc);
  return drawn ? 0 : 2;
}
