/*
 * Checks that a form's record and the real window behind it agree: a test sets properties or calls
 * an operation on a TForm, then asks Windows for the styles, rectangle, icon, menus or focus that
 * result. SetParent(nullptr) creates the window without showing it, so it matters whether a
 * property is set before or after that call. Tests that need the form on screen use ShowForm
 * instead. The menu loop test also replaces window procedures and logs into global vectors, which
 * it clears before it starts watching.
 */
#include "form_events.h"

#include "test_kinds.h"

#include <set>

using brimlo::TForm;
using form_events::ShowForm;
using testing_support::PumpFor;
using testing_support::TTestWindow;

namespace {

RECT WindowRect(HWND hwnd) {
  // Zeroed first, so a failed call yields an empty rectangle rather than garbage. The result is in
  // screen coordinates, which are comparable with Left and Top because the forms here have no
  // parent window.
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

HICON BigIcon(HWND hwnd) {
  return reinterpret_cast<HICON>(SendMessageA(hwnd, WM_GETICON, ICON_BIG, 0));
}

// The entry's text without its mnemonic marks.
std::string MenuText(HMENU menu, int pos) {
  // Holds 63 characters and the terminator; longer entries are cut. If the entry cannot be read
  // the buffer stays zeroed and the result is an empty string.
  char text[64] = {};
  GetMenuStringA(menu, static_cast<UINT>(pos), text, sizeof text, MF_BYPOSITION);
  std::string out;
  for (const char* p = text; *p; ++p)
    if (*p != '&') out += *p;
  return out;
}

}  // namespace

TEST(FormClass, IsRegisteredBeforeAnyFormIsConstructed) {
  // Each test runs in a process of its own, so no form exists yet here.
  // A Unicode class: read through the W function, which answers its procedure.
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), L"TForm", &wc));
  EXPECT_EQ(wc.cbWndExtra, static_cast<int>(sizeof(LONG_PTR)));
  EXPECT_EQ(wc.style & CS_DBLCLKS, 0u) << "the form never receives double clicks";
  // Windows takes a system colour as a class brush in the form index + 1, so that colour index 0
  // is not confused with a null brush.
  EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  EXPECT_EQ(wc.lpfnWndProc, brimlo::FormWindowProc);
  // Registering again is harmless and keeps the one class.
  EXPECT_NE(brimlo::RegisterFormClass("TForm"), 0);
}

TEST(FormObject, NewFormDefaultsAndItsWindow) {
  TForm f;
  EXPECT_EQ(f.FormClassName(), "TForm");
  EXPECT_EQ(f.Control.GetClassName(), "TForm");
  EXPECT_EQ(f.Control.GetBaseClassName(), "");
  EXPECT_EQ(f.AsControl(), &f.Control);
  EXPECT_EQ(f.GetHandle(), nullptr);
  EXPECT_EQ(f.GetLeft(), 0);
  EXPECT_EQ(f.GetTop(), 0);
  EXPECT_EQ(f.GetWidth(), 300);
  EXPECT_EQ(f.GetHeight(), 250);
  EXPECT_EQ(f.GetVisible(), 0);
  EXPECT_EQ(f.GetEnabled(), 1);
  EXPECT_EQ(f.GetColor(), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(f.GetBorderStyle(), 3);
  // 0x06CF0000 is WS_OVERLAPPEDWINDOW (0x00CF0000) plus WS_CLIPSIBLINGS (0x04000000) and
  // WS_CLIPCHILDREN (0x02000000).
  EXPECT_EQ(f.Control.Style, 0x06CF0000u) << "overlapped window, not border style 3's popup";
  EXPECT_EQ(f.Control.ExStyle, DWORD(WS_EX_CONTROLPARENT));
  EXPECT_EQ(f.GetAlphaBlendValue(), 254);
  EXPECT_EQ(f.GetShowCmd(), SW_HIDE);
  EXPECT_EQ(f.Canvas.Owner, &f.Control);
  EXPECT_TRUE(IsMenu(f.PopupMenu.Handle));
  EXPECT_TRUE(IsMenu(f.MainMenu.Handle));

  // The handle was null until here: this call creates the window, and the checks below show that
  // the stored defaults went into it.
  f.SetParent(nullptr);
  HWND hwnd = f.GetHandle();
  ASSERT_TRUE(IsWindow(hwnd));
  EXPECT_FALSE(IsWindowVisible(hwnd));
  RECT r = WindowRect(hwnd);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right - r.left, 300);
  EXPECT_EQ(r.bottom - r.top, 250);
  EXPECT_EQ(GetWindowLongA(hwnd, GWL_STYLE) & ~WS_VISIBLE, 0x06CF0000);
  EXPECT_EQ(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_CONTROLPARENT, WS_EX_CONTROLPARENT);
  EXPECT_EQ(GetParent(hwnd), nullptr);
  EXPECT_EQ(brimlo::ControlOfWindow(hwnd), &f.Control);
  EXPECT_EQ(BigIcon(hwnd), f.Icon.Handle) << "the window icon is the form's from creation on";
  // The menu bar and the popup menu now belong to the window.
  EXPECT_EQ(GetMenu(hwnd), f.MainMenu.Handle);
  EXPECT_EQ(f.MainMenu.Window, hwnd);
  EXPECT_EQ(f.PopupMenu.Window, hwnd);
}

TEST(FormObject, DestructionDestroysTheWindowAndTheMenus) {
  // Copied out of the block because the form that knows these handles is gone when they are
  // tested. Windows destroys a menu bar together with its window, but not a popup menu, so the
  // popup check depends on cleanup by the form itself.
  HWND hwnd;
  HMENU bar, popup;
  {
    TForm f;
    ShowForm(f);
    hwnd = f.GetHandle();
    bar = f.MainMenu.Handle;
    popup = f.PopupMenu.Handle;
  }
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_FALSE(IsMenu(bar));
  EXPECT_FALSE(IsMenu(popup));
}

TEST(FormProperties, CenterUsesTheWorkArea) {
  RECT area{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  // The expected positions below are literal numbers for this one work area, so another display
  // would fail them without anything being wrong with the form.
  if (area.left != 0 || area.top != 0 || area.right != 1024 || area.bottom != 768)
    GTEST_SKIP() << "expects the 1024 x 768 work area at the origin of the test display";
  // Left is (1024 - width) / 2 and top is (768 - height) / 2: for 370 x 250 that gives 327 and
  // 259, for 1030 x 780 it gives -3 and -6.
  struct Case {
    int width, height, left, top;
  } cases[] = {
      {370, 250, 327, 259},
      {1030, 780, -3, -6},  // wider and taller than the work area: truncated toward zero
  };
  for (const Case& c : cases) {
    TForm f;
    f.SetParent(nullptr);
    f.SetWidth(c.width);
    f.SetHeight(c.height);
    f.SetCenter(1);
    EXPECT_EQ(f.GetLeft(), c.left) << c.width;
    EXPECT_EQ(f.GetTop(), c.top) << c.width;
    RECT r = WindowRect(f.GetHandle());
    EXPECT_EQ(r.left, c.left);
    EXPECT_EQ(r.top, c.top);
    // Zero only stores.
    f.SetLeft(5);
    f.SetCenter(0);
    EXPECT_EQ(f.GetLeft(), 5);
    EXPECT_EQ(f.GetCenter(), 0);
  }
}

TEST(FormProperties, AlphaBlendTogglesTheLayeredStyleOnly) {
  TForm f;
  f.SetParent(nullptr);
  HWND hwnd = f.GetHandle();
  auto layered = [&] { return (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; };
  // Clearing a style that was never set must not set it. A plain bit flip would fail here, and
  // again at the repeated SetAlphaBlend(1) below.
  f.SetAlphaBlend(0);
  EXPECT_FALSE(layered());
  f.SetAlphaBlend(1);
  f.SetAlphaBlend(1);
  EXPECT_TRUE(layered());
  // Only the layered bit may change; writing the extended style as a whole value would lose
  // WS_EX_CONTROLPARENT.
  EXPECT_EQ(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_CONTROLPARENT, WS_EX_CONTROLPARENT);
  f.SetAlphaBlend(0);
  EXPECT_FALSE(layered());
  EXPECT_EQ(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_CONTROLPARENT, WS_EX_CONTROLPARENT);
}

namespace {
// Whether the platform reads back what SetLayeredWindowAttributes set.
bool LayeredAttributesReadBack() {
  // Probes with a plain window, so the answer tells about the platform and not about the form. The
  // layered style has to be set before SetLayeredWindowAttributes can succeed, and 77 differs from
  // the zeros that a failed read leaves.
  HWND probe = testing_support::MakePlainWindow(50, 50, false);
  SetWindowLongA(probe, GWL_EXSTYLE, GetWindowLongA(probe, GWL_EXSTYLE) | WS_EX_LAYERED);
  SetLayeredWindowAttributes(probe, 0, 77, LWA_ALPHA);
  BYTE alpha = 0;
  DWORD flags = 0;
  GetLayeredWindowAttributes(probe, nullptr, &alpha, &flags);
  DestroyWindow(probe);
  return alpha == 77 && flags == LWA_ALPHA;
}
}  // namespace

TEST(FormProperties, AlphaIsAppliedWhenShown) {
  if (!LayeredAttributesReadBack())
    GTEST_SKIP() << "Windows reads back the alpha that showing applied; some Wine versions answer "
                    "zeros after a successful SetLayeredWindowAttributes";
  TForm f;
  // Set while there is no window yet, so both values must be kept until ShowForm makes and shows
  // one.
  f.SetAlphaBlend(1);
  f.SetAlphaBlendValue(0x1C0);  // only the low 8 bits count
  ShowForm(f);
  HWND hwnd = f.GetHandle();
  EXPECT_NE(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  BYTE alpha = 0;
  DWORD flags = 0;
  COLORREF key = 0;
  GetLayeredWindowAttributes(hwnd, &key, &alpha, &flags);
  // 0x1C0 is 448; its low byte is 0xC0, or 192.
  EXPECT_EQ(alpha, 0xC0);
  EXPECT_EQ(flags, DWORD(LWA_ALPHA));

  // A new value waits for the next showing.
  f.SetAlphaBlendValue(100);
  GetLayeredWindowAttributes(hwnd, &key, &alpha, &flags);
  EXPECT_EQ(alpha, 0xC0);
  f.SetVisible(0);
  f.SetVisible(1);
  GetLayeredWindowAttributes(hwnd, &key, &alpha, &flags);
  EXPECT_EQ(alpha, 100);
}

TEST(FormProperties, ShowCmdOnlyActsOnAVisibleForm) {
  TForm f;
  f.SetParent(nullptr);
  // On a hidden form the command is stored and the window stays hidden; once the form is visible,
  // the next SetShowCmd reaches the window at once.
  f.SetShowCmd(SW_SHOWMAXIMIZED);
  EXPECT_FALSE(IsWindowVisible(f.GetHandle()));
  EXPECT_EQ(f.GetShowCmd(), SW_SHOWMAXIMIZED);
  f.SetVisible(1);
  f.SetShowCmd(SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(f.GetHandle()));
}

TEST(FormProperties, BorderStyleTwoCutsTheSystemMenuAndDropsTheIcon) {
  TForm f;
  ShowForm(f);
  HWND hwnd = f.GetHandle();
  f.SetBorderStyle(2);
  // The bits are WS_POPUP, both clip styles, WS_CAPTION, WS_SYSMENU and 0x80, with no sizing frame
  // and no minimise or maximise box. The cast is needed because the top bit makes the LONG from
  // GetWindowLongA negative.
  EXPECT_EQ(GetWindowLongA(hwnd, GWL_STYLE) & ~WS_VISIBLE, static_cast<LONG>(0x86C80080));
  EXPECT_EQ(GetWindowLongA(hwnd, GWL_EXSTYLE) & 0x00010101, 0x00010101);
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_EQ(BigIcon(hwnd), nullptr);
  EXPECT_NE(GetClassLongA(hwnd, GCL_STYLE) & (CS_BYTEALIGNWINDOW | CS_SAVEBITS),
            0u);

  // FALSE returns the menu as it stands; TRUE would reset it to the default and undo the cut being
  // tested.
  HMENU sys = GetSystemMenu(hwnd, FALSE);
  std::vector<UINT> ids;
  for (int i = 0; i < GetMenuItemCount(sys); ++i) {
    // Wine adds an "About Wine" entry after Close; Windows has no such entry.
    if (MenuText(sys, i).find("About Wine") == 0) continue;
    // A separator would add an id of its own, so the exact comparison below also proves that no
    // separators are left.
    ids.push_back(GetMenuItemID(sys, i));
  }
  EXPECT_EQ(ids, (std::vector<UINT>{SC_MOVE, SC_CLOSE}));
}

TEST(FormProperties, BorderStyleOutsideTheTableKeepsStylesButReappliesTheIcon) {
  TForm f;
  f.SetParent(nullptr);
  HWND hwnd = f.GetHandle();
  LONG style = GetWindowLongA(hwnd, GWL_STYLE), exStyle = GetWindowLongA(hwnd, GWL_EXSTYLE);
  // Takes the icon away first; finding it again afterwards proves that SetBorderStyle applied it,
  // even for a value that changes no style.
  SendMessageA(hwnd, WM_SETICON, ICON_BIG, 0);
  f.SetBorderStyle(7);
  EXPECT_EQ(f.GetBorderStyle(), 7);
  EXPECT_EQ(GetWindowLongA(hwnd, GWL_STYLE), style);
  EXPECT_EQ(GetWindowLongA(hwnd, GWL_EXSTYLE), exStyle);
  EXPECT_EQ(BigIcon(hwnd), f.Icon.Handle);

  // A style from the table before the window exists is used to create it.
  TForm tool;
  tool.SetBorderStyle(5);
  tool.SetParent(nullptr);
  EXPECT_EQ(GetWindowLongA(tool.GetHandle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW, WS_EX_TOOLWINDOW);
  EXPECT_EQ(GetWindowLongA(tool.GetHandle(), GWL_STYLE) & WS_THICKFRAME, 0);
}

TEST(FormProperties, IconCursorAndCaption) {
  TForm f;
  f.SetParent(nullptr);
  HWND hwnd = f.GetHandle();

  brimlo::TIcon question;
  question.SetHandle(LoadIconA(nullptr, MAKEINTRESOURCEA(32514)));
  f.SetIcon(question);
  EXPECT_EQ(f.GetIcon().Handle, question.Handle);
  EXPECT_EQ(BigIcon(hwnd), question.Handle);

  brimlo::TCursor cross;
  cross.SetHandle(LoadCursorA(nullptr, MAKEINTRESOURCEA(32515)));
  f.SetCursor(cross);
  EXPECT_EQ(f.GetCursor().Handle, cross.Handle);

  f.SetCaption("Hello");
  char text[32] = {};
  GetWindowTextA(hwnd, text, sizeof text);
  EXPECT_STREQ(text, "Hello");
  // Changes the text behind the form's back. GetCaption must ask the window and refresh the
  // Caption field, so it has to be called before that field is compared.
  SetWindowTextA(hwnd, "Changed elsewhere");
  EXPECT_EQ(f.GetCaption(), "Changed elsewhere");
  EXPECT_EQ(f.Caption, "Changed elsewhere");
  f.SetCaption(nullptr);
  EXPECT_EQ(f.GetCaption(), "");
}

TEST(FormProperties, ActiveControlTakesTheFocus) {
  TForm f;
  ShowForm(f);
  // Declared after the form, so it is destroyed before its parent.
  TTestWindow child(WS_CHILD | WS_VISIBLE, 50, 20);
  child.Control.SetParent(f.AsControl());
  f.SetActiveControl(&child.Control);
  EXPECT_EQ(GetFocus(), child.Control.Handle);
  f.SetActiveControl(nullptr);
  EXPECT_EQ(GetFocus(), child.Control.Handle) << "null only stores";
}

namespace {
std::vector<HWND> g_cancelled;
// The procedure each watched window had before, needed to pass messages on.
std::vector<std::pair<HWND, WNDPROC>> g_cancelProcs;

// Logs before forwarding, so a window whose own procedure cancels its children still appears ahead
// of them in the list.
LRESULT CALLBACK RecordCancel(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CANCELMODE) g_cancelled.push_back(hwnd);
  for (auto& p : g_cancelProcs)
    if (p.first == hwnd) return CallWindowProcA(p.second, hwnd, msg, wParam, lParam);
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void WatchCancel(HWND hwnd) {
  // The old procedure may be a conversion handle rather than a plain address when the window is
  // Unicode, as a form is. That is why RecordCancel goes through CallWindowProcA and does not call
  // it directly.
  g_cancelProcs.push_back(
      {hwnd, reinterpret_cast<WNDPROC>(SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordCancel)))});
}
}  // namespace

TEST(FormOperations, MenuLoopCancelsModeOfEveryDescendantDepthFirst) {
  TForm f;
  f.SetParent(nullptr);
  TTestWindow a(WS_CHILD | WS_VISIBLE, 100, 100), a1(WS_CHILD | WS_VISIBLE, 10, 10),
      b(WS_CHILD | WS_VISIBLE, 50, 50);
  a.Control.SetParent(f.AsControl());
  a1.Control.SetParent(&a.Control);
  b.Control.SetParent(f.AsControl());
  // Cleared before any window is watched: a watched window missing from g_cancelProcs would fall
  // through to DefWindowProcA and lose its own behaviour.
  g_cancelled.clear();
  g_cancelProcs.clear();
  WatchCancel(f.GetHandle());
  WatchCancel(a.Control.Handle);
  WatchCancel(a1.Control.Handle);
  WatchCancel(b.Control.Handle);

  EXPECT_EQ(SendMessageA(f.GetHandle(), WM_ENTERMENULOOP, FALSE, 0), 0);
  EXPECT_EQ(g_cancelled, (std::vector<HWND>{a.Control.Handle, a1.Control.Handle, b.Control.Handle}))
      << "each child before its own descendants; the form itself gets none";

  g_cancelled.clear();
  // Starting at a child follows the same rule: the control passed in is left out, so only a1 is
  // logged.
  f.CancelMode(&a.Control);
  EXPECT_EQ(g_cancelled, (std::vector<HWND>{a1.Control.Handle}));
  f.CancelMode(nullptr);
}
