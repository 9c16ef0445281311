// Menu shortcuts on a form: the native caption, and real key presses through
// the forms' message handling.
#include "../controls/controls_fixture.h"
#include "brimlo/menus/shortcut.h"

#include <vector>

using namespace brimlo;
using namespace controls_test;
using testing_support::PressKey;

namespace {

// Items in the order their OnClick ran. Repeats are kept, so a shortcut that fired twice shows up
// as two entries.
std::vector<TMenuItem*> g_clicked;
void Clicked(TMenuItem* item) { g_clicked.push_back(item); }

// Asks Windows for the entry at this position, so it returns what the menu really holds and not
// what the item remembers. A failed lookup leaves the zeroed buffer alone and gives an empty
// string.
std::string NativeCaption(HMENU menu, int pos) {
  char text[128] = {};
  GetMenuStringA(menu, static_cast<UINT>(pos), text, sizeof text, MF_BYPOSITION);
  return text;
}

// A form with File > Save (Ctrl+S) and Edit > Find > Again (F3), and a text
// field with the focus.
struct Editor : ShownForm {
  TMenuItem file, save, quit, editMenu, find, again;
  TEdit field;
  Editor() {
    save.SetCaption("&Save");
    quit.SetCaption("Quit");
    save.ShortCut = TextToShortCut("Ctrl+S");
    again.SetShortCut(VK_F3);
    // The same handler serves all three leaf items, and g_clicked tells them apart by address. The
    // drop-downs get no handler.
    for (TMenuItem* item : {&save, &quit, &again}) item->OnClick = Clicked;
    file.SetCaption("&File");
    // The drop-down joins the bar while still empty, so its children are added to a menu that is
    // already attached.
    form.MainMenu.Add(&file);
    file.Add(&save);
    file.Add(&quit);
    form.MainMenu.Add(&editMenu);
    editMenu.Add(&find);
    find.Add(&again);
    Place(field, AsControl(), 10, 10);
    field.SetFocus();
    g_clicked.clear();
  }
  // Presses a key and lets the loop run a little.
  std::vector<TMenuItem*> Press(WORD key, std::vector<WORD> modifiers = {}) {
    g_clicked.clear();
    PressKey(key, modifiers);
    // The condition never holds, so the pump has its full 150 ms. Stopping at the first click
    // would hide a second one, and the tests that expect no click need the wait as well.
    PumpForms([] { return false; }, 150);
    return g_clicked;
  }
};

// Runs from inside ShowModal's loop, which dispatches the timer message while the test itself is
// blocked. A timer repeats until it is killed, so it kills itself first. Ctrl+S goes before Ctrl+A
// because Ctrl+A closes the dialog.
void CALLBACK PressShortCuts(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  PressKey('S', {VK_CONTROL});  // the disabled main form's shortcut
  PressKey('A', {VK_CONTROL});
}

// Reached when the modal loop is still dispatching after 4000 ms. ADD_FAILURE records the failure
// without returning, so the window is hidden as well.
void CALLBACK HideActive(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  ADD_FAILURE() << "the modal loop did not end";
  ShowWindow(GetActiveWindow(), SW_HIDE);
}

}  // namespace

TEST(ShortCuts, TheNativeEntryShowsTheKeysAndCaptionStays) {
  Editor e;
  EXPECT_EQ(NativeCaption(e.file.SubMenu, 0), "&Save\tCtrl+S");
  EXPECT_EQ(e.save.GetCaption(), "&Save");
  // This item never got a caption, so its native text starts with the tab that separates caption
  // and key.
  EXPECT_EQ(NativeCaption(e.find.SubMenu, 0), "\tF3") << "set while in the menu";
  e.save.SetCaption("Save &all");
  EXPECT_EQ(NativeCaption(e.file.SubMenu, 0), "Save &all\tCtrl+S");
  e.save.SetShortCut(0);
  // A shortcut of 0 means none, and the tab has to go together with the key text.
  EXPECT_EQ(NativeCaption(e.file.SubMenu, 0), "Save &all");
  EXPECT_EQ(NativeCaption(e.file.SubMenu, 1), "Quit");
}

TEST(ShortCuts, AKeyRunsItsItemOnceAndFollowsChanges) {
  Editor e;
  using Items = std::vector<TMenuItem*>;
  EXPECT_EQ(e.Press('S', {VK_CONTROL}), Items{&e.save});
  EXPECT_EQ(e.Press(VK_F3), Items{&e.again}) << "two levels below the bar";
  EXPECT_EQ(e.Press('S'), Items{}) << "without Ctrl it is a plain key";
  // Exactly one letter also proves that the Ctrl+S and F3 presses above typed nothing into the
  // field.
  EXPECT_EQ(e.field.GetText(), "s");

  e.save.SetEnabled(0);
  EXPECT_EQ(e.Press('S', {VK_CONTROL}), Items{}) << "a disabled item's shortcut does nothing";
  e.save.SetEnabled(1);
  EXPECT_EQ(e.Press('S', {VK_CONTROL}), Items{&e.save});

  // A shortcut is a virtual key code combined with modifier flags. The code of a letter key equals
  // its upper-case character, so 'S' can be used directly.
  e.save.SetShortCut(ShortCutCtrl | ShortCutShift | 'S');
  e.quit.ShortCut = ShortCutCtrl | 'Q';
  // The modifiers have to match exactly: Ctrl+S alone must not run an item that now asks for
  // Ctrl+Shift+S.
  EXPECT_EQ(e.Press('S', {VK_CONTROL}), Items{});
  EXPECT_EQ(e.Press('S', {VK_CONTROL, VK_SHIFT}), Items{&e.save});
  EXPECT_EQ(e.Press('Q', {VK_CONTROL}), Items{&e.quit});

  // An item added later, and one taken out.
  TMenuItem late;
  late.ShortCut = ShortCutAlt | 'L';
  late.OnClick = Clicked;
  e.file.Add(&late);
  EXPECT_EQ(e.Press('L', {VK_MENU}), Items{&late});
  // The item keeps its Ctrl+Q value but is no longer reachable from the form's menu, so the key
  // must find nothing.
  e.file.Remove(&e.quit);
  EXPECT_EQ(e.Press('Q', {VK_CONTROL}), Items{});
}

TEST(ShortCuts, AKeyOfAnItemInADisabledDropDownReachesTheFocusedField) {
  Editor e;
  using Items = std::vector<TMenuItem*>;
  e.again.SetShortCut('K');  // a plain letter, so that the field shows it
  e.field.SetText("");
  for (TMenuItem* dropDown : {&e.find, &e.editMenu}) {
    SCOPED_TRACE(dropDown == &e.find ? "the drop-down holding it" : "one above it, on the bar");
    dropDown->SetEnabled(0);
    EXPECT_EQ(e.Press('K'), Items{});
    // Enabled again before the next round, so that each round has a single disabled drop-down
    // above the item.
    dropDown->SetEnabled(1);
  }
  EXPECT_EQ(e.field.GetText(), "kk") << "each press reached the field";
  // With the whole path enabled the same key belongs to the item again, and the field must stay at
  // the two letters from the loop.
  EXPECT_EQ(e.Press('K'), Items{&e.again});
  EXPECT_EQ(e.field.GetText(), "kk");
}

TEST(ShortCuts, AModalFormTranslatesItsOwnShortCuts) {
  Editor e;
  TForm dialog;
  TMenuItem menu, apply;
  apply.ShortCut = ShortCutCtrl | 'A';
  apply.OnClick = [](TMenuItem* item) {
    g_clicked.push_back(item);
    // Still modal: the shortcut came through ShowModal's loop.
    SendMessageA(GetActiveWindow(), WM_CLOSE, 0, 0);
  };
  dialog.MainMenu.Add(&menu);
  menu.Add(&apply);
  dialog.SetParent(nullptr);
  // Both timers have to be started before ShowModal, which does not return until the dialog
  // closes. They belong to no window, so their callbacks run when the modal loop dispatches the
  // messages.
  UINT_PTR timer = SetTimer(nullptr, 0, 150, PressShortCuts);
  UINT_PTR watchdog = SetTimer(nullptr, 0, 4000, HideActive);
  g_clicked.clear();
  dialog.ShowModal();
  KillTimer(nullptr, timer);
  KillTimer(nullptr, watchdog);
  // A single entry shows both that the dialog's shortcut ran and that Ctrl+S did not reach the
  // save item of the form behind it.
  EXPECT_EQ(g_clicked, std::vector<TMenuItem*>{&apply});
}

namespace {

// The clipboard keeps ownership of the data, so the text is copied out before unlocking and
// nothing is freed. Without text, or if the clipboard cannot be opened, the result is empty.
std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const char* p = static_cast<const char*>(GlobalLock(data))) text = p;
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

void SetClipboardText(const char* text) {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, strlen(text) + 1);
  memcpy(GlobalLock(data), text, strlen(text) + 1);
  GlobalUnlock(data);
  // From here on the system owns the memory block, which is why it is not freed. CF_TEXT needs the
  // terminating zero, hence the extra byte in the size.
  SetClipboardData(CF_TEXT, data);
  CloseClipboard();
}

std::string TextOfWindow(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// Edit > Delete (Del), Erase (Backspace), Copy, Paste, Cut, Select All, Undo
// (Ctrl+C, V, X, A, Z), a text field, an editable combo box, a read-only
// field and a push button.
struct EditingForm : ShownForm {
  // The index of an item equals the index of its key in the constructor's list. The test cases
  // refer to items by that number, so 0 is Del and 4 is Ctrl+X.
  TMenuItem editMenu, items[7];
  TEdit field, readOnly;
  TComboBox combo;
  TButton button;
  EditingForm() {
    const char* keys[] = {"Del", "Backspace", "Ctrl+C", "Ctrl+V", "Ctrl+X", "Ctrl+A", "Ctrl+Z"};
    editMenu.SetCaption("&Edit");
    form.MainMenu.Add(&editMenu);
    for (int i = 0; i < 7; ++i) {
      items[i].SetCaption(keys[i]);
      items[i].SetShortCut(TextToShortCut(keys[i]));
      items[i].OnClick = Clicked;
      editMenu.Add(&items[i]);
    }
    Place(field, AsControl(), 10, 10);
    Place(combo, AsControl(), 10, 40);
    Place(readOnly, AsControl(), 10, 70);
    readOnly.SetReadOnly(1);
    Place(button, AsControl(), 10, 100);
  }
};

}  // namespace

TEST(ShortCuts, EditingKeysEditTheFocusedTextFieldAndRunShortCutsElsewhere) {
  EditingForm f;
  struct Case {
    const char* name;
    int item;  // the item the key is the shortcut of
    WORD key;
    std::vector<WORD> modifiers;
    int caret;  // -1: all selected
    const char* clipboard;
    const char* text;  // the field's text afterwards
    const char* copied;  // the clipboard afterwards, or null
  } cases[] = {
      {"Del", 0, VK_DELETE, {}, 0, "", "bc", nullptr},
      {"Backspace", 1, VK_BACK, {}, 3, "", "ab", nullptr},
      {"Ctrl+C", 2, 'C', {VK_CONTROL}, -1, "", "abc", "abc"},
      {"Ctrl+V", 3, 'V', {VK_CONTROL}, 3, "xyz", "abcxyz", nullptr},
      {"Ctrl+X", 4, 'X', {VK_CONTROL}, -1, "", "", "abc"},
  };
  const std::vector<TMenuItem*> none;
  // Each case runs in the plain edit and in the edit window inside the combo box, which is the
  // combo's child and the one that takes the keys.
  for (const Case& c : cases)
    for (HWND window : {f.field.GetHandle(), GetWindow(f.combo.GetHandle(), GW_CHILD)}) {
      SCOPED_TRACE(std::string(c.name) + (window == f.field.GetHandle() ? " in the edit" : " in the combo box"));
      SetWindowTextA(window, "abc");
      SetFocus(window);
      // A caret of -1 becomes the range 0 to -1, which selects everything. A caret of 3 becomes 3
      // to 3, an empty selection behind "abc".
      SendMessageA(window, EM_SETSEL, c.caret < 0 ? 0 : c.caret, c.caret);
      // Replaces what the previous case copied, so an "abc" found afterwards comes from this key
      // press.
      SetClipboardText(c.clipboard);
      g_clicked.clear();
      PressKey(c.key, c.modifiers);
      EXPECT_TRUE(PumpForms([&] { return TextOfWindow(window) == c.text; }, 500)) << TextOfWindow(window);
      if (c.copied) {
        EXPECT_EQ(ClipboardText(), c.copied);
      }
      EXPECT_EQ(g_clicked, none);

      f.button.SetFocus();
      g_clicked.clear();
      PressKey(c.key, c.modifiers);
      PumpForms([] { return !g_clicked.empty(); }, 500);
      EXPECT_EQ(g_clicked, std::vector<TMenuItem*>{&f.items[c.item]}) << "on a push button the shortcut runs";
    }

  // Ctrl+A selects everything, Ctrl+Z undoes the last edit.
  f.field.SetText("abc");
  f.field.SetFocus();
  // Starts with nothing selected, so the range 0 to 3 below can only come from Ctrl+A.
  SendMessageA(f.field.GetHandle(), EM_SETSEL, 1, 1);
  g_clicked.clear();
  PressKey('A', {VK_CONTROL});
  DWORD from = 0, to = 0;
  EXPECT_TRUE(PumpForms([&] {
    SendMessageA(f.field.GetHandle(), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    return from == 0 && to == 3;
  }, 500)) << from << ".." << to;
  PressKey(VK_BACK);
  PressKey('Z', {VK_CONTROL});
  EXPECT_TRUE(PumpForms([&] { return f.field.GetText() == "abc"; }, 500)) << f.field.GetText();
  EXPECT_EQ(g_clicked, none);

  // A read-only field keeps the keys that only read, and lets the others be
  // shortcuts.
  f.readOnly.SetText("abc");
  f.readOnly.SetFocus();
  SendMessageA(f.readOnly.GetHandle(), EM_SETSEL, 0, -1);
  SetClipboardText("");
  g_clicked.clear();
  PressKey('C', {VK_CONTROL});
  EXPECT_TRUE(PumpForms([] { return ClipboardText() == "abc"; }, 500));
  PressKey(VK_DELETE);
  PumpForms([] { return !g_clicked.empty(); }, 500);
  // The list was last cleared before Ctrl+C, so the single Del entry also shows that the Ctrl+C
  // item did not run.
  EXPECT_EQ(g_clicked, std::vector<TMenuItem*>{&f.items[0]});
  EXPECT_EQ(f.readOnly.GetText(), "abc");
}
