/*
 * Runs real modal loops and acts on them from inside. ShowModal blocks its caller, so a test first
 * builds a Scene, queues its actions with After and a Watchdog as a safety net, and only then
 * calls ShowModal, whose loop dispatches the timers that run those actions. What an action sees
 * while the loop runs is saved in locals and checked after the return. The tests share the pending
 * actions and the answer of the dialog's OnClose, which the Modal fixture resets around each test.
 */
#include "brimlo/controls/button.h"
#include "form_events.h"
#include "mouse_input.h"

#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

using brimlo::TButton;
using brimlo::TForm;
using form_events::ShowForm;
using testing_support::CentreOf;
using testing_support::ClickAt;
using testing_support::MessageSpy;
using testing_support::PumpFor;

namespace {

// One-shot actions run from thread timers, so they run inside whichever loop
// pumps at the time: here, the modal loop.
std::map<UINT_PTR, std::function<void()>> g_actions;

// Killing the timer first makes it fire once. The action is moved out and erased before it runs,
// because it may call After or start another modal loop that re-enters this function and changes
// the map. An unknown id is ignored: KillTimer does not remove a WM_TIMER already in the queue.
void CALLBACK RunAction(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  auto it = g_actions.find(id);
  if (it == g_actions.end()) return;
  std::function<void()> action = std::move(it->second);
  g_actions.erase(it);
  action();
}

void After(UINT ms, std::function<void()> action) {
  // With no window, SetTimer picks a new id, which becomes the key. The timer cannot fire before
  // the action is stored, since that takes a message loop on this thread.
  g_actions[SetTimer(nullptr, 0, ms, RunAction)] = std::move(action);
}

// What the dialog's OnClose answers.
int g_closeAction = 1;

// Sent, not posted, so the close has been handled when this returns.
void PressCloseBox(TForm& f) { SendMessageA(f.GetHandle(), WM_SYSCOMMAND, SC_CLOSE, 0); }

// Asks the window, not the form's record; a form without a window counts as disabled.
bool Enabled(TForm& f) { return IsWindowEnabled(f.GetHandle()) != 0; }

// A main form (active), a second library form, a window of no library class
// and a hidden dialog form with a push button, as an application has them
// just before it shows the dialog modally.
struct Scene {
  TForm main, other, dialog;
  TButton ok;
  HWND plain = nullptr;

  Scene() {
    other.SetParent(nullptr);
    other.SetVisible(1);
    plain = testing_support::MakePlainWindow();
    dialog.SetLeft(120);
    dialog.SetTop(80);
    dialog.SetParent(nullptr);
    // Reads the global at the moment of closing, so a test can change the answer while the loop is
    // running.
    dialog.OnClose = [](TForm*, int& action) { action = g_closeAction; };
    ok.SetLeft(20);
    ok.SetTop(20);
    ok.SetText("OK");
    ok.SetParent(dialog.AsControl());
    // Shown last so that it ends up as the active window, which the tests expect to be active
    // again after the modal form ends.
    ShowForm(main);
  }
  // No library object owns this window, so it is destroyed by hand.
  ~Scene() { DestroyWindow(plain); }
};

// Ends a stuck modal loop by hiding the forms, and fails the test.
class Modal : public ::testing::Test {
 protected:
  void SetUp() override { g_closeAction = 1; }
  void TearDown() override {
    // Pending actions refer to locals of the test, which are gone by now; they must not run in a
    // later loop.
    for (auto& action : g_actions) KillTimer(nullptr, action.first);
    g_actions.clear();
  }
  // Holds plain pointers, so the forms must outlive the timer or TearDown must run before they go.
  static void Watchdog(std::vector<TForm*> forms, UINT ms = 5000) {
    After(ms, [forms] {
      ADD_FAILURE() << "the modal loop did not end; the watchdog hid the form";
      for (TForm* f : forms) f->SetVisible(0);
    });
  }
};

}  // namespace

TEST_F(Modal, OtherLibraryWindowsAreDisabledWhileTheButtonResultIsAwaited) {
  Scene s;
  s.main.Control.SetHint("a tooltip window of the thread");
  s.main.Control.SetShowHint(1);
  HWND tip = s.main.Control.GetToolTipHandle();
  s.other.SetEnabled(0);  // disabled before: it stays so afterwards
  // The button's result travels as a window property, a small number stored in place of a handle.
  // Clicking the button makes ShowModal return this 7.
  SetPropA(s.ok.GetHandle(), "ModalResult", reinterpret_cast<HANDLE>(7));
  // Kept aside because GetHandle answers null once closing has destroyed the window.
  const HWND dialogWindow = s.dialog.GetHandle();

  struct {
    // The starting values are the opposite of what is expected, so an action that never ran cannot
    // pass.
    bool ran = false, main = true, other = true, plain = false, tip = false, dialog = false, button = false;
    int modal = 0;
    HWND active = nullptr;
  } during;
  After(100, [&] {
    during.ran = true;
    during.main = Enabled(s.main);
    during.other = Enabled(s.other);
    during.plain = IsWindowEnabled(s.plain) != 0;
    // If no tooltip window exists there is nothing to disable, and the check passes.
    during.tip = !tip || IsWindowEnabled(tip);
    during.dialog = Enabled(s.dialog);
    during.button = IsWindowEnabled(s.ok.GetHandle()) != 0;
    during.modal = s.dialog.Modal;
    during.active = GetActiveWindow();
    // Comes last: the click ends the loop, and the state above has to be sampled before that.
    ClickAt(CentreOf(s.ok.GetHandle()));
  });
  Watchdog({&s.dialog});
  EXPECT_EQ(s.dialog.ShowModal(), 7);

  ASSERT_TRUE(during.ran);
  EXPECT_FALSE(during.main);
  EXPECT_FALSE(during.other);
  EXPECT_TRUE(during.plain) << "a window of no library class is left alone";
  EXPECT_TRUE(during.tip) << "a tooltip is not a control";
  EXPECT_TRUE(during.dialog);
  EXPECT_TRUE(during.button) << "children of the modal form stay usable";
  EXPECT_EQ(during.modal, 1);
  EXPECT_EQ(during.active, dialogWindow);

  EXPECT_FALSE(IsWindow(dialogWindow)) << "close action 1 destroys the window";
  EXPECT_EQ(s.dialog.GetHandle(), nullptr) << "and the record forgets it";
  EXPECT_EQ(s.dialog.Modal, 0);
  EXPECT_TRUE(Enabled(s.main));
  EXPECT_FALSE(Enabled(s.other));
  EXPECT_EQ(s.other.GetEnabled(), 0);
  EXPECT_TRUE(IsWindowEnabled(s.plain));
  EXPECT_EQ(GetActiveWindow(), s.main.GetHandle());
}

TEST_F(Modal, LoopEndsWhenTheFormStopsBeingVisible) {
  struct Case {
    const char* name;
    // ShowModal does not clear it. The 4 and the 6 below come back because nothing else stores a
    // result, while a click on the button replaces the 5.
    int preset;      // ModalResult before ShowModal
    int property;    // "ModalResult" of the button, -1 for none
    int closeAction;
    void (*end)(Scene&);
    int expected;
  } cases[] = {
      {"OK button", 0, 1, 1, [](Scene& s) { ClickAt(CentreOf(s.ok.GetHandle())); }, 1},
      {"button's own result", 5, -1, 1,
       [](Scene& s) {
         s.ok.ModalResult = brimlo::ModalResultYes;
         ClickAt(CentreOf(s.ok.GetHandle()));
       },
       brimlo::ModalResultYes},
      {"close box on a new form", 0, -1, 1, [](Scene& s) { PressCloseBox(s.dialog); }, 0},
      {"close box keeps the result", 4, 1, 1, [](Scene& s) { PressCloseBox(s.dialog); }, 4},
      {"close that only hides", 0, 2, 3, [](Scene& s) { PressCloseBox(s.dialog); }, 0},
      {"button with a close that only hides", 0, 2, 3, [](Scene& s) { ClickAt(CentreOf(s.ok.GetHandle())); }, 2},
      {"application stores a result and hides",  0, -1, 1,
       [](Scene& s) {
         s.dialog.ModalResult = 9;
         s.dialog.SetVisible(0);
       },
       9},
      {"window destroyed by other means", 6, -1, 1, [](Scene& s) { DestroyWindow(s.dialog.GetHandle()); }, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    g_closeAction = c.closeAction;
    s.dialog.ModalResult = c.preset;
    if (c.property >= 0) SetPropA(s.ok.GetHandle(), "ModalResult", reinterpret_cast<HANDLE>(c.property));
    // Capturing by reference works because ShowModal returns before this round's locals go.
    After(100, [&] { c.end(s); });
    Watchdog({&s.dialog});
    EXPECT_EQ(s.dialog.ShowModal(), c.expected);
    EXPECT_EQ(s.dialog.GetVisible(), 0);
    EXPECT_EQ(s.dialog.Modal, 0);
    EXPECT_TRUE(Enabled(s.main));
    EXPECT_TRUE(Enabled(s.other));
    // The fixture calls this only once, after the whole test. Without the call here, this round's
    // watchdog would still point at a destroyed Scene while the next round's loop runs.
    TearDown();
  }
}

TEST_F(Modal, RefusedAndMinimisingClosesKeepTheLoopRunning) {
  Scene s;
  struct Step {
    bool visible, iconic, mainEnabled;
    int modal;
  };
  std::vector<Step> steps;
  auto record = [&] {
    steps.push_back({IsWindowVisible(s.dialog.GetHandle()) != 0, IsIconic(s.dialog.GetHandle()) != 0,
                     Enabled(s.main), s.dialog.Modal});
  };
  // Each step queues the next from inside the loop, which leaves it 100 ms to go on after a close.
  // A loop that wrongly ended on the refused or minimising close would not record the two steps
  // expected below.
  After(100, [&] {
    g_closeAction = 0;
    PressCloseBox(s.dialog);
    After(100, [&] {
      record();
      g_closeAction = 2;
      PressCloseBox(s.dialog);
      After(100, [&] {
        record();
        g_closeAction = 1;
        PressCloseBox(s.dialog);
      });
    });
  });
  Watchdog({&s.dialog});
  s.dialog.ModalResult = 3;
  EXPECT_EQ(s.dialog.ShowModal(), 3);
  // Must be fatal, as the checks below index both entries.
  ASSERT_EQ(steps.size(), 2u);
  // Refused: still shown and modal, the others still disabled.
  EXPECT_TRUE(steps[0].visible);
  EXPECT_FALSE(steps[0].iconic);
  EXPECT_FALSE(steps[0].mainEnabled);
  EXPECT_EQ(steps[0].modal, 1);
  // Minimised: a minimised window is still visible, so the loop goes on.
  EXPECT_TRUE(steps[1].visible);
  EXPECT_TRUE(steps[1].iconic);
  EXPECT_FALSE(steps[1].mainEnabled);
  EXPECT_EQ(steps[1].modal, 1);
  EXPECT_TRUE(Enabled(s.main));
}

TEST_F(Modal, InnerModalFormGivesBackOnlyWhatItDisabled) {
  Scene s;
  TForm inner;
  inner.SetLeft(200);
  inner.SetTop(150);
  inner.SetParent(nullptr);
  struct {
    bool ran = false, mainDuringInner = true, dialogDuringInner = true;
    bool mainAfterInner = false, dialogAfterInner = false, dialogVisibleAfterInner = false;
    int innerModal = 0, outerModal = 0, innerResult = -1, outerModalAfterInner = 0;
    HWND activeAfterInner = nullptr;
  } seen;
  // This action runs inside the outer loop and starts the inner one, so two ShowModal calls are on
  // the stack at once. The action that ends the inner form is queued first, because
  // inner.ShowModal blocks until the form is hidden.
  After(100, [&] {
    After(100, [&] {
      seen.ran = true;
      seen.mainDuringInner = Enabled(s.main);
      seen.dialogDuringInner = Enabled(s.dialog);
      seen.innerModal = inner.Modal;
      seen.outerModal = s.dialog.Modal;
      inner.SetVisible(0);
    });
    inner.ModalResult = 11;
    seen.innerResult = inner.ShowModal();
    // The inner pass gives back only what it disabled, the outer form: the
    // outer form's own disabled windows stay disabled while its loop runs.
    seen.mainAfterInner = Enabled(s.main);
    seen.dialogAfterInner = Enabled(s.dialog);
    seen.dialogVisibleAfterInner = IsWindowVisible(s.dialog.GetHandle()) != 0;
    seen.outerModalAfterInner = s.dialog.Modal;
    seen.activeAfterInner = GetActiveWindow();
    // Reached only after the inner loop has returned; this ends the outer one.
    s.dialog.SetVisible(0);
  });
  // Both forms are hidden, since hiding the outer one alone would leave the inner loop running.
  Watchdog({&inner, &s.dialog});
  EXPECT_EQ(s.dialog.ShowModal(), 0);

  ASSERT_TRUE(seen.ran);
  EXPECT_FALSE(seen.mainDuringInner);
  EXPECT_FALSE(seen.dialogDuringInner);
  EXPECT_EQ(seen.innerModal, 1);
  EXPECT_EQ(seen.outerModal, 1);
  EXPECT_EQ(seen.innerResult, 11);
  EXPECT_FALSE(seen.mainAfterInner);
  EXPECT_TRUE(seen.dialogAfterInner);
  EXPECT_TRUE(seen.dialogVisibleAfterInner);
  EXPECT_EQ(seen.outerModalAfterInner, 1);
  EXPECT_EQ(seen.activeAfterInner, s.dialog.GetHandle());

  EXPECT_TRUE(Enabled(s.main));
  EXPECT_TRUE(Enabled(s.other));
  EXPECT_TRUE(Enabled(inner));
  EXPECT_EQ(GetActiveWindow(), s.main.GetHandle());
}

TEST_F(Modal, QuitEndsTheLoopAndReachesTheApplicationsLoop) {
  Scene s;
  s.dialog.ModalResult = 3;
  // The modal loop takes WM_QUIT off the queue, so it has to post it again with the same code for
  // the loop below to find 42.
  After(100, [] { PostQuitMessage(42); });
  Watchdog({&s.dialog});
  EXPECT_EQ(s.dialog.ShowModal(), 3);
  // Quitting hides the dialog but keeps its window, unlike a close answered with action 1.
  EXPECT_TRUE(IsWindow(s.dialog.GetHandle()));
  EXPECT_FALSE(IsWindowVisible(s.dialog.GetHandle()));
  EXPECT_EQ(s.dialog.Modal, 0);
  EXPECT_TRUE(Enabled(s.main));
  EXPECT_TRUE(Enabled(s.other));
  EXPECT_EQ(GetActiveWindow(), s.main.GetHandle());

  // The application's own loop, bounded.
  bool quit = false;
  WPARAM code = 0;
  DWORD start = GetTickCount();
  // Unsigned subtraction keeps the 2 second limit right even if the tick count wraps around.
  while (!quit && GetTickCount() - start < 2000) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        quit = true;
        code = msg.wParam;
        // Leaves only the inner loop; the quit flag ends the outer one.
        break;
      }
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    // Sleeps until input arrives or 10 ms pass, instead of spinning.
    if (!quit) MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  ASSERT_TRUE(quit);
  EXPECT_EQ(code, 42u);
}

TEST_F(Modal, CharactersTypedInTheModalFormArrive) {
  Scene s;
  // Static, so the handler can reach it without a capture; it is cleared because it outlives the
  // call.
  static std::string typed;
  typed.clear();
  s.dialog.OnKeyPress = [](TForm* f, char c) {
    typed += c;
    if (typed.size() == 2) f->SetVisible(0);
  };
  After(100, [] {
    for (WORD vk : {WORD('H'), WORD('I')}) {
      INPUT in[2]{};
      in[0].type = in[1].type = INPUT_KEYBOARD;
      in[0].ki.wVk = in[1].ki.wVk = vk;
      in[1].ki.dwFlags = KEYEVENTF_KEYUP;
      SendInput(2, in, sizeof(INPUT));
    }
  });
  Watchdog({&s.dialog});
  s.dialog.ShowModal();
  EXPECT_EQ(typed, "hi");
}

TEST_F(Modal, FormThatCannotRunALoopReturnsAtOnceAndTouchesNothing) {
  struct Case {
    const char* name;
    void (*prepare)(Scene&);
  } cases[] = {
      {"no window", [](Scene& s) { s.dialog.Control.DestroyHandle(); }},
      {"already visible", [](Scene& s) { s.dialog.SetVisible(1); }},
      {"window closed and destroyed", [](Scene& s) { SendMessageA(s.dialog.GetHandle(), WM_CLOSE, 0, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    c.prepare(s);
    // Saved per case, because one case starts with the dialog visible and ShowModal must leave
    // that as it was.
    const int visible = s.dialog.Control.Visible;
    s.dialog.ModalResult = 5;
    // Disabling and re-enabling the main form would leave no trace in its final state, so the
    // messages themselves are counted.
    MessageSpy spy(s.main.GetHandle());
    Watchdog({&s.dialog});
    EXPECT_EQ(s.dialog.ShowModal(), 0);
    EXPECT_EQ(s.dialog.Modal, 0);
    EXPECT_EQ(s.dialog.Control.Visible, visible);
    EXPECT_EQ(spy.Count(WM_ENABLE), 0) << "other windows were disabled and enabled";
    EXPECT_EQ(s.dialog.ModalResult, 5);
    TearDown();
  }
}

TEST_F(Modal, IdleLoopSleepsAndWakesWhenAnotherThreadHidesTheForm) {
  Scene s;
  // The other thread gets only the window handle and never touches the form object.
  HWND dialog = s.dialog.GetHandle();
  Watchdog({&s.dialog});
  // The only way to hide the form without a message posted to this thread:
  // the loop must wake for the messages that ShowWindow sends across threads.
  std::thread hider([dialog] {
    // Long enough for the loop to go idle. The lower bound of 700 ms on the wall time shows that
    // ShowModal really waited for the hide.
    Sleep(800);
    ShowWindow(dialog, SW_HIDE);
  });
  FILETIME created, exited, kernel0, user0, kernel1, user1;
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel0, &user0);
  DWORD start = GetTickCount();
  s.dialog.ShowModal();
  DWORD wall = GetTickCount() - start;
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel1, &user1);
  // Joined only after ShowModal returns: ShowWindow on another thread's window waits for that
  // thread to handle its messages.
  hider.join();
  auto ticks = [](const FILETIME& t) { return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  // FILETIME counts 100 ns units, so 10000 make a millisecond. With a wait of about 800 ms, the
  // limit below allows some 200 ms of CPU time.
  double cpuMs = double(ticks(kernel1) - ticks(kernel0) + ticks(user1) - ticks(user0)) / 10000.0;
  EXPECT_LT(wall, 2000u) << "the loop did not wake when the form was hidden";
  EXPECT_GE(wall, 700u);
  // A polling loop would use the whole span.
  EXPECT_LT(cpuMs, 0.25 * wall) << cpuMs << " ms of CPU in " << wall << " ms";
}
