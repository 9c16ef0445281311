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

// This executable and its helper run under a UTF-8 manifest: the kit's
// strings are UTF-8. The emoji is one character beyond the Basic
// Multilingual Plane, a surrogate pair in UTF-16.
const char kEveryScript[] = "Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xF0\x9F\x98\x80 Name_01.bmp";

TEST(TestKit, TypeTextReachesTheFocusedEditAsCharacters) {
  Window frame(testing_support::MakePlainWindow(400, 120));
  HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10, 10, 360, 24,
                              frame.hwnd, nullptr, nullptr, nullptr);
  ASSERT_TRUE(BringToFront(frame.hwnd));
  SetFocus(edit);
  MessageSpy spy(edit);
  TypeText(kEveryScript);
  EXPECT_TRUE(PumpUntil([&] { return TextOf(edit) == kEveryScript; })) << TextOf(edit);
  // As the system's W functions see it: 3 + 1 + 3 + 1 + 2 + 12 units.
  wchar_t wide[64] = {};
  EXPECT_EQ(GetWindowTextW(edit, wide, 64), 22);
  EXPECT_EQ(wide[8], 0xD83D);
  EXPECT_EQ(wide[9], 0xDE00);
  // Characters come as packets, not as the keys of a layout.
  EXPECT_EQ(spy.Count(WM_CHAR), 22);
  int keys = 0;
  for (const auto& m : spy.Messages()) keys += m.msg == WM_KEYDOWN && m.wParam != VK_PACKET;
  EXPECT_EQ(keys, 0);
}

// Another program's windows, found and read as its user sees them, and
// changed through real input only.
class OtherProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app_.Start("\"" BRIMLO_TESTKIT_HELPER_EXE "\""));
    form_ = WaitForWindow(app_.Id(), "TForm", "Kit helper", 10000);
    ASSERT_NE(form_, nullptr);
    name_ = FindByLabel(form_, "Name:");
    city_ = FindByLabel(form_, "&City:");
    ASSERT_NE(name_, nullptr);
    ASSERT_NE(city_, nullptr);
    ASSERT_TRUE(BringToFront(form_));
  }
  void TearDown() override {
    if (HasFailure() && form_) testing_support::SaveScreenshot(form_, "testkit_failure");
  }
  // Clicks a control and waits until the helper's focus is on it; a click
  // the X server lost under load (the pointer had not reached the window
  // yet) is clicked again once, as a user would.
  bool Focus(HWND control) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      Click(control);
      if (PumpUntil([&] { return FocusOf(form_) == control; })) return true;
    }
    return false;
  }
  Process app_;
  HWND form_ = nullptr, name_ = nullptr, city_ = nullptr;
};

TEST_F(OtherProcess, FindsControlsByLabelCaptionAndTabOrder) {
  // An edit by the label before it, either way of writing the label.
  EXPECT_EQ(TextOf(name_), "Ada");
  EXPECT_EQ(name_, FindInTabOrder(form_, "TEdit", 0));
  EXPECT_EQ(city_, FindInTabOrder(form_, "TEdit", 1));
  EXPECT_EQ(FindByLabel(form_, "&Name:"), name_);
  EXPECT_EQ(FindInTabOrder(form_, "TEdit", 2), nullptr);
  EXPECT_EQ(FindInTabOrder(form_, nullptr, 0), FindByCaption(form_, "Name:"));
  // By caption, the '&' ignored on either side; the class narrows it.
  const struct {
    const char* caption;
    const char* cls;
    const char* found;  // its class, or null for none
  } cases[] = {{"Remember", nullptr, "TCheckBox"},      {"S&pam", "TCheckBox", "TCheckBox"},
               {"&Large", "TRadioButton", "TRadioButton"}, {"Delete", "TButton", "TButton"},
               {"Remember", "TButton", nullptr},         {"Nothing", nullptr, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    HWND h = FindByCaption(form_, c.caption, c.cls);
    if (!c.found) {
      EXPECT_EQ(h, nullptr);
      continue;
    }
    ASSERT_NE(h, nullptr);
    char cls[64] = {};
    GetClassNameA(h, cls, sizeof cls);
    EXPECT_STREQ(cls, c.found);
    EXPECT_EQ(PlainCaption(TextOf(h).c_str()), PlainCaption(c.caption));
  }
  EXPECT_EQ(FindByLabel(form_, "Nowhere:"), nullptr);
  EXPECT_EQ(FindByCaption(form_, nullptr), nullptr);
  EXPECT_EQ(PlainCaption("Save &As...\tCtrl+S"), "Save As...");
  EXPECT_EQ(PlainCaption("Fish && &Chips"), "Fish & Chips");

  // The Tab order found is the one Tab walks, and a tab typed is the Tab key.
  ASSERT_TRUE(Focus(name_));
  TypeText("\t");
  EXPECT_TRUE(PumpUntil([&] { return FocusOf(form_) == city_; }));
  TypeText("\t");
  EXPECT_TRUE(PumpUntil([&] { return FocusOf(form_) == FindInTabOrder(form_, "TCheckBox", 0); }));
}

TEST_F(OtherProcess, ReadsChecksSelectionsAndStatesAsTheUserChangesThem) {
  HWND remember = FindByCaption(form_, "Remember"), spam = FindByCaption(form_, "Spam");
  HWND smallSize = FindByCaption(form_, "Small"), large = FindByCaption(form_, "Large");
  HWND colours = FindInTabOrder(form_, "TListBox", 0), sizes = FindInTabOrder(form_, "TComboBox", 0);
  EXPECT_EQ(CheckStateOf(remember), BST_CHECKED);
  EXPECT_EQ(CheckStateOf(spam), BST_UNCHECKED);
  EXPECT_EQ(CheckStateOf(smallSize), BST_UNCHECKED);
  EXPECT_EQ(CheckStateOf(large), BST_CHECKED);
  EXPECT_EQ(CheckStateOf(nullptr), -1);
  EXPECT_EQ(SelectedIndexOf(colours), 1);
  EXPECT_EQ(SelectedTextOf(colours), "green");
  EXPECT_EQ(SelectedIndexOf(sizes), 2);
  EXPECT_EQ(SelectedTextOf(sizes), "three");
  EXPECT_EQ(SelectedIndexOf(name_), -1);
  EXPECT_EQ(SelectedTextOf(name_), "");

  Click(spam);
  EXPECT_TRUE(PumpUntil([&] { return CheckStateOf(spam) == BST_CHECKED; }));
  Click(smallSize);
  EXPECT_TRUE(PumpUntil([&] { return CheckStateOf(smallSize) == BST_CHECKED && CheckStateOf(large) == BST_UNCHECKED; }));
  ASSERT_TRUE(Focus(colours));
  PressKeys({}, VK_DOWN);
  EXPECT_TRUE(PumpUntil([&] { return SelectedTextOf(colours) == "blue"; })) << SelectedTextOf(colours);
  EXPECT_EQ(SelectedIndexOf(colours), 2);
  ASSERT_TRUE(Focus(sizes));
  PressKeys({}, VK_HOME);
  EXPECT_TRUE(PumpUntil([&] { return SelectedIndexOf(sizes) == 0; }));
  EXPECT_EQ(SelectedTextOf(sizes), "one");
  EXPECT_EQ(TextOf(sizes), "one");

  // Enabled and visible as the user sees them: a disabled button, a hidden
  // one, and controls of a form that is disabled or minimized.
  HWND del = FindByCaption(form_, "Delete"), hidden = FindByCaption(form_, "Hidden");
  EXPECT_FALSE(IsEnabledToUser(del));
  EXPECT_TRUE(IsVisibleToUser(del));
  EXPECT_FALSE(IsVisibleToUser(hidden));
  EXPECT_TRUE(IsEnabledToUser(name_));
  EXPECT_TRUE(IsVisibleToUser(name_));
  EnableWindow(form_, FALSE);
  EXPECT_TRUE(IsWindowEnabled(name_));
  EXPECT_FALSE(IsEnabledToUser(name_));
  EnableWindow(form_, TRUE);
  EXPECT_TRUE(IsEnabledToUser(name_));
  ShowWindow(form_, SW_MINIMIZE);
  EXPECT_TRUE(PumpUntil([&] { return !IsVisibleToUser(name_); }));
  EXPECT_FALSE(IsEnabledToUser(nullptr));
  EXPECT_FALSE(IsVisibleToUser(nullptr));
  EXPECT_EQ(FocusOf(nullptr), nullptr);
}

TEST_F(OtherProcess, TypesAndReadsTextOfEveryScript) {
  // The raw Unicode edit takes every character whole.
  HWND wide = FindInTabOrder(form_, "Edit", 0);
  ASSERT_NE(wide, nullptr);
  ASSERT_TRUE(Focus(wide));
  TypeText(kEveryScript);
  EXPECT_TRUE(PumpUntil([&] { return TextOf(wide) == kEveryScript; })) << TextOf(wide);
  // An edit field's contents, not only the title the system keeps of it;
  // a tab moves on, and the next field gets the rest.
  ASSERT_TRUE(Focus(name_));
  PressKeys({}, VK_END);
  TypeText(" Lovelace\tParis");
  EXPECT_TRUE(PumpUntil([&] { return TextOf(city_) == "Paris"; })) << TextOf(city_);
  EXPECT_EQ(TextOf(name_), "Ada Lovelace");
  EXPECT_EQ(TextOf(form_), "Kit helper");
  EXPECT_EQ(TextOf(FindByCaption(form_, "Name:")), "&Name:");
  EXPECT_EQ(TextOf(nullptr), "");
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
