// Inside the library: the window table, class registration, the object
// slot and the checks the window procedure protocol
// (src/controls/machinery.h) makes of every message.
#pragma once

#include "brimlo/core/dispatch.h"
#include "core/control_extra.h"
#include "core/kind.h"

#include <atomic>

namespace brimlo {

// Whether the control has a window that still exists. A window the system
// has destroyed has nothing to read back: the record then holds the only
// values left, for the next window to be made from.
bool HasLiveWindow(const TControl& c);

// One thread's window bookkeeping: the creation under way, the bound windows
// and the procedures running. Every message reaches it once: each access to
// a thread-local object is a call under mingw.
struct ThreadWindows;
ThreadWindows& ThisThread();

// The control whose window CreateHandle is creating right now on this
// thread, else null (a name for the field of this thread's bookkeeping).
extern thread_local TControl*& PendingCreation;

// Registers the common-control classes the library uses (once per process);
// called before the first superclass is read and the first window made. Under
// a manifest that asks for them they are version 6's.
void InitCommonControlsOnce();

// 1 for WM_MOUSEMOVE ... WM_XBUTTONDBLCLK and WM_SETCURSOR, else 0.
inline int IsMouseMessage(UINT msg) {
  return ((msg >= WM_MOUSEMOVE && msg <= 0x020D) || msg == WM_SETCURSOR) ? 1 : 0;
}

// What the window procedure of a kind needs to know about its class, filled
// once at registration: the procedure that CallBaseProc forwards to and the
// offset of the object slot (the last pointer-sized extra bytes of every window).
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

// Registers className as a Unicode superclass of systemClass, with a pointer's worth
// of extra bytes for the object slot after the system class's own. Returns the atom, the
// non-zero class lookup result when the class exists already, or 0 when the
// system class cannot be read (then nothing is registered).
ATOM RegisterSuperclass(KindClass& kind, const char* className, const char* systemClass,
                        WNDPROC proc);
// Registers a class of the library's own, forwarding to DefWindowProcW. wc
// carries the class's cbWndExtra; its last sizeof(LONG_PTR) bytes are the
// object slot.
ATOM RegisterOwnClass(KindClass& kind, WNDCLASSEXW& wc);

// Registers the class of a kind from its description, under className and
// over systemClass (null: a class of its own, see KindDescription), with proc
// as its window procedure; the common controls the kind names are registered
// first. Answers as RegisterSuperclass and RegisterOwnClass do.
ATOM RegisterKind(KindClass& kind, const KindDescription& description, WNDPROC proc, const char* className,
                  const char* systemClass);

// Passes the message to the procedure the kind's class derives from.
void CallBaseProc(const KindClass& kind, WindowMessage& m);

// WM_CREATE binding: store the control in the window's slot (and in the
// table of bound windows) and end the pending creation.
void BindWindow(const KindClass& kind, TControl* control, HWND hwnd);

// The control that BindWindow bound to hwnd, from a table the library keeps
// beside the slots: reading a slot is a call into the system for every
// message, the table is not. Null for a window that was never bound.
TControl* BoundControl(HWND hwnd);
// The control a message to hwnd on this thread belongs to: the pending
// creation first, then the bound control; null for neither.
TControl* ControlForMessage(ThreadWindows& thread, HWND hwnd);

// WM_NCDESTROY of a bound window: the table forgets it, its tool leaves the
// tooltip (a top-level control's tooltip goes with it), and the record
// forgets the handle (Handle reads null, Visible 0), so that nothing uses
// the value once the system hands it to another window.
void WindowGone(TControl& control, HWND hwnd);

// 1 for the mouse messages a tooltip takes through TTM_RELAYEVENT.
inline int IsRelayedMouseMessage(UINT msg) { return msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONUP; }

// What a control's life does with the hints' tooltips (src/core/tooltip.cpp).
// That file sets these when it is linked, which it is only into programs
// that give a control a hint (SetHint, SetShowHint); it sets them before
// the first hint exists too. Elsewhere no control has a tool and they are
// null: the program links no tooltip code.
struct ToolTipParts {
  // Hands a mouse message of the control's window to its tooltip.
  void (*Relay)(const TControl& control, const WindowMessage& m);
  // The control's window is being destroyed: its tool leaves the tooltip,
  // and a top-level control's tooltip, which served the controls on it, goes.
  void (*EndOfWindow)(TControl& control);
  // After the control moved to another parent with its window: the tools of
  // its subtree move to the tooltip of its new top-level control, and the
  // tooltip it owned if it was a top-level control is destroyed.
  void (*Move)(TControl& control, bool wasTopLevel);
  // A new window of the control takes its tool (TControl::CreateToolTip).
  void (*Create)(TControl& control);
};
extern std::atomic<const ToolTipParts*> ToolTips;

inline void RelayToToolTip(const TControl& control, const WindowMessage& m) {
  if (const ToolTipParts* parts = ToolTips.load(std::memory_order_acquire)) parts->Relay(control, m);
}
inline void EndToolOfWindow(TControl& control) {
  if (const ToolTipParts* parts = ToolTips.load(std::memory_order_acquire)) parts->EndOfWindow(control);
}
inline void MoveTools(TControl& control, bool wasTopLevel) {
  if (const ToolTipParts* parts = ToolTips.load(std::memory_order_acquire)) parts->Move(control, wasTopLevel);
}
inline void CreateToolTipOf(TControl& control) {
  if (const ToolTipParts* parts = ToolTips.load(std::memory_order_acquire)) parts->Create(control);
}

// WM_COMMAND from a child control window: reflect it to that child as
// WM_REFLECT_COMMAND and store the child's answer (0 when the notice is not
// real, see IsNoticeFrom).
void ReflectCommand(WindowMessage& m);

// Whether a notification that names child, now handled by parent's
// procedure, is real: child is a window of the library, a direct child of
// parent, and its own window procedure sent the notification (the system
// controls notify their parent from inside their own message handling),
// whatever sent the child the message it handles, another thread too. A
// posted notice, one that another thread or program sent (also while the
// child's procedure waits), or one naming some other window is not.
bool IsNoticeFrom(HWND parent, HWND child);
// Whether the message parent's procedure now handles was sent by the
// procedure of a window of the library that is a direct child of parent, as
// IsNoticeFrom tells it: only then is a notification's pointer read at all.
bool ChildIsNotifying(HWND parent);

// Sends one of the library's private messages (WM_REFLECT_*,
// WM_CONTROL_CREATED) to a bound window of the library, marked so that the
// receiver can tell it from a post or another program's send. Any other
// window gets nothing, so a window of another program that does not answer
// can never stall this one: 0.
LRESULT SendPrivate(HWND target, UINT msg, WPARAM wParam, LPARAM lParam);

inline bool IsPrivateMessage(UINT msg) { return msg >= WM_REFLECT_CTLCOLOR && msg <= WM_SCALE_DPI; }

// Whether the private message now arriving at hwnd is the one SendPrivate is
// sending; true for every other message. Takes the mark, so that it serves
// one delivery.
bool AcceptPrivate(HWND hwnd, UINT msg);

// Whether control is root or one of the controls under it. The search runs
// down the live child lists and never reads control itself, which may have
// been freed (a record does not know who points at it).
bool IsUnder(const TControl& root, const TControl* control);

// Marks a window whose procedure runs on this thread, for IsNoticeFrom.
class HandlingWindow {
 public:
  HandlingWindow(ThreadWindows& thread, HWND hwnd);
  ~HandlingWindow();
  HandlingWindow(const HandlingWindow&) = delete;
  HandlingWindow& operator=(const HandlingWindow&) = delete;

 private:
  friend bool IsNoticeFrom(HWND parent, HWND child);
  friend bool ChildIsNotifying(HWND parent);
  // The entry of the procedure that sent the message parent's procedure now
  // handles, when it was no send from outside it; else null.
  static const HandlingWindow* SenderTo(HWND parent);
  ThreadWindows& Thread;
  HWND Window;
  HandlingWindow* Next;
  bool Received;  // the message came from another thread, or inside one that did
};

// The one message the library shows: a window of a library class that has
// no control.
void ShowUnlinkedBox(const char* caption);

}  // namespace brimlo
