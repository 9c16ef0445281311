// Reading native menus back, and driving their modal loops with real keys.
#pragma once

#include "brimlo/menus/menu_item.h"
#include "support.h"

#include <string>
#include <vector>

namespace menu_probe {

inline MENUITEMINFOA Entry(HMENU menu, int pos, char* text = nullptr, UINT size = 0) {
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA | MIIM_STRING;
  info.dwTypeData = text;
  info.cch = size;
  if (!GetMenuItemInfoA(menu, pos, TRUE, &info)) info = MENUITEMINFOA{};
  return info;
}

// The items whose entries the menu holds, in native order.
inline std::vector<const brimlo::TMenuItem*> Entries(HMENU menu) {
  std::vector<const brimlo::TMenuItem*> out;
  for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i)
    out.push_back(reinterpret_cast<const brimlo::TMenuItem*>(Entry(menu, i).dwItemData));
  return out;
}

inline std::string Text(HMENU menu, int pos) {
  char buf[256] = {};
  Entry(menu, pos, buf, sizeof buf);
  return buf;
}

// Presses the keys, in order, once the thread's next modal loop dispatches
// the window's timer; ends any menu still open after about three seconds so
// that no test hangs.
class KeyDriver {
 public:
  KeyDriver(HWND window, std::vector<WORD> keys) : window_(window), keys_(std::move(keys)) {
    current_ = this;
    SetForegroundWindow(window);
    SetFocus(window);
    SetTimer(window_, TimerId, 50, &KeyDriver::Tick);
  }
  ~KeyDriver() {
    KillTimer(window_, TimerId);
    current_ = nullptr;
  }
  KeyDriver(const KeyDriver&) = delete;
  KeyDriver& operator=(const KeyDriver&) = delete;

  bool Sent() const { return sent_; }
  bool Forced() const { return forced_; }

 private:
  static constexpr UINT_PTR TimerId = 0x4D45;
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    KeyDriver* self = current_;
    if (!self) return;
    if (!self->sent_) {
      std::vector<INPUT> in;
      for (WORD key : self->keys_)
        for (DWORD up : {DWORD(0), DWORD(KEYEVENTF_KEYUP)}) {
          INPUT i{};
          i.type = INPUT_KEYBOARD;
          i.ki.wVk = key;
          i.ki.dwFlags = up;
          in.push_back(i);
        }
      SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
      self->sent_ = true;
    } else if (++self->ticks_ == 60) {
      self->forced_ = true;
      EndMenu();
    }
  }
  static inline KeyDriver* current_ = nullptr;
  HWND window_;
  std::vector<WORD> keys_;
  bool sent_ = false;
  bool forced_ = false;
  int ticks_ = 0;
};

}  // namespace menu_probe
