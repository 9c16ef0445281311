// Real mouse input for tests: the pointer is placed with SetCursorPos and the
// buttons are pressed with SendInput, so the system routes everything as it
// would for a user.
#pragma once

#include <windows.h>

namespace testing_support {

// Centre of a window, in screen coordinates.
inline POINT CentreOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Puts the pointer at a screen point and reports a move there, which makes
// the window below it answer WM_SETCURSOR.
inline void MoveMouseTo(POINT screen) {
  SetCursorPos(screen.x, screen.y);
  INPUT move{};
  move.type = INPUT_MOUSE;
  move.mi.dwFlags = MOUSEEVENTF_MOVE;
  SendInput(1, &move, sizeof move);
}

// Presses and releases the left (or right) button at a screen point.
inline void ClickAt(POINT screen, bool right = false) {
  SetCursorPos(screen.x, screen.y);
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_MOUSE;
  in[0].mi.dwFlags = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
  in[1].mi.dwFlags = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
  SendInput(2, in, sizeof(INPUT));
}

}  // namespace testing_support
