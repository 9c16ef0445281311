// Notifications around messages of other threads: a child's own notification
// runs its event wherever the message that made the child send it came from,
// while a notification that another thread forges stays refused, also when
// it arrives as the child's procedure waits for that thread.
#include <brimlo/brimlo.h>

#include "support.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace brimlo;
using testing_support::PumpUntil;

namespace {

constexpr UINT DriveControls = WM_APP + 1;  // to the GUI thread's window: change the controls
constexpr UINT ForgeNotices = WM_APP + 2;   // to the worker's window: forge their notifications

struct Scene {
  TForm form;
  TEdit edit;
  TCheckBox check;
  HWND handler = nullptr;  // a plain window of the GUI thread with a procedure of the test
  HWND worker = nullptr;   // the worker thread's window
  int changes = 0, clicks = 0;
  bool forgeInsideOnChange = false;
} * g_scene;

// Every notification the library could take for the controls' own.
void Forge(bool post) {
  const HWND form = g_scene->form.GetHandle();
  const HWND edit = g_scene->edit.GetHandle(), check = g_scene->check.GetHandle();
  const WPARAM changed = MAKEWPARAM(GetDlgCtrlID(edit), EN_CHANGE), clicked = MAKEWPARAM(GetDlgCtrlID(check), BN_CLICKED);
  if (post) {
    PostMessageA(form, WM_COMMAND, changed, reinterpret_cast<LPARAM>(edit));
    PostMessageA(form, WM_COMMAND, clicked, reinterpret_cast<LPARAM>(check));
  } else {
    SendMessageA(form, WM_COMMAND, changed, reinterpret_cast<LPARAM>(edit));
    SendMessageA(form, WM_COMMAND, clicked, reinterpret_cast<LPARAM>(check));
  }
}

LRESULT CALLBACK HandlerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != DriveControls) return DefWindowProcA(hwnd, msg, wParam, lParam);
  g_scene->edit.SetText("one");
  g_scene->edit.SetSelStart(3);
  g_scene->edit.SetSelText(" two");
  SendMessageA(g_scene->check.GetHandle(), BM_CLICK, 0, 0);
  return 1;
}

LRESULT CALLBACK WorkerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != ForgeNotices) return DefWindowProcA(hwnd, msg, wParam, lParam);
  Forge(false);
  return 1;
}

// The worker: a window of its own for the GUI thread to send to, and a job.
enum class Job { Drive, ForgeSent, ForgePosted, Serve };
std::atomic<bool> g_done;

DWORD WINAPI Worker(LPVOID job) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = WorkerProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "NoticesWorker";
  RegisterClassA(&wc);
  g_scene->worker = CreateWindowExA(0, "NoticesWorker", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  switch (*static_cast<Job*>(job)) {
    case Job::Drive:
      SendMessageA(g_scene->handler, DriveControls, 0, 0);
      break;
    case Job::ForgeSent:
      Forge(false);
      break;
    case Job::ForgePosted:
      Forge(true);
      break;
    case Job::Serve: {
      // Answers ForgeNotices until told to stop.
      MSG m;
      while (!g_done && GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
      break;
    }
  }
  DestroyWindow(g_scene->worker);
  g_scene->worker = nullptr;
  return 0;
}

class CrossThread : public ::testing::Test {
 protected:
  void SetUp() override {
    g_scene = &s;
    s.form.SetParent(nullptr);
    s.edit.SetParent(s.form.AsControl());
    s.check.SetTop(40);
    s.check.SetParent(s.form.AsControl());
    s.form.SetVisible(1);
    s.edit.OnChange = [](TEdit*) {
      ++g_scene->changes;
      if (g_scene->forgeInsideOnChange && g_scene->worker) SendMessageA(g_scene->worker, ForgeNotices, 0, 0);
    };
    s.check.OnClick = [](TCheckBox*) { ++g_scene->clicks; };
    s.handler = testing_support::MakePlainWindow(100, 100, false);
    SetWindowLongPtrA(s.handler, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HandlerProc));
  }
  void TearDown() override {
    DestroyWindow(s.handler);
    g_scene = nullptr;
  }
  // Runs the worker at a job while this thread pumps, until it ends.
  void Run(Job job) {
    g_done = false;
    HANDLE thread = CreateThread(nullptr, 0, Worker, &job, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0; }, 10000));
    CloseHandle(thread);
    testing_support::PumpFor(50);
  }
  Scene s;
};

TEST_F(CrossThread, ChangesMadeInsideAnotherThreadsSendRaiseEveryEventOnce) {
  Run(Job::Drive);
  EXPECT_EQ(s.edit.GetText(), "one two");
  EXPECT_EQ(s.changes, 2) << "SetText and SetSelText";
  EXPECT_EQ(s.check.GetChecked(), 1);
  EXPECT_EQ(s.clicks, 1);
}

TEST_F(CrossThread, NotificationsThatAnotherThreadSendsOrPostsRunNothing) {
  Run(Job::ForgeSent);
  Run(Job::ForgePosted);
  EXPECT_EQ(s.changes, 0);
  EXPECT_EQ(s.clicks, 0);
}

TEST_F(CrossThread, ANotificationForgedWhileTheChildsProcedureWaitsRunsNothing) {
  // The edit's OnChange, inside the edit's own procedure, waits for the
  // worker, which forges the edit's and the check box's notifications then.
  g_done = false;
  Job job = Job::Serve;
  HANDLE thread = CreateThread(nullptr, 0, Worker, &job, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return g_scene->worker != nullptr; }, 5000));
  s.forgeInsideOnChange = true;
  s.edit.SetText("real");
  s.forgeInsideOnChange = false;
  g_done = true;
  PostMessageA(s.worker, WM_NULL, 0, 0);
  EXPECT_TRUE(PumpUntil([&] { return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0; }, 10000));
  CloseHandle(thread);
  EXPECT_EQ(s.changes, 1) << "the real change only";
  EXPECT_EQ(s.clicks, 0);
}

}  // namespace
