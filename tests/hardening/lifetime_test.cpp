// Records and windows that die at awkward moments: windows destroyed behind
// the records' backs, records deleted inside their own events, two GUI
// threads, menu picks that must reach exactly the item picked.
#include <brimlo/brimlo.h>

#include "../menus/menu_probe.h"
#include "mouse_input.h"
#include "support.h"

#include <gtest/gtest.h>

#include <new>

using namespace brimlo;
using testing_support::PumpFor;
using testing_support::PumpUntil;

namespace {

// A record in pages of its own: once "deleted" its memory is made
// inaccessible, so that any later read or write by the library faults at
// once instead of passing unseen.
template <class T>
class Fenced {
 public:
  Fenced() {
    memory_ = VirtualAlloc(nullptr, sizeof(T), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    object_ = new (memory_) T();
  }
  ~Fenced() {
    Delete();
    VirtualFree(memory_, 0, MEM_RELEASE);
  }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  T* get() const { return object_; }
  bool Deleted() const { return object_ == nullptr; }
  void Delete() {
    if (!object_) return;
    object_->~T();
    object_ = nullptr;
    DWORD old;
    VirtualProtect(memory_, sizeof(T), PAGE_NOACCESS, &old);
  }

 private:
  void* memory_;
  T* object_;
};

struct FormWithButton {
  TForm form;
  TButton button;
  FormWithButton() {
    form.SetParent(nullptr);
    button.SetLeft(10);
    button.SetTop(10);
    button.SetParent(form.AsControl());
    form.SetVisible(1);
  }
};

Fenced<FormWithButton>* g_scene;
Fenced<TButton>* g_button;
Fenced<TMenuItem>* g_item;

}  // namespace

TEST(DeadWindows, RecordsForgetWindowsTheSystemDestroyed) {
  FormWithButton s;
  s.button.SetHint("tip");
  HWND form = s.form.GetHandle(), button = s.button.GetHandle();
  DestroyWindow(form);  // from outside: the records are not asked
  EXPECT_EQ(s.form.GetHandle(), nullptr);
  EXPECT_EQ(s.button.GetHandle(), nullptr);
  EXPECT_EQ(s.button.Control.GetToolTipHandle(), nullptr);
  EXPECT_EQ(s.form.MainMenu.Window, nullptr);
  EXPECT_EQ(s.button.GetPopupMenu().Window, nullptr);
  EXPECT_FALSE(IsWindow(button));

  // Setters and the destructors leave every other window alone, whatever
  // handle value the system hands out next.
  HWND bystander = testing_support::MakePlainWindow();
  s.button.SetText("x");
  s.button.SetVisible(1);
  s.form.SetCaption("y");
  s.button.Control.~TControl();
  new (&s.button.Control) TControl();
  EXPECT_TRUE(IsWindow(bystander));
  DestroyWindow(bystander);
}

TEST(DeletedInEvents, NoFreedRecordIsTouched) {
  struct Case {
    const char* name;
    void (*arrange)();
    void (*act)();
  } cases[] = {
      {"a button deleted by its own OnClick",
       [] { (*g_button)->OnClick = [](TButton*) { g_button->Delete(); }; },
       [] { SendMessageA((*g_button)->GetHandle(), BM_CLICK, 0, 0); }},
      {"a form deleted by a child's OnClick",
       [] { (*g_scene)->button.OnClick = [](TButton*) { g_scene->Delete(); }; },
       [] { SendMessageA((*g_scene)->button.GetHandle(), BM_CLICK, 0, 0); }},
      {"a form deleted by its own OnClose",
       [] { (*g_scene)->form.OnClose = [](TForm*, int&) { g_scene->Delete(); }; },
       [] { SendMessageA((*g_scene)->form.GetHandle(), WM_CLOSE, 0, 0); }},
      {"a form deleted while its modal loop runs",
       [] {
         (*g_scene)->form.SetVisible(0);
         (*g_scene)->form.OnTimer = [](TForm*, int, int) { g_scene->Delete(); };
         SetTimer((*g_scene)->form.GetHandle(), 1, 20, nullptr);
       },
       [] { EXPECT_EQ((*g_scene)->form.ShowModal(), 0); }},
      {"a modal form closed by its button and deleted by its OnClose",
       [] {
         (*g_scene)->form.SetVisible(0);
         (*g_scene)->button.ModalResult = brimlo::ModalResultOk;
         (*g_scene)->form.OnClose = [](TForm*, int&) { g_scene->Delete(); };
         (*g_scene)->form.OnTimer = [](TForm* f, int, int) {
           KillTimer(f->GetHandle(), 1);
           SendMessageA(reinterpret_cast<FormWithButton*>(f)->button.GetHandle(), BM_CLICK, 0, 0);
         };
         SetTimer((*g_scene)->form.GetHandle(), 1, 20, nullptr);
       },
       [] { EXPECT_EQ((*g_scene)->form.ShowModal(), 0); }},
      {"a popup item deleted by its OnClick",
       [] {
         (*g_item)->OnClick = [](TMenuItem*) { g_item->Delete(); };
         (*g_scene)->form.PopupMenu.Add(g_item->get());
       },
       [] {
         SendMessageA((*g_scene)->form.GetHandle(), WM_COMMAND, (*g_item)->CommandId(), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fenced<FormWithButton> scene;
    Fenced<TButton> button;
    Fenced<TMenuItem> item;
    g_scene = &scene;
    g_button = &button;
    g_item = &item;
    button->SetParent(scene->form.AsControl());
    c.arrange();
    c.act();
    PumpFor(30);
    EXPECT_TRUE(scene.Deleted() || button.Deleted() || item.Deleted()) << "the handler ran";
  }
}

TEST(DeletedInEvents, APopupItemDeletedWhileItsMenuIsShown) {
  FormWithButton s;
  static Fenced<TMenuItem>* item;
  Fenced<TMenuItem> doomed;
  item = &doomed;
  TMenuItem stays;
  doomed->SetCaption("doomed");
  stays.SetCaption("stays");
  static int clicks;
  clicks = 0;
  stays.OnClick = [](TMenuItem*) { ++clicks; };
  s.button.GetPopupMenu().Add(doomed.get());
  s.button.GetPopupMenu().Add(&stays);
  // Deleted from a timer inside the menu's loop; then the keys pick the
  // entry that is left.
  struct Timer {
    static void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD) {
      KillTimer(nullptr, id);
      item->Delete();
    }
  };
  SetTimer(nullptr, 0, 30, Timer::Fire);
  menu_probe::KeyDriver keys(s.button.GetHandle(), {VK_DOWN, VK_RETURN});
  POINT p = testing_support::CentreOf(s.button.GetHandle());
  s.button.GetPopupMenu().Popup(p.x, p.y);
  EXPECT_TRUE(PumpUntil([] { return clicks > 0; }, 3000));
  EXPECT_TRUE(doomed.Deleted());
  EXPECT_EQ(s.button.GetPopupMenu().GetCount(), 1);
}

namespace {
int g_picked[3];
void PickA(TMenuItem*) { ++g_picked[0]; }
void PickB(TMenuItem*) { ++g_picked[1]; }
void PickBar(TMenuItem*) { ++g_picked[2]; }
}  // namespace

TEST(MenuCommands, APickRunsExactlyThePickedItem) {
  TForm f;
  TMenuItem file, a, b, disabled;
  file.SetCaption("&File");
  a.SetCaption("A");
  b.SetCaption("B");
  disabled.SetCaption("D");
  file.OnClick = PickBar;  // a drop-down never runs a command
  a.OnClick = PickA;
  b.OnClick = PickB;
  disabled.OnClick = PickB;
  f.MainMenu.Add(&file);
  file.Add(&a);
  file.Add(&b);
  file.Add(&disabled);
  disabled.SetEnabled(0);
  f.SetParent(nullptr);
  f.SetVisible(1);
  EXPECT_NE(a.CommandId(), b.CommandId());
  EXPECT_GE(a.CommandId(), TMenuItem::FirstAutomaticId);

  // Alt+F opens the drop-down; Down, Enter picks B.
  {
    menu_probe::KeyDriver keys(f.GetHandle(), {VK_MENU, 'F', VK_DOWN, VK_RETURN});
    EXPECT_TRUE(PumpUntil([] { return g_picked[1] > 0; }, 4000));
  }
  PumpFor(50);
  EXPECT_EQ(g_picked[0], 0);
  EXPECT_EQ(g_picked[1], 1);
  EXPECT_EQ(g_picked[2], 0);

  // Whatever message names them, a drop-down and a disabled item run nothing.
  for (int id : {0, file.CommandId(), disabled.CommandId()})
    SendMessageA(f.GetHandle(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
  EXPECT_EQ(g_picked[1], 1);
  EXPECT_EQ(g_picked[2], 0);
}

namespace {
// One GUI thread's work: forms and buttons made and clicked in turn, every
// click counted by the button just made.
DWORD WINAPI GuiThread(LPVOID result) {
  int& good = *static_cast<int*>(result);
  static thread_local TButton* current;
  static thread_local int clicks;
  for (int i = 0; i < 50; ++i) {
    TForm form;
    form.SetParent(nullptr);
    TButton button;
    current = &button;
    clicks = 0;
    button.OnClick = [](TButton* b) { clicks += b == current; };
    button.SetParent(form.AsControl());
    if (!button.GetHandle()) continue;
    SendMessageA(button.GetHandle(), BM_CLICK, 0, 0);
    if (clicks == 1) ++good;
  }
  return 0;
}
}  // namespace

TEST(Threads, TwoGuiThreadsEachCreateAndClickTheirOwn) {
  int good[2] = {0, 0};
  HANDLE threads[2];
  for (int i = 0; i < 2; ++i) threads[i] = CreateThread(nullptr, 0, GuiThread, &good[i], 0, nullptr);
  const DWORD waited = WaitForMultipleObjects(2, threads, TRUE, 30000);
  ASSERT_EQ(waited, WAIT_OBJECT_0) << "a thread hangs";
  for (HANDLE t : threads) CloseHandle(t);
  EXPECT_EQ(good[0], 50);
  EXPECT_EQ(good[1], 50);
}
