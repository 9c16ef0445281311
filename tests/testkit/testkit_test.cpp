// The test kit's own drivers, seen from the windows they drive.
#include "support.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace brimlo::testkit;

namespace {

struct Window {
  HWND hwnd;
  explicit Window(HWND h) : hwnd(h) {}
  ~Window() { DestroyWindow(hwnd); }
};

TEST(TestKit, TypeTextReachesTheFocusedEditAsCharacters) {
  Window frame(testing_support::MakePlainWindow(300, 120));
  HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10, 10, 260, 24,
                              frame.hwnd, nullptr, nullptr, nullptr);
  ASSERT_TRUE(BringToFront(frame.hwnd));
  SetFocus(edit);
  // A byte above 127 in the process code page goes through as its character.
  const std::string text = "Name_01 \xE9t\xE9.bmp";
  TypeText(text.c_str());
  EXPECT_TRUE(PumpUntil([&] { return TextOf(edit) == text; })) << TextOf(edit);
}

LRESULT CALLBACK CommandsProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) SetPropA(hwnd, "picked", reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(LOWORD(wParam))));
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

TEST(TestKit, PressShortcutPressesTheModifiersAndTheKeyItNames) {
  Window frame(testing_support::MakePlainWindow(200, 100));
  ASSERT_TRUE(BringToFront(frame.hwnd));
  SetFocus(frame.hwnd);
  MessageSpy spy(frame.hwnd);
  const struct {
    const char* text;
    std::vector<WPARAM> down;  // keys pressed, in order
  } cases[] = {
      {"Ctrl+S", {VK_CONTROL, 'S'}},          {"ctrl+shift+del", {VK_CONTROL, VK_SHIFT, VK_DELETE}},
      {"F12", {VK_F12}},                       {"Shift+Enter", {VK_SHIFT, VK_RETURN}},
      {"Alt+PgDn", {VK_MENU, VK_NEXT}},        {"Ctrl+7", {VK_CONTROL, '7'}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    spy.Clear();
    ASSERT_TRUE(PressShortcut(c.text));
    auto released = [&] {
      for (const auto& m : spy.Messages())
        if ((m.msg == WM_KEYUP || m.msg == WM_SYSKEYUP) && m.wParam == c.down.front()) return true;
      return false;
    };
    EXPECT_TRUE(PumpUntil(released));
    std::vector<WPARAM> down;
    for (const auto& m : spy.Messages())
      if (m.msg == WM_KEYDOWN || m.msg == WM_SYSKEYDOWN) down.push_back(m.wParam);
    EXPECT_EQ(down, c.down);
  }
  for (const char* bad : {"", "Ctrl+", "Hyper+S", "F25", "Ctrl+Shift", "SS", "F1x"}) {
    SCOPED_TRACE(bad);
    spy.Clear();
    EXPECT_FALSE(PressShortcut(bad));
    PumpFor(50);
    EXPECT_EQ(spy.Count(WM_KEYDOWN) + spy.Count(WM_SYSKEYDOWN), 0);
  }
  EXPECT_FALSE(PressShortcut(nullptr));
}

TEST(TestKit, PickMenuItemOpensEachLevelAndChoosesTheEntry) {
  Window frame(testing_support::MakePlainWindow(300, 150));
  SetWindowLongPtrA(frame.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CommandsProc));
  HMENU bar = CreateMenu(), file = CreatePopupMenu(), recent = CreatePopupMenu();
  AppendMenuA(recent, MF_STRING, 11, "&One");
  AppendMenuA(recent, MF_STRING, 12, "T&wo");
  AppendMenuA(file, MF_STRING, 21, "&Save\tCtrl+S");
  AppendMenuA(file, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), "&Recent");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
  SetMenu(frame.hwnd, bar);
  auto picked = [&] { return static_cast<int>(reinterpret_cast<UINT_PTR>(GetPropA(frame.hwnd, "picked"))); };

  // With and without the '&' marks: this process can read its own menus.
  EXPECT_TRUE(PickMenuItem(frame.hwnd, {"&File", "&Recent", "T&wo"}));
  EXPECT_TRUE(PumpUntil([&] { return picked() == 12; })) << picked();
  EXPECT_TRUE(PickMenuItem(frame.hwnd, {"File", "Save"}));
  EXPECT_TRUE(PumpUntil([&] { return picked() == 21; })) << picked();

  SetPropA(frame.hwnd, "picked", nullptr);
  EXPECT_FALSE(PickMenuItem(frame.hwnd, {"File", "Print"}));
  EXPECT_FALSE(PickMenuItem(frame.hwnd, {}));
  EXPECT_FALSE(PickMenuItem(nullptr, {"&File"}));
  PumpFor(100);
  EXPECT_EQ(OpenMenuWindow(GetCurrentThreadId()), nullptr);
  EXPECT_EQ(picked(), 0);
  RemovePropA(frame.hwnd, "picked");
}

TEST(TestKit, DragPressesMovesAndReleasesAlongTheWay) {
  Window frame(testing_support::MakePlainWindow(300, 200));
  ASSERT_TRUE(BringToFront(frame.hwnd));
  MessageSpy spy(frame.hwnd);
  Drag(ClientToScreenPoint(frame.hwnd, 20, 30), ClientToScreenPoint(frame.hwnd, 180, 110), 4);
  ASSERT_TRUE(PumpUntil([&] { return spy.Count(WM_LBUTTONUP) == 1; }));
  const SpiedMessage* down = spy.Find(WM_LBUTTONDOWN);
  const SpiedMessage* up = spy.Find(WM_LBUTTONUP);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(down->lParam, MAKELPARAM(20, 30));
  EXPECT_EQ(up->lParam, MAKELPARAM(180, 110));
  int heldMoves = 0;
  for (const auto& m : spy.Messages()) heldMoves += m.msg == WM_MOUSEMOVE && (m.wParam & MK_LBUTTON);
  EXPECT_GE(heldMoves, 3);
}

LRESULT CALLBACK PaintProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HBRUSH red = CreateSolidBrush(RGB(200, 10, 20)), blue = CreateSolidBrush(RGB(0, 40, 250));
    RECT left{0, 0, 40, 60}, right{40, 0, 80, 60};
    FillRect(dc, &left, red);
    FillRect(dc, &right, blue);
    DeleteObject(red);
    DeleteObject(blue);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

TEST(TestKit, ScreenshotFileHoldsWhatTheScreenShows) {
  Window frame(CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE, 30, 40, 81, 60, nullptr,
                               nullptr, nullptr, nullptr));
  SetWindowLongPtrA(frame.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PaintProc));
  InvalidateRect(frame.hwnd, nullptr, TRUE);
  UpdateWindow(frame.hwnd);
  PumpFor(100);
  Picture shown = PictureOf(frame.hwnd);
  ASSERT_EQ(shown.Width, 81);  // an odd width: rows of the file are padded
  ASSERT_EQ(shown.Height, 60);
  EXPECT_EQ(shown.At(5, 5), RGB(200, 10, 20));
  EXPECT_EQ(shown.At(75, 55), RGB(0, 40, 250));
  EXPECT_EQ(shown.At(81, 0), CLR_INVALID);

  const char* path = "testkit_shot.bmp";
  ASSERT_TRUE(SaveScreenshot(frame.hwnd, path));
  EXPECT_EQ(ReadBmpFile(path), shown);
  std::remove(path);

  EXPECT_FALSE(SaveScreenshot(frame.hwnd, "no such folder\\shot.bmp"));
  EXPECT_FALSE(SaveScreenshot(nullptr, path));
  EXPECT_TRUE(ReadBmpFile("no such file.bmp").Pixels.empty());
  if (FILE* f = std::fopen(path, "wb")) {
    std::fputs("BM not really a bitmap", f);
    std::fclose(f);
  }
  EXPECT_EQ(ReadBmpFile(path).Width, 0);
  std::remove(path);
}

}  // namespace
