#include "core/dispatch.h"

namespace brimlo {

TControl* PendingCreation = nullptr;

namespace {

// Atoms of the classes registered by this library. A handful of kinds exist;
// the table only needs to tell our windows from everybody else's.
constexpr int MaxClasses = 32;
ATOM g_atoms[MaxClasses];
int g_atomCount = 0;

void RememberAtom(ATOM atom) {
  if (!atom) return;
  for (int i = 0; i < g_atomCount; ++i)
    if (g_atoms[i] == atom) return;
  if (g_atomCount < MaxClasses) g_atoms[g_atomCount++] = atom;
}

bool IsLibraryWindow(HWND hwnd) {
  if (!hwnd || !IsWindow(hwnd)) return false;
  ATOM atom = static_cast<ATOM>(GetClassLongA(hwnd, GCW_ATOM));
  for (int i = 0; i < g_atomCount; ++i)
    if (g_atoms[i] == atom) return true;
  return false;
}

int SlotOffset(HWND hwnd) { return static_cast<int>(GetClassLongA(hwnd, GCL_CBWNDEXTRA)) - 4; }

}  // namespace

int IsMouseMessage(UINT msg) {
  return ((msg >= WM_MOUSEMOVE && msg <= 0x020D) || msg == WM_SETCURSOR) ? 1 : 0;
}

ATOM RegisterSuperclass(const char* className, const char* systemClass, WNDPROC proc) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(WNDCLASSEXA);
  if (!GetClassInfoExA(nullptr, systemClass, &wc)) return 0;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof(WNDCLASSEXA);
  if (BOOL found = GetClassInfoExA(instance, className, &existing)) {
    // GetClassInfoExA answers with the atom; keep it so the lookup knows it.
    RememberAtom(static_cast<ATOM>(found));
    return static_cast<ATOM>(found);
  }
  wc.cbSize = sizeof(WNDCLASSEXA);
  wc.lpszClassName = className;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.cbWndExtra += 4;
  ATOM atom = RegisterClassExA(&wc);
  RememberAtom(atom);
  return atom;
}

ATOM RegisterOwnClass(WNDCLASSEXA& wc) {
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof(WNDCLASSEXA);
  if (BOOL found = GetClassInfoExA(wc.hInstance, wc.lpszClassName, &existing)) {
    RememberAtom(static_cast<ATOM>(found));
    return static_cast<ATOM>(found);
  }
  ATOM atom = RegisterClassExA(&wc);
  RememberAtom(atom);
  return atom;
}

void CallSystemClassProc(const char* systemClass, WindowMessage& m) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(WNDCLASSEXA);
  if (!GetClassInfoExA(nullptr, systemClass, &wc)) {
    m.result = DefWindowProcA(m.hwnd, m.msg, m.wParam, m.lParam);
    return;
  }
  m.result = CallWindowProcA(wc.lpfnWndProc, m.hwnd, m.msg, m.wParam, m.lParam);
}

TControl* ControlOfWindow(HWND hwnd) {
  if (!IsLibraryWindow(hwnd)) return nullptr;
  int offset = SlotOffset(hwnd);
  if (offset < 0) return nullptr;
  return reinterpret_cast<TControl*>(static_cast<LONG_PTR>(GetWindowLongA(hwnd, offset)));
}

void ShowUnlinkedBox(const char* caption) {
  MessageBoxA(nullptr, "Unlinked object.", caption, MB_ICONERROR);
}

void BindWindow(TControl* control, HWND hwnd) {
  int offset = SlotOffset(hwnd);
  if (offset >= 0) SetWindowLongA(hwnd, offset, static_cast<LONG>(reinterpret_cast<LONG_PTR>(control)));
  PendingCreation = nullptr;
}

void ReflectCommand(WindowMessage& m) {
  m.result = SendMessageA(reinterpret_cast<HWND>(m.lParam), WM_REFLECT_COMMAND, HIWORD(m.wParam),
                          LOWORD(m.wParam));
}

}  // namespace brimlo
