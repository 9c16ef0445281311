// MouseCapture: taken and released through the property, and given up when
// the system hands the capture to another window.
#include "brimlo/core/control.h"

#include <gtest/gtest.h>

#include "support.h"
#include "test_kinds.h"

using namespace testing_support;

namespace {

TEST(MouseCapture, TakesTheMouseOutsideTheWindowUntilReleased) {
  TTestWindow window(PopupStyle, 120, 80);
  window.Control.SetParent(nullptr);
  HWND hwnd = window.Control.Handle;
  ASSERT_TRUE(BringToFront(hwnd));
  EXPECT_EQ(window.Control.GetMouseCapture(), 0);

  window.Control.SetMouseCapture(1);
  EXPECT_EQ(GetCapture(), hwnd);
  EXPECT_EQ(window.Control.GetMouseCapture(), 1);
  // A click far outside still reaches the window, at a point off its area.
  MessageSpy spy(hwnd);
  RECT r{};
  GetWindowRect(hwnd, &r);
  ClickAt(POINT{r.right + 150, r.bottom + 100});
  ASSERT_TRUE(PumpUntil([&] { return spy.Count(WM_LBUTTONUP) == 1; }));
  POINTS at = MAKEPOINTS(spy.Find(WM_LBUTTONDOWN)->lParam);
  EXPECT_GT(at.x, 120);
  EXPECT_GT(at.y, 80);

  window.Control.SetMouseCapture(0);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(window.Control.GetMouseCapture(), 0);
  EXPECT_EQ(spy.Count(WM_CAPTURECHANGED), 1);
}

TEST(MouseCapture, ClearsWhenAnotherWindowTakesItAndReleasesOnlyItsOwn) {
  TTestWindow window(PopupStyle, 120, 80);
  window.Control.SetParent(nullptr);
  HWND other = MakePlainWindow(100, 80);
  window.Control.SetMouseCapture(5);  // any non-zero value
  ASSERT_EQ(window.Control.GetMouseCapture(), 1);
  SetCapture(other);
  EXPECT_EQ(window.Control.GetMouseCapture(), 0);
  EXPECT_EQ(window.Count(WM_CAPTURECHANGED), 1);
  // Releasing what it no longer holds leaves the other window's capture.
  window.Control.SetMouseCapture(0);
  EXPECT_EQ(GetCapture(), other);

  // Destroying the window that holds the capture takes it away too.
  window.Control.SetMouseCapture(1);
  EXPECT_EQ(GetCapture(), window.Control.Handle);
  window.Control.DestroyHandle();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(window.Control.GetMouseCapture(), 0);
  ReleaseCapture();
  DestroyWindow(other);

  // Without a window there is nothing to capture with.
  TTestWindow unwindowed;
  unwindowed.Control.SetMouseCapture(1);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(unwindowed.Control.GetMouseCapture(), 0);
}

}  // namespace
