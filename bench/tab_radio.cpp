// One Tab press on a form with 2,000 radio buttons on a panel, between two
// edits, against the system's dialog manager over raw windows of the same
// arrangement: GetNextDlgTabItem and SetFocus on a raw top-level window and
// a control-parent panel, the group's first radio button checked and alone
// with WS_TABSTOP as in a dialog. Each round presses Tab round the form ten
// times: into the group, out of it past the other 1,999 buttons, and back to
// the first edit. Both forms are shown: hidden controls are no tab stops.
#include "brimlo/controls/edit.h"
#include "brimlo/controls/panel.h"
#include "brimlo/controls/radio_button.h"
#include "brimlo/forms/form.h"
#include "brimlo/forms/message_loop.h"

#include <memory>

#include "timing.h"

using namespace brimlo;

namespace {

constexpr int Radios = 2000;
constexpr int Cycles = 10;
constexpr int Rounds = 5;

int LeftOf(int i) { return i % 20 * 20; }
int TopOf(int i) { return i / 20 * 4; }

void LibraryTab() {
  MSG msg{GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
  IsFormMessage(msg);
}

void RawTab(HWND dialog) { SetFocus(GetNextDlgTabItem(dialog, GetFocus(), FALSE)); }

}  // namespace

int main() {
  TForm form;
  form.SetWidth(600);
  form.SetHeight(600);
  form.SetParent(nullptr);
  TEdit first, last;
  TPanel panel;
  first.SetParent(form.AsControl());
  panel.SetTop(30);
  panel.SetWidth(420);
  panel.SetHeight(420);
  panel.SetParent(form.AsControl());
  std::unique_ptr<TRadioButton[]> radios(new TRadioButton[Radios]);
  for (int i = 0; i < Radios; ++i) {
    radios[i].SetLeft(LeftOf(i));
    radios[i].SetTop(TopOf(i));
    radios[i].SetWidth(18);
    radios[i].SetHeight(4);
    radios[i].SetParent(panel.AsControl());
  }
  radios[0].SetChecked(1);
  last.SetTop(460);
  last.SetParent(form.AsControl());
  form.SetVisible(1);

  HINSTANCE instance = GetModuleHandleA(nullptr);
  HWND raw = bench::RawTopLevel(600, 600);
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = instance;
  wc.lpszClassName = "RawPanel";
  RegisterClassExA(&wc);
  constexpr DWORD Child = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  HWND rawFirst = CreateWindowExA(WS_EX_CLIENTEDGE, "Edit", "", Child | WS_TABSTOP | WS_GROUP, 0, 0, 121, 21, raw,
                                  nullptr, instance, nullptr);
  HWND rawPanel = CreateWindowExA(WS_EX_CONTROLPARENT, "RawPanel", "", Child, 0, 30, 420, 420, raw, nullptr, instance,
                                  nullptr);
  HWND rawRadio0 = nullptr;
  for (int i = 0; i < Radios; ++i) {
    HWND radio = CreateWindowExA(0, "Button", "", Child | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0),
                                 LeftOf(i), TopOf(i), 18, 4, rawPanel, reinterpret_cast<HMENU>(INT_PTR(100 + i)),
                                 instance, nullptr);
    if (i == 0) rawRadio0 = radio;
  }
  SendMessageA(rawRadio0, BM_SETCHECK, BST_CHECKED, 0);
  CreateWindowExA(WS_EX_CLIENTEDGE, "Edit", "", Child | WS_TABSTOP | WS_GROUP, 0, 460, 121, 21, raw, nullptr,
                  instance, nullptr);
  ShowWindow(raw, SW_SHOW);
  if (!form.GetHandle() || !radios[Radios - 1].GetHandle() || !rawRadio0) {
    std::printf("window creation failed\n");
    return 1;
  }

  auto libraryRound = [&] {
    first.SetFocus();
    return bench::Seconds([&] {
      for (int i = 0; i < 3 * Cycles; ++i) LibraryTab();
    });
  };
  auto rawRound = [&] {
    SetFocus(rawFirst);
    return bench::Seconds([&] {
      for (int i = 0; i < 3 * Cycles; ++i) RawTab(raw);
    });
  };
  // Where a round of the library's presses ends shows that they went round.
  libraryRound();
  if (GetFocus() != first.GetHandle()) std::printf("the library's Tab presses went elsewhere\n");
  rawRound();
  if (GetFocus() != rawFirst) std::printf("the raw Tab presses went elsewhere\n");
  bench::Pair pair;
  for (int r = 0; r < Rounds; ++r) {
    const double a = libraryRound();
    const double b = rawRound();
    pair.Add(a, b);
  }
  pair.Print("tab_press_2000_radio_buttons", 3 * Cycles, "press");
  DestroyWindow(raw);
  return 0;
}
