// Waiting, the message spy and the answers to message boxes.
#include "brimlo/testkit.h"

#include <map>

namespace brimlo {
namespace testkit {

bool PumpUntil(const std::function<bool()>& cond, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    // The W functions: an A loop would hand a Unicode window every typed
    // character through the code page, and lose those it cannot hold.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (cond()) return true;
    if (GetTickCount() - start >= timeoutMs) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

void PumpFor(DWORD ms) {
  PumpUntil([] { return false; }, ms);
}

namespace {
// Through the function of the window's own character set: the A function
// would turn a Unicode window into an ANSI one, whose typed characters go
// through the code page.
LONG_PTR SetProc(HWND hwnd, LONG_PTR proc) {
  return IsWindowUnicode(hwnd) ? SetWindowLongPtrW(hwnd, GWLP_WNDPROC, proc)
                               : SetWindowLongPtrA(hwnd, GWLP_WNDPROC, proc);
}

std::map<HWND, MessageSpy*>& Spies() {
  static std::map<HWND, MessageSpy*> spies;
  return spies;
}
}  // namespace

MessageSpy::MessageSpy(HWND hwnd) : hwnd_(hwnd), previous_(nullptr) {
  Spies()[hwnd] = this;
  previous_ = reinterpret_cast<WNDPROC>(SetProc(hwnd, reinterpret_cast<LONG_PTR>(&MessageSpy::Proc)));
}

MessageSpy::~MessageSpy() {
  if (hwnd_ && IsWindow(hwnd_) &&
      GetWindowLongPtrA(hwnd_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&MessageSpy::Proc))
    SetProc(hwnd_, reinterpret_cast<LONG_PTR>(previous_));
  Spies().erase(hwnd_);
}

LRESULT CALLBACK MessageSpy::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto it = Spies().find(hwnd);
  const bool wide = IsWindowUnicode(hwnd) != 0;
  if (it == Spies().end())
    return wide ? DefWindowProcW(hwnd, msg, wParam, lParam) : DefWindowProcA(hwnd, msg, wParam, lParam);
  MessageSpy* spy = it->second;
  spy->messages_.push_back({msg, wParam, lParam});
  WNDPROC previous = spy->previous_;
  if (msg == WM_NCDESTROY) {
    SetProc(hwnd, reinterpret_cast<LONG_PTR>(previous));
    spy->hwnd_ = nullptr;
    Spies().erase(it);
  }
  return wide ? CallWindowProcW(previous, hwnd, msg, wParam, lParam)
              : CallWindowProcA(previous, hwnd, msg, wParam, lParam);
}

int MessageSpy::Count(UINT msg) const {
  int n = 0;
  for (const auto& m : messages_) n += m.msg == msg;
  return n;
}

const SpiedMessage* MessageSpy::Find(UINT msg) const {
  for (const auto& m : messages_)
    if (m.msg == msg) return &m;
  return nullptr;
}

namespace {
MessageBoxAnswerer* g_answerer = nullptr;
UINT_PTR g_answerTimer = 0;
HWND g_pendingBox = nullptr;

void CALLBACK AnswerTimer(HWND, UINT, UINT_PTR, DWORD) {
  if (!g_answerer || !g_pendingBox) return;
  HWND box = g_pendingBox;
  if (!IsWindow(box) || !IsWindowVisible(box)) return;  // not up yet: try again
  g_answerer->Seen(box);
  g_pendingBox = nullptr;
  KillTimer(nullptr, g_answerTimer);
  g_answerTimer = 0;
}

LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && g_answerer && !g_pendingBox) {
    HWND hwnd = reinterpret_cast<HWND>(wParam);
    char cls[16] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (std::string(cls) == "#32770") {
      g_pendingBox = hwnd;
      g_answerTimer = SetTimer(nullptr, 0, 20, AnswerTimer);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
}  // namespace

MessageBoxAnswerer::MessageBoxAnswerer(int button) : button_(button) {
  g_answerer = this;
  g_pendingBox = nullptr;
  hook_ = SetWindowsHookExA(WH_CBT, CbtProc, nullptr, GetCurrentThreadId());
}

MessageBoxAnswerer::~MessageBoxAnswerer() {
  if (hook_) UnhookWindowsHookEx(hook_);
  if (g_answerTimer) KillTimer(nullptr, g_answerTimer);
  g_answerTimer = 0;
  g_pendingBox = nullptr;
  g_answerer = nullptr;
}

void MessageBoxAnswerer::Seen(HWND box) {
  ++shown_;
  caption_ = TextOf(box);
  text_ = MessageBoxText(box);
  if (OnShown) OnShown(box);
  HWND button = GetDlgItem(box, button_);
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(button_, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

std::string MessageBoxText(HWND box) { return TextOf(GetDlgItem(box, 0xFFFF)); }

bool PressDialogButton(HWND dialog, int id, DWORD timeoutMs) {
  HWND button = dialog ? GetDlgItem(dialog, id) : nullptr;
  if (!button) return false;
  DWORD_PTR ignored = 0;
  // BM_CLICK from another thread: the dialog may sit in a modal loop of its
  // own, so the answer arrives once the click was handled.
  return SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, timeoutMs, &ignored) != 0;
}

}  // namespace testkit
}  // namespace brimlo
