// The list box, the combo box and the progress bar.
#include "controls_fixture.h"

#include <functional>
#include <vector>

using namespace brimlo;
using namespace controls_test;
using testing_support::PressKey;
using brimlo::testkit::TypeText;

namespace {

// Reads the strings from the window itself, so that tests can compare them with Items. The
// messages are parameters because list and combo boxes use different ones. The buffer has one
// character more than the text for the closing null and is then cut to the length the text message
// returns: "one" takes 4, then 3.
std::vector<std::string> WindowItems(HWND window, UINT countMsg, UINT textMsg, UINT lengthMsg) {
  std::vector<std::string> out;
  // An error comes back as -1, for which the loop does not run and the result is empty.
  int n = static_cast<int>(SendMessageA(window, countMsg, 0, 0));
  for (int i = 0; i < n; ++i) {
    std::string s(static_cast<size_t>(SendMessageA(window, lengthMsg, i, 0)) + 1, '\0');
    s.resize(static_cast<size_t>(SendMessageA(window, textMsg, i, reinterpret_cast<LPARAM>(&s[0]))));
    out.push_back(s);
  }
  return out;
}
std::vector<std::string> ListItems(const TListBox& b) {
  return WindowItems(b.Control.Handle, LB_GETCOUNT, LB_GETTEXT, LB_GETTEXTLEN);
}
std::vector<std::string> ComboItems(const TComboBox& b) {
  return WindowItems(b.Control.Handle, CB_GETCOUNT, CB_GETLBTEXT, CB_GETLBTEXTLEN);
}
using Strings = std::vector<std::string>;

// The client point of an item of a list box.
POINT ItemPoint(const TListBox& b, int index) {
  // Asks the window for the item's rectangle, which follows its font and scrolling, and takes a
  // point 10 pixels from the left at half height: for top 13 and bottom 26, y is 19.
  RECT r{};
  SendMessageA(b.Control.Handle, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
  return POINT{r.left + 10, (r.top + r.bottom) / 2};
}

// Shared by the handlers, which capture nothing. Each test sets the counts it uses to zero before
// it raises any change.
int g_changes, g_doubles;
int g_indexSeen;
std::string g_textSeen;

}  // namespace

TEST(ListBox, ItemsStayInStepWithTheWindow) {
  ShownForm f;
  TListBox box;
  box.Items.Add("one");
  box.Items.Add("two");
  // Items and selection are set while the box has no window, and must be carried over when it is
  // placed.
  box.SetItemIndex(1);
  Place(box, f.AsControl(), 10, 10);
  EXPECT_EQ(ListItems(box), (Strings{"one", "two"}));
  EXPECT_EQ(box.GetItemIndex(), 1) << "stored before the window";
  box.Items.Add("three");
  box.Items.Insert(0, "zero");
  // The items are now "zero", "one", "two", "three", so this removes "two". The next line then
  // empties "one" in place and does not remove it.
  box.Items.Delete(2);
  box.Items.SetStrings(1, "");
  EXPECT_EQ(ListItems(box), (Strings{"zero", "", "three"})) << "an emptied entry shows empty";
  box.Items.SetStrings(1, "ONE");
  box.Items.Exchange(0, 2);
  EXPECT_EQ(ListItems(box), (Strings{"three", "ONE", "zero"}));
  // SetText appends here and leaves the three entries in place. The line feed at the end starts
  // one more entry, an empty one, so three strings are added.
  box.Items.SetText("a\nb\n");
  EXPECT_EQ(ListItems(box), (Strings{"three", "ONE", "zero", "a", "b", ""}));
  box.Items.Clear();
  EXPECT_EQ(ListItems(box), Strings{});
  EXPECT_EQ(box.GetItemIndex(), -1);

  box.Items.SetText("pear\nApple\nfig");
  box.SetSorted(1);
  EXPECT_EQ(ListItems(box), (Strings{"Apple", "fig", "pear"}));
  EXPECT_EQ(box.Items.GetStrings(0), "Apple") << "the list itself is sorted";
  box.Items.Add("banana");
  EXPECT_EQ(ListItems(box), (Strings{"Apple", "banana", "fig", "pear"}));
  // Turning Sorted off keeps the order reached so far but ends the sorting: "cherry" goes to the
  // end and not between "banana" and "fig".
  box.SetSorted(0);
  box.Items.Add("cherry");
  EXPECT_EQ(ListItems(box).back(), "cherry");

  box.SetItemIndex(2);
  box.SetItemIndex(99);
  box.SetItemIndex(-2);
  EXPECT_EQ(box.GetItemIndex(), 2) << "indexes outside the items change nothing";
  EXPECT_EQ(box.GetSelected(2), 1);
  EXPECT_EQ(box.GetSelected(99), 0);
}

TEST(ListBox, SortedItemsTakeEachChangeAtItsPlace) {
  ShownForm f;
  TListBox box;
  Place(box, f.AsControl(), 10, 10);
  box.SetSorted(1);
  box.Items.SetText("pear\nfig\nApple\nfig");
  // Each case starts from the sorted list "Apple", "fig", "fig", "pear". Order ignores case, so
  // "FIG" and "Fig" count as equal to "fig" and only their place among the equals is in question.
  // "banana" set at index 3 replaces "pear" and moves to index 1, and an exchange of first and
  // last is sorted away again.
  const struct {
    const char* name;
    void (*change)(TStringList&);
    Strings expected;
  } cases[] = {
      {"Add goes after its equals", [](TStringList& l) { l.Add("FIG"); }, {"Apple", "fig", "fig", "FIG", "pear"}},
      {"Insert among equals stays there", [](TStringList& l) { l.Insert(1, "Fig"); }, {"Apple", "Fig", "fig", "fig", "pear"}},
      {"Insert out of place moves", [](TStringList& l) { l.Insert(0, "zebra"); }, {"Apple", "fig", "fig", "pear", "zebra"}},
      {"Set moves the new string", [](TStringList& l) { l.SetStrings(3, "banana"); }, {"Apple", "banana", "fig", "fig"}},
      {"Set to the front", [](TStringList& l) { l.SetStrings(3, "aa"); }, {"aa", "Apple", "fig", "fig"}},
      {"Delete", [](TStringList& l) { l.Delete(1); }, {"Apple", "fig", "pear"}},
      {"Exchange sorts again", [](TStringList& l) { l.Exchange(0, 3); }, {"Apple", "fig", "fig", "pear"}},
      {"SetText sorts all", [](TStringList& l) { l.SetText("b\nA"); }, {"A", "Apple", "b", "fig", "fig", "pear"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SetText adds to what is there, so without Clear the strings of the case before would remain.
    box.Items.Clear();
    box.Items.SetText("pear\nfig\nApple\nfig");
    c.change(box.Items);
    EXPECT_EQ(ListItems(box), c.expected);
    // Items and Count form a plain range. Comparing it as well as the window shows that both hold
    // the same order, not just the same strings.
    EXPECT_EQ(Strings(box.Items.Items, box.Items.Items + box.Items.Count), c.expected);
  }
  TStringList other;
  other.SetText("y\nx");
  // Assign replaces the former contents, and the sorted box puts "x" before "y" although the
  // source list holds them the other way round.
  box.Items.Assign(other);
  EXPECT_EQ(ListItems(box), (Strings{"x", "y"}));
}

// The system's messages sent to the windows by the program itself change
// Items too, and the next change of Items starts from there.
TEST(ListBox, ItemsTellWhatTheSystemsMessagesDidToTheWindow) {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  // GetTempPathA returns a path that ends in a backslash, so the folder's name can follow
  // directly.
  const std::string folder = std::string(temp) + "brimlo items dir";
  CreateDirectoryA(folder.c_str(), nullptr);
  // Two empty files give the directory messages known names to list. CREATE_ALWAYS also accepts
  // files left by an earlier run, and each handle is closed at once so that the files can be
  // deleted at the end.
  for (const char* name : {"\\x1.txt", "\\x2.txt"})
    CloseHandle(CreateFileA((folder + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  // The directory cases capture this string by reference, so it has to outlive both tables.
  const std::string pattern = folder + "\\*.txt";

  ShownForm f;
  TListBox list;
  TComboBox combo;
  Place(list, f.AsControl(), 10, 10);
  Place(combo, f.AsControl(), 10, 150);
  struct Case {
    const char* name;
    std::function<void(HWND)> send;
    Strings expected;
  };
  // Each case starts from "a", "b", "c" and names what the window should hold afterwards. An
  // insert at -1 appends, and a delete at 7 is refused and must leave Items unchanged too.
  const Case listCases[] = {
      {"LB_ADDSTRING", [](HWND h) { SendMessageA(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("new")); }, {"a", "b", "c", "new"}},
      {"LB_INSERTSTRING", [](HWND h) { SendMessageA(h, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("new")); }, {"a", "new", "b", "c"}},
      {"LB_INSERTSTRING at -1", [](HWND h) { SendMessageA(h, LB_INSERTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("new")); }, {"a", "b", "c", "new"}},
      {"LB_DELETESTRING", [](HWND h) { SendMessageA(h, LB_DELETESTRING, 0, 0); }, {"b", "c"}},
      {"LB_DELETESTRING outside", [](HWND h) { SendMessageA(h, LB_DELETESTRING, 7, 0); }, {"a", "b", "c"}},
      {"LB_RESETCONTENT", [](HWND h) { SendMessageA(h, LB_RESETCONTENT, 0, 0); }, {}},
      {"LB_DIR", [&](HWND h) { SendMessageA(h, LB_DIR, DDL_READWRITE, reinterpret_cast<LPARAM>(pattern.c_str())); }, {"a", "b", "c", "x1.txt", "x2.txt"}},
  };
  for (const Case& c : listCases) {
    SCOPED_TRACE(c.name);
    list.Items.Clear();
    list.Items.SetText("a\nb\nc");
    // Goes straight to the window, past the methods of Items, which must learn of the change from
    // the message.
    c.send(list.GetHandle());
    Strings holds = ListItems(list);
    EXPECT_EQ(holds, c.expected);
    EXPECT_EQ(Strings(list.Items.Items, list.Items.Items + list.Items.Count), holds);
    // Changes made through Items now have to start from the new contents. The expected strings are
    // built by hand from what the window held: after the reset case, for instance, just "first"
    // and "last".
    list.Items.Add("last");
    list.Items.Insert(0, "first");
    holds.push_back("last");
    holds.insert(holds.begin(), "first");
    EXPECT_EQ(ListItems(list), holds) << "the window follows the next changes";
  }
  // The same check for the combo box. It runs on its own window with its own messages, so the list
  // box cases do not cover it.
  const Case comboCases[] = {
      {"CB_ADDSTRING", [](HWND h) { SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("new")); }, {"a", "b", "c", "new"}},
      {"CB_INSERTSTRING", [](HWND h) { SendMessageA(h, CB_INSERTSTRING, 2, reinterpret_cast<LPARAM>("new")); }, {"a", "b", "new", "c"}},
      {"CB_DELETESTRING", [](HWND h) { SendMessageA(h, CB_DELETESTRING, 2, 0); }, {"a", "b"}},
      {"CB_RESETCONTENT", [](HWND h) { SendMessageA(h, CB_RESETCONTENT, 0, 0); }, {}},
      {"CB_DIR", [&](HWND h) { SendMessageA(h, CB_DIR, DDL_READWRITE, reinterpret_cast<LPARAM>(pattern.c_str())); }, {"a", "b", "c", "x1.txt", "x2.txt"}},
  };
  for (const Case& c : comboCases) {
    SCOPED_TRACE(c.name);
    combo.Items.Clear();
    combo.Items.SetText("a\nb\nc");
    c.send(combo.GetHandle());
    Strings holds = ComboItems(combo);
    EXPECT_EQ(holds, c.expected);
    EXPECT_EQ(Strings(combo.Items.Items, combo.Items.Items + combo.Items.Count), holds);
    combo.Items.Add("last");
    holds.push_back("last");
    EXPECT_EQ(ComboItems(combo), holds) << "the window follows the next change";
  }
  // The selection the window holds names the string it holds.
  SendMessageA(list.GetHandle(), LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zz"));
  SendMessageA(list.GetHandle(), LB_SETCURSEL, 0, 0);
  EXPECT_EQ(list.Items.GetStrings(list.GetItemIndex()), "zz");

  // The files go first, since a directory can be removed only when it is empty.
  for (const char* name : {"\\x1.txt", "\\x2.txt"}) DeleteFileA((folder + name).c_str());
  RemoveDirectoryA(folder.c_str());
}

TEST(ListBox, ClicksSelectAndRaiseOnChangeAndOnDblClick) {
  ShownForm f;
  TListBox box;
  box.Items.SetText("red\ngreen\nblue");
  Place(box, f.AsControl(), 10, 10);
  g_changes = g_doubles = 0;
  // No index can be -5, so the value checked below must come from the handler.
  g_indexSeen = -5;
  box.OnChange = [](TListBox* b) {
    ++g_changes;
    // Read inside the handler, to show that the new index is already in place when OnChange is
    // raised.
    g_indexSeen = b->GetItemIndex();
  };
  box.OnDblClick = [](TListBox*) { ++g_doubles; };
  POINT p = ItemPoint(box, 1);
  ClickClient(box.GetHandle(), p.x, p.y);
  EXPECT_TRUE(PumpUntil([] { return g_changes == 1; }));
  EXPECT_EQ(g_indexSeen, 1);
  EXPECT_EQ(box.GetItemIndex(), 1);
  // Waits longer than the double-click time, so the system does not join this click with the next
  // ones.
  PumpFor(GetDoubleClickTime() + 50);

  p = ItemPoint(box, 2);
  ClickClient(box.GetHandle(), p.x, p.y);
  // The second click follows at once on the same point, which makes the pair a double click on
  // item 2.
  ClickClient(box.GetHandle(), p.x, p.y);
  EXPECT_TRUE(PumpUntil([] { return g_doubles == 1; }));
  EXPECT_EQ(box.GetItemIndex(), 2);
  PressKey(VK_UP);
  EXPECT_TRUE(PumpUntil([&] { return box.GetItemIndex() == 1; }));
  // Taken as it stands, because the test does not fix how many changes the clicks and the key
  // raised. Only an increase after SetItemIndex matters.
  int changes = g_changes;
  box.SetItemIndex(0);
  PumpFor(50);
  EXPECT_EQ(g_changes, changes) << "code raises nothing";
}

TEST(ListBox, MultiSelectTakesCtrlClicks) {
  ShownForm f;
  TListBox box;
  box.Items.SetText("a\nb\nc\nd");
  box.SetItemIndex(1);
  Place(box, f.AsControl(), 10, 10);
  // The box already has a window, and this gives it a new one. The items and the single selected
  // index must survive the exchange.
  box.SetMultiSelect(1);
  EXPECT_TRUE(StyleOf(box.GetHandle()) & LBS_EXTENDEDSEL);
  EXPECT_EQ(ListItems(box), (Strings{"a", "b", "c", "d"})) << "kept over the new window";
  EXPECT_EQ(box.GetItemIndex(), 1);
  EXPECT_EQ(box.GetSelCount(), 1);
  POINT p = ItemPoint(box, 3);
  // The item's point is relative to the box, while SetCursorPos takes screen coordinates.
  POINT screen = p;
  ClientToScreen(box.GetHandle(), &screen);
  SetCursorPos(screen.x, screen.y);
  // Ctrl down, left button down and up, Ctrl up. All four go in one SendInput call, so no other
  // input can come between them and the click happens with Ctrl held. That adds item 3 to the
  // selection and keeps item 1.
  INPUT in[4]{};
  for (INPUT& i : in) i.type = INPUT_KEYBOARD;
  in[0].ki.wVk = VK_CONTROL;
  in[1].type = in[2].type = INPUT_MOUSE;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  in[3].ki.wVk = VK_CONTROL;
  in[3].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(4, in, sizeof(INPUT));
  EXPECT_TRUE(PumpUntil([&] { return box.GetSelCount() == 2; }));
  EXPECT_EQ(box.GetSelected(1), 1);
  EXPECT_EQ(box.GetSelected(3), 1);
  EXPECT_EQ(box.GetSelected(0), 0);
  box.SetSelected(0, 1);
  box.SetSelected(1, 0);
  // Weighted 1, 2 and 4, the states show in one number: items 0 and 3 selected and item 1 not
  // gives 1 + 4 = 5.
  EXPECT_EQ(box.GetSelected(0) + box.GetSelected(1) * 2 + box.GetSelected(3) * 4, 5);
  box.SetItemIndex(2);
  EXPECT_EQ(box.GetSelCount(), 1) << "ItemIndex selects that item alone";
  EXPECT_EQ(box.GetItemIndex(), 2);
}

TEST(ComboBox, DropDownListPicksByKeyAndSetTextSelects) {
  ShownForm f;
  TComboBox box;
  box.SetStyle(ComboDropDownList);
  box.Items.SetText("thin\nmedium\nthick");
  Place(box, f.AsControl(), 10, 10);
  // The combo box type is a number in the two lowest style bits, so it is masked out and compared
  // as a whole.
  EXPECT_EQ(StyleOf(box.GetHandle()) & 3u, DWORD(CBS_DROPDOWNLIST));
  EXPECT_EQ(ComboItems(box), (Strings{"thin", "medium", "thick"}));
  RECT field{}, dropped{};
  GetWindowRect(box.GetHandle(), &field);
  EXPECT_LT(field.bottom - field.top, 30) << "Height is the field's";
  SendMessageA(box.GetHandle(), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  LRESULT line = SendMessageA(box.GetHandle(), CB_GETITEMHEIGHT, 0, 0);
  // The dropped rectangle covers the field as well as the list, so the field's height is added to
  // the three rows the items need.
  EXPECT_GE(dropped.bottom - dropped.top, (field.bottom - field.top) + 3 * line) << "room for the list";

  g_changes = 0;
  box.OnChange = [](TComboBox* b) {
    ++g_changes;
    g_indexSeen = b->GetItemIndex();
    g_textSeen = b->GetText();
  };
  box.SetFocus();
  // Nothing is selected yet, so the first Down picks item 0. The second moves on to item 1.
  PressKey(VK_DOWN);
  EXPECT_TRUE(PumpUntil([] { return g_changes == 1; }));
  EXPECT_EQ(g_indexSeen, 0);
  EXPECT_EQ(g_textSeen, "thin");
  PressKey(VK_DOWN);
  EXPECT_TRUE(PumpUntil([] { return g_changes == 2; }));
  EXPECT_EQ(g_textSeen, "medium");
  EXPECT_EQ(box.GetText(), "medium");

  // In this style the text can only be one of the items: a matching string selects its item, here
  // index 2, and a string without a match leaves nothing selected.
  box.SetText("thick");
  EXPECT_EQ(box.GetItemIndex(), 2);
  box.SetText("nothing like it");
  EXPECT_EQ(box.GetItemIndex(), -1);
  box.SetItemIndex(1);
  EXPECT_EQ(box.GetText(), "medium");
  EXPECT_EQ(g_changes, 2) << "code raises nothing";

  // A new style keeps items and selection.
  box.SetStyle(ComboDropDown);
  EXPECT_EQ(StyleOf(box.GetHandle()) & 3u, DWORD(CBS_DROPDOWN));
  EXPECT_EQ(ComboItems(box), (Strings{"thin", "medium", "thick"}));
  EXPECT_EQ(box.GetItemIndex(), 1);
  EXPECT_EQ(box.GetText(), "medium");
}

TEST(ComboBox, TypingInTheEditableFieldRaisesOnChange) {
  ShownForm f;
  TComboBox box;
  // Set before any item exists, and no item ever matches it. In the editable style the text must
  // still reach the window.
  box.SetText("2");
  box.Items.Add("1");
  Place(box, f.AsControl(), 10, 10);
  EXPECT_EQ(box.GetText(), "2");
  g_changes = 0;
  box.OnChange = [](TComboBox* b) {
    ++g_changes;
    g_textSeen = b->GetText();
  };
  box.SetFocus();
  // Start and end are both 1, which puts the caret behind the "2" with nothing selected, so the
  // typed "4" makes "24" and does not replace the text.
  SendMessageA(box.GetHandle(), CB_SETEDITSEL, 0, MAKELPARAM(1, 1));
  TypeText("4");
  EXPECT_TRUE(PumpUntil([] { return g_changes == 1; }));
  EXPECT_EQ(g_textSeen, "24");
  // A new item in front moves the others along but must not touch the text typed in the field.
  box.Items.Insert(0, "0");
  EXPECT_EQ(ComboItems(box), (Strings{"0", "1"}));
  EXPECT_EQ(box.GetText(), "24");
}

TEST(ProgressBar, PositionStaysInRangeAndStepItWraps) {
  ShownForm f;
  TProgressBar bar;
  // The starting range is 0 to 100, so 150 is held at 100, even before there is a window.
  bar.SetPosition(150);
  EXPECT_EQ(bar.GetPosition(), 100);
  bar.SetPosition(40);
  Place(bar, f.AsControl(), 10, 10);
  HWND h = bar.GetHandle();
  EXPECT_EQ(SendMessageA(h, PBM_GETPOS, 0, 0), 40);
  // The third argument chooses the limit: TRUE asks for the lower one, FALSE for the upper.
  EXPECT_EQ(SendMessageA(h, PBM_GETRANGE, TRUE, 0), 0);
  EXPECT_EQ(SendMessageA(h, PBM_GETRANGE, FALSE, 0), 100);
  // The position was 40, which now lies above the range and is pulled down to the new upper limit.
  bar.SetMax(30);
  EXPECT_EQ(bar.GetPosition(), 30);
  // The new lower limit is above the upper one of 30, so Max moves up to 50 and the position
  // follows, leaving a range of a single value.
  bar.SetMin(50);
  EXPECT_EQ(bar.GetMax(), 50) << "Max moves along";
  EXPECT_EQ(bar.GetPosition(), 50);
  bar.SetMin(0);
  bar.SetMax(100);
  bar.SetPosition(0);
  bar.SetStep(30);
  std::vector<int> positions;
  for (int i = 0; i < 4; ++i) {
    bar.StepIt();
    positions.push_back(static_cast<int>(SendMessageA(h, PBM_GETPOS, 0, 0)));
  }
  // The fourth step would reach 120. The 20 beyond the upper limit are counted from the lower one,
  // so the bar goes on at 20 instead of stopping at 100.
  EXPECT_EQ(positions, (std::vector<int>{30, 60, 90, 20}));
}
