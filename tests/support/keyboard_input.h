// Real keyboard input for tests: keys go through SendInput to whichever
// window has the focus, as a user's would. Text is typed with the test kit's
// TypeText.
#pragma once

#include <windows.h>

#include <vector>

namespace testing_support {

// Presses and releases a virtual key, holding the modifier keys given (VK_
// codes such as VK_CONTROL, VK_SHIFT, VK_MENU) around it.
inline void PressKey(WORD key, std::vector<WORD> modifiers = {}) {
  std::vector<INPUT> in;
  auto add = [&](WORD vk, DWORD flags) {
    INPUT i{};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = vk;
    i.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    i.ki.dwFlags = flags;
    in.push_back(i);
  };
  for (WORD m : modifiers) add(m, 0);
  add(key, 0);
  add(key, KEYEVENTF_KEYUP);
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) add(*it, KEYEVENTF_KEYUP);
  SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

}  // namespace testing_support
