// Two small window-backed kinds for testing the control core without the
// library's own kinds: TTestWindow (a class of its own over DefWindowProcA)
// and TTestButton (a superclass of the system "Button"). Both follow the
// library's rules for WM_CREATE, WM_COMMAND and WM_DESTROY and record every
// message their handler sees.
#pragma once

#include "controls/machinery.h"

#include <vector>

namespace testing_support {

struct SeenMessage {
  brimlo::TControl* control;  // the control the protocol found
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

struct TTestWindow {
  brimlo::TControl Control;
  std::vector<SeenMessage> Seen;
  static constexpr const char* WindowClassName = "TTestWindow";

  // A top-level overlapped window (visible flag set) unless a style is given.
  explicit TTestWindow(DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, int width = 300,
                       int height = 200);
  // Destroys the window while Seen still exists to record its last messages.
  ~TTestWindow();
  int Count(UINT msg) const;
};

struct TTestButton {
  brimlo::TControl Control;
  std::vector<SeenMessage> Seen;
  static constexpr const char* WindowClassName = "TTestButton";

  TTestButton();
  ~TTestButton();  // as ~TTestWindow
  int Count(UINT msg) const;
};

// Makes child send msg to its parent from inside its own window procedure,
// as a system control sends its notifications, and returns the answer. The
// library takes a notification as real only then. child is a TTestWindow or
// TTestButton (or a subclass of one).
LRESULT NotifyFromChild(HWND child, UINT msg, WPARAM wParam, LPARAM lParam);

// A visible borderless top-level style for parents whose client area should
// be exactly their size.
constexpr DWORD PopupStyle = WS_POPUP | WS_VISIBLE;

// The window's rectangle in its parent's client coordinates.
RECT RectInParent(HWND child);

// A place in the parent's client area: left, top, width, height.
struct Box {
  int x, y, w, h;
};
// Expects the control's window and its record both at want.
void ExpectPlaced(const brimlo::TControl& c, const Box& want);

ATOM RegisterTestWindowClass();
ATOM RegisterTestButtonClass();

}  // namespace testing_support
