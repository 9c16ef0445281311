#include "core/window_proc.h"

namespace brimlo {

TControl* PendingCreation = nullptr;

namespace {

// The classes registered by this library, so that the lookup can tell our
// windows from everybody else's. There are only a handful of kinds.
constexpr int MaxClasses = 32;
const KindClass* g_classes[MaxClasses];
int g_classCount = 0;

void Remember(const KindClass& kind) {
  for (int i = 0; i < g_classCount; ++i)
    if (g_classes[i] == &kind) return;
  if (g_classCount < MaxClasses) g_classes[g_classCount++] = &kind;
}

// Fills the kind's record from a class that exists already with our procedure.
ATOM Adopt(KindClass& kind, ATOM atom, const WNDCLASSEXA& existing, WNDPROC proc, WNDPROC base) {
  if (existing.lpfnWndProc == proc && existing.cbWndExtra >= 4) {
    kind.Atom = atom;
    kind.BaseProc = base;
    kind.SlotOffset = existing.cbWndExtra - 4;
    Remember(kind);
  }
  return atom;
}

}  // namespace

int IsMouseMessage(UINT msg) {
  return ((msg >= WM_MOUSEMOVE && msg <= 0x020D) || msg == WM_SETCURSOR) ? 1 : 0;
}

ATOM RegisterSuperclass(KindClass& kind, const char* className, const char* systemClass,
                        WNDPROC proc) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(WNDCLASSEXA);
  if (!GetClassInfoExA(nullptr, systemClass, &wc)) return 0;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof(WNDCLASSEXA);
  if (BOOL found = GetClassInfoExA(instance, className, &existing))
    return Adopt(kind, static_cast<ATOM>(found), existing, proc, wc.lpfnWndProc);
  WNDPROC base = wc.lpfnWndProc;
  wc.cbSize = sizeof(WNDCLASSEXA);
  wc.lpszClassName = className;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.cbWndExtra += 4;
  ATOM atom = RegisterClassExA(&wc);
  if (atom) {
    kind.Atom = atom;
    kind.BaseProc = base;
    kind.SlotOffset = wc.cbWndExtra - 4;
    Remember(kind);
  }
  return atom;
}

ATOM RegisterOwnClass(KindClass& kind, WNDCLASSEXA& wc) {
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof(WNDCLASSEXA);
  if (BOOL found = GetClassInfoExA(wc.hInstance, wc.lpszClassName, &existing))
    return Adopt(kind, static_cast<ATOM>(found), existing, wc.lpfnWndProc, DefWindowProcA);
  ATOM atom = RegisterClassExA(&wc);
  if (atom && wc.cbWndExtra >= 4) {
    kind.Atom = atom;
    kind.BaseProc = DefWindowProcA;
    kind.SlotOffset = wc.cbWndExtra - 4;
    Remember(kind);
  }
  return atom;
}

void CallBaseProc(const KindClass& kind, WindowMessage& m) {
  // DefWindowProcA is called directly: going through CallWindowProcA costs a
  // procedure-handle lookup for nothing.
  if (!kind.BaseProc || kind.BaseProc == DefWindowProcA)
    m.result = DefWindowProcA(m.hwnd, m.msg, m.wParam, m.lParam);
  else
    m.result = CallWindowProcA(kind.BaseProc, m.hwnd, m.msg, m.wParam, m.lParam);
}

TControl* ControlOfWindow(HWND hwnd) {
  if (!hwnd || !IsWindow(hwnd)) return nullptr;
  ATOM atom = static_cast<ATOM>(GetClassLongA(hwnd, GCW_ATOM));
  for (int i = 0; i < g_classCount; ++i) {
    if (g_classes[i]->Atom != atom) continue;
    return reinterpret_cast<TControl*>(
        static_cast<LONG_PTR>(GetWindowLongA(hwnd, g_classes[i]->SlotOffset)));
  }
  return nullptr;
}

void ShowUnlinkedBox(const char* caption) {
  MessageBoxA(nullptr, "Unlinked object.", caption, MB_ICONERROR);
}

void BindWindow(const KindClass& kind, TControl* control, HWND hwnd) {
  if (kind.SlotOffset >= 0)
    SetWindowLongA(hwnd, kind.SlotOffset, static_cast<LONG>(reinterpret_cast<LONG_PTR>(control)));
  PendingCreation = nullptr;
}

void ReflectCommand(WindowMessage& m) {
  m.result = SendMessageA(reinterpret_cast<HWND>(m.lParam), WM_REFLECT_COMMAND, HIWORD(m.wParam),
                          LOWORD(m.wParam));
}

}  // namespace brimlo
