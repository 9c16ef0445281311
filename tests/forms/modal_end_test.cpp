// How a modal form ends as a user meets it: closed by Enter, Esc, its OK
// button or its close box, it returns at once, and the owner is active again
// with the keyboard where it was, its shortcuts working. The suite runs it
// in the test's own session (Wine without window management) and once more
// with the windows managed by a window manager (scripts/with-window-manager,
// which sets BRIMLO_WINDOW_MANAGER).
#include "../controls/controls_fixture.h"
#include "brimlo/menus/shortcut.h"

#include <cstdlib>
#include <string>

using namespace brimlo;
using namespace controls_test;
using testing_support::Click;
using testing_support::ClickAt;
using testing_support::PressKey;

namespace {

int g_saves = 0;

// Where to click the close box: found through the window's own hit test, as
// the frame's metrics depend on the theme.
bool CloseBoxPoint(HWND window, POINT& out) {
  RECT r;
  GetWindowRect(window, &r);
  for (int y = r.top + 2; y < r.top + 40; y += 3)
    for (int x = r.right - 2; x > r.right - 80; x -= 3)
      if (SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) {
        out = {x, y};
        return true;
      }
  return false;
}

// A main form with two fields (the second focused) and File > Save on
// Ctrl+S; a hidden Find form with a field that is its ActiveControl, an OK
// button (Default) and a Cancel button.
struct Finder : ShownForm {
  TEdit first, second;
  TMenuItem file, save;
  TForm find;
  TEdit pattern;
  TButton ok, cancel;
  Finder() {
    Place(first, AsControl(), 10, 10);
    Place(second, AsControl(), 10, 40);
    file.SetCaption("&File");
    save.SetCaption("&Save");
    save.SetShortCut(TextToShortCut("Ctrl+S"));
    save.OnClick = [](TMenuItem*) { ++g_saves; };
    form.MainMenu.Add(&file);
    file.Add(&save);
    second.SetFocus();

    find.SetLeft(140);
    find.SetTop(120);
    find.SetWidth(260);
    find.SetHeight(140);
    find.SetCaption("Find");
    find.SetParent(nullptr);
    Place(pattern, find.AsControl(), 10, 10);
    ok.SetCaption("OK");
    ok.SetDefault(1);
    ok.SetModalResult(ModalResultOk);
    Place(ok, find.AsControl(), 10, 50);
    cancel.SetCaption("Cancel");
    cancel.SetCancel(1);
    cancel.SetModalResult(ModalResultCancel);
    Place(cancel, find.AsControl(), 100, 50);
    // Set while the form is hidden: it must not take the keyboard now.
    find.SetActiveControl(pattern.AsControl());
    g_saves = 0;
  }
};

struct Ending {
  const char* name;
  int result;
  void (*act)(Finder&);
};

// Runs one ending from a timer inside the modal loop: the time from the input
// to ShowModal's return, and what ShowModal returned.
DWORD g_sent = 0;
Finder* g_finder = nullptr;
const Ending* g_ending = nullptr;

void CALLBACK Act(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  g_sent = GetTickCount();
  g_ending->act(*g_finder);
}

void CALLBACK Watchdog(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  ADD_FAILURE() << "the modal loop did not end; the watchdog hid the form";
  g_finder->find.SetVisible(0);
}

}  // namespace

TEST(ModalEnd, EveryWayOfClosingReturnsAtOnceAndGivesTheOwnerBackItsKeyboard) {
  const Ending endings[] = {
      {"Enter", ModalResultOk, [](Finder&) { PressKey(VK_RETURN); }},
      {"Esc", ModalResultCancel, [](Finder&) { PressKey(VK_ESCAPE); }},
      {"OK button", ModalResultOk, [](Finder& f) { Click(f.ok.GetHandle()); }},
      {"close box", ModalResultNone,
       [](Finder& f) {
         POINT p;
         // A window manager draws the close box of the windows it manages
         // and tells Wine, which sends this.
         if (std::getenv("BRIMLO_WINDOW_MANAGER"))
           PostMessageA(f.find.GetHandle(), WM_SYSCOMMAND, SC_CLOSE, 0);
         else if (CloseBoxPoint(f.find.GetHandle(), p))
           ClickAt(p);
         else
           ADD_FAILURE() << "no close box found";
       }},
  };
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.name);
    Finder f;
    ASSERT_TRUE(IsWindow(f.form.GetHandle()) && IsWindow(f.find.GetHandle())) << "the system made no window";
    ASSERT_EQ(GetFocus(), f.second.GetHandle()) << "a hidden form took the keyboard";
    g_finder = &f;
    g_ending = &e;
    // The modal form is up and has the keyboard before the user acts.
    UINT_PTR act = SetTimer(nullptr, 0, 300, Act);
    UINT_PTR watchdog = SetTimer(nullptr, 0, 6000, Watchdog);
    int result = f.find.ShowModal();
    DWORD took = GetTickCount() - g_sent;
    KillTimer(nullptr, act);
    KillTimer(nullptr, watchdog);

    EXPECT_EQ(result, e.result);
    EXPECT_LT(took, 200u) << "from the input to ShowModal's return";
    EXPECT_EQ(GetActiveWindow(), f.form.GetHandle());
    EXPECT_EQ(GetFocus(), f.second.GetHandle());
    EXPECT_TRUE(IsWindowEnabled(f.form.GetHandle()));

    PressKey('S', {VK_CONTROL});
    EXPECT_TRUE(PumpForms([] { return g_saves == 1; }, 1000)) << "the owner's shortcut did not run";
    PressKey('X');
    EXPECT_TRUE(PumpForms([&] { return f.second.GetText() == "x"; }, 1000)) << "typing went elsewhere";
  }
}
