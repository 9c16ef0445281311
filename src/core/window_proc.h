// Inside the library: class registration by superclassing, the object slot
// and the window procedure protocol shared by every kind. Each kind
// instantiates KindWindowProc once, in its own source file, so that an
// application never holds a copy of a window procedure.
#pragma once

#include "brimlo/core/dispatch.h"

#include <type_traits>

namespace brimlo {

// The control whose window CreateHandle is creating right now, else null.
extern TControl* PendingCreation;

// 1 for WM_MOUSEMOVE ... WM_XBUTTONDBLCLK and WM_SETCURSOR, else 0.
int IsMouseMessage(UINT msg);

// What the window procedure of a kind needs to know about its class, filled
// once at registration: the procedure that CallBaseProc forwards to and the
// offset of the object slot (the last four extra bytes of every window).
struct KindClass {
  ATOM Atom = 0;
  WNDPROC BaseProc = nullptr;
  int SlotOffset = -1;
};

// The class record of a kind, one per kind.
template <class Kind>
KindClass& ClassOf() {
  static KindClass info;
  return info;
}

// Registers className as a superclass of systemClass, with four extra bytes
// for the object slot after the system class's own. Returns the atom, the
// non-zero class lookup result when the class exists already, or 0 when the
// system class cannot be read (then nothing is registered).
ATOM RegisterSuperclass(KindClass& kind, const char* className, const char* systemClass,
                        WNDPROC proc);
// Registers a class of the library's own, forwarding to DefWindowProcA. wc
// carries the class's cbWndExtra; its last four bytes are the object slot.
ATOM RegisterOwnClass(KindClass& kind, WNDCLASSEXA& wc);

// Passes the message to the procedure the kind's class derives from.
void CallBaseProc(const KindClass& kind, WindowMessage& m);

// WM_CREATE binding: store the control in the window's slot and end the
// pending creation.
void BindWindow(const KindClass& kind, TControl* control, HWND hwnd);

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
  TControl* control = PendingCreation;
  if (!control) {
    int offset = ClassOf<Kind>().SlotOffset;
    if (offset >= 0)
      control = reinterpret_cast<TControl*>(static_cast<LONG_PTR>(GetWindowLongA(hwnd, offset)));
  }
  if (!control) {
    ShowUnlinkedBox(Kind::WindowClassName);
    return 0;
  }
  if (control->IgnoreMouse & IsMouseMessage(msg)) return 0;
  Handler(*reinterpret_cast<Kind*>(control), m);
  return m.result;
}

}  // namespace brimlo
