// A second program attacks a form and its buttons (tests/hardening/hostile):
// nothing it sends or posts clicks, creates or stalls anything, and its own
// "TButton" window is no control of ours.
#include <brimlo/brimlo.h>

#include "support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

using namespace brimlo;
using testing_support::PumpFor;

namespace {
// Handlers here are lambdas without captures, so their counts live at namespace scope, and the
// test that uses them resets them first.
int g_created, g_clicks[2];

// A callback for EnumWindows: FALSE ends the search with the window stored through the pointer in
// found, TRUE goes on to the next window. The process check keeps a window of this program with
// the same caption from matching.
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

// Starts tests/hardening/hostile with these arguments (window handles in
// hexadecimal) and pumps until it ends or 15 s pass; calls each round after
// pumping. Answers its exit code, or -1 when it did not start or end.
template <class Round>
long RunHostile(std::initializer_list<HWND> windows, const char* mode, Round round) {
  char exe[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  std::string command = exe;
  // The helper is looked for in this executable's own directory. The quotes keep a path with
  // spaces together as one argument.
  command = "\"" + command.substr(0, command.find_last_of("\\/") + 1) + "brimlo_hostile.exe\"";
  // The mode must come before the handles, because the other program looks for it in its first
  // argument.
  if (mode) command += std::string(" ") + mode;
  for (HWND window : windows) {
    char handle[24];
    std::snprintf(handle, sizeof handle, " %lx", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(window)));
    command += handle;
  }
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return -1;
  const DWORD start = GetTickCount();
  // Polling with a zero wait keeps this thread pumping, so that messages the other program sends
  // get answered. The unsigned subtraction stays right when the tick count wraps.
  while (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT && GetTickCount() - start < 15000) {
    PumpFor(10);
    round();
  }
  // Running out of time leaves STILL_ACTIVE here, which becomes -1 below.
  DWORD exitCode = STILL_ACTIVE;
  GetExitCodeProcess(pi.hProcess, &exitCode);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  // Messages posted shortly before the process ended may still be queued, so they are handled
  // before the caller checks anything.
  PumpFor(50);
  return exitCode == STILL_ACTIVE ? -1 : static_cast<long>(exitCode);
}

// Asks the window itself, not its record. The message numbers are parameters so that list boxes
// and combo boxes share the code.
std::vector<std::string> WindowStrings(HWND window, UINT countMsg, UINT lengthMsg, UINT textMsg) {
  std::vector<std::string> out;
  const int n = static_cast<int>(SendMessageA(window, countMsg, 0, 0));
  for (int i = 0; i < n; ++i) {
    // One more than the length leaves room for the terminating null, and the resize drops it
    // again: "zz" gets 3 characters, then keeps 2.
    std::string s(static_cast<size_t>(SendMessageA(window, lengthMsg, i, 0)) + 1, '\0');
    s.resize(static_cast<size_t>(SendMessageA(window, textMsg, i, reinterpret_cast<LPARAM>(&s[0]))));
    out.push_back(s);
  }
  return out;
}

std::vector<std::string> StringsOf(const TStringList& list) {
  return std::vector<std::string>(list.Items, list.Items + list.Count);
}
}  // namespace

TEST(Hostile, ASecondProgramRunsNothingAndStallsNothing) {
  TForm form;
  TButton a, b;
  g_created = 0;
  g_clicks[0] = g_clicks[1] = 0;
  // Set before the window is made, so that its one creation is counted and a second would show as
  // 2.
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

  // Pump while it works; no message it sent may make this program wait for
  // it, so every round of pumping returns at once.
  HWND foreign = nullptr;
  DWORD longestRound = 0;
  DWORD before = GetTickCount();
  const long exitCode = RunHostile({form.GetHandle(), a.GetHandle(), b.GetHandle()}, nullptr, [&] {
    // Measures from the end of the last callback to the start of this one, so the window search
    // below is not counted as pumping.
    longestRound = std::max(longestRound, GetTickCount() - before);
    // Searched for each round until found, as the window appears late. The handle is kept after
    // the window is gone, for the check at the end.
    if (!foreign) EnumWindows(FindHostile, reinterpret_cast<LPARAM>(&foreign));
    if (foreign) {
      EXPECT_EQ(ControlOfWindow(foreign), nullptr) << "another program's TButton is no control of ours";
    }
    before = GetTickCount();
  });
  EXPECT_EQ(exitCode, 0) << "the hostile program ran to its end";

  EXPECT_NE(foreign, nullptr) << "the hostile window was seen";
  // The other program sleeps for 2000 ms, so a round that waited for it would go well past this
  // limit.
  EXPECT_LT(longestRound, 1000u) << "a message naming the silent window stalled the pump";
  EXPECT_EQ(g_created, 1) << "OnCreate ran again";
  EXPECT_EQ(g_clicks[0], 0);
  EXPECT_EQ(g_clicks[1], 0);
  // The form believes its window, not the lie about its position.
  RECT r{};
  GetWindowRect(form.GetHandle(), &r);
  EXPECT_EQ(form.GetLeft(), r.left);
  EXPECT_EQ(form.GetWidth(), r.right - r.left);
  // 5000 is the x of the forged WINDOWPOS.
  EXPECT_NE(form.GetLeft(), 5000);

  // The buttons still work for the user.
  SendMessageA(a.GetHandle(), BM_CLICK, 0, 0);
  SendMessageA(b.GetHandle(), BM_CLICK, 0, 0);
  EXPECT_EQ(g_clicks[0], 1);
  EXPECT_EQ(g_clicks[1], 1);
}

TEST(Hostile, RecordsTellWhatTheWindowsHoldAfterASecondProgramChangedThem) {
  TForm form;
  TListBox list;
  TComboBox combo;
  TProgressBar bar;
  form.SetParent(nullptr);
  list.SetParent(form.AsControl());
  combo.SetTop(110);
  combo.SetParent(form.AsControl());
  bar.SetTop(150);
  bar.SetParent(form.AsControl());
  form.SetVisible(1);
  list.Items.SetText("a\nb\nc\nd");
  combo.Items.SetText("a\nb\nc\nd");
  // Index 0 and position 20 differ from the 2 and 700 the other program sets, so a stale record
  // cannot pass.
  list.SetItemIndex(0);
  combo.SetItemIndex(0);
  bar.SetPosition(20);

  // The handles must be in the order the other program reads them: list box, combo box, progress
  // bar.
  ASSERT_EQ(RunHostile({list.GetHandle(), combo.GetHandle(), bar.GetHandle()}, "lists", [] {}), 0);

  const std::vector<std::string> listHolds = WindowStrings(list.GetHandle(), LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
  const std::vector<std::string> comboHolds =
      WindowStrings(combo.GetHandle(), CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
  EXPECT_EQ(listHolds, (std::vector<std::string>{"b", "c", "zz", "d"})) << "the second program changed the window";
  EXPECT_EQ(comboHolds, (std::vector<std::string>{"b", "c", "zz", "d", "end"}));
  EXPECT_EQ(StringsOf(list.Items), listHolds);
  EXPECT_EQ(StringsOf(combo.Items), comboHolds);
  EXPECT_EQ(list.GetItemIndex(), 2);
  EXPECT_EQ(list.Items.GetStrings(list.GetItemIndex()), "zz");
  EXPECT_EQ(combo.GetItemIndex(), 2);
  EXPECT_EQ(combo.GetText(), "zz");
  EXPECT_EQ(bar.GetMin(), 0);
  EXPECT_EQ(bar.GetMax(), 1000);
  EXPECT_EQ(bar.GetPosition(), 700);

  // The windows follow the next changes of the records from there.
  list.Items.Delete(0);
  // From b, c, zz, d the deletion left c, zz, d; this gives c, zz, d, e, and the next line
  // replaces zz.
  list.Items.Add("e");
  list.Items.SetStrings(1, "ZZ");
  // b, c, zz, d, end becomes end, c, zz, d, b, and deleting index 1 then removes c.
  combo.Items.Exchange(0, 4);
  combo.Items.Delete(1);
  EXPECT_EQ(WindowStrings(list.GetHandle(), LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT),
            (std::vector<std::string>{"c", "ZZ", "d", "e"}));
  EXPECT_EQ(WindowStrings(combo.GetHandle(), CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT),
            (std::vector<std::string>{"end", "zz", "d", "b"}));
  bar.SetPosition(900);
  // Holds only if the window still has the 0 to 1000 range; a maximum of 100 would cut the
  // position off.
  EXPECT_EQ(SendMessageA(bar.GetHandle(), PBM_GETPOS, 0, 0), 900) << "within the window's range";
  bar.SetMin(950);
  // With FALSE, PBM_GETRANGE answers the high limit.
  EXPECT_EQ(SendMessageA(bar.GetHandle(), PBM_GETRANGE, FALSE, 0), 1000) << "the window's Max stays";
  // 900 lies below the new minimum, so the position rises to 950.
  EXPECT_EQ(bar.GetPosition(), 950);
}
