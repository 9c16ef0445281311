/*
 * Exercises TCanvas against a real window: tests draw through a canvas owned by the fixture's
 * control and read the pixels back through a device context of their own. The control and the
 * window are linked only by the handle, which is set once the window is shown and cleared before
 * it is destroyed. Other tests compare text measurements with GDI's, inspect what stays selected
 * in a private device context, or repeat the drawing until leaked handles would run out. Colours
 * are compared exactly, so the window has to stay uncovered.
 */
#include "brimlo/graphics/canvas.h"

#include "support.h"

#include <gtest/gtest.h>

#include <functional>

using brimlo::TCanvas;
using brimlo::TControl;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A painted top-level window and a control that names it (the control does
// not own it).
struct CanvasWindow : ::testing::Test {
  HWND window = nullptr;
  TControl control;
  COLORREF background = GetSysColor(COLOR_WINDOW);

  void SetUp() override { Open(testing_support::MakePlainWindow(240, 180)); }
  // The screenshot needs the window, so it comes before the destruction. The control is a member
  // and outlives this method, so its handle is cleared first and its destructor never sees a
  // destroyed window.
  void TearDown() override {
    if (HasFailure()) testing_support::SaveScreenshot(window, "canvas");
    control.Handle = nullptr;
    DestroyWindow(window);
  }
  void Open(HWND w) {
    window = w;
    // A failure leaves Open at once, and when it happens during SetUp the test body does not run.
    ASSERT_NE(window, nullptr);
    // Topmost keeps other windows from covering the pixels. The update and the pumping let the
    // first painting finish, since a late erase would wipe out what a canvas had drawn.
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    UpdateWindow(window);
    testing_support::PumpFor(50);
    control.Handle = window;
  }
  COLORREF Pixel(int x, int y) {
    HDC dc = GetDC(window);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return c;
  }
  // How many pixels of the rectangle have exactly this colour.
  int Count(const RECT& r, COLORREF c) {
    // One context serves the whole scan. Right and bottom are excluded, as in GDI, and each match
    // adds 1 to the count.
    HDC dc = GetDC(window);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += GetPixel(dc, x, y) == c;
    ReleaseDC(window, dc);
    return n;
  }
  // Paints without using the canvas under test. The brush is passed and not selected, so it can be
  // deleted right after the call.
  void Fill(const RECT& r, COLORREF c) {
    HDC dc = GetDC(window);
    HBRUSH b = CreateSolidBrush(c);
    FillRect(dc, &r, b);
    DeleteObject(b);
    ReleaseDC(window, dc);
  }
};

}  // namespace

TEST_F(CanvasWindow, PositionDoesNotOutliveItsOperation) {
  // The checks below compare with this colour, so they mean nothing unless the window was erased
  // to it.
  ASSERT_EQ(Pixel(20, 20), background);
  TCanvas canvas(&control);
  // Default tools: a solid black pen of width 1, a brush of the window colour.
  EXPECT_EQ(canvas.Pen.Style, PS_SOLID);
  EXPECT_EQ(canvas.Pen.Width, 1);
  EXPECT_EQ(canvas.Pen.Mode, R2_COPYPEN);
  EXPECT_EQ(canvas.Brush.Style, BS_SOLID);
  EXPECT_EQ(canvas.Brush.Color, GetSysColor(COLOR_WINDOW));
  // This position is lost with the device context that the call took and released. Had it lasted,
  // the line would start at (10, 10) and leave (0, 0) and (5, 5) untouched.
  canvas.MoveTo(10, 10);
  canvas.LineTo(50, 50);
  // The line ran from the fresh context's (0, 0).
  EXPECT_EQ(Pixel(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(Pixel(5, 5), RGB(0, 0, 0));
  EXPECT_EQ(Pixel(30, 30), RGB(0, 0, 0));

  canvas.Pen.SetColor(kRed);
  // Start and end travel in one call, so this line does begin where it is told. The points (105,
  // 5) and (100, 0) lie on its backward extension and must stay clear.
  canvas.Line(110, 10, 150, 50);
  EXPECT_EQ(Pixel(105, 5), background);
  EXPECT_EQ(Pixel(100, 0), background);
  EXPECT_EQ(Pixel(110, 10), kRed);
  EXPECT_EQ(Pixel(130, 30), kRed);
  EXPECT_EQ(Pixel(150, 50), background) << "LineTo leaves the end point";
}

TEST_F(CanvasWindow, ShapesOutlineWithThePenAndFillWithTheBrush) {
  struct Case {
    const char* name;
    // Right and bottom are excluded, so the shape covers pixels 20 to 80 and its centre is exactly
    // 50.
    std::function<void(TCanvas&)> draw;  // into (20, 20, 81, 81)
    // Corner ellipses of 30 have a radius of 15 around about (35, 35). The point (22, 22) is some
    // 18 pixels from there, so it lies outside the rounding, and it is further still outside the
    // ellipse.
    bool cornerFilled;                   // (22, 22) is inside the shape
  } cases[] = {
      {"Rectangle", [](TCanvas& c) { c.Rectangle(20, 20, 81, 81); }, true},
      {"Rectangle(rect)", [](TCanvas& c) { c.Rectangle(RECT{20, 20, 81, 81}); }, true},
      {"RoundRect", [](TCanvas& c) { c.RoundRect(20, 20, 81, 81, 30, 30); }, false},
      {"RoundRect(rect)", [](TCanvas& c) { c.RoundRect(RECT{20, 20, 81, 81}, 30, 30); }, false},
      {"Ellipse", [](TCanvas& c) { c.Ellipse(20, 20, 81, 81); }, false},
      {"Ellipse(rect)", [](TCanvas& c) { c.Ellipse(RECT{20, 20, 81, 81}); }, false},
  };
  TCanvas canvas(&control);
  canvas.Pen.SetColor(kRed);
  canvas.Brush.SetColor(kGreen);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the filled corner of an earlier rectangle would still be there when the rounded
    // shapes are checked.
    Fill(RECT{0, 0, 120, 120}, background);
    c.draw(canvas);
    EXPECT_EQ(Pixel(50, 50), kGreen) << "centre";
    EXPECT_EQ(Pixel(50, 20), kRed) << "top edge";
    EXPECT_EQ(Pixel(20, 50), kRed) << "left edge";
    EXPECT_EQ(Pixel(50, 21), kGreen) << "just inside the top edge";
    EXPECT_EQ(Pixel(22, 22), c.cornerFilled ? kGreen : background) << "corner";
    EXPECT_EQ(Pixel(50, 10), background) << "outside";
    EXPECT_EQ(Pixel(85, 50), background) << "outside";
  }
}

TEST_F(CanvasWindow, TextOutTransparentOrOnAColour) {
  TCanvas canvas(&control);
  canvas.Font.SetSize(20);
  canvas.Font.SetColor(kRed);
  int width = canvas.TextWidth("WM");
  int height = canvas.TextHeight("WM");
  ASSERT_GT(width, 10);
  ASSERT_GT(height, 10);

  // The cell is built from the canvas's own measurements, so the checks also require drawing and
  // measuring to agree.
  RECT cell{10, 10, 10 + width, 10 + height};
  Fill(RECT{0, 0, 240, 100}, kBlue);
  canvas.TextOut(10, 10, "WM", static_cast<COLORREF>(-1));
  int glyph = Count(cell, kRed);
  EXPECT_GT(glyph, 20) << "the text is drawn in the font's colour";
  EXPECT_GT(Count(cell, kBlue), 0) << "pixels between the glyphs stay";
  // White is the default background colour of a device context, so it would appear here if the
  // text were drawn in opaque mode.
  EXPECT_EQ(Count(cell, RGB(255, 255, 255)), 0) << "no background was painted";

  RECT cell2{10, 50, 10 + width, 50 + height};
  canvas.TextOut(10, 50, "WM", kGreen);
  EXPECT_EQ(Count(cell2, kBlue), 0) << "the cell is filled";
  EXPECT_GT(Count(cell2, kGreen), 0);
  EXPECT_GT(Count(cell2, kRed), 20);
  // The cell ends where the text does.
  EXPECT_EQ(Pixel(10 + width + 2, 55), kBlue);
  EXPECT_EQ(Pixel(8, 55), kBlue);

  // The background colour is given on purpose: a null text must not even fill a cell.
  canvas.TextOut(150, 10, nullptr, kGreen);
  EXPECT_EQ(Pixel(150, 12), kBlue) << "a null text draws nothing";
}

TEST_F(CanvasWindow, MeasuresInItsOwnFont) {
  TCanvas canvas(&control);
  // An independent 8-point Tahoma at 96 dpi, and the system font.
  HDC dc = CreateCompatibleDC(nullptr);
  // 8 points at 96 dpi are 8 * 96 / 72 = 10.67, rounded to 11 pixels. The minus sign asks for
  // character height and not cell height.
  HFONT tahoma = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
  HGDIOBJ old = SelectObject(dc, tahoma);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SIZE ab{};
  GetTextExtentPoint32A(dc, "ab", 2, &ab);
  // Selecting another font also frees the Tahoma font from the context, which has to happen before
  // it is deleted.
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  TEXTMETRICA system{};
  GetTextMetricsA(dc, &system);
  SelectObject(dc, old);
  DeleteObject(tahoma);
  DeleteDC(dc);
  // If both fonts had the same height, a canvas that measured in the system font would pass
  // unnoticed.
  ASSERT_NE(tm.tmHeight, system.tmHeight) << "the fixture cannot tell the fonts apart";

  EXPECT_EQ(canvas.TextHeight("anything"), tm.tmHeight);
  // The height comes from the font and not from the characters, so an empty text is as tall as any
  // other, while its width is 0.
  EXPECT_EQ(canvas.TextHeight(""), tm.tmHeight);
  EXPECT_EQ(canvas.TextWidth("ab"), ab.cx);
  EXPECT_LT(canvas.TextWidth("iii"), canvas.TextWidth("WWW"));
  EXPECT_EQ(canvas.TextWidth(""), 0);
  EXPECT_EQ(canvas.TextWidth(nullptr), 0);
  int small = canvas.TextHeight("x");
  canvas.Font.SetSize(24);
  EXPECT_GT(canvas.TextHeight("x"), small);
}

TEST_F(CanvasWindow, WithoutOwnerOrWindowNothingIsDrawn) {
  TCanvas canvas;
  canvas.Brush.SetColor(kGreen);
  canvas.Rectangle(10, 10, 60, 60);
  canvas.TextOut(10, 10, "text", kGreen);
  EXPECT_EQ(Pixel(30, 30), background);
  EXPECT_EQ(canvas.TextHeight("x"), 0);
  EXPECT_EQ(canvas.TextWidth("x"), 0);

  // A control without a window: GetDC(null) would be the whole screen.
  TControl windowless;
  canvas.SetOwner(&windowless);
  HDC screen = GetDC(nullptr);
  COLORREF before = GetPixel(screen, 5, 5);
  // Picks a colour the screen pixel does not have already, so that a stray rectangle would be
  // noticed.
  canvas.Brush.SetColor(before == kRed ? kBlue : kRed);
  canvas.Rectangle(0, 0, 20, 20);
  EXPECT_EQ(GetPixel(screen, 5, 5), before);
  ReleaseDC(nullptr, screen);

  // The same canvas starts working once its owner has a window, and it still has the brush that
  // was set while it could not draw.
  canvas.SetOwner(&control);
  EXPECT_EQ(canvas.GetOwner(), &control);
  canvas.Rectangle(10, 10, 60, 60);
  EXPECT_EQ(Pixel(30, 30), canvas.Brush.Color);
}

namespace {
HWND MakeOwnDcWindow() {
  // The static initializer registers the class once per process, since registering the same name
  // again would fail.
  static ATOM atom = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    // System colours given as a class background are offset by one, so that colour 0 differs from
    // a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "BrimloTestOwnDc";
    return RegisterClassExA(&wc);
  }();
  (void)atom;
  return CreateWindowExA(0, "BrimloTestOwnDc", "own dc", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 240,
                         180, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}
}  // namespace

// A window with a private device context keeps selections between GetDC
// calls, so there the restoring is visible.
TEST_F(CanvasWindow, EveryOperationRestoresTheSelections) {
  // Swaps the fixture's window for one with a private context. The control lets go of the old
  // handle first, and TearDown later destroys the new window.
  control.Handle = nullptr;
  DestroyWindow(window);
  Open(MakeOwnDcWindow());
  HDC dc = GetDC(window);
  HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
  HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
  HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH);
  ReleaseDC(window, dc);

  TCanvas canvas(&control);
  std::function<void()> operations[] = {
      [&] { canvas.MoveTo(1, 1); },
      [&] { canvas.LineTo(5, 5); },
      [&] { canvas.Line(1, 1, 9, 9); },
      [&] { canvas.Rectangle(1, 1, 9, 9); },
      [&] { canvas.RoundRect(1, 1, 9, 9, 2, 2); },
      [&] { canvas.Ellipse(1, 1, 9, 9); },
      [&] { canvas.TextOut(1, 1, "a", static_cast<COLORREF>(-1)); },
      [&] { canvas.TextOut(1, 1, "a", kGreen); },
      [&] { canvas.TextHeight("a"); },
      [&] { canvas.TextWidth("a"); },
  };
  for (size_t i = 0; i < sizeof operations / sizeof operations[0]; ++i) {
    SCOPED_TRACE(i);
    operations[i]();
    // The context is held only during an operation, so between calls the field has to be null
    // again.
    EXPECT_EQ(canvas.DC, nullptr);
    dc = GetDC(window);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
    // OPAQUE is the default mode, and drawing text without a background has to put it back.
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    ReleaseDC(window, dc);
  }
}

TEST_F(CanvasWindow, AssignCopiesOwnerAndTools) {
  TCanvas source(&control);
  source.Pen.SetColor(kRed);
  source.Brush.SetColor(kBlue);
  source.Font.SetName("Courier New");
  source.Font.SetColor(kGreen);
  TCanvas canvas;
  canvas.Assign(source);
  EXPECT_EQ(canvas.Owner, &control);
  EXPECT_EQ(canvas.DC, nullptr);
  // Each pen owns its handle and deletes it, so two canvases must not hold the same one.
  EXPECT_NE(canvas.Pen.Handle, source.Pen.Handle);
  // Fonts of one description share one GDI font; pens are their own.
  EXPECT_EQ(canvas.Font.Handle, source.Font.Handle);
  EXPECT_EQ(canvas.Font.Name, "Courier New");
  EXPECT_EQ(canvas.Font.Color, kGreen);
  canvas.Rectangle(10, 10, 60, 60);
  EXPECT_EQ(Pixel(10, 30), kRed);
  EXPECT_EQ(Pixel(30, 30), kBlue);
}

// Every operation takes and releases a device context and the tools are
// rebuilt all the time: one handle kept per round exhausts the GDI table.
TEST_F(CanvasWindow, ChurnOfOperations) {
  TCanvas canvas(&control);
  for (int i = 0; i < 20000; ++i) {
    canvas.Pen.SetColor(RGB(0, 0, i & 0x7F));
    canvas.Brush.SetColor(RGB(0, i & 0x7F, 0));
    canvas.Rectangle(0, 0, 30, 30);
    canvas.Line(0, 40, 30, 40);
    canvas.TextOut(0, 50, "x", kGreen);
    // Reading pixels is slow, so it is done at rounds 0, 5000, 10000 and 15000. In round 5000, for
    // example, the brush is RGB(0, 8, 0), because 5000 & 0x7F is 8.
    if (i % 5000 == 0 && Pixel(10, 10) != canvas.Brush.Color) {
      ADD_FAILURE() << "drawing failed at round " << i;
      break;
    }
  }
  canvas.Brush.SetColor(kRed);
  canvas.Rectangle(0, 0, 30, 30);
  EXPECT_EQ(Pixel(10, 10), kRed);
  // Asks GDI directly for one more object, to show that the handle table still has room.
  HPEN probe = CreatePen(PS_SOLID, 1, 0);
  EXPECT_NE(probe, nullptr);
  DeleteObject(probe);
}

TEST_F(CanvasWindow, FillRectUsesTheBrushAloneAndClearFillsTheWholeWindow) {
  TCanvas canvas(&control);
  canvas.Pen.SetColor(kRed);
  canvas.Brush.SetColor(kGreen);
  Fill(RECT{0, 0, 240, 180}, background);
  canvas.FillRect(RECT{20, 20, 81, 61});
  // The width is 81 - 20 = 61 and the height 61 - 20 = 41, so 2501 pixels must be green.
  EXPECT_EQ(Count(RECT{20, 20, 81, 61}, kGreen), 61 * 41) << "every pixel, the edges too";
  EXPECT_EQ(Count(RECT{0, 0, 120, 100}, kRed), 0) << "no outline";
  EXPECT_EQ(Pixel(81, 40), background) << "right excluded";
  EXPECT_EQ(Pixel(40, 61), background) << "bottom excluded";

  canvas.Clear(kBlue);
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(Count(client, kBlue), (client.right - client.left) * (client.bottom - client.top));
  // Clear takes its colour as an argument and must leave the brush as it was, so this fill is
  // green and not blue.
  canvas.FillRect(RECT{0, 0, 2, 2});
  EXPECT_EQ(Pixel(1, 1), kGreen) << "the brush stays";
}
