// Driving windows with real input.
#include "brimlo/testkit.h"

#include <cctype>
#include <cstring>

namespace brimlo {
namespace testkit {

namespace {
// The visible menu windows of thread; *first receives the first one found.
int OpenMenus(DWORD thread, HWND* first) {
  int n = 0;
  HWND popup = nullptr;
  while ((popup = FindWindowExA(nullptr, popup, "#32768", nullptr)) != nullptr)
    if (IsWindowVisible(popup) && GetWindowThreadProcessId(popup, nullptr) == thread) {
      ++n;
      if (first && !*first) *first = popup;
    }
  return n;
}
}  // namespace

HWND OpenMenuWindow(DWORD thread) {
  HWND popup = nullptr;
  OpenMenus(thread, &popup);
  return popup;
}

bool BringToFront(HWND window, DWORD timeoutMs) {
  if (!IsWindow(window)) return false;
  SetForegroundWindow(window);
  return PumpUntil([&] { return GetForegroundWindow() == window; }, timeoutMs);
}

POINT CentreOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

POINT ClientToScreenPoint(HWND window, int x, int y) {
  POINT p{x, y};
  ClientToScreen(window, &p);
  return p;
}

namespace {

INPUT MouseInput(DWORD flags) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  return in;
}

void SendMouse(DWORD flags) {
  INPUT in = MouseInput(flags);
  SendInput(1, &in, sizeof in);
}

INPUT KeyInput(WORD vk, WORD scan, DWORD flags) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = scan;
  in.ki.dwFlags = flags;
  return in;
}

}  // namespace

void MoveMouseTo(POINT screen) {
  SetCursorPos(screen.x, screen.y);
  SendMouse(MOUSEEVENTF_MOVE);
}

void ClickAt(POINT screen, bool right) {
  SetCursorPos(screen.x, screen.y);
  INPUT in[2] = {MouseInput(right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN),
                 MouseInput(right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP)};
  SendInput(2, in, sizeof(INPUT));
}

void Click(HWND control) { ClickAt(CentreOf(control)); }

void Drag(POINT from, POINT to, int steps) {
  if (steps < 1) steps = 1;
  MoveMouseTo(from);
  // Under X the pointer follows SetCursorPos a little later: pressing at
  // once could let a window see the button go down and then a move from
  // where the pointer was before.
  PumpFor(50);
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  for (int i = 1; i <= steps; ++i) {
    // A pause between moves, so that the queue does not merge them into one.
    PumpFor(10);
    MoveMouseTo(POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
  }
  SendMouse(MOUSEEVENTF_LEFTUP);
}

namespace {

void SendKeys(const WORD* held, size_t count, WORD key) {
  std::vector<INPUT> in;
  for (size_t i = 0; i < count; ++i) in.push_back(KeyInput(held[i], 0, 0));
  in.push_back(KeyInput(key, 0, 0));
  in.push_back(KeyInput(key, 0, KEYEVENTF_KEYUP));
  for (size_t i = count; i > 0; --i) in.push_back(KeyInput(held[i - 1], 0, KEYEVENTF_KEYUP));
  SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

}  // namespace

void PressKeys(std::initializer_list<WORD> held, WORD key) { SendKeys(held.begin(), held.size(), key); }

namespace {

bool SameWord(const char* a, size_t length, const char* b) {
  if (std::strlen(b) != length) return false;
  for (size_t i = 0; i < length; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The virtual key of a key name, or 0.
WORD KeyOfName(const char* name, size_t length) {
  if (length == 1) {
    unsigned char c = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (std::isalnum(c)) return c;
    return 0;
  }
  static const struct {
    const char* name;
    WORD vk;
  } keys[] = {{"Enter", VK_RETURN}, {"Esc", VK_ESCAPE},   {"Tab", VK_TAB},    {"Space", VK_SPACE},
              {"Backspace", VK_BACK}, {"Del", VK_DELETE}, {"Ins", VK_INSERT}, {"Home", VK_HOME},
              {"End", VK_END},      {"PgUp", VK_PRIOR},   {"PgDn", VK_NEXT},  {"Left", VK_LEFT},
              {"Right", VK_RIGHT},  {"Up", VK_UP},        {"Down", VK_DOWN}};
  for (const auto& k : keys)
    if (SameWord(name, length, k.name)) return k.vk;
  if ((name[0] == 'F' || name[0] == 'f') && length <= 3) {
    int n = 0;
    for (size_t i = 1; i < length; ++i) {
      if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
      n = n * 10 + (name[i] - '0');
    }
    if (n >= 1 && n <= 24) return static_cast<WORD>(VK_F1 + n - 1);
  }
  return 0;
}

}  // namespace

bool PressShortcut(const char* shortcut) {
  if (!shortcut || !*shortcut) return false;
  std::vector<WORD> held;
  const char* part = shortcut;
  for (;;) {
    // A '+' right at the start of a part is the key itself ("Ctrl++" has none).
    const char* plus = std::strchr(part, '+');
    if (!plus || plus == part) break;
    size_t length = static_cast<size_t>(plus - part);
    if (SameWord(part, length, "Ctrl"))
      held.push_back(VK_CONTROL);
    else if (SameWord(part, length, "Shift"))
      held.push_back(VK_SHIFT);
    else if (SameWord(part, length, "Alt"))
      held.push_back(VK_MENU);
    else
      return false;
    part = plus + 1;
  }
  WORD key = KeyOfName(part, std::strlen(part));
  if (!key) return false;
  SendKeys(held.data(), held.size(), key);
  return true;
}

void TypeText(const char* text) {
  if (!text || !*text) return;
  int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (n <= 1) return;
  std::vector<wchar_t> wide(static_cast<size_t>(n));
  MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), n);
  std::vector<INPUT> in;
  auto key = [&](WORD vk) {
    in.push_back(KeyInput(vk, 0, 0));
    in.push_back(KeyInput(vk, 0, KEYEVENTF_KEYUP));
  };
  for (int i = 0; i + 1 < n; ++i) {
    // Line breaks and tabs are keys, so that dialogs and forms see Enter and
    // Tab; "\r\n" is one Enter.
    if (wide[i] == L'\r' && wide[i + 1] == L'\n') continue;
    if (wide[i] == L'\n' || wide[i] == L'\r') {
      key(VK_RETURN);
      continue;
    }
    if (wide[i] == L'\t') {
      key(VK_TAB);
      continue;
    }
    // Each UTF-16 unit is a packet of its own: a character beyond the Basic
    // Multilingual Plane arrives as its two surrogates, one WM_CHAR each, as
    // the system's input methods send it.
    in.push_back(KeyInput(0, static_cast<WORD>(wide[i]), KEYEVENTF_UNICODE));
    in.push_back(KeyInput(0, static_cast<WORD>(wide[i]), KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
  }
  SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

namespace {

// The letter after the first single '&', upper-cased, or 0.
char MnemonicOf(const std::string& caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
  }
  return 0;
}

// The mnemonic of the entry of menu captioned like caption; 0 when there is
// none. *sub receives the entry's drop-down.
char MnemonicInMenu(HMENU menu, const char* caption, HMENU* sub) {
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    char text[256] = {};
    GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    if (PlainCaption(text) != PlainCaption(caption)) continue;
    *sub = GetSubMenu(menu, i);
    return MnemonicOf(text);
  }
  return 0;
}

}  // namespace

bool PickMenuItem(HWND window, std::initializer_list<const char*> captions, DWORD timeoutMs) {
  if (!IsWindow(window) || captions.size() == 0) return false;
  DWORD pid = 0;
  DWORD thread = GetWindowThreadProcessId(window, &pid);
  std::vector<char> keys;
  HMENU menu = pid == GetCurrentProcessId() ? GetMenu(window) : nullptr;
  for (const char* caption : captions) {
    if (!caption) return false;
    char key = 0;
    if (menu) {
      HMENU sub = nullptr;
      key = MnemonicInMenu(menu, caption, &sub);
      menu = sub;
      if (!key) return false;
    } else {
      key = MnemonicOf(caption);
      if (!key) return false;
    }
    keys.push_back(key);
  }
  if (GetForegroundWindow() != GetAncestor(window, GA_ROOT) && !BringToFront(window, timeoutMs)) return false;
  // A menu of this thread runs its modal loop inside the pump below, so every
  // key is queued first; another thread's menu is waited for level by level.
  bool ownThread = thread == GetCurrentThreadId();
  for (size_t i = 0; i < keys.size(); ++i) {
    WORD vk = LOBYTE(VkKeyScanA(keys[i]));
    if (i == 0)
      PressKeys({VK_MENU}, vk);
    else
      PressKeys({}, vk);
    int open = static_cast<int>(i) + 1;
    if (!ownThread && i + 1 < keys.size() &&
        !PumpUntil([&] { return OpenMenus(thread, nullptr) >= open; }, timeoutMs))
      return false;
  }
  return PumpUntil([&] { return OpenMenus(thread, nullptr) == 0; }, timeoutMs);
}

}  // namespace testkit
}  // namespace brimlo
