#include "support.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace testing_support {

bool PumpUntil(const std::function<bool()>& cond, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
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
std::map<HWND, MessageSpy*>& Spies() {
  static std::map<HWND, MessageSpy*> spies;
  return spies;
}
}  // namespace

MessageSpy::MessageSpy(HWND hwnd) : hwnd_(hwnd), previous_(nullptr) {
  Spies()[hwnd] = this;
  previous_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MessageSpy::Proc)));
}

MessageSpy::~MessageSpy() {
  if (hwnd_ && IsWindow(hwnd_) &&
      GetWindowLongPtrA(hwnd_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&MessageSpy::Proc))
    SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
  Spies().erase(hwnd_);
}

LRESULT CALLBACK MessageSpy::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto it = Spies().find(hwnd);
  if (it == Spies().end()) return DefWindowProcA(hwnd, msg, wParam, lParam);
  MessageSpy* spy = it->second;
  spy->messages_.push_back({msg, wParam, lParam});
  WNDPROC previous = spy->previous_;
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    spy->hwnd_ = nullptr;
    Spies().erase(it);
  }
  return CallWindowProcA(previous, hwnd, msg, wParam, lParam);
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
  char buf[1024] = {};
  GetWindowTextA(box, buf, sizeof buf);
  caption_ = buf;
  // The text is the static control with id 0xFFFF.
  buf[0] = 0;
  GetDlgItemTextA(box, 0xFFFF, buf, sizeof buf);
  text_ = buf;
  if (OnShown) OnShown(box);
  HWND button = GetDlgItem(box, button_);
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(button_, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

std::string SaveScreenshot(HWND hwnd, const std::string& name) {
  RECT r{};
  if (!hwnd || !GetWindowRect(hwnd, &r)) return "";
  int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return "";
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  std::string path;
  if (bmp) {
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    SelectObject(mem, old);
    const char* dir = std::getenv("BRIMLO_SHOTS");
    path = std::string(dir ? dir : ".") + "\\" + name + ".bmp";
    DWORD stride = (static_cast<DWORD>(w) * 3 + 3) & ~3u;
    DWORD imageSize = stride * static_cast<DWORD>(h);
    BITMAPFILEHEADER fh{};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    fh.bfSize = fh.bfOffBits + imageSize;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
      std::fwrite(&fh, sizeof fh, 1, f);
      std::fwrite(&bi.bmiHeader, sizeof(BITMAPINFOHEADER), 1, f);
      std::fwrite(bits, 1, imageSize, f);
      std::fclose(f);
    } else {
      path.clear();
    }
    DeleteObject(bmp);
  }
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return path;
}

void InitTestProcess() {
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_TAB_CLASSES};
  InitCommonControlsEx(&icc);
}

HWND MakePlainWindow(int width, int height, bool visible) {
  static ATOM atom = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "BrimloTestPlain";
    return RegisterClassExA(&wc);
  }();
  (void)atom;
  return CreateWindowExA(0, "BrimloTestPlain", "plain", WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0),
                         50, 50, width, height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

}  // namespace testing_support

namespace {
// A failed test leaves a picture of each visible window of the process, to
// see what the user would have seen (BRIMLO_SHOTS or the working folder).
struct Shots {
  std::string base;
  int n;
};

BOOL CALLBACK ShootWindow(HWND hwnd, LPARAM lp) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != GetCurrentProcessId() || !IsWindowVisible(hwnd)) return TRUE;
  auto* shots = reinterpret_cast<Shots*>(lp);
  std::string path =
      testing_support::SaveScreenshot(hwnd, shots->base + "-" + std::to_string(++shots->n));
  if (!path.empty()) std::fprintf(stderr, "screenshot: %s\n", path.c_str());
  return TRUE;
}

// Taken at the first failed check of a test, while its windows still exist.
class ScreenshotOnFailure : public ::testing::EmptyTestEventListener {
  bool shot_ = false;
  void OnTestStart(const ::testing::TestInfo&) override { shot_ = false; }
  void OnTestPartResult(const ::testing::TestPartResult& result) override {
    if (shot_ || !result.failed()) return;
    shot_ = true;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!info) return;
    Shots shots{std::string(info->test_suite_name()) + "." + info->name(), 0};
    EnumWindows(ShootWindow, reinterpret_cast<LPARAM>(&shots));
  }
};

// A crash ends the test process at once with a message, instead of waiting
// for a debugger until the test's timeout.
LONG WINAPI ReportCrash(EXCEPTION_POINTERS* e) {
  std::fprintf(stderr, "crash: exception %08lx at %p\n",
               static_cast<unsigned long>(e->ExceptionRecord->ExceptionCode),
               e->ExceptionRecord->ExceptionAddress);
  std::fflush(stderr);
  TerminateProcess(GetCurrentProcess(), 3);
  return EXCEPTION_EXECUTE_HANDLER;
}
}  // namespace

// Every test executable starts here: common controls first, then the tests.
int main(int argc, char** argv) {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  SetUnhandledExceptionFilter(ReportCrash);
  testing_support::InitTestProcess();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ScreenshotOnFailure);
  return RUN_ALL_TESTS();
}
