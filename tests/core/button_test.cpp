/*
 * Checks a button control on real windows: its state before a window exists, the class it
 * registers, the window a parent gives it, and how clicks, the popup menu and the cursor behave.
 * Most tests build a Windowed fixture, drive it with mouse input or direct messages, pump the
 * queue until the effect shows, then read a counter or a message spy. The click callbacks take no
 * context, so their counts live in static and global variables that must be zeroed before the
 * action they measure.
 */
#include "brimlo/controls/button.h"

#include "../menus/menu_probe.h"
#include "mouse_input.h"
#include "support.h"
#include "test_kinds.h"

#include <gtest/gtest.h>

using brimlo::TButton;
using brimlo::TMenuItem;
using testing_support::MessageSpy;
using testing_support::PumpFor;
using testing_support::PumpUntil;
using testing_support::TTestWindow;

namespace {

// Clicks counted per button, so that a click reaching the wrong button shows.
struct ClickLog {
  // Static because Record is handed over as a callback without an instance. Two ClickLog objects
  // therefore share one count.
  static inline TButton* last = nullptr;
  static inline int count = 0;
  static void Record(TButton* b) {
    last = b;
    ++count;
  }
  // Construction is the reset: a log made inside a loop or halfway through a test starts again
  // from zero.
  ClickLog() {
    last = nullptr;
    count = 0;
  }
};

// Slot 0 counts the top-level item, slot 1 the nested one. Nothing resets them by itself; the test
// that uses them does.
int g_itemClicks[2];
void FirstItemClick(TMenuItem*) { ++g_itemClicks[0]; }
void InnerItemClick(TMenuItem*) { ++g_itemClicks[1]; }

// A visible parent that reflects WM_COMMAND as a form does, with a windowed
// button at (20, 20).
struct Windowed {
  // Declared before the button, so it is destroyed after it.
  TTestWindow parent;
  TButton button;
  // The parent needs its window first, because SetParent creates the button's window inside it.
  // Position is set before that too, so the window is created in its place.
  Windowed() {
    parent.Control.CreateHandle();
    button.SetLeft(20);
    button.SetTop(20);
    button.SetParent(&parent.Control);
    SetForegroundWindow(parent.Control.Handle);
    PumpFor(50);
  }
};

}  // namespace

TEST(Button, NewButtonHoldsItsDefaultsWithoutAWindow) {
  TButton b;
  EXPECT_EQ(b.GetWidth(), 75);
  EXPECT_EQ(b.GetHeight(), 25);
  EXPECT_EQ(b.GetEnabled(), 1);
  EXPECT_EQ(b.GetVisible(), 1);
  // WS_VISIBLE is not in these bits although GetVisible answers 1; it shows up in the style of the
  // real window once a parent is set.
  EXPECT_EQ(b.Control.GetStyle(), 0x46010000u);
  EXPECT_EQ(b.Control.GetExStyle(), 0u);
  EXPECT_EQ(b.GetColor(), GetSysColor(COLOR_BTNFACE));
  EXPECT_NE(b.Control.Brush, nullptr);
  EXPECT_EQ(b.GetText(), "");
  EXPECT_EQ(b.GetHandle(), nullptr);
  EXPECT_EQ(b.GetParent(), nullptr);
  EXPECT_EQ(b.Control.GetClassName(), "TButton");
  EXPECT_EQ(b.Control.GetBaseClassName(), "Button");
  // System cursors loaded with a null instance are shared, so loading the same one again gives an
  // equal handle.
  EXPECT_EQ(b.GetCursor().Handle, LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)));
  EXPECT_EQ(b.GetFont().GetName(), "Tahoma");
  EXPECT_EQ(b.GetFont().GetSize(), 8);
  // The menu handle exists from the start, while the window it belongs to stays null until the
  // button has one.
  EXPECT_NE(b.GetPopupMenu().Handle, nullptr);
  EXPECT_EQ(b.GetPopupMenu().Window, nullptr);
  EXPECT_EQ(b.OnClick, nullptr);
}

TEST(Button, ClassIsAUnicodeSuperclassOfButtonRegisteredOnce) {
  TButton first;
  // Read through the W function: an A read of a Unicode class answers a
  // thunk in place of the procedure.
  WNDCLASSEXW system{}, own{};
  system.cbSize = own.cbSize = sizeof(WNDCLASSEXW);
  ASSERT_TRUE(GetClassInfoExW(nullptr, L"Button", &system));
  // On success the result carries the class atom, which the later registration and the window
  // itself are compared with.
  ATOM atom = static_cast<ATOM>(GetClassInfoExW(GetModuleHandleW(nullptr), L"TButton", &own));
  ASSERT_NE(atom, 0);
  EXPECT_EQ(own.lpfnWndProc, brimlo::ButtonWindowProc);
  // The system's count differs between Wine and Windows: read it.
  EXPECT_EQ(own.cbWndExtra, system.cbWndExtra + static_cast<int>(sizeof(LONG_PTR)));
  EXPECT_EQ(own.style, system.style);

  // Further buttons find the class and register nothing new.
  TButton second;
  EXPECT_EQ(brimlo::RegisterButtonClass("TButton", "Button"), atom);
  EXPECT_EQ(static_cast<ATOM>(GetClassInfoExW(GetModuleHandleW(nullptr), L"TButton", &own)), atom);
  TTestWindow parent;
  parent.Control.CreateHandle();
  second.SetParent(&parent.Control);
  ASSERT_NE(second.GetHandle(), nullptr);
  EXPECT_EQ(static_cast<ATOM>(GetClassLongA(second.GetHandle(), GCW_ATOM)), atom);
  EXPECT_EQ(brimlo::ControlOfWindow(second.GetHandle()), second.AsControl());
  // A window is Unicode when its class procedure was registered through the W function.
  EXPECT_TRUE(IsWindowUnicode(second.GetHandle()));
}

TEST(Button, ParentMakesTheWindowAndTheFontAndMenuFollowIt) {
  Windowed w;
  TButton& b = w.button;
  HWND h = b.GetHandle();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GetParent(h), w.parent.Control.Handle);
  EXPECT_EQ(w.parent.Control.GetChildCount(), 1);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE)), 0x46010000u | WS_VISIBLE);
  RECT r{};
  GetWindowRect(h, &r);
  EXPECT_EQ(r.right - r.left, 75);
  EXPECT_EQ(r.bottom - r.top, 25);

  EXPECT_EQ(b.GetPopupMenu().Window, h);
  EXPECT_EQ(b.GetFont().Window, h);
  // WM_GETFONT answers the font last given by WM_SETFONT, so equality shows that the handle was
  // really sent to the window.
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(h, WM_GETFONT, 0, 0)), b.GetFont().Handle);
  // A rebuilt font reaches the window too.
  b.GetFont().SetSize(14);
  // Handle is read afresh here. Had the new font not been sent, the window would still answer the
  // old one.
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(h, WM_GETFONT, 0, 0)), b.GetFont().Handle);

  b.SetText("Press");
  char text[32] = {};
  GetWindowTextA(h, text, sizeof text);
  EXPECT_STREQ(text, "Press");
}

TEST(Button, MouseClickRunsOnClickOnceAndWithoutOneDoesNothing) {
  Windowed w;
  ClickLog log;
  w.button.OnClick = &ClickLog::Record;
  testing_support::ClickAt(testing_support::CentreOf(w.button.GetHandle()));
  EXPECT_TRUE(PumpUntil([&] { return log.count > 0; }));
  // The wait above ends at the first click; pumping on lets a second, unwanted call arrive before
  // the count is checked.
  PumpFor(100);
  EXPECT_EQ(log.count, 1);
  EXPECT_EQ(log.last, &w.button);

  // Still reflected to the button, which has nothing to call.
  w.button.OnClick = nullptr;
  // Made after the first click, so that Find can only meet the reflection of the second one.
  MessageSpy spy(w.button.GetHandle());
  testing_support::ClickAt(testing_support::CentreOf(w.button.GetHandle()));
  EXPECT_TRUE(PumpUntil([&] { return spy.Find(brimlo::WM_REFLECT_COMMAND) != nullptr; }));
  PumpFor(100);
  const auto* reflected = spy.Find(brimlo::WM_REFLECT_COMMAND);
  ASSERT_NE(reflected, nullptr);
  // The reflection carries the notification code in wParam and the control's id in lParam.
  EXPECT_EQ(reflected->wParam, static_cast<WPARAM>(BN_CLICKED));
  EXPECT_EQ(reflected->lParam, w.button.Control.Id);
  EXPECT_EQ(log.count, 1);
  EXPECT_TRUE(IsWindow(w.button.GetHandle()));
}

TEST(Button, OnlyTheButtonsOwnClickNotificationRaisesOnClick) {
  Windowed w;
  HWND h = w.button.GetHandle();
  w.button.OnClick = &ClickLog::Record;
  // BS_NOTIFY: the button also reports focus changes to its parent.
  SetWindowLongA(h, GWL_STYLE, GetWindowLongA(h, GWL_STYLE) | BS_NOTIFY);
  // Each row is an action and the number of clicks it should raise. The lambdas capture nothing,
  // so they fit a plain function pointer and get both handles as arguments. Only BM_CLICK makes
  // the button itself send BN_CLICKED to its parent; the focus row does come from the button, but
  // with other codes.
  const struct {
    const char* name;
    void (*act)(HWND button, HWND parent);
    int clicks;
  } cases[] = {
      {"BM_CLICK", [](HWND b, HWND) { SendMessageA(b, BM_CLICK, 0, 0); }, 1},
      {"focus in and out (BN_SETFOCUS, BN_KILLFOCUS)",
       [](HWND b, HWND p) {
         SetFocus(b);
         SetFocus(p);
       },
       0},
      {"BN_CLICKED sent by another window procedure",
       [](HWND b, HWND p) {
         SendMessageA(p, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(b), BN_CLICKED), reinterpret_cast<LPARAM>(b));
       },
       0},
      {"BN_CLICKED posted",
       [](HWND b, HWND p) {
         PostMessageA(p, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(b), BN_CLICKED), reinterpret_cast<LPARAM>(b));
       },
       0},
      {"the private reflection posted", [](HWND b, HWND) { PostMessageA(b, brimlo::WM_REFLECT_COMMAND, BN_CLICKED, 0); }, 0},
      {"the private reflection sent", [](HWND b, HWND) { SendMessageA(b, brimlo::WM_REFLECT_COMMAND, BN_CLICKED, 0); }, 0},
  };
  for (const auto& c : cases) {
    ClickLog log;
    c.act(h, w.parent.Control.Handle);
    // Delivers the posted messages. Without it the posted rows would pass before anything had
    // arrived.
    PumpFor(20);
    EXPECT_EQ(log.count, c.clicks) << c.name;
  }
  // A disabled button is not clicked, however its click arrives.
  ClickLog log;
  w.button.SetEnabled(0);
  SendMessageA(h, BM_CLICK, 0, 0);
  testing_support::ClickAt(testing_support::CentreOf(h));
  PumpFor(100);
  EXPECT_EQ(log.count, 0);
}

TEST(Button, RightClickShowsThePopupMenuAndRunsTheChosenNestedItem) {
  Windowed w;
  HWND h = w.button.GetHandle();
  TMenuItem first, more, inner;
  first.SetCaption("First");
  first.Id = 500;
  first.OnClick = FirstItemClick;
  more.SetCaption("More");
  inner.SetCaption("Inner");
  inner.Id = 501;
  inner.OnClick = InnerItemClick;
  w.button.GetPopupMenu().Add(&first);
  w.button.GetPopupMenu().Add(&more);
  more.Add(&inner);
  g_itemClicks[0] = g_itemClicks[1] = 0;

  MessageSpy spy(h);
  {
    // Down selects First, Down again More, Right opens its submenu on Inner, and Return chooses
    // it. The driver has to exist before the click, because an open menu runs its own message loop
    // and holds up the test until it closes.
    menu_probe::KeyDriver keys(w.parent.Control.Handle, {VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN});
    testing_support::ClickAt(testing_support::CentreOf(h), true);
    EXPECT_TRUE(PumpUntil([] { return g_itemClicks[1] > 0; }, 5000));
    EXPECT_TRUE(keys.Sent());
    EXPECT_FALSE(keys.Forced()) << "the menu did not close by itself";
  }
  PumpFor(100);
  // The submenu opens within the same loop, so one entry is expected for both levels.
  EXPECT_EQ(spy.Count(WM_ENTERMENULOOP), 1);
  EXPECT_EQ(g_itemClicks[0], 0);
  EXPECT_EQ(g_itemClicks[1], 1);
  const auto* command = spy.Find(WM_COMMAND);
  ASSERT_NE(command, nullptr);
  // A menu choice sends WM_COMMAND with the item's id in the low word and a zero lParam; a
  // control's notification would carry its window handle there.
  EXPECT_EQ(LOWORD(command->wParam), 501);
  EXPECT_EQ(command->lParam, 0);
}

TEST(Button, RightClickTracksAnEmptyPopupMenuToo) {
  Windowed w;
  HWND h = w.button.GetHandle();
  ASSERT_EQ(w.button.GetPopupMenu().Count, 0);
  MessageSpy spy(h);
  // Wine returns from an empty menu at once; Windows shows an empty box,
  // which Escape closes.
  menu_probe::KeyDriver keys(w.parent.Control.Handle, {VK_ESCAPE});
  testing_support::ClickAt(testing_support::CentreOf(h), true);
  EXPECT_TRUE(PumpUntil([&] { return spy.Count(WM_EXITMENULOOP) > 0; }, 5000));
  EXPECT_EQ(spy.Count(WM_ENTERMENULOOP), 1);
  // Sent is not checked, since the menu may be gone before the key is due.
  EXPECT_FALSE(keys.Forced());
}

TEST(Button, PointerOverTheButtonShowsItsCursor) {
  Windowed w;
  HCURSOR cross = LoadCursorA(nullptr, MAKEINTRESOURCEA(32515));
  HCURSOR arrow = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  // With equal handles the second wait below would succeed without the cursor having changed.
  ASSERT_NE(cross, arrow);
  w.button.GetCursor().SetHandle(cross);
  POINT overButton = testing_support::CentreOf(w.button.GetHandle());
  // The button spans 20 to 45 vertically, so its centre is near 32 and this point near 92 in the
  // parent, clear of the button. The assertion confirms that the parent is really what lies there.
  POINT overParent{overButton.x, overButton.y + 60};
  ASSERT_EQ(WindowFromPoint(overParent), w.parent.Control.Handle);

  testing_support::MoveMouseTo(overButton);
  EXPECT_TRUE(PumpUntil([&] { return GetCursor() == cross; })) << "over the button";
  // Moving off second shows that the button's cursor does not stick to the parent.
  testing_support::MoveMouseTo(overParent);
  EXPECT_TRUE(PumpUntil([&] { return GetCursor() == arrow; })) << "over the parent";
}
