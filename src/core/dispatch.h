// The protocol that binds native windows to controls: class registration by
// superclassing, the object slot, the window procedure shared by every kind
// and the private messages through which a parent hands notifications back.
#pragma once

#include "core/control.h"

#include <type_traits>

namespace brimlo {

constexpr UINT WM_REFLECT_CTLCOLOR = 0x8001;
constexpr UINT WM_CONTROL_CREATED = 0x8002;
constexpr UINT WM_REFLECT_COMMAND = 0x8003;
constexpr UINT WM_REFLECT_NOTIFY = 0x8004;
constexpr UINT WM_REFLECT_VSCROLL = 0x8005;
constexpr UINT WM_REFLECT_HSCROLL = 0x8006;
constexpr UINT WM_REFLECT_OWNERDRAW = 0x8007;

struct WindowMessage {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result;
};

// The control whose window CreateHandle is creating right now, else null.
extern TControl* PendingCreation;

// 1 for WM_MOUSEMOVE ... WM_XBUTTONDBLCLK and WM_SETCURSOR, else 0.
int IsMouseMessage(UINT msg);

// Registers className as a superclass of systemClass with extra room for the
// object slot. Returns the atom, the non-zero class info result when the class
// exists already, or 0 when the system class cannot be read.
ATOM RegisterSuperclass(const char* className, const char* systemClass, WNDPROC proc);
// Registers a class of the library's own (not derived from a system class).
// The class gets its cbWndExtra; the last four bytes are the object slot.
ATOM RegisterOwnClass(WNDCLASSEXA& wc);

// CallBaseProc of a superclassed kind: the system class's procedure, looked up
// again for every message.
void CallSystemClassProc(const char* systemClass, WindowMessage& m);

// The control bound to a window of any library class; null for windows of
// other classes (tooltips, message boxes, system windows) and unbound ones.
TControl* ControlOfWindow(HWND hwnd);

// WM_CREATE binding: store the control in the window's slot and end the
// pending creation.
void BindWindow(TControl* control, HWND hwnd);

// WM_COMMAND from a child control window: reflect it to that child as
// WM_REFLECT_COMMAND and store the child's answer.
void ReflectCommand(WindowMessage& m);

// The one message the library shows: a window of a library class that has
// no control.
void ShowUnlinkedBox(const char* caption);

// The window procedure of a kind. Kind begins with a TControl member named
// Control and is standard layout, so the control's address is the kind's.
template <class Kind, void (*Handler)(Kind&, WindowMessage&)>
LRESULT CALLBACK KindWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  static_assert(std::is_standard_layout<Kind>::value, "a kind must be standard layout");
  WindowMessage m{hwnd, msg, wParam, lParam, 0};
  // An already bound window keeps its own control even while another
  // window's creation is pending.
  TControl* control = ControlOfWindow(hwnd);
  if (!control) control = PendingCreation;
  if (!control) {
    ShowUnlinkedBox(Kind::WindowClassName);
    return 0;
  }
  if (control->IgnoreMouse & IsMouseMessage(msg)) return 0;
  Handler(*reinterpret_cast<Kind*>(control), m);
  return m.result;
}

}  // namespace brimlo
