// Finding windows as a user sees them, and reading what they show: texts,
// check marks, selections, the focus. Every read is a message or a call that
// works for windows of any process; a window that does not answer within
// kAnswerMs reads as empty.
#include "brimlo/testkit.h"

#include <cstring>
#include <vector>

namespace brimlo {
namespace testkit {

namespace {

constexpr DWORD kAnswerMs = 2000;

std::string Narrow(const wchar_t* text, size_t length) {
  if (!text || length == 0) return std::string();
  int n = WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::string();
  std::string narrow(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), &narrow[0], n, nullptr, nullptr);
  return narrow;
}

// A message of any process, answered within kAnswerMs; fallback when not.
LRESULT Ask(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT fallback) {
  DWORD_PTR answer = 0;
  if (!window || !SendMessageTimeoutW(window, msg, wParam, lParam, SMTO_ABORTIFHUNG, kAnswerMs, &answer))
    return fallback;
  return static_cast<LRESULT>(answer);
}

// A text that a length message and a text message read, in UTF-16 so that no
// character is cut; the system copies it across processes for these.
std::string ReadText(HWND window, UINT lengthMsg, UINT textMsg, WPARAM item) {
  LRESULT length = Ask(window, lengthMsg, item, 0, -1);
  if (length <= 0) return std::string();
  std::vector<wchar_t> wide(static_cast<size_t>(length) + 1, L'\0');
  // WM_GETTEXT takes the buffer's size; LB_GETTEXT and CB_GETLBTEXT take the
  // item and trust the buffer to hold the length they answered.
  WPARAM first = textMsg == WM_GETTEXT ? wide.size() : item;
  LRESULT copied = Ask(window, textMsg, first, reinterpret_cast<LPARAM>(wide.data()), -1);
  if (copied <= 0) return std::string();
  return Narrow(wide.data(), static_cast<size_t>(copied < length ? copied : length));
}

bool SameClass(HWND h, const char* className) {
  char cls[256] = {};
  GetClassNameA(h, cls, sizeof cls);
  return lstrcmpiA(cls, className) == 0;
}

// Whether the window is a combo box, a list box, or neither. A superclass
// carries a name of its own: the system's class behind it is asked first
// (RealGetWindowClass), then the name, the system's or the library's kinds'.
enum ListKind { NotAList, ListBoxKind, ComboBoxKind };
ListKind KindOfList(HWND h) {
  char cls[256] = {};
  for (int real = 1; real >= 0; --real) {
    if (real ? !RealGetWindowClassA(h, cls, sizeof cls) : !GetClassNameA(h, cls, sizeof cls)) continue;
    if (lstrcmpiA(cls, "ComboBox") == 0 || lstrcmpiA(cls, "TComboBox") == 0) return ComboBoxKind;
    if (lstrcmpiA(cls, "ListBox") == 0 || lstrcmpiA(cls, "TListBox") == 0 || lstrcmpiA(cls, "ComboLBox") == 0)
      return ListBoxKind;
  }
  return NotAList;
}

struct WindowQuery {
  DWORD pid;
  const char* className;
  const char* text;
  bool plain;  // compare texts as the user reads them
  HWND found;
};

bool Matches(HWND h, const WindowQuery& q) {
  if (q.className && !SameClass(h, q.className)) return false;
  if (!q.text) return true;
  return q.plain ? PlainCaption(TextOf(h).c_str()) == PlainCaption(q.text) : TextOf(h) == q.text;
}

BOOL CALLBACK MatchTopLevel(HWND h, LPARAM lp) {
  WindowQuery& q = *reinterpret_cast<WindowQuery*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  if (pid != q.pid || !IsWindowVisible(h) || !Matches(h, q)) return TRUE;
  q.found = h;
  return FALSE;
}

BOOL CALLBACK MatchChild(HWND h, LPARAM lp) {
  WindowQuery& q = *reinterpret_cast<WindowQuery*>(lp);
  if (!Matches(h, q)) return TRUE;
  q.found = h;
  return FALSE;
}

HWND FindDescendant(HWND parent, const char* className, const char* text, bool plain) {
  if (!parent) return nullptr;
  WindowQuery q{0, className, text, plain, nullptr};
  EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&q));
  return q.found;
}

// The descendants of parent in the order Tab walks them: each window, then
// its own children, siblings in z-order.
void InTabOrder(HWND parent, std::vector<HWND>& out) {
  for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    out.push_back(h);
    InTabOrder(h, out);
  }
}

}  // namespace

std::string TextOf(HWND window) {
  // WM_GETTEXT, not GetWindowText: for another process's window that reads
  // only the title the system keeps, never an edit field's contents.
  return ReadText(window, WM_GETTEXTLENGTH, WM_GETTEXT, 0);
}

std::string PlainCaption(const char* caption) {
  std::string plain;
  for (const char* c = caption ? caption : ""; *c && *c != '\t'; ++c) {
    if (*c == '&' && c[1]) ++c;
    plain += *c;
  }
  return plain;
}

HWND FindProcessWindow(DWORD pid, const char* className, const char* caption) {
  WindowQuery q{pid ? pid : GetCurrentProcessId(), className, caption, false, nullptr};
  EnumWindows(MatchTopLevel, reinterpret_cast<LPARAM>(&q));
  return q.found;
}

HWND WaitForWindow(DWORD pid, const char* className, const char* caption, DWORD timeoutMs) {
  HWND found = nullptr;
  PumpUntil([&] { return (found = FindProcessWindow(pid, className, caption)) != nullptr; }, timeoutMs);
  return found;
}

HWND FindChild(HWND parent, const char* className, const char* text) {
  return FindDescendant(parent, className, text, false);
}

HWND FindByCaption(HWND parent, const char* caption, const char* className) {
  return caption ? FindDescendant(parent, className, caption, true) : nullptr;
}

HWND FindByLabel(HWND parent, const char* label) {
  HWND found = label ? FindDescendant(parent, nullptr, label, true) : nullptr;
  // As the label's access key does: the next control after it in Tab order
  // that takes the focus (labels themselves are no tab stops).
  for (HWND h = found ? GetWindow(found, GW_HWNDNEXT) : nullptr; h; h = GetWindow(h, GW_HWNDNEXT))
    if (GetWindowLongPtrA(h, GWL_STYLE) & WS_TABSTOP) return h;
  return nullptr;
}

HWND FindInTabOrder(HWND parent, const char* className, int index) {
  if (!parent || index < 0) return nullptr;
  std::vector<HWND> all;
  InTabOrder(parent, all);
  for (HWND h : all)
    if ((!className || SameClass(h, className)) && index-- == 0) return h;
  return nullptr;
}

int CheckStateOf(HWND button) {
  LRESULT state = Ask(button, BM_GETCHECK, 0, 0, -1);
  return state == BST_UNCHECKED || state == BST_CHECKED || state == BST_INDETERMINATE ? static_cast<int>(state) : -1;
}

int SelectedIndexOf(HWND list) {
  switch (KindOfList(list)) {
    case ComboBoxKind:
      return static_cast<int>(Ask(list, CB_GETCURSEL, 0, 0, CB_ERR));
    case ListBoxKind:
      return static_cast<int>(Ask(list, LB_GETCURSEL, 0, 0, LB_ERR));
    default:
      return -1;
  }
}

std::string SelectedTextOf(HWND list) {
  int index = SelectedIndexOf(list);
  if (index < 0) return std::string();
  auto item = static_cast<WPARAM>(index);
  return KindOfList(list) == ComboBoxKind ? ReadText(list, CB_GETLBTEXTLEN, CB_GETLBTEXT, item)
                                          : ReadText(list, LB_GETTEXTLEN, LB_GETTEXT, item);
}

HWND FocusOf(HWND window) {
  DWORD thread = window ? GetWindowThreadProcessId(window, nullptr) : 0;
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!thread || !GetGUIThreadInfo(thread, &info)) return nullptr;
  return info.hwndFocus;
}

bool IsEnabledToUser(HWND window) {
  if (!IsWindow(window)) return false;
  for (HWND h = window; h; h = (GetWindowLongPtrA(h, GWL_STYLE) & WS_CHILD) ? GetParent(h) : nullptr)
    if (!IsWindowEnabled(h)) return false;
  return true;
}

bool IsVisibleToUser(HWND window) {
  return IsWindowVisible(window) && !IsIconic(GetAncestor(window, GA_ROOT));
}

}  // namespace testkit
}  // namespace brimlo
