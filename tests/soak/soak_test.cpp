// The whole library, the way an application meets it, thousands of times
// over: every kind is built, used and destroyed in each cycle. A leak shows
// exactly in what is measured after the warm-up and at the end: how many more
// GDI and USER objects the process can make (Wine's tables hold about 65,500
// and 32,700), the bytes in use in its heaps, and its working set.
#include <gtest/gtest.h>

#include "brimlo/brimlo.h"
#include "handle_room.h"
#include "support.h"

// After <windows.h>, which the library headers bring.
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace brimlo;
using testing_support::GdiHeadroom;
using testing_support::UserHeadroom;

namespace {

// The headroom counts are exact, so a leak of one handle per cycle, or even
// per hundred cycles, shows within the 2,000 cycles of the test suite.
// scripts/soak.sh sets BRIMLO_SOAK_CYCLES to 40,000: more than Wine's USER
// table (about 32,700) and over half its GDI table hold, so that a window,
// menu or GDI object leaked per cycle also makes a creation fail. A cycle
// costs about 30 ms under Wine (a shown top-level window alone takes 9 ms,
// a tooltip window 3.5 ms), so that run takes over twenty minutes.
constexpr int WarmUp = 1000;
int CycleCount() {
  const char* env = std::getenv("BRIMLO_SOAK_CYCLES");
  int n = env ? std::atoi(env) : 2000;
  return n > WarmUp ? n : WarmUp + 1;
}
const int Cycles = CycleCount();
// Caches of the system may hold a few objects more or less at the end.
constexpr int HandleSlack = 32;
// Heap bytes stay put to the byte from cycle to cycle: a leak of even the
// smallest block in each cycle after the warm-up adds up to more than this.
constexpr SIZE_T HeapSlack = 4 * 1024;
// Pages that allocators keep or give back: a few MiB either way.
constexpr SIZE_T WorkingSetSlack = 4 * 1024 * 1024;

constexpr COLORREF Fill = RGB(10, 200, 30);
constexpr int BarItemId = 101, BarGrandchildId = 102, PopupGrandchildId = 201;

int g_clicks, g_menuClicks, g_closeAction;

SIZE_T WorkingSet() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return counters.WorkingSetSize;
}

// Bytes in use in every heap of the process.
SIZE_T HeapBytesInUse() {
  HANDLE heaps[64];
  DWORD n = GetProcessHeaps(64, heaps);
  SIZE_T total = 0;
  for (DWORD i = 0; i < n && i < 64; ++i) {
    if (!HeapLock(heaps[i])) continue;
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heaps[i], &entry))
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) total += entry.cbData;
    HeapUnlock(heaps[i]);
  }
  return total;
}

// Dispatches what is queued without waiting for more.
void Drain() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// A 16 x 16 picture whose top-left pixel, the transparent colour, is red.
HBITMAP MakePicture() {
  std::vector<DWORD> pixels(16 * 16, 0x000000FF);  // blue, as 32-bit BGRX
  pixels[0] = 0x00FF0000;                          // red
  return CreateBitmap(16, 16, 1, 32, pixels.data());
}

#define SOAK_CHECK(cond)                 \
  do {                                   \
    if (!(cond)) return "failed: " #cond; \
  } while (0)

// One full lifetime of every kind. Returns what went wrong, or "".
std::string RunCycle(int cycle, HBITMAP picture) {
  TMenuItem file, open, recent, recentFirst, popupRoot, popupChild, popupGrandchild;
  TForm form;
  TButton button;
  TFont font;
  TPen pen(PS_SOLID, Fill, 1);
  TBrush brush(BS_SOLID, Fill, 0);
  TBitmap bitmap;
  TImageList images;

  file.SetCaption("&File");
  open.SetCaption("&Open");
  recent.SetCaption("Recent");
  recentFirst.SetCaption("first.txt");
  open.Id = BarItemId;
  recentFirst.Id = BarGrandchildId;
  popupRoot.SetCaption("Edit");
  popupChild.SetCaption("Paste");
  popupGrandchild.SetCaption("Paste special");
  popupGrandchild.Id = PopupGrandchildId;
  open.OnClick = recentFirst.OnClick = popupGrandchild.OnClick = [](TMenuItem*) { ++g_menuClicks; };
  form.MainMenu.Add(&file);
  file.Add(&open);
  file.Add(&recent);
  recent.Add(&recentFirst);
  form.PopupMenu.Add(&popupRoot);
  popupRoot.Add(&popupChild);
  popupChild.Add(&popupGrandchild);
  SOAK_CHECK(form.MainMenu.Handle && form.PopupMenu.Handle);
  SOAK_CHECK(file.SubMenu && recent.SubMenu && popupRoot.SubMenu && popupChild.SubMenu);

  form.OnClose = [](TForm*, int& action) { action = g_closeAction; };
  button.OnClick = [](TButton*) { ++g_clicks; };
  form.SetCaption("Soak");
  form.SetParent(nullptr);
  HWND window = form.GetHandle();
  SOAK_CHECK(IsWindow(window));
  SOAK_CHECK(GetMenu(window) == form.MainMenu.Handle);
  button.SetParent(form.AsControl());
  button.SetText("Click me!");
  button.SetHint("Press it");
  SOAK_CHECK(IsWindow(button.GetHandle()));
  SOAK_CHECK(IsWindow(form.Control.GetToolTipHandle()) && IsWindow(button.Control.GetToolTipHandle()));
  form.SetVisible(1);
  SOAK_CHECK(IsWindowVisible(window));

  const int clicks = g_clicks, menuClicks = g_menuClicks;
  SendMessageA(button.GetHandle(), BM_CLICK, 0, 0);
  SOAK_CHECK(g_clicks == clicks + 1);
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(BarGrandchildId, 0), 0);
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(PopupGrandchildId, 0), 0);
  SOAK_CHECK(g_menuClicks == menuClicks + 2);

  // Drawing with objects of the application's own, given to the canvas.
  font.SetName("Arial");
  font.SetSize(10 + cycle % 3);
  font.SetBold(1);
  button.GetFont().Assign(font);
  form.Canvas.Font.Assign(font);
  form.Canvas.Pen.Assign(pen);
  form.Canvas.Brush.Assign(brush);
  SOAK_CHECK(font.Handle && pen.Handle && brush.Handle && button.GetFont().Handle);
  SOAK_CHECK(form.Canvas.Font.Handle && form.Canvas.Pen.Handle && form.Canvas.Brush.Handle);
  form.Canvas.Rectangle(100, 40, 140, 80);
  form.Canvas.Line(0, 100, 200, 100);
  form.Canvas.Ellipse(150, 40, 190, 80);
  form.Canvas.RoundRect(20, 120, 80, 160, 8, 8);
  form.Canvas.TextOut(20, 170, "soak", static_cast<COLORREF>(-1));
  SOAK_CHECK(form.Canvas.TextHeight("soak") > 0);
  bitmap.AssignHandle(picture);
  SOAK_CHECK(bitmap.Handle && bitmap.Mask);
  DrawBitmap(form.Canvas, 200, 120, bitmap);
  DrawBitmapTransparent(form.Canvas, 220, 120, bitmap);
  images.AddMasked(bitmap, RGB(255, 0, 0));
  images.AddIcon(form.Icon);
  SOAK_CHECK(images.Handle && images.GetCount() == 2);
  if (form.Canvas.BeginDraw()) {
    images.Draw(1, form.Canvas.DC, 240, 120);
    form.Canvas.EndDraw();
  }
  HDC dc = GetDC(window);
  const COLORREF inside = GetPixel(dc, 120, 60);
  ReleaseDC(window, dc);
  SOAK_CHECK(inside == Fill);

  g_closeAction = cycle % 4;
  SendMessageA(window, WM_CLOSE, 0, 0);
  switch (g_closeAction) {
    case 0:  // refused
      SOAK_CHECK(IsWindowVisible(window) && !IsIconic(window));
      break;
    case 1:  // hidden and destroyed
      SOAK_CHECK(!IsWindow(window) && !IsWindow(button.GetHandle()));
      break;
    case 2:  // minimised
      SOAK_CHECK(IsIconic(window));
      break;
    case 3:  // hidden only
      SOAK_CHECK(IsWindow(window) && !IsWindowVisible(window));
      break;
  }
  return "";
}

#undef SOAK_CHECK

struct Measures {
  int gdi, user;
  SIZE_T heap, workingSet;
};

// The headroom first: making and releasing that many objects touches pages
// that then count in the working set, at both points alike.
Measures Measure() {
  Measures m;
  m.gdi = GdiHeadroom();
  m.user = UserHeadroom();
  m.heap = HeapBytesInUse();
  m.workingSet = WorkingSet();
  return m;
}

}  // namespace

TEST(Soak, EveryKindLivesAndDiesThousandsOfTimes) {
  HBITMAP picture = MakePicture();
  ASSERT_TRUE(picture);
  const DWORD start = GetTickCount();
  Measures warm{};
  std::string failure;
  int cycle = 0;
  for (; cycle < Cycles && failure.empty(); ++cycle) {
    failure = RunCycle(cycle, picture);
    Drain();
    if (cycle + 1 == WarmUp) warm = Measure();
  }
  const DWORD seconds = (GetTickCount() - start) / 1000;
  DeleteObject(picture);
  ASSERT_EQ(failure, "") << "in cycle " << cycle - 1;

  const Measures end = Measure();
  std::printf("%d cycles in %lu s. After %d and at the end: GDI headroom %d, %d; USER headroom %d, %d; "
              "heap bytes %lu, %lu; working set %lu KiB, %lu KiB\n",
              Cycles, static_cast<unsigned long>(seconds), WarmUp, warm.gdi, end.gdi, warm.user, end.user,
              static_cast<unsigned long>(warm.heap), static_cast<unsigned long>(end.heap),
              static_cast<unsigned long>(warm.workingSet / 1024), static_cast<unsigned long>(end.workingSet / 1024));
  // Both tables kept the room they had after the warm-up.
  EXPECT_GT(warm.gdi, WarmUp);
  EXPECT_GT(warm.user, WarmUp);
  EXPECT_GE(end.gdi, warm.gdi - HandleSlack);
  EXPECT_GE(end.user, warm.user - HandleSlack);
  ASSERT_GT(warm.heap, 0u);
  EXPECT_LE(end.heap, warm.heap + HeapSlack);
  ASSERT_GT(warm.workingSet, 0u);
  EXPECT_LE(end.workingSet, warm.workingSet + WorkingSetSlack);
}

TEST(Soak, RecreatedWindowsLeaveNothingBehind) {
  TForm form;
  TButton button;
  form.SetHint("form");
  button.SetHint("button");
  form.SetParent(nullptr);
  button.SetParent(form.AsControl());
  form.SetVisible(1);
  // The form's tooltip goes with each form window; the button's tool goes
  // with each button window and comes back in the tooltip of the form's.
  auto cycle = [&] {
    button.Control.RecreateHandle();
    form.Control.RecreateHandle();
    button.SetParent(form.AsControl());
    button.Control.RecreateHandle();
    Drain();
  };
  for (int i = 0; i < 50; ++i) cycle();
  const Measures before = Measure();
  for (int i = 0; i < 1000; ++i) {
    cycle();
    ASSERT_TRUE(IsWindow(form.GetHandle()) && IsWindow(button.GetHandle())) << "in cycle " << i;
    ASSERT_EQ(GetParent(button.GetHandle()), form.GetHandle());
  }
  const Measures after = Measure();
  EXPECT_GE(after.gdi, before.gdi - HandleSlack);
  EXPECT_GE(after.user, before.user - HandleSlack);
  EXPECT_LE(after.heap, before.heap + HeapSlack);
}

// The standard kinds on a form with a shortcut, each made anew where a
// property needs a new window, keys through the forms' handling, then all
// destroyed: nothing may stay behind. 600 measured cycles show a leak of
// one object per cycle well above the slack.
TEST(Soak, StandardKindsLeaveNothingBehind) {
  constexpr int KindWarmUp = 100, KindCycles = 700;
  static int clicks;
  auto cycle = [](int i) {
    TForm form;
    TMenuItem file, save;
    TPanel panel;
    TGroupBox group;
    TEdit edit;
    TLabel label;
    TCheckBox check;
    TRadioButton radio1, radio2;
    TListBox list;
    TComboBox combo;
    TProgressBar progress;
    save.SetCaption("Save");
    save.SetShortCut(TextToShortCut("Ctrl+S"));
    save.OnClick = [](TMenuItem*) { ++clicks; };
    form.MainMenu.Add(&file);
    file.Add(&save);
    form.SetParent(nullptr);
    panel.SetAlign(AlignLeft);
    panel.SetCaption("tools");
    panel.SetParent(form.AsControl());
    group.SetParent(form.AsControl());
    label.SetCaption("&Name");
    for (TControl* c : {edit.AsControl(), label.AsControl(), check.AsControl(), list.AsControl(),
                        combo.AsControl(), progress.AsControl()})
      c->SetParent(panel.AsControl());
    radio1.SetParent(group.AsControl());
    radio2.SetParent(group.AsControl());
    radio2.SetChecked(1);
    list.Items.SetText("a\nb\nc");
    combo.Items.SetText("1\n2");
    combo.SetItemIndex(1);
    progress.StepIt();
    edit.SetText("text");
    edit.GetFont().SetSize(9 + i % 3);
    // Properties that need a new window.
    edit.SetMultiLine(1 - i % 2);
    combo.SetStyle(i % 2 ? ComboDropDownList : ComboDropDown);
    list.SetMultiSelect(i % 2);
    form.SetVisible(1);
    edit.SetFocus();
    for (WPARAM key : {WPARAM(VK_TAB), WPARAM('S')}) {
      bool ctrl = key == 'S';
      BYTE state[256] = {};
      GetKeyboardState(state);
      state[VK_CONTROL] = ctrl ? 0x80 : 0;
      SetKeyboardState(state);
      MSG msg{GetFocus(), WM_KEYDOWN, key, 1, 0, {0, 0}};
      IsFormMessage(msg);
      state[VK_CONTROL] = 0;
      SetKeyboardState(state);
    }
    Drain();
  };
  for (int i = 0; i < KindWarmUp; ++i) cycle(i);
  const int clicksBefore = clicks;
  const Measures before = Measure();
  for (int i = KindWarmUp; i < KindCycles; ++i) cycle(i);
  const Measures after = Measure();
  EXPECT_EQ(clicks - clicksBefore, KindCycles - KindWarmUp) << "the shortcut ran once per cycle";
  EXPECT_GE(after.gdi, before.gdi - HandleSlack);
  EXPECT_GE(after.user, before.user - HandleSlack);
  EXPECT_LE(after.heap, before.heap + HeapSlack);
}
