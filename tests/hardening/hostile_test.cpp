// A second program attacks a form and its buttons (tests/hardening/hostile):
// nothing it sends or posts clicks, creates or stalls anything, and its own
// "TButton" window is no control of ours.
#include <brimlo/brimlo.h>

#include "support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

using namespace brimlo;
using testing_support::PumpFor;

namespace {
int g_created, g_clicks[2];

BOOL CALLBACK FindHostile(HWND window, LPARAM found) {
  char caption[16] = {};
  GetWindowTextA(window, caption, sizeof caption);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (std::string(caption) == "hostile" && process != GetCurrentProcessId()) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}
}  // namespace

TEST(Hostile, ASecondProgramRunsNothingAndStallsNothing) {
  TForm form;
  TButton a, b;
  g_created = 0;
  g_clicks[0] = g_clicks[1] = 0;
  form.OnCreate = [](TForm*) { ++g_created; };
  a.OnClick = [](TButton*) { ++g_clicks[0]; };
  b.OnClick = [](TButton*) { ++g_clicks[1]; };
  form.SetLeft(50);
  form.SetTop(60);
  form.SetParent(nullptr);
  a.SetParent(form.AsControl());
  b.SetTop(40);
  b.SetParent(form.AsControl());
  form.SetVisible(1);
  ASSERT_EQ(g_created, 1);

  char exe[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  std::string command = exe;
  command = "\"" + command.substr(0, command.find_last_of("\\/") + 1) + "brimlo_hostile.exe\"";
  char handles[64];
  std::snprintf(handles, sizeof handles, " %lx %lx %lx", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(form.GetHandle())),
                static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(a.GetHandle())),
                static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(b.GetHandle())));
  command += handles;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
      << command;

  // Pump while it works; no message it sent may make this program wait for
  // it, so every round of pumping returns at once.
  HWND foreign = nullptr;
  DWORD longestRound = 0;
  const DWORD start = GetTickCount();
  while (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT && GetTickCount() - start < 15000) {
    const DWORD before = GetTickCount();
    PumpFor(10);
    longestRound = std::max(longestRound, GetTickCount() - before);
    if (!foreign) EnumWindows(FindHostile, reinterpret_cast<LPARAM>(&foreign));
    if (foreign) {
      EXPECT_EQ(ControlOfWindow(foreign), nullptr) << "another program's TButton is no control of ours";
    }
  }
  DWORD exitCode = 1;
  GetExitCodeProcess(pi.hProcess, &exitCode);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  EXPECT_EQ(exitCode, 0u) << "the hostile program ran to its end";
  PumpFor(50);

  EXPECT_NE(foreign, nullptr) << "the hostile window was seen";
  EXPECT_LT(longestRound, 1000u) << "a message naming the silent window stalled the pump";
  EXPECT_EQ(g_created, 1) << "OnCreate ran again";
  EXPECT_EQ(g_clicks[0], 0);
  EXPECT_EQ(g_clicks[1], 0);
  // The form believes its window, not the lie about its position.
  RECT r{};
  GetWindowRect(form.GetHandle(), &r);
  EXPECT_EQ(form.GetLeft(), r.left);
  EXPECT_EQ(form.GetWidth(), r.right - r.left);
  EXPECT_NE(form.GetLeft(), 5000);

  // The buttons still work for the user.
  SendMessageA(a.GetHandle(), BM_CLICK, 0, 0);
  SendMessageA(b.GetHandle(), BM_CLICK, 0, 0);
  EXPECT_EQ(g_clicks[0], 1);
  EXPECT_EQ(g_clicks[1], 1);
}
