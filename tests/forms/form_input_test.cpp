/*
 * Drives a form with input and compares what it raises with the shared event record. Some tests
 * inject real keys and buttons through SendInput, which need the form in the foreground and a
 * pumped message queue; others send hand-made messages straight to the window, so each parameter
 * bit is under control. A test usually shows the form first and calls RecordAll afterwards, so
 * that the events of showing it do not count. Child windows that log their messages show what the
 * form passes on to them.
 */
#include "form_events.h"

#include "test_kinds.h"

using brimlo::TForm;
using brimlo::TMenuItem;
using form_events::Count;
using form_events::Event;
using form_events::Events;
using form_events::Named;
using form_events::RecordAll;
using form_events::ShowForm;
using testing_support::PumpFor;
using testing_support::PumpUntil;
using testing_support::TTestWindow;

namespace {

// Negative coordinates keep their low 16 bits: -5 travels as 0xFFFB, and the receiver has to
// sign-extend it to get -5 back.
LPARAM Point(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// Goes through the system's input, so the key reaches whichever window has the keyboard focus, not
// a window chosen here.
void SendKey(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &in, sizeof in);
}

// Carries no movement, so the button acts wherever the cursor stands; the cursor has to be placed
// beforehand.
void SendButton(DWORD flags) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  SendInput(1, &in, sizeof in);
}

}  // namespace

TEST(FormInput, RealLeftPressWithShift) {
  TForm f;
  ShowForm(f);
  RecordAll(f);
  POINT p{10, 20};
  ClientToScreen(f.GetHandle(), &p);
  SetCursorPos(p.x, p.y);
  PumpFor(50);
  SendKey(VK_SHIFT, false);
  SendButton(MOUSEEVENTF_LEFTDOWN);
  SendButton(MOUSEEVENTF_LEFTUP);
  SendKey(VK_SHIFT, true);
  ASSERT_TRUE(PumpUntil([] { return Count("MouseUp") > 0; }));
  EXPECT_EQ(Named("MouseDown"), (std::vector<Event>{{"MouseDown", 0, 10, 20, MK_LBUTTON | MK_SHIFT}}));
  // The key state describes the moment of the release: the left button is already up, while Shift
  // is let go only afterwards.
  EXPECT_EQ(Named("MouseUp"), (std::vector<Event>{{"MouseUp", 0, 10, 20, MK_SHIFT}}));
}

// Each case sends one message and expects one event. For WM_KEYDOWN with 0x00010041 both key and
// code are 0x41, so the high word is dropped and nothing of lParam shows. A wheel delta of 240
// gives 1, just as 120 does.
TEST(FormInput, MessagesRaiseTheirEvents) {
  struct Case {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    Event expected;
  } cases[] = {
      {WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, Point(30, 40), {"MouseDown", 0, 30, 40, MK_LBUTTON | MK_CONTROL}},
      {WM_MBUTTONDOWN, MK_MBUTTON, Point(1, 2), {"MouseDown", 2, 1, 2, MK_MBUTTON}},
      {WM_LBUTTONUP, 0, Point(3, 4), {"MouseUp", 0, 3, 4, 0}},
      {WM_RBUTTONUP, 0, Point(5, 6), {"MouseUp", 1, 5, 6, 0}},
      {WM_MBUTTONUP, 0, Point(7, 8), {"MouseUp", 2, 7, 8, 0}},
      // Left of the client area while captured: coordinates are signed.
      {WM_MOUSEMOVE, MK_LBUTTON, Point(-5, 7), {"MouseMove", -5, 7, MK_LBUTTON}},
      // The key state is the low word only.
      {WM_MOUSEMOVE, 0xABCD0000 | MK_SHIFT, Point(9, 9), {"MouseMove", 9, 9, MK_SHIFT}},
      // Wheel: only the sign of the delta, screen coordinates.
      {WM_MOUSEWHEEL, MAKEWPARAM(0, 120), Point(-10, 500), {"MouseWheel", 1, -10, 500, 0}},
      {WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, 240), Point(600, 10), {"MouseWheel", 1, 600, 10, MK_CONTROL}},
      {WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), Point(1, 1), {"MouseWheel", -1, 1, 1, 0}},
      {WM_MOUSEWHEEL, MAKEWPARAM(0, 0), Point(1, 1), {"MouseWheel", 0, 1, 1, 0}},
      // Characters keep their low 8 bits.
      {WM_CHAR, 'A', 0, {"KeyPress", 'A'}},
      {WM_CHAR, 0x1E9, 0, {"KeyPress", 0xE9}},
      {WM_KEYDOWN, 0x00010041, 0x001E0001, {"KeyDown", 0x41, 0x41}},
      {WM_KEYUP, VK_F5, static_cast<LPARAM>(0xC03F0001), {"KeyUp", VK_F5, VK_F5}},
  };
  TForm f;
  ShowForm(f);
  for (const Case& c : cases) {
    RecordAll(f);
    SendMessageA(f.GetHandle(), c.msg, c.wParam, c.lParam);
    // Compares only events of the expected name, so an unrelated one, such as a paint, does not
    // disturb the case.
    EXPECT_EQ(Named(c.expected.name.c_str()), (std::vector<Event>{c.expected})) << std::hex << c.msg;
  }
}

TEST(FormInput, TimersReachOnTimer) {
  TForm f;
  f.SetParent(nullptr);
  RecordAll(f);
  // Without a callback the tick arrives as WM_TIMER with lParam 0, which is the 0 expected as the
  // second argument.
  SetTimer(f.GetHandle(), 7, 10, nullptr);
  EXPECT_TRUE(PumpUntil([] { return Count("Timer") > 0; }));
  KillTimer(f.GetHandle(), 7);
  // Looks at the first tick only, since more of them may have arrived before KillTimer.
  EXPECT_EQ(Named("Timer").at(0), (Event{"Timer", 7, 0}));
}

// A notification from a scroll bar control has to do two things: raise OnScroll on the form and go
// back to the bar as a reflected message. The window's own scroll bar has no control to reflect
// to, so it raises the event alone. Position 40000 read as a signed 16-bit value would come out as
// -25536.
TEST(FormInput, ScrollBarsAreReflectedAndReported) {
  TForm f;
  f.SetParent(nullptr);
  TTestWindow bar(WS_CHILD | WS_VISIBLE, 100, 16);
  bar.Control.SetParent(f.AsControl());
  const LPARAM barParam = reinterpret_cast<LPARAM>(bar.Control.Handle);
  struct Case {
    UINT msg;
    LPARAM lParam;
    UINT reflected;
  } cases[] = {
      {WM_HSCROLL, barParam, brimlo::WM_REFLECT_HSCROLL},
      {WM_VSCROLL, barParam, brimlo::WM_REFLECT_VSCROLL},
      {WM_HSCROLL, 0, 0},  // the window's own scroll bar
  };
  for (const Case& c : cases) {
    RecordAll(f);
    bar.Seen.clear();
    // A position above 32767 stays positive. The bar notifies from its own
    // procedure, as a real one does.
    if (c.lParam)
      testing_support::NotifyFromChild(bar.Control.Handle, c.msg, MAKEWPARAM(SB_THUMBTRACK, 40000), c.lParam);
    else
      SendMessageA(f.GetHandle(), c.msg, MAKEWPARAM(SB_THUMBTRACK, 40000), c.lParam);
    EXPECT_EQ(Named("Scroll"), (std::vector<Event>{{"Scroll", SB_THUMBTRACK, 40000}})) << c.msg;
    // Counts both directions, so a horizontal scroll reflected as a vertical one is caught by the
    // message check below.
    int reflectedCount = bar.Count(brimlo::WM_REFLECT_HSCROLL) + bar.Count(brimlo::WM_REFLECT_VSCROLL);
    if (!c.reflected) {
      EXPECT_EQ(reflectedCount, 0);
      continue;
    }
    ASSERT_EQ(reflectedCount, 1) << c.msg;
    const auto& seen = bar.Seen.back();
    EXPECT_EQ(seen.msg, c.reflected);
    EXPECT_EQ(seen.wParam, WPARAM(SB_THUMBTRACK));
    EXPECT_EQ(seen.lParam, 40000);
  }
}

// The target receives the form's parameters unchanged: the point (-3, 60) is not converted to the
// target's own coordinates. Left presses and the right and middle releases stay with the form.
TEST(FormInput, MouseTargetTakesMovesAndLeftReleases) {
  TForm f;
  ShowForm(f);
  TTestWindow target(WS_CHILD | WS_VISIBLE, 40, 40);
  target.Control.SetParent(f.AsControl());
  f.Control.SetMouseTarget(&target.Control);
  RecordAll(f);
  target.Seen.clear();
  HWND hwnd = f.GetHandle();
  SendMessageA(hwnd, WM_MOUSEMOVE, MK_SHIFT, Point(-3, 60));
  SendMessageA(hwnd, WM_LBUTTONUP, MK_CONTROL, Point(70, 80));
  SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, Point(1, 2));
  SendMessageA(hwnd, WM_RBUTTONUP, 0, Point(3, 4));
  SendMessageA(hwnd, WM_MBUTTONUP, 0, Point(5, 6));

  ASSERT_EQ(target.Count(WM_MOUSEMOVE), 1);
  ASSERT_EQ(target.Count(WM_LBUTTONUP), 1);
  for (const auto& seen : target.Seen) {
    if (seen.msg == WM_MOUSEMOVE) {
      EXPECT_EQ(seen.wParam, WPARAM(MK_SHIFT));
      EXPECT_EQ(seen.lParam, Point(-3, 60));
    }
    if (seen.msg == WM_LBUTTONUP) {
      EXPECT_EQ(seen.wParam, WPARAM(MK_CONTROL));
      EXPECT_EQ(seen.lParam, Point(70, 80));
    }
  }
  // Compares the whole record, which also proves that the form raised no event for the move and
  // the left release it handed on.
  EXPECT_EQ(Events(), (std::vector<Event>{{"MouseDown", 0, 1, 2, MK_LBUTTON},
                                          {"MouseUp", 1, 3, 4, 0},
                                          {"MouseUp", 2, 5, 6, 0}}));

  // The form as its own target keeps its events instead of sending to itself.
  f.Control.SetMouseTarget(&f.Control);
  RecordAll(f);
  SendMessageA(hwnd, WM_MOUSEMOVE, 0, Point(1, 1));
  SendMessageA(hwnd, WM_LBUTTONUP, 0, Point(2, 2));
  EXPECT_EQ(Events(), (std::vector<Event>{{"MouseMove", 1, 1, 0}, {"MouseUp", 0, 2, 2, 0}}));
}

TEST(FormInput, IgnoreMouseSilencesMouseEventsOnly) {
  TForm f;
  ShowForm(f);
  HWND hwnd = f.GetHandle();
  const UINT mouse[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONDOWN, WM_MBUTTONUP,
                        WM_MOUSEMOVE,   WM_MOUSEWHEEL, WM_RBUTTONDOWN};
  f.Control.SetIgnoreMouse(1);
  RecordAll(f);
  // The right press can be among these because the lock also keeps the popup menu from opening;
  // its loop would otherwise hold up the test.
  for (UINT msg : mouse) EXPECT_EQ(SendMessageA(hwnd, msg, 0, Point(5, 5)), 0) << msg;
  SendMessageA(hwnd, WM_KEYDOWN, VK_F2, 0);
  EXPECT_EQ(Events(), (std::vector<Event>{{"KeyDown", VK_F2, VK_F2}}));

  // Only the lowest bit locks the mouse. (The right press is left out: it
  // would open the popup menu's loop.)
  f.Control.SetIgnoreMouse(2);
  RecordAll(f);
  for (UINT msg : mouse)
    if (msg != WM_RBUTTONDOWN) SendMessageA(hwnd, msg, 0, Point(5, 5));
  // Eight messages less the right press leave seven, with one event each.
  EXPECT_EQ(Events().size(), 7u);
}

namespace {
// #32768 is the window class of the system's menus. The search covers the whole desktop, not just
// this thread.
HWND OpenMenuWindow() {
  HWND menu = FindWindowA("#32768", nullptr);
  return menu && IsWindowVisible(menu) ? menu : nullptr;
}

// Runs from the menu's own message loop while the test waits inside it. It is called every 30 ms
// until the menu is visible, then stops its timer first so that the keys are sent only once.
void CALLBACK ChooseFirstEntry(HWND, UINT, UINT_PTR id, DWORD) {
  if (!OpenMenuWindow()) return;  // not up yet
  KillTimer(nullptr, id);
  form_events::Add("MenuOpen");
  SendKey(VK_DOWN, false);
  SendKey(VK_DOWN, true);
  SendKey(VK_RETURN, false);
  SendKey(VK_RETURN, true);
}
}  // namespace

TEST(FormInput, RightPressShowsThePopupMenuFirst) {
  TForm f;
  TMenuItem item;
  item.Id = 5;
  item.SetCaption("Run");
  item.OnClick = [](TMenuItem* i) { form_events::Add("Click", i->Id); };
  f.PopupMenu.Add(&item);
  ShowForm(f);
  RecordAll(f);
  // The keys that choose the entry may reach the form after the menu closed.
  f.OnKeyDown = f.OnKeyUp = nullptr;
  f.OnKeyPress = nullptr;
  UINT_PTR timer = SetTimer(nullptr, 0, 30, ChooseFirstEntry);
  // Posted, so the press is handled inside PumpUntil, and the menu's loop runs nested in it.
  PostMessageA(f.GetHandle(), WM_RBUTTONDOWN, MK_RBUTTON, Point(15, 25));
  bool clicked = PumpUntil([] { return Count("Click") > 0; }, 5000);
  // Only matters when no menu came up; otherwise the callback has already ended the timer.
  KillTimer(nullptr, timer);
  ASSERT_TRUE(clicked) << "the chosen item's OnClick did not run";
  // The menu was up and closed before the press reached OnMouseDown; the
  // chosen command arrives afterwards, as a posted WM_COMMAND.
  EXPECT_EQ(Events(), (std::vector<Event>{{"MenuOpen"}, {"MouseDown", 1, 15, 25, MK_RBUTTON}, {"Click", 5}}));
}
