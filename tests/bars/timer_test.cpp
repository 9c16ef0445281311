// Timers: ticks at their interval on the thread that made them, none while
// disabled or after deletion (a tick already queued included), deletion
// inside the timer's own event, and changes made from another thread.
#include "brimlo/core/timer.h"

#include "support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using brimlo::TTimer;
using testing_support::PumpFor;
using testing_support::PumpUntil;

namespace {

struct Ticks {
  std::vector<DWORD> at;
  std::atomic<int> count{0};
  std::atomic<DWORD> thread{0};
};

Ticks& TicksOf(TTimer* t) { return *reinterpret_cast<Ticks*>(t->Tag); }

void Record(TTimer* t) {
  Ticks& ticks = TicksOf(t);
  ticks.at.push_back(GetTickCount());
  ticks.thread = GetCurrentThreadId();
  ++ticks.count;
}

}  // namespace

TEST(Timers, TickAtTheirIntervalAndNeverWhileDisabledOrDeleted) {
  Ticks ticks;
  TTimer timer;
  timer.Tag = reinterpret_cast<intptr_t>(&ticks);
  timer.OnTimer = Record;
  // Disabled by default: no system timer, nothing arrives.
  EXPECT_EQ(timer.GetEnabled(), 0);
  PumpFor(150);
  EXPECT_EQ(ticks.count, 0);
  EXPECT_EQ(timer.Id, 0u);

  timer.SetInterval(60);
  timer.SetEnabled(1);
  ASSERT_TRUE(PumpUntil([&] { return ticks.count >= 5; }, 3000));
  // The system holds the interval (Wine's clock counts milliseconds; a
  // Windows tick count moves in steps of about 16 ms, hence the margin).
  for (size_t i = 1; i < ticks.at.size(); ++i) EXPECT_GE(ticks.at[i] - ticks.at[i - 1], 44u) << i;
  EXPECT_EQ(ticks.thread, GetCurrentThreadId());

  // Disabled: the system timer goes at once (killing it again fails), and
  // a tick already queued runs nothing.
  const UINT_PTR id = timer.Id;
  Sleep(80);
  timer.SetEnabled(0);
  const int stoppedAt = ticks.count;
  EXPECT_EQ(timer.Id, 0u);
  EXPECT_FALSE(KillTimer(timer.Window, id));
  PumpFor(200);
  EXPECT_EQ(ticks.count, stoppedAt);
  // Interval 0 does not run it either.
  timer.SetInterval(0);
  timer.SetEnabled(1);
  PumpFor(100);
  EXPECT_EQ(ticks.count, stoppedAt);
  EXPECT_EQ(timer.Id, 0u);

  // Deleted with a tick queued: nothing runs for it.
  Ticks late;
  {
    TTimer doomed;
    doomed.Tag = reinterpret_cast<intptr_t>(&late);
    doomed.OnTimer = Record;
    doomed.SetInterval(10);
    doomed.SetEnabled(1);
    Sleep(60);
  }
  PumpFor(150);
  EXPECT_EQ(late.count, 0);

  // Deleted inside its own OnTimer: one tick, and the loop goes on safely;
  // a second timer of the thread keeps ticking.
  static Ticks own;
  TTimer* self = new TTimer;
  self->Tag = reinterpret_cast<intptr_t>(&own);
  self->OnTimer = [](TTimer* t) {
    Record(t);
    delete t;
  };
  self->SetInterval(20);
  self->SetEnabled(1);
  timer.SetInterval(30);
  const int before = ticks.count;
  ASSERT_TRUE(PumpUntil([&] { return ticks.count >= before + 5; }, 3000));
  EXPECT_EQ(own.count, 1);
}

TEST(Timers, RunOnTheThreadThatMadeThemWhateverThreadEnablesThem) {
  Ticks ticks;
  TTimer* made = nullptr;
  std::atomic<bool> ready{false}, stop{false};
  std::atomic<DWORD> worker{0};
  std::thread thread([&] {
    worker = GetCurrentThreadId();
    TTimer timer;
    timer.Tag = reinterpret_cast<intptr_t>(&ticks);
    timer.OnTimer = Record;
    timer.SetInterval(20);
    made = &timer;
    ready = true;
    while (!stop) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
  });
  while (!ready) Sleep(1);
  // Enabled from this thread: it ticks on the worker.
  made->SetEnabled(1);
  EXPECT_NE(made->Id, 0u);
  const DWORD start = GetTickCount();
  while (ticks.count < 3 && GetTickCount() - start < 3000) Sleep(5);
  EXPECT_GE(ticks.count, 3);
  EXPECT_EQ(ticks.thread, worker.load());
  made->SetEnabled(0);
  EXPECT_EQ(made->Id, 0u);
  const int stoppedAt = ticks.count;
  Sleep(150);
  EXPECT_EQ(ticks.count, stoppedAt);
  stop = true;
  thread.join();
}
