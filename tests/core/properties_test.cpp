/*
 * Checks the property setters and getters of TControl in two states: without a window, where they
 * work on stored fields, and with one, where setters also change the window. Text, styles and
 * visibility are read back from a live window, while position and size always come from the
 * record. Two spies watch the messages a window receives, to prove that unchanged styles cause no
 * work and that a changed style repositions the window with the right flags. The last tests cover
 * the background brush and which side has to delete it.
 */
#include "brimlo/core/control.h"

#include <gtest/gtest.h>

#include "support.h"
#include "test_kinds.h"

using brimlo::TControl;
using testing_support::MessageSpy;
using testing_support::TTestButton;
using testing_support::PopupStyle;
using testing_support::RectInParent;
using testing_support::TTestWindow;

namespace {

// Asks the window itself and not the record, so a setter that only stored its value would be
// noticed. Text beyond 255 characters is cut off.
std::string WindowText(HWND w) {
  char buf[256] = {};
  GetWindowTextA(w, buf, sizeof buf);
  return buf;
}

// A form with one button child, both windowed.
struct Windowed {
  TTestWindow form{PopupStyle};
  TTestButton button;
  Windowed() {
    // The form comes first: a button cannot get its window while the parent has none.
    form.Control.SetParent(nullptr);
    button.Control.SetParent(&form.Control);
  }
  TControl& b() { return button.Control; }
};

// Records the flags of every SetWindowPos the window goes through.
struct PosFlagsSpy {
  // A window procedure gets no pointer to the spy object, so the recorded flags and the previous
  // procedure are static. Only one spy can therefore be active at a time.
  static std::vector<UINT>& Flags() {
    static std::vector<UINT> flags;
    return flags;
  }
  static WNDPROC& Previous() {
    static WNDPROC previous;
    return previous;
  }
  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    // Recorded before the message is passed on, so these are the flags as the caller gave them,
    // before the window's own handler can alter them.
    if (msg == WM_WINDOWPOSCHANGING) Flags().push_back(reinterpret_cast<WINDOWPOS*>(lp)->flags);
    return CallWindowProcA(Previous(), h, msg, wp, lp);
  }
  HWND hwnd;
  explicit PosFlagsSpy(HWND h) : hwnd(h) {
    // The list outlives each spy, so entries from an earlier one are dropped here.
    Flags().clear();
    Previous() = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc)));
  }
  ~PosFlagsSpy() {
    // The window may be gone already; otherwise its old procedure is put back so that the static
    // one no longer receives messages.
    if (IsWindow(hwnd)) SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Previous()));
  }
};

}  // namespace

TEST(Properties, StoredBeforeTheWindowAndCreatedFromThem) {
  TTestWindow form(PopupStyle);
  form.Control.SetParent(nullptr);
  TTestButton button;
  TControl& b = button.Control;
  b.SetText("stored");
  b.SetLeft(12);
  b.SetTop(34);
  b.SetWidth(56);
  b.SetHeight(21);
  EXPECT_EQ(b.GetClientWidth(), 0);  // never had a window
  EXPECT_EQ(b.GetText(), "stored");
  EXPECT_EQ(b.Handle, nullptr);

  b.SetParent(&form.Control);
  ASSERT_NE(b.Handle, nullptr);
  RECT r = RectInParent(b.Handle);
  EXPECT_EQ(r.left, 12);
  EXPECT_EQ(r.top, 34);
  EXPECT_EQ(r.right - r.left, 56);
  EXPECT_EQ(r.bottom - r.top, 21);
  EXPECT_EQ(WindowText(b.Handle), "stored");
  // The button has no frame, so its client size equals its full size of 56 by 21.
  EXPECT_EQ(b.GetClientWidth(), 56);
  EXPECT_EQ(b.GetClientHeight(), 21);

  // The cached client size outlives the window.
  b.DestroyHandle();
  EXPECT_EQ(b.GetClientWidth(), 56);
  EXPECT_EQ(b.GetClientHeight(), 21);
}

TEST(Properties, SettersApplyToTheLiveWindow) {
  Windowed w;
  TControl& b = w.b();
  b.SetText("live");
  EXPECT_EQ(WindowText(b.Handle), "live");
  // A null text is taken as an empty one.
  b.SetText(nullptr);
  EXPECT_EQ(WindowText(b.Handle), "");

  b.SetEnabled(0);
  EXPECT_FALSE(IsWindowEnabled(b.Handle));
  EXPECT_EQ(b.GetEnabled(), 0);
  b.SetEnabled(1);
  EXPECT_TRUE(IsWindowEnabled(b.Handle));

  b.SetVisible(0);
  EXPECT_FALSE(IsWindowVisible(b.Handle));
  EXPECT_EQ(b.GetVisible(), 0);
  b.SetVisible(1);
  EXPECT_TRUE(IsWindowVisible(b.Handle));
  EXPECT_NE(b.GetVisible(), 0);
}

TEST(Properties, GeometrySetterPutsBackAllFourStoredValues) {
  Windowed w;
  TControl& b = w.b();
  MoveWindow(b.Handle, 100, 110, 30, 15, TRUE);  // moved by other means
  EXPECT_EQ(b.GetTop(), 10);                     // never read back

  // Only the stored Left changes, but the window is then moved with all four stored values: 20,
  // 10, 75, 25. The outside move to 100, 110 and the size of 30 by 15 are lost.
  b.SetLeft(20);
  RECT r = RectInParent(b.Handle);
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.top, 10);
  EXPECT_EQ(r.right - r.left, 75);
  EXPECT_EQ(r.bottom - r.top, 25);
  EXPECT_EQ(b.GetClientWidth(), 75);
}

TEST(Properties, GettersReadBackWhatTheWindowChanged) {
  Windowed w;
  TControl& b = w.b();
  SetWindowTextA(b.Handle, "changed elsewhere");
  EXPECT_EQ(b.GetText(), "changed elsewhere");
  // GetText also writes what it read into the record, so the field is current after the call.
  EXPECT_EQ(b.Text, "changed elsewhere");

  SetWindowLongA(b.Handle, GWL_STYLE, GetWindowLongA(b.Handle, GWL_STYLE) | BS_FLAT);
  EXPECT_TRUE(b.GetStyle() & BS_FLAT);
  SetWindowLongA(b.Handle, GWL_EXSTYLE, WS_EX_STATICEDGE);
  EXPECT_EQ(b.GetExStyle(), DWORD(WS_EX_STATICEDGE));

  ShowWindow(b.Handle, SW_HIDE);
  EXPECT_EQ(b.GetVisible(), 0);
  ShowWindow(b.Handle, SW_SHOW);
  // A child of a hidden window counts as hidden, whatever its own style.
  ShowWindow(w.form.Control.Handle, SW_HIDE);
  EXPECT_EQ(b.GetVisible(), 0);
  EXPECT_TRUE(GetWindowLongA(b.Handle, GWL_STYLE) & WS_VISIBLE);
}

TEST(Properties, SameStyleSendsTheWindowNothing) {
  Windowed w;
  TControl& b = w.b();
  MessageSpy spy(b.Handle);
  // Reading the value back and setting it again must stop at the comparison: no style message, no
  // repositioning, nothing at all in the spy's list.
  b.SetStyle(b.GetStyle());
  b.SetExStyle(b.GetExStyle());
  EXPECT_EQ(spy.Count(WM_STYLECHANGING), 0);
  EXPECT_EQ(spy.Count(WM_WINDOWPOSCHANGING), 0);
  EXPECT_TRUE(spy.Messages().empty());

  b.SetExStyle(WS_EX_CLIENTEDGE);
  EXPECT_EQ(spy.Count(WM_STYLECHANGING), 1);
  EXPECT_EQ(DWORD(GetWindowLongA(b.Handle, GWL_EXSTYLE)) & WS_EX_CLIENTEDGE, DWORD(WS_EX_CLIENTEDGE));
  // The frame was recomputed: the client area shrank inside the new edge.
  EXPECT_LT(b.GetClientWidth(), 75);
}

TEST(Properties, StyleChangeShowsTheWindowOnlyWhenVisible) {
  // Dropping WS_VISIBLE through the style: a control whose Visible is set is
  // shown again by the style-change repositioning, a hidden one is not.
  struct Case {
    int visible;
    UINT showFlag;
    bool shownAfter;
  } cases[] = {{1, SWP_SHOWWINDOW, true}, {0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.visible);
    Windowed w;
    TControl& b = w.b();
    b.SetVisible(c.visible);
    // Installed after SetVisible, so the repositioning done by showing or hiding is not recorded.
    PosFlagsSpy spy(b.Handle);
    // BS_FLAT makes the new value differ in both rows. In the hidden row WS_VISIBLE is already
    // off, so clearing it alone would be no change and SetStyle would do nothing.
    b.SetStyle((b.GetStyle() & ~WS_VISIBLE) | BS_FLAT);
    ASSERT_FALSE(spy.Flags().empty());
    UINT flags = spy.Flags().front();
    // The mask also covers SWP_SHOWWINDOW, so the hidden row proves that this flag is absent and
    // not merely unchecked.
    EXPECT_EQ(flags & 0x277u, 0x237u | c.showFlag);
    EXPECT_EQ(IsWindowVisible(b.Handle) != FALSE, c.shownAfter);
    EXPECT_TRUE(GetWindowLongA(b.Handle, GWL_STYLE) & BS_FLAT);
  }
}

TEST(Properties, ColorMakesOneBrushOfItsOwn) {
  TControl c;
  // Without a brush the color reads as 0.
  EXPECT_EQ(c.GetColor(), 0u);
  c.SetColor(RGB(0, 255, 0));
  EXPECT_EQ(c.GetColor(), RGB(0, 255, 0));
  HBRUSH first = c.GetBrush();
  ASSERT_NE(first, nullptr);
  c.SetColor(RGB(1, 2, 3));
  EXPECT_EQ(c.GetColor(), RGB(1, 2, 3));
  LOGBRUSH lb{};
  // GetObject returns 0 for a handle that no longer exists, which is how deletion is detected here
  // and below.
  EXPECT_EQ(GetObjectA(first, sizeof lb, &lb), 0) << "the first brush was not deleted";

  // A brush handed in stays its maker's: replacing it deletes nothing, while
  // the brush the control made is released when it is replaced.
  HBRUSH own = c.GetBrush();
  HBRUSH given = CreateSolidBrush(RGB(9, 9, 9));
  c.SetBrush(given);
  EXPECT_EQ(c.GetBrush(), given);
  EXPECT_EQ(c.GetColor(), RGB(9, 9, 9));
  EXPECT_EQ(GetObjectA(own, sizeof lb, &lb), 0);
  // The control makes a brush of its own again and lets go of the given one, which must still
  // exist afterwards.
  c.SetColor(RGB(4, 5, 6));
  EXPECT_EQ(GetObjectA(given, sizeof lb, &lb), int(sizeof lb));
  c.SetBrush(given);
  // Removing the brush leaves the given one alive too, so the test deletes it itself at the end.
  c.SetBrush(nullptr);
  EXPECT_EQ(GetObjectA(given, sizeof lb, &lb), int(sizeof lb));
  EXPECT_EQ(c.GetColor(), 0u);
  DeleteObject(given);
}

TEST(Properties, ColorAndBrushRepaintTheWindow) {
  TTestWindow form(PopupStyle);
  form.Control.SetParent(nullptr);
  HWND h = form.Control.Handle;
  UpdateWindow(h);
  ASSERT_FALSE(GetUpdateRect(h, nullptr, FALSE));
  form.Control.SetColor(RGB(200, 0, 0));
  EXPECT_TRUE(GetUpdateRect(h, nullptr, FALSE));
  // Clears the region left by SetColor, so the next check can only succeed through SetBrush.
  UpdateWindow(h);
  form.Control.SetBrush(static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_TRUE(GetUpdateRect(h, nullptr, FALSE));
}
