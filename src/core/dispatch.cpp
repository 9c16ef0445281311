#include "core/window_proc.h"

#include "core/lock.h"

#include "lists/report.h"
#include "lists/wide_text.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace brimlo {

namespace {

// The classes registered by this library, so that the lookup can tell our
// windows from everybody else's. There are only a handful of kinds. Any
// thread may register; the lookup reads without the lock, so a slot is
// filled before the count grows past it.
constexpr int MaxClasses = 32;
const KindClass* g_classes[MaxClasses];
std::atomic<int> g_classCount{0};
SRWLOCK g_classLock = SRWLOCK_INIT;

// Called with g_classLock held.
void Remember(const KindClass& kind) {
  const int count = g_classCount.load();
  for (int i = 0; i < count; ++i)
    if (g_classes[i] == &kind) return;
  if (count < MaxClasses) {
    g_classes[count] = &kind;
    g_classCount.store(count + 1);
  }
}

// The private message SendPrivate is delivering on this thread.
struct PrivateSend {
  HWND Target;
  UINT Msg;
};
thread_local PrivateSend t_private{nullptr, 0};

constexpr int SlotSize = sizeof(LONG_PTR);

// Fills the kind's record, the atom last: a kind whose Atom reads non-zero
// on any thread has its procedure and slot in place.
void Fill(KindClass& kind, ATOM atom, WNDPROC base, int slotOffset) {
  kind.BaseProc = base;
  kind.SlotOffset = slotOffset;
  std::atomic_thread_fence(std::memory_order_release);
  kind.Atom = atom;
  Remember(kind);
}

// Class names are atoms of at most 255 characters. A longer one is refused
// here: Wine 8's W class functions write past their buffer for it (Windows
// refuses it with an error).
bool NameFits(const WideString& name) {
  if (name.size() <= 255) return true;
  ReportFailure(FailureWindowClass, ERROR_INVALID_PARAMETER);
  return false;
}

// Fills the kind's record from a class that exists already with our procedure.
ATOM Adopt(KindClass& kind, ATOM atom, const WNDCLASSEXW& existing, WNDPROC proc, WNDPROC base) {
  if (existing.lpfnWndProc == proc && existing.cbWndExtra >= SlotSize)
    Fill(kind, atom, base, existing.cbWndExtra - SlotSize);
  return atom;
}

// Bound windows and their controls: open addressing with linear probing, a
// power-of-two size, at most half full. Plain data of each thread: a window
// is bound, looked up and unbound on the thread that owns it, so threads
// need no lock. Windows destroyed while static objects are destroyed still
// find it intact.
struct BoundEntry {
  HWND Window;
  TControl* Control;
};
struct BoundTable {
  BoundEntry* Slots;
  std::size_t Size;  // 0 or a power of two
  std::size_t Used;
};

}  // namespace

struct ThreadWindows {
  TControl* Pending;
  BoundTable Bound;
  // The windows whose procedures run on this thread, innermost first.
  HandlingWindow* Handling;
};

namespace {
thread_local ThreadWindows t_windows{nullptr, {nullptr, 0, 0}, nullptr};

std::size_t SlotOf(HWND hwnd, std::size_t size) {
  // Fibonacci hashing spreads the handles' small, regular values.
  return static_cast<std::size_t>((static_cast<uint64_t>(reinterpret_cast<uintptr_t>(hwnd)) *
                                   0x9E3779B97F4A7C15ull) >> 32) & (size - 1);
}

void PutEntry(BoundEntry* slots, std::size_t size, HWND hwnd, TControl* control) {
  std::size_t i = SlotOf(hwnd, size);
  while (slots[i].Window && slots[i].Window != hwnd) i = (i + 1) & (size - 1);
  slots[i] = {hwnd, control};
}

void Bind(HWND hwnd, TControl* control) {
  BoundTable& bound = t_windows.Bound;
  if ((bound.Used + 1) * 2 > bound.Size) {
    std::size_t size = bound.Size ? bound.Size * 2 : 64;
    auto* slots = static_cast<BoundEntry*>(std::calloc(size, sizeof(BoundEntry)));
    // Without memory the table stays as it is; the slot still answers.
    if (!slots) return;
    for (std::size_t i = 0; i < bound.Size; ++i)
      if (bound.Slots[i].Window) PutEntry(slots, size, bound.Slots[i].Window, bound.Slots[i].Control);
    std::free(bound.Slots);
    bound.Slots = slots;
    bound.Size = size;
  }
  std::size_t i = SlotOf(hwnd, bound.Size);
  while (bound.Slots[i].Window && bound.Slots[i].Window != hwnd) i = (i + 1) & (bound.Size - 1);
  if (!bound.Slots[i].Window) ++bound.Used;
  bound.Slots[i] = {hwnd, control};
}

// Removal shifts the entries behind the hole back, so that no probe
// sequence is cut and no tombstone is needed.
void Unbind(HWND hwnd) {
  BoundTable& bound = t_windows.Bound;
  if (!bound.Size) return;
  const std::size_t mask = bound.Size - 1;
  std::size_t i = SlotOf(hwnd, bound.Size);
  while (bound.Slots[i].Window != hwnd) {
    if (!bound.Slots[i].Window) return;
    i = (i + 1) & mask;
  }
  for (std::size_t j = (i + 1) & mask; bound.Slots[j].Window; j = (j + 1) & mask) {
    std::size_t home = SlotOf(bound.Slots[j].Window, bound.Size);
    // j's entry may fill the hole at i unless its home lies cyclically in (i, j].
    if (((j - home) & mask) >= ((j - i) & mask)) {
      bound.Slots[i] = bound.Slots[j];
      i = j;
    }
  }
  bound.Slots[i] = {nullptr, nullptr};
  --bound.Used;
}

}  // namespace

namespace {
TControl* Find(const BoundTable& bound, HWND hwnd) {
  if (!bound.Size || !hwnd) return nullptr;
  for (std::size_t i = SlotOf(hwnd, bound.Size);; i = (i + 1) & (bound.Size - 1)) {
    if (bound.Slots[i].Window == hwnd) return bound.Slots[i].Control;
    if (!bound.Slots[i].Window) return nullptr;
  }
}
}  // namespace

thread_local TControl*& PendingCreation = t_windows.Pending;

ThreadWindows& ThisThread() { return t_windows; }

TControl* BoundControl(HWND hwnd) { return Find(t_windows.Bound, hwnd); }

TControl* ControlForMessage(ThreadWindows& thread, HWND hwnd) {
  return thread.Pending ? thread.Pending : Find(thread.Bound, hwnd);
}

void InitCommonControlsOnce() {
  // A flag, not a guarded static (whose guard links the C++ library's lock
  // code): two threads that both get here first register the classes twice,
  // which the system allows.
  static std::atomic<bool> done{false};
  if (done.load(std::memory_order_acquire)) return;
  INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX),
                           ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_PROGRESS_CLASS | ICC_TAB_CLASSES |
                               ICC_UPDOWN_CLASS | ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES};
  InitCommonControlsEx(&icc);
  done.store(true, std::memory_order_release);
}

ATOM RegisterSuperclass(KindClass& kind, const char* className, const char* systemClass,
                        WNDPROC proc) {
  InitCommonControlsOnce();
  // One thread at a time: two threads making their first button together
  // would both try to register the class.
  Hold lock(g_classLock);
  // Unicode classes: the system hands their windows UTF-16 text and
  // characters, and the base procedure is the system class's W one.
  const WideString system = WideFromAnsi(systemClass), name = WideFromAnsi(className);
  if (!NameFits(name)) return 0;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(WNDCLASSEXW);
  if (!GetClassInfoExW(nullptr, system.c_str(), &wc)) return 0;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(WNDCLASSEXW);
  if (BOOL found = GetClassInfoExW(instance, name.c_str(), &existing))
    return Adopt(kind, static_cast<ATOM>(found), existing, proc, wc.lpfnWndProc);
  WNDPROC base = wc.lpfnWndProc;
  wc.cbSize = sizeof(WNDCLASSEXW);
  wc.lpszClassName = name.c_str();
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.cbWndExtra += SlotSize;
  ATOM atom = RegisterClassExW(&wc);
  if (!atom) ReportFailure(FailureWindowClass, GetLastError());
  if (atom) Fill(kind, atom, base, wc.cbWndExtra - SlotSize);
  return atom;
}

ATOM RegisterOwnClass(KindClass& kind, WNDCLASSEXW& wc) {
  if (!NameFits(wc.lpszClassName)) return 0;
  Hold lock(g_classLock);
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(WNDCLASSEXW);
  if (BOOL found = GetClassInfoExW(wc.hInstance, wc.lpszClassName, &existing))
    return Adopt(kind, static_cast<ATOM>(found), existing, wc.lpfnWndProc, DefWindowProcW);
  ATOM atom = RegisterClassExW(&wc);
  if (!atom) ReportFailure(FailureWindowClass, GetLastError());
  if (atom && wc.cbWndExtra >= SlotSize) Fill(kind, atom, DefWindowProcW, wc.cbWndExtra - SlotSize);
  return atom;
}

ATOM RegisterKind(KindClass& kind, const KindDescription& description, WNDPROC proc, const char* className,
                  const char* systemClass) {
  if (description.CommonControls) {
    INITCOMMONCONTROLSEX icc{sizeof icc, description.CommonControls};
    InitCommonControlsEx(&icc);
  }
  if (systemClass) return RegisterSuperclass(kind, className, systemClass, proc);
  const WideString name = WideFromAnsi(className);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(WNDCLASSEXW);
  wc.style = description.ClassStyle;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = SlotSize;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(description.Background));
  wc.lpszClassName = name.c_str();
  return RegisterOwnClass(kind, wc);
}

void CallBaseProc(const KindClass& kind, WindowMessage& m) {
  // DefWindowProcW is called directly: going through CallWindowProcW costs a
  // procedure-handle lookup for nothing.
  if (!kind.BaseProc || kind.BaseProc == DefWindowProcW)
    m.result = DefWindowProcW(m.hwnd, m.msg, m.wParam, m.lParam);
  else
    m.result = CallWindowProcW(kind.BaseProc, m.hwnd, m.msg, m.wParam, m.lParam);
}

TControl* ControlOfWindow(HWND hwnd) {
  // A window this thread bound is one of ours until its WM_NCDESTROY, which
  // takes it out of the table: the common case asks the system nothing.
  if (TControl* bound = BoundControl(hwnd)) return bound;
  if (!hwnd || !IsWindow(hwnd)) return nullptr;
  // Class atoms come from a table that every program shares: a window of
  // another program, or of another module of this one, may carry the atom of
  // one of our class names. Its slot would hold anything.
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  if (process != GetCurrentProcessId()) return nullptr;
  if (reinterpret_cast<HINSTANCE>(GetClassLongPtrA(hwnd, GCLP_HMODULE)) != GetModuleHandleA(nullptr))
    return nullptr;
  ATOM atom = static_cast<ATOM>(GetClassLongA(hwnd, GCW_ATOM));
  const int count = g_classCount.load();
  for (int i = 0; i < count; ++i) {
    if (g_classes[i]->Atom != atom) continue;
    return reinterpret_cast<TControl*>(GetWindowLongPtrW(hwnd, g_classes[i]->SlotOffset));
  }
  return nullptr;
}

void ShowUnlinkedBox(const char* caption) {
  MessageBoxW(nullptr, L"Unlinked object.", WideFromAnsi(caption).c_str(), MB_ICONERROR);
}

void BindWindow(const KindClass& kind, TControl* control, HWND hwnd) {
  if (kind.SlotOffset >= 0) {
    SetWindowLongPtrW(hwnd, kind.SlotOffset, reinterpret_cast<LONG_PTR>(control));
    Bind(hwnd, control);
  }
  PendingCreation = nullptr;
}

void WindowGone(TControl& control, HWND hwnd) {
  if (BoundControl(hwnd) == &control) Unbind(hwnd);
  EndToolOfWindow(control);
  if (control.Handle != hwnd) return;
  KeepClientSize(control, hwnd);
  control.Handle = nullptr;
  // Nothing shows any more; DestroyHandle, which destroys the window only to
  // make a new one, keeps the value.
  control.Visible = 0;
}

void ReflectCommand(WindowMessage& m) {
  HWND child = reinterpret_cast<HWND>(m.lParam);
  m.result = IsNoticeFrom(m.hwnd, child)
                 ? SendPrivate(child, WM_REFLECT_COMMAND, HIWORD(m.wParam), LOWORD(m.wParam))
                 : 0;
}

HandlingWindow::HandlingWindow(ThreadWindows& thread, HWND hwnd)
    : Thread(thread), Window(hwnd), Next(thread.Handling), Received(InSendMessage() != FALSE) {
  thread.Handling = this;
}

HandlingWindow::~HandlingWindow() { Thread.Handling = Next; }

// The procedure that sent the message the parent's procedure now handles is
// the one that ran just before it on this thread. A notification that the
// child sends from its own procedure arrives there, inside a message that
// another thread sent or not. A message of another thread or program that
// arrives while the child's procedure waits (for another thread's answer, in
// a nested message loop) is a send from outside that the child's procedure
// was not inside.
const HandlingWindow* HandlingWindow::SenderTo(HWND parent) {
  const HandlingWindow* top = t_windows.Handling;
  if (!top || top->Window != parent || !top->Next) return nullptr;
  const HandlingWindow* sender = top->Next;
  return !InSendMessage() || sender->Received ? sender : nullptr;
}

bool IsNoticeFrom(HWND parent, HWND child) {
  const HandlingWindow* sender = HandlingWindow::SenderTo(parent);
  return child && sender && sender->Window == child && GetAncestor(child, GA_PARENT) == parent &&
         ControlOfWindow(child);
}

bool ChildIsNotifying(HWND parent) {
  const HandlingWindow* sender = HandlingWindow::SenderTo(parent);
  return sender && GetAncestor(sender->Window, GA_PARENT) == parent && ControlOfWindow(sender->Window);
}

LRESULT SendPrivate(HWND target, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!ControlOfWindow(target)) return 0;
  const PrivateSend outer = t_private;
  t_private = {target, msg};
  const LRESULT result = SendMessageW(target, msg, wParam, lParam);
  t_private = outer;
  return result;
}

bool AcceptPrivate(HWND hwnd, UINT msg) {
  if (!IsPrivateMessage(msg)) return true;
  if (t_private.Target != hwnd || t_private.Msg != msg) return false;
  t_private = {nullptr, 0};
  return true;
}

bool IsUnder(const TControl& root, const TControl* control) {
  if (!control) return false;
  if (control == &root) return true;
  for (const TControl* child : ChildrenOf(root))
    if (IsUnder(*child, control)) return true;
  return false;
}

}  // namespace brimlo
