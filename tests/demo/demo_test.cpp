// The demo executable run as its own process and driven from outside as a
// user would: through its windows on the screen, the mouse and the keyboard.
#include "support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace brimlo::testkit;

namespace {

constexpr char kCaption[] = "Wellcome to brimlo windows gui qx wrapper libary";

bool OnWine() { return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr; }

HCURSOR ShownCursor() {
  CURSORINFO info{};
  info.cbSize = sizeof info;
  return GetCursorInfo(&info) ? info.hCursor : nullptr;
}

Picture g_referenceShot;
int g_referenceTicks;

void CALLBACK PhotographReferenceMenu(HWND, UINT, UINT_PTR, DWORD) {
  HWND popup = OpenMenuWindow(GetCurrentThreadId());
  // A few ticks first, so that no opening animation is caught.
  if (popup && ++g_referenceTicks == 3) {
    g_referenceShot = PictureOf(popup);
    PressKeys({}, VK_ESCAPE);
    PressKeys({}, VK_ESCAPE);
  }
}

// What the system menu of a window with this style looks like when it holds
// only Move, Close and whatever entries of its own the system adds: a window
// of this process, its menu opened with Alt+Space and photographed from a
// timer while the menu loop runs.
Picture ReferenceSystemMenu(DWORD style, DWORD exStyle) {
  HWND window = testing_support::MakePlainWindow(300, 150, true);
  SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(style));
  SetWindowLongA(window, GWL_EXSTYLE, static_cast<LONG>(exStyle));
  SetWindowPos(window, HWND_TOP, 0, 0, 300, 150, SWP_FRAMECHANGED | SWP_SHOWWINDOW);
  HMENU menu = GetSystemMenu(window, FALSE);
  for (UINT command : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_TASKLIST})
    DeleteMenu(menu, command, MF_BYCOMMAND);
  for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i)
    if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR)
      DeleteMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);

  g_referenceShot = Picture{};
  g_referenceTicks = 0;
  // Clicked far from where the menu opens: a pointer over it would light an entry.
  RECT client{};
  GetClientRect(window, &client);
  ClickAt(ClientToScreenPoint(window, client.right - 5, client.bottom - 5));
  PumpUntil([&] { return GetForegroundWindow() == window; }, 2000);
  SetTimer(window, 1, 100, PhotographReferenceMenu);
  PressKeys({VK_MENU}, VK_SPACE);
  PumpUntil([&] { return !g_referenceShot.Pixels.empty() && !OpenMenuWindow(GetCurrentThreadId()); }, 5000);
  KillTimer(window, 1);
  DestroyWindow(window);
  return g_referenceShot;
}

class DemoApp : public ::testing::Test {
 protected:
  void SetUp() override {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    char command[] = BRIMLO_DEMO_EXE;
    ASSERT_TRUE(CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &process_))
        << "cannot start " << BRIMLO_DEMO_EXE << ": error " << GetLastError();
    WaitForInputIdle(process_.hProcess, 10000);
    form_ = WaitForWindow(process_.dwProcessId, "TForm", kCaption, 10000);
    ASSERT_NE(form_, nullptr) << "no form with the welcome caption";
    button_ = FindWindowExA(form_, nullptr, "TButton", nullptr);
    ASSERT_NE(button_, nullptr);
  }

  void TearDown() override {
    if (!process_.hProcess) return;
    if (HasFailure() && form_) testing_support::SaveScreenshot(form_, "demo_failure");
    if (Running()) {
      TerminateProcess(process_.hProcess, 1);
      WaitForSingleObject(process_.hProcess, 5000);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }

  bool Running() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }
  DWORD Thread() const { return GetWindowThreadProcessId(form_, nullptr); }

  // A point of the form's own client area, away from the button.
  POINT OverForm() const {
    POINT p{200, 120};
    ClientToScreen(form_, &p);
    return p;
  }

  // Whether the demo's thread has handled the input queued for it so far: a
  // message sent to it is answered before its queued input, so the second of
  // two is answered only after that input.
  bool Answered() const {
    DWORD_PTR ignored = 0;
    for (int i = 0; i < 2; ++i)
      if (!SendMessageTimeoutA(form_, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored)) return false;
    return true;
  }

  // Puts the pointer at p and waits until the demo answers moves there with
  // a cursor that wanted accepts; returns that cursor, or null when none
  // came. Under load Wine's X11 driver in the demo can report the motion of
  // an earlier SetCursorPos after a later one, and so put the pointer back or
  // show the cursor of where it was (Windows does neither): the move is made
  // again while the pointer is elsewhere, and a cursor counts only when a
  // further move to p is answered with the same one.
  HCURSOR PointAt(POINT p, const std::function<bool(HCURSOR)>& wanted) const {
    auto at = [&] {
      POINT now{};
      GetCursorPos(&now);
      return now.x == p.x && now.y == p.y;
    };
    HCURSOR last = nullptr;
    MoveMouseTo(p);
    const bool held = PumpUntil([&] {
      if (!at() || !Answered()) {
        MoveMouseTo(p);
        last = nullptr;
        return false;
      }
      const HCURSOR shown = ShownCursor();
      const bool steady = wanted(shown) && shown == last && at();
      last = shown;
      if (!steady) MoveMouseTo(p);
      return steady;
    }, 5000);
    return held ? last : nullptr;
  }

  // Activates the demo by clicking the empty part of its form; answers
  // whether it came to the front.
  bool Activate() {
    ClickAt(OverForm());
    return PumpUntil([&] { return GetForegroundWindow() == form_; }, 5000);
  }

  // Closes the form from its keyboard or system menu and returns the
  // question box that comes up, or null.
  HWND CloseAndFindQuestion(bool viaSystemMenu) {
    if (!Activate()) return nullptr;
    if (viaSystemMenu) {
      PressKeys({VK_MENU}, VK_SPACE);
      if (!PumpUntil([&] { return OpenMenuWindow(Thread()) != nullptr; }, 5000)) return nullptr;
      PressKeys({}, 'C');
    } else {
      PressKeys({VK_MENU}, VK_F4);
    }
    return WaitForWindow(process_.dwProcessId, "#32770", "Brimlo", 5000);
  }

  PROCESS_INFORMATION process_{};
  HWND form_ = nullptr;
  HWND button_ = nullptr;
};

TEST_F(DemoApp, OpensCentredWithADialogFrameAndASystemMenuOfMoveAndClose) {
  EXPECT_EQ(TextOf(form_), kCaption);
  RECT r{};
  GetWindowRect(form_, &r);
  EXPECT_EQ(r.right - r.left, 370);
  EXPECT_EQ(r.bottom - r.top, 250);
  RECT area{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  EXPECT_EQ(r.left, area.left + (area.right - area.left - 370) / 2);
  EXPECT_EQ(r.top, area.top + (area.bottom - area.top - 250) / 2);

  DWORD style = static_cast<DWORD>(GetWindowLongA(form_, GWL_STYLE));
  DWORD exStyle = static_cast<DWORD>(GetWindowLongA(form_, GWL_EXSTYLE));
  EXPECT_TRUE(IsWindowVisible(form_));
  EXPECT_EQ(style & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
  EXPECT_NE(style & WS_SYSMENU, 0u);
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0u);
  EXPECT_NE(exStyle & WS_EX_DLGMODALFRAME, 0u);

  EXPECT_EQ(TextOf(button_), "Click me!");
  EXPECT_TRUE(IsWindowVisible(button_));
  RECT b{};
  GetWindowRect(button_, &b);
  EXPECT_EQ(b.right - b.left, 75);
  EXPECT_EQ(b.bottom - b.top, 25);

  // Another process's menus cannot be read (under Wine GetSystemMenu fails
  // for them), so the open menu is compared on the screen with a system menu
  // cut to Move and Close here; entries the system adds of its own (Wine's
  // "About Wine") are in both.
  Picture reference = ReferenceSystemMenu(style, exStyle);
  ASSERT_FALSE(reference.Pixels.empty()) << "the reference menu did not open";
  ASSERT_TRUE(Activate());
  PressKeys({VK_MENU}, VK_SPACE);
  HWND popup = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (popup = OpenMenuWindow(Thread())) != nullptr; }, 3000));
  // The demo draws its menu in its own time, slowly under load.
  Picture shown;
  PumpUntil([&] { return (shown = PictureOf(popup)) == reference; }, 3000);
  if (shown != reference) testing_support::SaveScreenshot(popup, "demo_system_menu");
  EXPECT_TRUE(shown == reference)
      << "system menu " << shown.Width << "x" << shown.Height << ", expected " << reference.Width << "x"
      << reference.Height;
  PressKeys({}, VK_ESCAPE);
  PressKeys({}, VK_ESCAPE);
  EXPECT_TRUE(PumpUntil([&] { return OpenMenuWindow(Thread()) == nullptr; }, 3000));
}

TEST_F(DemoApp, ClickSwapsTheCursorsOfTheButtonAndTheForm) {
  ASSERT_TRUE(Activate());
  auto any = [](HCURSOR c) { return c != nullptr; };
  HCURSOR overForm = PointAt(OverForm(), any);
  HCURSOR overButton = PointAt(CentreOf(button_), any);
  ASSERT_NE(overForm, nullptr);
  EXPECT_EQ(overButton, overForm) << "both show the system arrow";
  // Windows shares the system cursors between processes, so the demo's arrow
  // is this process's arrow too; Wine loads them per process and another
  // process's cursor cannot be inspected, so there the test holds to which
  // handles are equal and which differ.
  if (!OnWine()) {
    EXPECT_EQ(overForm, LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)));
  }

  ClickAt(CentreOf(button_));
  HCURSOR arrow = PointAt(OverForm(), [&](HCURSOR c) { return c != overForm; });
  ASSERT_NE(arrow, nullptr) << "the form kept the system arrow";
  HCURSOR hand = PointAt(CentreOf(button_), [&](HCURSOR c) { return c != overForm && c != arrow; });
  ASSERT_NE(hand, nullptr) << "the button shows no cursor of its own";
  // Each window keeps its own new cursor.
  EXPECT_EQ(PointAt(OverForm(), [&](HCURSOR c) { return c == arrow; }), arrow);
  EXPECT_EQ(PointAt(CentreOf(button_), [&](HCURSOR c) { return c == hand; }), hand);
}

TEST_F(DemoApp, ClosingAsksAndOnlyYesEndsTheProcessWithExitCodeZero) {
  HWND box = CloseAndFindQuestion(true);
  ASSERT_NE(box, nullptr) << "no question after Close in the system menu";
  EXPECT_EQ(MessageBoxText(box), "Quit ?");
  ASSERT_NE(GetDlgItem(box, IDYES), nullptr);
  EXPECT_TRUE(PressDialogButton(box, IDNO));
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(box); }, 5000));

  // Still open, and it still answers the user.
  EXPECT_TRUE(Running());
  EXPECT_TRUE(IsWindowVisible(form_));
  EXPECT_TRUE(IsWindowEnabled(form_));
  HCURSOR before = PointAt(OverForm(), [](HCURSOR c) { return c != nullptr; });
  ClickAt(CentreOf(button_));
  EXPECT_NE(PointAt(OverForm(), [&](HCURSOR c) { return c != before; }), nullptr) << "the click was not handled";

  box = CloseAndFindQuestion(false);
  ASSERT_NE(box, nullptr) << "no question after Alt+F4";
  EXPECT_EQ(MessageBoxText(box), "Quit ?");
  EXPECT_TRUE(PressDialogButton(box, IDYES));
  ASSERT_EQ(WaitForSingleObject(process_.hProcess, 10000), WAIT_OBJECT_0) << "still running after Yes";
  DWORD code = 1;
  GetExitCodeProcess(process_.hProcess, &code);
  EXPECT_EQ(code, 0u);
}

// The demo's cursors as the executable carries them.
TEST(DemoExecutable, CarriesTheButtonAndArrowCursors) {
  HMODULE demo = LoadLibraryExA(BRIMLO_DEMO_EXE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(demo, nullptr);
  const LPCSTR groupType = MAKEINTRESOURCEA(12), imageType = MAKEINTRESOURCEA(1);
  const WORD english = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
  const struct {
    const char* group;
    WORD image;
  } cursors[] = {{"button", 1}, {"ARROW", 2}};
  for (const auto& c : cursors) {
    SCOPED_TRACE(c.group);
    // One entry naming its image.
    HRSRC group = FindResourceExA(demo, groupType, c.group, english);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(SizeofResource(demo, group), 6u + 14u);
    const BYTE* dir = static_cast<const BYTE*>(LockResource(LoadResource(demo, group)));
    ASSERT_NE(dir, nullptr);
    EXPECT_EQ(*reinterpret_cast<const WORD*>(dir + 4), 1);
    EXPECT_EQ(*reinterpret_cast<const WORD*>(dir + 6 + 12), c.image);

    HRSRC image = FindResourceExA(demo, imageType, MAKEINTRESOURCEA(c.image), english);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(SizeofResource(demo, image), 4268u);
    const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(demo, image)));
    ASSERT_NE(data, nullptr);
    const WORD* hotSpot = reinterpret_cast<const WORD*>(data);
    EXPECT_EQ(hotSpot[0], 0);
    EXPECT_EQ(hotSpot[1], 0);
    BITMAPINFOHEADER header;
    std::memcpy(&header, data + 4, sizeof header);
    EXPECT_EQ(header.biWidth, 32);
    EXPECT_EQ(header.biHeight, 64);  // colour image and mask
    EXPECT_EQ(header.biBitCount, 32);
  }
  FreeLibrary(demo);
}

}  // namespace
