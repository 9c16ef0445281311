/*
 * Checks how a window message finds the control that owns the window, using real windows of two
 * test kinds. A control is published in PendingCreation while its window is created, gets bound to
 * that window, and is answered by ControlOfWindow from then on. The tests follow this path through
 * early creation messages, mouse blocking, notifications reflected to the child, windows made with
 * no pending control, and foreign windows. The last two cover what a destroyed control leaves
 * behind: links, brushes and a dead window.
 */
#include "core/window_proc.h"

#include <gtest/gtest.h>

#include "support.h"
#include "test_kinds.h"

using brimlo::ClassOf;
using brimlo::ControlOfWindow;
using brimlo::PendingCreation;
using brimlo::TControl;
using testing_support::TTestButton;
using testing_support::TTestWindow;

namespace {

// Creates the kind's window the way the library does: the control is pending
// while CreateWindowExA runs.
template <class Kind>
HWND CreateFor(Kind& kind, HWND parent = nullptr, int id = 0) {
  TControl& c = kind.Control;
  // Set before the call, because WM_NCCREATE and WM_CREATE arrive inside CreateWindowExA, before
  // it returns a handle.
  PendingCreation = &c;
  c.Handle = CreateWindowExA(c.ExStyle, c.GetClassName().c_str(), c.Text.c_str(), c.Style, c.Left,
                             c.Top, c.Width, c.Height, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             GetModuleHandleA(nullptr), nullptr);
  // Cleared at once, since a value left behind could tie the next window to this control.
  PendingCreation = nullptr;
  return c.Handle;
}

// Gives the position of the first such message, so comparing two results compares their order of
// arrival. Absence is -1, which sorts below every real position: check the earlier message for
// that first.
template <class Kind>
int IndexOf(const Kind& k, UINT msg) {
  for (size_t i = 0; i < k.Seen.size(); ++i)
    if (k.Seen[i].msg == msg) return static_cast<int>(i);
  return -1;
}

// Joins parent and child twice: as system windows through the handle, and as controls through the
// child list. The id 1234 is what the reflection test expects back.
struct Pair {
  TTestWindow parent;
  TTestButton child;
  Pair() {
    CreateFor(parent);
    CreateFor(child, parent.Control.Handle, 1234);
    parent.Control.AddChild(&child.Control);
  }
  // Destroying the parent window takes the child window with it. This body runs before the members
  // are destroyed, so both controls still exist while the closing messages arrive.
  ~Pair() { DestroyWindow(parent.Control.Handle); }
};

}  // namespace

TEST(Dispatch, MessagesBeforeCreateReachTheirControl) {
  TTestWindow top;
  ASSERT_NE(CreateFor(top), nullptr);
  TTestButton button;
  ASSERT_NE(CreateFor(button, top.Control.Handle), nullptr);

  for (auto* seen : {&top.Seen, &button.Seen}) {
    ASSERT_FALSE(seen->empty());
    // A message recorded with any other pointer would mean that it was dispatched without its
    // control.
    for (const auto& s : *seen) EXPECT_TRUE(s.control == &top.Control || s.control == &button.Control);
  }
  int nc = IndexOf(button, WM_NCCREATE), create = IndexOf(button, WM_CREATE);
  ASSERT_GE(nc, 0);
  EXPECT_LT(nc, create);
  EXPECT_EQ(button.Seen[nc].control, &button.Control);
  EXPECT_GE(IndexOf(top, WM_NCCREATE), 0);
  EXPECT_LT(IndexOf(top, WM_NCCREATE), IndexOf(top, WM_CREATE));

  // Bound from WM_CREATE on.
  EXPECT_EQ(ControlOfWindow(top.Control.Handle), &top.Control);
  EXPECT_EQ(ControlOfWindow(button.Control.Handle), &button.Control);
  EXPECT_EQ(PendingCreation, nullptr);
  DestroyWindow(top.Control.Handle);
}

TEST(Dispatch, SuperclassAddsTheSlotAfterTheSystemBytes) {
  WNDCLASSEXA sys{}, ours{};
  sys.cbSize = ours.cbSize = sizeof sys;
  ASSERT_TRUE(GetClassInfoExA(nullptr, "Button", &sys));
  testing_support::RegisterTestButtonClass();
  ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), "TTestButton", &ours));
  EXPECT_EQ(ours.cbWndExtra, sys.cbWndExtra + static_cast<int>(sizeof(LONG_PTR)));
  EXPECT_EQ(ours.style, sys.style);
  // The slot begins where the system's bytes end. If the system class had 8 extra bytes in a
  // 64-bit build, ours would have 16, with the control's slot at offset 8.
  EXPECT_EQ(ClassOf<TTestButton>().SlotOffset, sys.cbWndExtra);

  // Registering again changes nothing and still answers non-zero.
  ATOM again = testing_support::RegisterTestButtonClass();
  EXPECT_NE(again, 0);
  EXPECT_EQ(again, ClassOf<TTestButton>().Atom);

  brimlo::KindClass none;
  // An unknown base class gives 0 and leaves no class registered under the new name.
  EXPECT_EQ(brimlo::RegisterSuperclass(none, "TNoSuchBase", "NoSuchSystemClass", DefWindowProcA), 0);
  EXPECT_FALSE(GetClassInfoExA(GetModuleHandleA(nullptr), "TNoSuchBase", &ours));
}

TEST(Dispatch, IgnoreMouseDropsMouseInputForTheWholeSubtree) {
  Pair p;
  const UINT dropped[] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN,
                          WM_MOUSEWHEEL, 0x020D /* WM_XBUTTONDBLCLK */, WM_SETCURSOR};
  p.parent.Control.SetIgnoreMouse(1);
  // The setter hands the value down to children already in the list, each of which keeps its own
  // copy; that is why a later child starts without it.
  EXPECT_EQ(p.child.Control.GetIgnoreMouse(), 1);
  for (HWND h : {p.parent.Control.Handle, p.child.Control.Handle}) {
    for (UINT msg : dropped) {
      p.parent.Seen.clear();
      p.child.Seen.clear();
      // The arguments are shaped for WM_SETCURSOR: the window in wParam, the hit-test code and
      // mouse message in lParam.
      EXPECT_EQ(SendMessageA(h, msg, reinterpret_cast<WPARAM>(h), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), 0);
      // Both records are summed because default handling passes some messages, such as
      // WM_MOUSEWHEEL and WM_SETCURSOR, from a child to its parent.
      EXPECT_EQ(p.parent.Count(msg) + p.child.Count(msg), 0) << std::hex << msg;
    }
  }
  // Keyboard input still arrives.
  p.parent.Seen.clear();
  p.child.Seen.clear();
  SendMessageA(p.parent.Control.Handle, WM_KEYDOWN, VK_SPACE, 0);
  SendMessageA(p.child.Control.Handle, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(p.parent.Count(WM_KEYDOWN), 1);
  EXPECT_EQ(p.child.Count(WM_KEYDOWN), 1);

  // A child that joins afterwards does not inherit the value.
  TTestButton late;
  CreateFor(late, p.parent.Control.Handle);
  p.parent.Control.AddChild(&late.Control);
  SendMessageA(late.Control.Handle, WM_MOUSEMOVE, 0, 0);
  EXPECT_EQ(late.Count(WM_MOUSEMOVE), 1);

  // Only the lowest bit locks the mouse.
  p.parent.Control.SetIgnoreMouse(2);
  // 2 & 1 is 0, so the new value also lifts the earlier lock from both windows.
  SendMessageA(p.child.Control.Handle, WM_LBUTTONDOWN, 0, 0);
  SendMessageA(p.parent.Control.Handle, WM_MOUSEMOVE, 0, 0);
  EXPECT_EQ(p.child.Count(WM_LBUTTONDOWN), 1);
  EXPECT_EQ(p.parent.Count(WM_MOUSEMOVE), 1);
}

TEST(Dispatch, ChildCommandsAreReflectedToTheChild) {
  Pair p;
  // A real click: the system button notifies its parent, which reflects it.
  SendMessageA(p.child.Control.Handle, BM_CLICK, 0, 0);
  ASSERT_EQ(p.child.Count(brimlo::WM_REFLECT_COMMAND), 1);
  const auto& r = p.child.Seen[IndexOf(p.child, brimlo::WM_REFLECT_COMMAND)];
  // WM_COMMAND packs the code into the high word of wParam and the id into the low word; the
  // reflection splits them into wParam and lParam.
  EXPECT_EQ(r.wParam, WPARAM(BN_CLICKED));
  EXPECT_EQ(r.lParam, 1234);

  // Any notification the child sends from its own procedure.
  p.child.Seen.clear();
  // 77 is not the child's real id, which shows that the reflected id is taken from the message and
  // not from the control.
  testing_support::NotifyFromChild(p.child.Control.Handle, WM_COMMAND, MAKEWPARAM(77, BN_SETFOCUS),
                                   reinterpret_cast<LPARAM>(p.child.Control.Handle));
  ASSERT_EQ(p.child.Count(brimlo::WM_REFLECT_COMMAND), 1);
  EXPECT_EQ(p.child.Seen[IndexOf(p.child, brimlo::WM_REFLECT_COMMAND)].wParam, WPARAM(BN_SETFOCUS));
  EXPECT_EQ(p.child.Seen[IndexOf(p.child, brimlo::WM_REFLECT_COMMAND)].lParam, 77);

  // The same notification sent by someone else, or posted, is not the child's.
  p.child.Seen.clear();
  const LPARAM named = reinterpret_cast<LPARAM>(p.child.Control.Handle);
  SendMessageA(p.parent.Control.Handle, WM_COMMAND, MAKEWPARAM(1234, BN_CLICKED), named);
  PostMessageA(p.parent.Control.Handle, WM_COMMAND, MAKEWPARAM(1234, BN_CLICKED), named);
  // Lets the posted message arrive, otherwise the zero below would prove nothing about it.
  testing_support::PumpFor(20);
  EXPECT_EQ(p.child.Count(brimlo::WM_REFLECT_COMMAND), 0);
}

TEST(Dispatch, UnlinkedWindowShowsTheBoxAndFailsToBeCreated) {
  // No control object is built in this test, so both classes are registered explicitly.
  testing_support::RegisterTestWindowClass();
  testing_support::RegisterTestButtonClass();
  HWND owner = testing_support::MakePlainWindow();
  struct Case {
    const char* cls;
    DWORD style;
    HWND parent;
  } cases[] = {{"TTestWindow", WS_OVERLAPPEDWINDOW, nullptr}, {"TTestButton", WS_CHILD, owner}};
  for (const Case& c : cases) {
    // Has to be in place before the window is created, because the box opens inside
    // CreateWindowExA and blocks it until answered.
    testing_support::MessageBoxAnswerer answer(IDOK);
    HWND h = CreateWindowExA(0, c.cls, "x", c.style, 0, 0, 50, 50, c.parent, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    EXPECT_EQ(h, nullptr) << c.cls;
    EXPECT_GE(answer.Shown(), 1) << c.cls;
    EXPECT_EQ(answer.Text(), "Unlinked object.");
    EXPECT_EQ(answer.Caption(), c.cls);
  }
  DestroyWindow(owner);
}

TEST(Dispatch, LookupTakesOnlyWindowsOfLibraryClasses) {
  Pair p;
  TControl decoy;
  // A foreign class whose last extra bytes hold a pointer-like value.
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcA;
  // Two slots, with the decoy's address stored in the second. The lookup must therefore decide by
  // the window's class and not by what its extra bytes hold.
  wc.cbWndExtra = 2 * sizeof(LONG_PTR);
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "ForeignWithBytes";
  RegisterClassExA(&wc);
  HWND foreign = CreateWindowExA(0, "ForeignWithBytes", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                 nullptr, wc.hInstance, nullptr);
  ASSERT_NE(foreign, nullptr);
  SetWindowLongPtrA(foreign, sizeof(LONG_PTR), reinterpret_cast<LONG_PTR>(&decoy));
  EXPECT_EQ(ControlOfWindow(foreign), nullptr);

  HWND tip = CreateWindowExA(0, TOOLTIPS_CLASSA, "", TTS_ALWAYSTIP, 0, 0, 0, 0,
                             p.parent.Control.Handle, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(ControlOfWindow(tip), nullptr);
  EXPECT_EQ(ControlOfWindow(nullptr), nullptr);
  EXPECT_EQ(ControlOfWindow(GetDesktopWindow()), nullptr);

  // Starts as non-null, so a null afterwards proves that the callback ran and that the lookup
  // found no control for the box.
  TControl* seenForBox = &decoy;
  {
    testing_support::MessageBoxAnswerer answer(IDOK);
    answer.OnShown = [&](HWND box) { seenForBox = ControlOfWindow(box); };
    MessageBoxA(p.parent.Control.Handle, "question", "caption", MB_OK);
    EXPECT_EQ(answer.Shown(), 1);
  }
  EXPECT_EQ(seenForBox, nullptr);
  EXPECT_EQ(ControlOfWindow(p.child.Control.Handle), &p.child.Control);
  DestroyWindow(tip);
  DestroyWindow(foreign);
}

TEST(ControlLifetime, DestroyingAControlLeavesNoPointerToIt) {
  TControl parent;
  TControl grandchild;
  {
    TControl middle;
    // AddChild and Parent are two separate links, and both are set at both levels so that the
    // destructor has each of them to undo.
    parent.AddChild(&middle);
    middle.Parent = &parent;
    middle.AddChild(&grandchild);
    grandchild.Parent = &middle;
  }
  // Middle took itself out of its parent's list and cleared the pointer its own child held to it.
  EXPECT_EQ(parent.GetChildCount(), 0);
  EXPECT_EQ(grandchild.Parent, nullptr);
}

TEST(ControlLifetime, DestroyReleasesOnlyItsOwnBrushAndDeadWindowsAreLeftAlone) {
  HBRUSH given = CreateSolidBrush(RGB(1, 2, 3));
  HBRUSH shared = nullptr;
  LOGBRUSH lb{};
  {
    TControl a, b, c;
    a.Brush = given;  // handed in: not ours
    b.SetColor(RGB(4, 5, 6));
    c.SetColor(RGB(4, 5, 6));
    // b and c share this brush. When b changes colour c still uses it, so it must live until c is
    // destroyed at the end of the block.
    shared = b.Brush;
    EXPECT_EQ(c.Brush, shared) << "one brush for one colour";
    b.SetColor(RGB(7, 8, 9));
    EXPECT_EQ(c.GetColor(), RGB(4, 5, 6)) << "a change leaves the other control's brush alone";
    // GetObjectA answers the number of bytes written for a live brush and 0 for a deleted one,
    // which makes it the test for existence here.
    EXPECT_EQ(GetObjectA(shared, sizeof lb, &lb), int(sizeof lb));
  }
  EXPECT_EQ(GetObjectA(given, sizeof lb, &lb), int(sizeof lb));
  EXPECT_EQ(GetObjectA(shared, sizeof lb, &lb), 0) << "deleted with its last user";
  DeleteObject(given);

  // The system destroyed the window already: nothing to destroy, no failure.
  TTestWindow w;
  HWND h = CreateFor(w);
  ASSERT_TRUE(DestroyWindow(h));
  // Drops the messages of the DestroyWindow above, so that anything recorded later can only come
  // from DestroyControl.
  w.Seen.clear();
  w.Control.DestroyControl();
  EXPECT_TRUE(w.Seen.empty());
}
