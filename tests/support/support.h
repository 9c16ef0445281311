// Shared fixtures of the library's tests: a bounded message pump, a message
// spy, a message-box answerer and a window screenshot for failed tests.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Runs the thread's message loop until cond() holds or timeoutMs passed.
// Returns whether cond() held.
bool PumpUntil(const std::function<bool()>& cond, DWORD timeoutMs = 2000);
// Dispatches whatever is queued now (and what that posts) for up to ms.
void PumpFor(DWORD ms);

struct SpiedMessage {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// Subclasses a window and records every message it receives with its
// parameters, then passes it on unchanged. Removes itself when destroyed
// (before the window, or when the window goes first).
class MessageSpy {
 public:
  explicit MessageSpy(HWND hwnd);
  ~MessageSpy();
  MessageSpy(const MessageSpy&) = delete;
  MessageSpy& operator=(const MessageSpy&) = delete;

  const std::vector<SpiedMessage>& Messages() const { return messages_; }
  int Count(UINT msg) const;
  // The first recorded message with this number, or null.
  const SpiedMessage* Find(UINT msg) const;
  void Clear() { messages_.clear(); }

 private:
  static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
  HWND hwnd_;
  WNDPROC previous_;
  std::vector<SpiedMessage> messages_;
};

// While alive, answers every message box shown by this thread with the given
// button id (IDOK, IDYES, IDNO...), through a CBT hook and a timer. Records
// the count and the last box's text and caption, and calls OnShown (when set)
// with the box before answering it. Only one answerer may be active at a time.
class MessageBoxAnswerer {
 public:
  explicit MessageBoxAnswerer(int button);
  ~MessageBoxAnswerer();
  MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
  MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

  int Shown() const { return shown_; }
  const std::string& Text() const { return text_; }
  const std::string& Caption() const { return caption_; }
  std::function<void(HWND)> OnShown;
  // Internal, used by the hook.
  void Seen(HWND box);

 private:
  int button_;
  int shown_ = 0;
  std::string text_, caption_;
  HHOOK hook_;
};

// Writes a 24-bit BMP of the window's screen area into the test output
// directory (BRIMLO_SHOTS or the current one); returns the path or "".
std::string SaveScreenshot(HWND hwnd, const std::string& name);

// Sets up the test process (common controls) once.
void InitTestProcess();

// Registers (once) and creates a plain top-level window with DefWindowProcA,
// for tests that need any window as a parent or owner. Visible when asked.
HWND MakePlainWindow(int width = 300, int height = 200, bool visible = true);

}  // namespace testing_support
