// The one machinery of every kind: its window procedure protocol, the
// rules every kind shares and the start of a new record.
//
// A click, from the system to OnClick. The user releases the mouse over a
// TButton on a TForm:
//  1. RunMessageLoop (src/forms/message_loop.cpp) takes WM_LBUTTONUP from
//     the queue; IsFormMessage, which looks only at keys, lets it by, and
//     DispatchMessage calls the procedure of the button's class,
//     ButtonWindowProc, which is KindWindowProc<TButton, ...> below.
//  2. KindWindowProc finds the record (the creation under way, else the
//     window table, else the object slot), drops the message if the mouse is
//     locked out, hands it to the tooltip, and runs the rules every kind
//     shares (KindRule) and then the kind's own handler (HandleButtonMessage
//     in src/controls/button.cpp), which passes it to the system's "Button"
//     procedure (CallBaseProc).
//  3. That procedure sends WM_COMMAND with BN_CLICKED to the parent, the
//     form: KindWindowProc<TForm, ...> again. The form's kind holds children,
//     so ReflectChildRule (machinery.cpp) takes it: ReflectCommand
//     (src/core/dispatch.cpp) checks that the child's own procedure is the
//     one sending it (IsNoticeFrom) and sends the button WM_REFLECT_COMMAND
//     through SendPrivate.
//  4. KindWindowProc<TButton, ...> accepts the private message only because
//     SendPrivate marked it (AcceptPrivate), and HandleButtonMessage raises
//     OnClick, then the modal result.
//
// Adding a kind TThing (a struct beginning with TControl Control, with a
// Cursor and a Font, and WindowClassName):
//  - its description: a row in src/controls/kinds.cpp and its name in
//    kinds.h (class, system class or own class, common controls to register,
//    styles, size, colour, traits: holds children, keyboard capabilities);
//  - its constructor: TThing::TThing() : Control(ThingKind) { StartKind<TThing,
//    Handle>(*this); } (or StartKind<TThing>(*this) for a kind with no
//    behaviour of its own), its destructor Control.DestroyControl();
//  - only what differs, in a handler bool Handle(TThing&, WindowMessage&)
//    that answers a message by setting m.result and returning true; false
//    passes it to the base procedure. Notifications arrive reflected:
//    WM_REFLECT_COMMAND (the code in wParam), WM_REFLECT_NOTIFY (the code in
//    wParam, the NMHDR in lParam), WM_REFLECT_CTLCOLOR, WM_REFLECT_OWNERDRAW.
//    WM_CONTROL_CREATED comes once each new window is made, to apply stored
//    state to it.
#pragma once

#include "brimlo/controls/face.h"
#include "core/window_proc.h"

#include <string>
#include <type_traits>
#include <utility>

namespace brimlo {

struct TMainMenu;
struct TPopupMenu;
struct TFont;

// WM_SETCURSOR over the window's own client area: sets the kind's cursor (when
// it has one) and answers the message. Returns false for every other case,
// which belongs to the kind's base procedure.
bool ApplyCursorRule(WindowMessage& m, HCURSOR cursor);

// WM_RBUTTONDOWN: shows the popup menu at the click point when the menu has a
// handle; returns when the menu has closed. The caller passes the message on.
void ShowPopupRule(WindowMessage& m, TPopupMenu& menu);

// WM_COMMAND with lParam 0: the item whose Id is the low word of wParam,
// looked up in mainMenu first and then in popupMenu (either may be null), gets
// its OnClick unless it or a drop-down around it is disabled. The id 0xFFFF
// runs nothing. result = 0.
void RunMenuCommand(WindowMessage& m, TMainMenu* mainMenu, TPopupMenu* popupMenu);

// The rules of every kind of the library, run before its own handler: binds
// the window on WM_CREATE (and returns false: the kind goes on); reflects the
// notifications of the children of a kind that holds them (ReflectChildRule)
// and, for a kind that reflects scrolls, their scrolls (ReflectScrollRule).
// Returns true when the message is answered. FontAndCursorRule adds the
// rules of the kind's font and cursor.
bool KindRule(const KindClass& kind, WindowMessage& m, TControl& control);

// WM_REFLECT_CTLCOLOR of a kind that paints its colour: answers with the
// control's brush and the font's colour (textColor). False for other kinds
// and a control without a brush.
bool ColorRule(WindowMessage& m, TControl& control, COLORREF textColor);

// What a parent does for its children: commands from a child window,
// WM_NOTIFY, colour requests and owner-draw requests go back to the child
// they concern (owner-draw messages then to the parent's base procedure).
// Returns false for every other message.
bool ReflectChildRule(const KindClass& kind, WindowMessage& m);

// What a container does with a scroll from a child (a track bar, an up-down
// button): hands it back to the child as WM_REFLECT_HSCROLL or
// WM_REFLECT_VSCROLL, with the scroll code and position. Returns false for
// every other message, and for scrolls of the container's own bars.
bool ReflectScrollRule(WindowMessage& m);

// The state of a new record of control's kind without a window: style,
// extended style, size, enabled, visible (a form starts hidden) and colour.
void StartState(TControl& control);

// A bar whose window the system sized (a status bar, a tool bar) takes that
// height into its record, and its parent lays it out again once it shows.
void TakeSystemHeight(TControl& control, HWND hwnd);

// A message of the library's own to a control's window that goes to the
// system's procedure without the kind's handler, which has nothing to do
// with it (a view's hottest paths: adding items, setting texts). Marked as
// handled by the control, the notifications it raises stay the control's
// own. A window of another thread, or one no longer bound to the control,
// gets a real send.
LRESULT SendToBase(const KindClass& kind, const TControl& control, UINT msg, WPARAM wParam, LPARAM lParam);

// What a kind's font and cursor show (see TFontSlot), for a slot and for a
// form's own objects: the font's handle, taking the default at the
// control's DPI when the slot holds none; its colour; the cursor (the arrow
// until one is made).
HFONT FontHandleFor(TFontSlot& slot, const TControl& control);
inline HFONT FontHandleFor(TFont& font, const TControl&) { return font.Handle; }
COLORREF FontColorOf(const TFontSlot& slot);
inline COLORREF FontColorOf(const TFont& font) { return font.Color; }
HCURSOR CursorHandleOf(const TMadeOnUse<TCursor>& slot);
inline HCURSOR CursorHandleOf(const TCursor& cursor) { return cursor.Handle; }
// The control's new window takes its font (with KindTakesFont): the kind's
// own, moved to the control's DPI if it was left at the screen's, or the
// shared default at that DPI.
void ShowFont(TFontSlot& slot, const TControl& control, HWND hwnd);
void ShowFont(TFont& font, const TControl& control, HWND hwnd);
// The control was scaled from one DPI to another: its font follows.
void ScaleFont(TFontSlot& slot, const TControl& control, HWND hwnd, int to, int from);
void ScaleFont(TFont& font, const TControl& control, HWND hwnd, int to, int from);
// The window is going: it no longer takes the font's changes, and a
// default font it showed is given back.
void FontWindowGone(TFontSlot& slot, HWND hwnd);
void FontWindowGone(TFont& font, HWND hwnd);

// The rules of a kind's font and cursor, run after KindRule: hands the font
// to each new window on WM_CONTROL_CREATED and lets it go on WM_NCDESTROY
// (both return false: the kind goes on), answers colour requests
// (ColorRule) and sets the cursor (ApplyCursorRule).
template <class Kind>
bool FontAndCursorRule(Kind& kind, TControl& control, WindowMessage& m) {
  switch (m.msg) {
    case WM_CONTROL_CREATED:
      ShowFont(kind.Font, control, m.hwnd);
      return false;
    case WM_NCDESTROY:
      FontWindowGone(kind.Font, m.hwnd);
      return false;
    case WM_REFLECT_CTLCOLOR:
      return ColorRule(m, control, FontColorOf(kind.Font));
    case WM_SETCURSOR:
      return ApplyCursorRule(m, CursorHandleOf(kind.Cursor));
  }
  return false;
}

// Whether Kind has a Font member (every kind but the bare test kinds).
template <class Kind, class = void>
struct HasFont : std::false_type {};
template <class Kind>
struct HasFont<Kind, decltype(void(std::declval<Kind&>().Font))> : std::true_type {};

// The window procedure of a kind. Kind begins with a TControl member named
// Control and is standard layout, so the control's address is the kind's.
// Handler is the kind's own: bool (Kind&, WindowMessage&) answers a message
// by returning true and leaves the rest to the base procedure; void handles
// every message it gets, the base procedure included; nullptr is no
// behaviour of its own.
template <class Kind, auto Handler = nullptr>
LRESULT CALLBACK KindWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  static_assert(std::is_standard_layout<Kind>::value, "a kind must be standard layout");
  WindowMessage m{hwnd, msg, wParam, lParam, 0};
  ThreadWindows& thread = ThisThread();
  TControl* control = ControlForMessage(thread, hwnd);
  if (!control) {
    int offset = ClassOf<Kind>().SlotOffset;
    if (offset >= 0)
      control = reinterpret_cast<TControl*>(GetWindowLongPtrW(hwnd, offset));
  }
  if (!control) {
    ShowUnlinkedBox(Kind::WindowClassName);
    return 0;
  }
  if (IsPrivateMessage(msg) && !AcceptPrivate(hwnd, msg)) return 0;
  if (IgnoreMouseOf(*control) & IsMouseMessage(msg)) return 0;
  // The tooltip sees the mouse through the window's own procedure: a
  // subclass would cost every message of the window several system calls.
  if (ToolIdOf(*control) && IsRelayedMouseMessage(msg)) RelayToToolTip(*control, m);
  HandlingWindow running(thread, hwnd);
  Kind& kind = *reinterpret_cast<Kind*>(control);
  bool answered = false;
  if constexpr (HasFont<Kind>::value) {
    if (msg == WM_SCALE_DPI) {
      ScaleFont(kind.Font, *control, hwnd, static_cast<int>(wParam), static_cast<int>(lParam));
      return 0;
    }
    answered = KindRule(ClassOf<Kind>(), m, *control) || FontAndCursorRule(kind, *control, m);
  }
  if (!answered) {
    if constexpr (std::is_null_pointer<decltype(Handler)>::value)
      CallBaseProc(ClassOf<Kind>(), m);
    else if constexpr (std::is_void<decltype(Handler(kind, m))>::value)
      Handler(kind, m);
    else if (!Handler(kind, m))
      CallBaseProc(ClassOf<Kind>(), m);
  }
  // Past the handler only WM_NCDESTROY touches the control: any other
  // message's event may have deleted its object.
  if (msg == WM_NCDESTROY) WindowGone(*control, hwnd);
  return m.result;
}

// The start of a new record of Kind, whose Control was made from its
// description: registers the kind's class with KindWindowProc<Kind, Handler>
// (or proc) the first time, then gives the record its start state.
template <class Kind, auto Handler = nullptr>
void StartKind(Kind& kind, WNDPROC proc = KindWindowProc<Kind, Handler>) {
  const KindDescription& description = *kind.Control.Kind;
  if (!ClassOf<Kind>().Atom)
    RegisterKind(ClassOf<Kind>(), description, proc, description.ClassName, description.SystemClass);
  StartState(kind.Control);
}

}  // namespace brimlo
