#include "support.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace testing_support {

std::string SaveScreenshot(HWND hwnd, const std::string& name) {
  const char* dir = std::getenv("BRIMLO_SHOTS");
  std::string path = std::string(dir ? dir : ".") + "\\" + name + ".bmp";
  return brimlo::testkit::SaveScreenshot(hwnd, path.c_str()) ? path : "";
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
