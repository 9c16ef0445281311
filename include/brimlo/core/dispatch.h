// What the library's window procedures and an application share: the
// private messages through which a parent hands notifications back to the
// child they concern, the message record every kind's handler works on, and
// the lookup of the control bound to a window.
#pragma once

#include "brimlo/core/control.h"

namespace brimlo {

// A window of the library takes these only from the library itself: posted,
// or sent by anyone else (another thread or program included), they run
// nothing and are answered 0.
constexpr UINT WM_REFLECT_CTLCOLOR = 0x8001;
constexpr UINT WM_CONTROL_CREATED = 0x8002;
constexpr UINT WM_REFLECT_COMMAND = 0x8003;
constexpr UINT WM_REFLECT_NOTIFY = 0x8004;
constexpr UINT WM_REFLECT_VSCROLL = 0x8005;
constexpr UINT WM_REFLECT_HSCROLL = 0x8006;
constexpr UINT WM_REFLECT_OWNERDRAW = 0x8007;
// A push button asks the top-level window it lies in to close with the
// result in wParam; a form takes it only while it is modal.
constexpr UINT WM_MODAL_RESULT = 0x8008;
// A form moved to another DPI asks each descendant window to rebuild its
// kind's font for it: wParam is the new DPI, lParam the old one. The window
// procedure of every kind with a Font member answers it.
constexpr UINT WM_SCALE_DPI = 0x8009;

// One message as a window procedure receives it, and the result to answer.
struct WindowMessage {
  // The record: the window, the message and its parameters.
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result;  // What the window procedure answers.
};

// The control bound to a window of any library class; null for windows of
// other classes (tooltips, message boxes, system windows), for unbound ones,
// for windows of other processes (even when their class has the same name)
// and for windows of a class of that name that another module of this
// process registered.
TControl* ControlOfWindow(HWND hwnd);

}  // namespace brimlo
