// The list view and the tree view on one shown form, driven with real input
// (clicks, keys, the scroll bar) and read back through what the system's
// own controls report (LVM_GETITEMTEXTW, LVM_GETCOLUMNW, TVM_GETITEMW...).
// The executable runs under the UTF-8 and visual-styles manifest, so the
// views are comctl32 version 6's and every text is UTF-8.
#include <gtest/gtest.h>

#include "brimlo/brimlo.h"
#include "handle_room.h"
#include "keyboard_input.h"
#include "support.h"

#include <psapi.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

using namespace brimlo;
using testing_support::PressKey;
using testing_support::PumpFor;
using testing_support::PumpUntil;

namespace {

// What the handlers saw, in order.
std::vector<std::string> g_events;
void Log(const std::string& text) { g_events.push_back(text); }

// One form with a list view and a tree view, made once and shared by every
// case: each case sets what it needs and the fixture puts the rest back.
struct Views {
  TForm form;
  TListView list;
  TTreeView tree;
  TButton ok;
  Views() {
    form.SetLeft(40);
    form.SetTop(40);
    form.SetWidth(640);
    form.SetHeight(420);
    form.SetCaption("Views");
    list.SetLeft(8);
    list.SetTop(8);
    list.SetWidth(380);
    list.SetHeight(300);
    list.SetParent(form.AsControl());
    tree.SetLeft(396);
    tree.SetTop(8);
    tree.SetWidth(220);
    tree.SetHeight(300);
    tree.SetParent(form.AsControl());
    // A Default button, so that Enter on a view that wants it is seen not to press it.
    ok.SetCaption("OK");
    ok.SetLeft(8);
    ok.SetTop(320);
    ok.Default = 1;
    ok.SetParent(form.AsControl());
    form.SetParent(nullptr);
    form.SetVisible(1);
    SetForegroundWindow(form.GetHandle());
    PumpUntil([&] { return GetForegroundWindow() == form.GetHandle(); }, 2000);
  }
};

Views& Shared() {
  static Views* views = [] {
    testing_support::InitTestProcess();
    return new Views;
  }();
  return *views;
}

class ViewsTest : public ::testing::Test {
 protected:
  TListView& list = Shared().list;
  TTreeView& tree = Shared().tree;
  HWND lv = nullptr;
  HWND tv = nullptr;
  void SetUp() override {
    g_events.clear();
    lv = list.GetHandle();
    tv = tree.GetHandle();
    ASSERT_TRUE(lv && tv);
    SetForegroundWindow(Shared().form.GetHandle());
  }
  void TearDown() override {
    list.OnColumnClick = nullptr;
    list.OnSelectItem = nullptr;
    list.OnItemChecked = nullptr;
    list.OnDblClick = nullptr;
    list.OnKeyDown = nullptr;
    list.OnCompare = nullptr;
    list.OnEditing = nullptr;
    list.OnEdited = nullptr;
    list.OnData = nullptr;
    list.OnDataFind = nullptr;
    list.OnDataSelect = nullptr;
    list.SetOwnerData(0);
    list.SetSortType(SortNone);
    list.Items.Clear();
    list.Columns.Clear();
    list.SetMultiSelect(0);
    list.SetCheckboxes(0);
    list.SetReadOnly(1);
    tree.OnChanging = nullptr;
    tree.OnChange = nullptr;
    tree.OnExpanding = nullptr;
    tree.OnExpanded = nullptr;
    tree.OnCollapsing = nullptr;
    tree.OnCollapsed = nullptr;
    tree.OnEditing = nullptr;
    tree.OnEdited = nullptr;
    tree.Items.Clear();
    tree.SetReadOnly(1);
  }
  // A report of count items "Item i" with two sub-items.
  void Fill(int count) {
    list.Columns.Add("Name", 120);
    list.Columns.Add("Size", 80, ColumnRight);
    list.Columns.Add("Kind", 80);
    list.Items.BeginUpdate();
    for (int i = 0; i < count; ++i) {
      int at = list.Items.Add(("Item " + std::to_string(i)).c_str());
      list.Items.SetSubItem(at, 0, std::to_string(i * 10).c_str());
      list.Items.SetSubItem(at, 1, i % 2 ? "odd" : "even");
    }
    list.Items.EndUpdate();
    lv = list.GetHandle();
  }
  // The centre of an item's row on the screen.
  POINT RowPoint(int index, int x = 30) {
    RECT r{};
    r.left = LVIR_BOUNDS;
    SendMessageW(lv, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return testing_support::ClientToScreenPoint(lv, x, (r.top + r.bottom) / 2);
  }
  void ClickRow(int index, int x = 30) {
    testing_support::ClickAt(RowPoint(index, x));
    PumpFor(60);
  }
  // A key to the focused window, then the messages it causes, through the
  // forms' keyboard as RunMessageLoop runs it.
  void Key(WORD key, std::vector<WORD> modifiers = {}) {
    PressKey(key, modifiers);
    DWORD start = GetTickCount();
    while (GetTickCount() - start < 60) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (IsFormMessage(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
  }
  void FocusList() {
    list.SetFocus();
    PumpUntil([&] { return GetFocus() == lv; }, 1000);
  }
};

bool OnWine() { return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr; }

std::wstring ItemTextW(HWND lv, int index, int sub) {
  wchar_t buffer[256] = {};
  LVITEMW item{};
  item.iSubItem = sub;
  item.pszText = buffer;
  item.cchTextMax = 256;
  SendMessageW(lv, LVM_GETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  return buffer;
}

LVCOLUMNW ColumnW(HWND lv, int index, wchar_t* buffer) {
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
  column.pszText = buffer;
  column.cchTextMax = 256;
  SendMessageW(lv, LVM_GETCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
  return column;
}

std::wstring NodeTextW(HWND tv, HTREEITEM node) {
  wchar_t buffer[256] = {};
  TVITEMW item{};
  item.mask = TVIF_TEXT | TVIF_HANDLE;
  item.hItem = node;
  item.pszText = buffer;
  item.cchTextMax = 256;
  SendMessageW(tv, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  return buffer;
}

// The captions of the list in order, as the system holds them.
std::vector<std::wstring> Captions(HWND lv) {
  std::vector<std::wstring> out;
  int count = static_cast<int>(SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) out.push_back(ItemTextW(lv, i, 0));
  return out;
}

// ---------------------------------------------------------------- list view

TEST_F(ViewsTest, ColumnsAndItemsAreWhatTheSystemsViewReports) {
  EXPECT_EQ(0, list.Columns.Add("Název", 120));
  EXPECT_EQ(1, list.Columns.Add("Größe", 70, ColumnRight));
  EXPECT_EQ(2, list.Columns.Add("日本語", 90, ColumnCenter));
  wchar_t buffer[256];
  LVCOLUMNW column = ColumnW(lv, 0, buffer);
  EXPECT_EQ(std::wstring(L"N\u00e1zev"), buffer);
  EXPECT_EQ(120, column.cx);
  column = ColumnW(lv, 1, buffer);
  EXPECT_EQ(std::wstring(L"Gr\u00f6\u00dfe"), buffer);
  EXPECT_EQ(LVCFMT_RIGHT, column.fmt & LVCFMT_JUSTIFYMASK);
  column = ColumnW(lv, 2, buffer);
  EXPECT_EQ(std::wstring(L"\u65e5\u672c\u8a9e"), buffer);
  EXPECT_EQ(LVCFMT_CENTER, column.fmt & LVCFMT_JUSTIFYMASK);
  EXPECT_EQ("Größe", list.Columns.GetCaption(1));

  EXPECT_EQ(0, list.Items.Add("été"));
  EXPECT_EQ(1, list.Items.Add("b"));
  EXPECT_EQ(1, list.Items.Insert(1, "✓ ok 😀"));
  list.Items.SetSubItem(0, 0, "12 kB");
  list.Items.SetSubItem(0, 1, "Größe");
  list.Items.SetData(2, 4242);
  EXPECT_EQ(std::wstring(L"\u00e9t\u00e9"), ItemTextW(lv, 0, 0));
  EXPECT_EQ(std::wstring(L"\u2713 ok \U0001F600"), ItemTextW(lv, 1, 0));
  EXPECT_EQ(std::wstring(L"b"), ItemTextW(lv, 2, 0));
  EXPECT_EQ(std::wstring(L"12 kB"), ItemTextW(lv, 0, 1));
  EXPECT_EQ(std::wstring(L"Gr\u00f6\u00dfe"), ItemTextW(lv, 0, 2));
  EXPECT_EQ("Größe", list.Items.GetSubItem(0, 1));
  EXPECT_EQ("✓ ok 😀", list.Items.GetCaption(1));
  EXPECT_EQ(4242, list.Items.GetData(2));
  EXPECT_EQ(2, list.Items.IndexOfData(4242));
  EXPECT_EQ(1, list.Items.IndexOf("✓ OK 😀"));  // the system compares without regard to case
  EXPECT_EQ(-1, list.Items.IndexOf("none"));
  // A caption longer than the first read buffer comes back whole.
  std::string longText(1000, 'x');
  longText += "é";
  list.Items.SetCaption(2, longText.c_str());
  EXPECT_EQ(longText, list.Items.GetCaption(2));

  // Out of range does nothing and reads empty.
  list.Items.SetCaption(7, "x");
  list.Items.Delete(-1);
  EXPECT_EQ("", list.Items.GetCaption(7));
  EXPECT_EQ(3, list.Items.GetCount());
  list.Items.Delete(0);
  EXPECT_EQ(std::wstring(L"\u2713 ok \U0001F600"), ItemTextW(lv, 0, 0));
  EXPECT_EQ(2, static_cast<int>(SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0)));

  // Auto-size: to the header's caption or wider, and the widths the user drags are read back.
  list.Columns.SetWidth(1, ColumnAutoSizeHeader);
  EXPECT_EQ(static_cast<int>(SendMessageW(lv, LVM_GETCOLUMNWIDTH, 1, 0)), list.Columns.GetWidth(1));
  EXPECT_GT(list.Columns.GetWidth(1), static_cast<int>(SendMessageW(lv, LVM_GETSTRINGWIDTHW, 0,
                                                                        reinterpret_cast<LPARAM>(L"Gr\u00f6\u00dfe"))));
  SendMessageW(lv, LVM_SETCOLUMNWIDTH, 0, 77);
  EXPECT_EQ(77, list.Columns.GetWidth(0));
  list.Columns.Delete(2);
  EXPECT_EQ(2, list.Columns.GetCount());
  HWND header = reinterpret_cast<HWND>(SendMessageW(lv, LVM_GETHEADER, 0, 0));
  EXPECT_EQ(2, static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)));
  list.Items.Clear();
  EXPECT_EQ(0, static_cast<int>(SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0)));
}

TEST_F(ViewsTest, StylesImagesAndAViewWithoutAWindow) {
  const struct {
    int view;
    DWORD style;
  } views[] = {{ViewIcon, LVS_ICON}, {ViewSmallIcon, LVS_SMALLICON}, {ViewList, LVS_LIST}, {ViewReport, LVS_REPORT}};
  for (const auto& c : views) {
    list.SetViewStyle(c.view);
    EXPECT_EQ(c.style, static_cast<DWORD>(GetWindowLongW(lv, GWL_STYLE)) & LVS_TYPEMASK) << c.view;
  }
  list.SetRowSelect(1);
  list.SetGridLines(1);
  DWORD ex = static_cast<DWORD>(SendMessageW(lv, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
  EXPECT_TRUE(ex & LVS_EX_FULLROWSELECT);
  EXPECT_TRUE(ex & LVS_EX_GRIDLINES);
  list.SetRowSelect(0);
  list.SetGridLines(0);
  EXPECT_FALSE(SendMessageW(lv, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & (LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES));

  // Image lists are shown, not owned: the list's handle outlives the view's use.
  TImageList images;
  TIcon icon;
  icon.Handle = LoadIconA(nullptr, MAKEINTRESOURCEA(32516));
  ASSERT_EQ(0, images.AddIcon(icon));
  ASSERT_EQ(1, images.AddIcon(icon));
  list.SetSmallImages(&images);
  EXPECT_EQ(reinterpret_cast<LRESULT>(images.Handle), SendMessageW(lv, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
  list.Columns.Add("Name", 100);
  int at = list.Items.Add("pic");
  list.Items.SetImageIndex(at, 1);
  EXPECT_EQ(1, list.Items.GetImageIndex(at));
  list.SetSmallImages(nullptr);
  EXPECT_EQ(0, SendMessageW(lv, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
  EXPECT_EQ(2, images.GetCount());

  // Without a window the record keeps the items and columns; the window
  // gets them, and a window the system destroys leaves them to the record.
  TListView loose;
  loose.SetCheckboxes(1);
  EXPECT_EQ(0, loose.Items.Add("zwei"));
  EXPECT_EQ(0, loose.Items.Insert(0, "eins"));
  loose.Items.SetSubItem(1, 0, "sub ü");
  loose.Items.SetData(1, 99);
  loose.Items.SetChecked(1, 1);
  loose.Items.SetImageIndex(0, 3);
  EXPECT_EQ(2, loose.Items.GetCount());
  EXPECT_EQ(1, loose.Items.IndexOf("ZWEI"));
  EXPECT_EQ("sub ü", loose.Items.GetSubItem(1, 0));
  EXPECT_EQ(-1, loose.GetItemIndex());
  loose.Columns.Add("Kept", 60);
  loose.Columns.Add("Sub", 60);
  loose.SetRowSelect(1);
  loose.SetParent(Shared().form.AsControl());
  HWND window = loose.GetHandle();
  wchar_t buffer[256];
  EXPECT_EQ(60, ColumnW(window, 0, buffer).cx);
  EXPECT_EQ(std::wstring(L"Kept"), buffer);
  EXPECT_TRUE(SendMessageW(window, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_FULLROWSELECT);
  auto inWindow = [&](HWND w) {
    EXPECT_EQ(2, static_cast<int>(SendMessageW(w, LVM_GETITEMCOUNT, 0, 0)));
    EXPECT_EQ(std::wstring(L"eins"), ItemTextW(w, 0, 0));
    EXPECT_EQ(std::wstring(L"zwei"), ItemTextW(w, 1, 0));
    EXPECT_EQ(std::wstring(L"sub \u00fc"), ItemTextW(w, 1, 1));
    EXPECT_EQ(INDEXTOSTATEIMAGEMASK(2), SendMessageW(w, LVM_GETITEMSTATE, 1, LVIS_STATEIMAGEMASK));
    EXPECT_EQ(99, loose.Items.GetData(1));
    EXPECT_EQ(3, loose.Items.GetImageIndex(0));
  };
  inWindow(window);
  DestroyWindow(window);
  EXPECT_EQ(nullptr, loose.GetHandle());
  EXPECT_EQ(2, loose.Items.GetCount());
  EXPECT_EQ("sub ü", loose.Items.GetSubItem(1, 0));
  loose.Control.CreateHandle();
  ASSERT_TRUE(loose.GetHandle());
  inWindow(loose.GetHandle());
  const struct {
    void (TTreeView::*set)(int);
    DWORD style;
  } treeStyles[] = {{&TTreeView::SetShowLines, TVS_HASLINES},
                    {&TTreeView::SetShowButtons, TVS_HASBUTTONS},
                    {&TTreeView::SetShowRoot, TVS_LINESATROOT}};
  for (const auto& c : treeStyles) {
    (tree.*c.set)(0);
    EXPECT_FALSE(GetWindowLongW(tv, GWL_STYLE) & c.style) << c.style;
    (tree.*c.set)(1);
    EXPECT_TRUE(GetWindowLongW(tv, GWL_STYLE) & c.style) << c.style;
  }
  tree.SetImages(&images);
  EXPECT_EQ(reinterpret_cast<LRESULT>(images.Handle), SendMessageW(tv, TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
  tree.SetImages(nullptr);
  EXPECT_EQ(0, SendMessageW(tv, TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
  TTreeView looseTree;
  EXPECT_EQ(nullptr, looseTree.Items.Add(nullptr, "x"));
  EXPECT_EQ("", looseTree.Items.GetText(nullptr));
}

TEST_F(ViewsTest, ClicksKeysAndCodeSelectItems) {
  Fill(20);
  list.OnSelectItem = [](TListView*, int index, int selected) {
    Log((selected ? "+" : "-") + std::to_string(index));
  };
  list.OnDblClick = [](TListView* v) { Log("dbl " + std::to_string(v->GetItemIndex())); };
  ClickRow(2);
  EXPECT_EQ(2, list.GetItemIndex());
  EXPECT_EQ(std::vector<std::string>{"+2"}, g_events);
  g_events.clear();
  Key(VK_DOWN);
  EXPECT_EQ(3, list.GetItemIndex());
  EXPECT_EQ(3, list.GetItemFocused());
  EXPECT_EQ((std::vector<std::string>{"-2", "+3"}), g_events);
  g_events.clear();
  list.SetItemIndex(5);  // the code's changes raise it too
  EXPECT_EQ((std::vector<std::string>{"-3", "+5"}), g_events);
  EXPECT_EQ(LVIS_SELECTED, SendMessageW(lv, LVM_GETITEMSTATE, 5, LVIS_SELECTED));
  g_events.clear();
  testing_support::MoveMouseTo(RowPoint(4));
  PumpFor(30);
  POINT p = RowPoint(4);
  testing_support::ClickAt(p);
  testing_support::ClickAt(p);
  PumpUntil([] { return !g_events.empty() && g_events.back().rfind("dbl", 0) == 0; }, 1000);
  ASSERT_FALSE(g_events.empty());
  EXPECT_EQ("dbl 4", g_events.back());

  // Several items with Ctrl and Shift.
  list.SetMultiSelect(1);
  EXPECT_FALSE(GetWindowLongW(lv, GWL_STYLE) & LVS_SINGLESEL);
  ClickRow(1);
  INPUT down[1] = {};
  down[0].type = INPUT_KEYBOARD;
  down[0].ki.wVk = VK_CONTROL;
  SendInput(1, down, sizeof(INPUT));
  ClickRow(6);
  down[0].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(1, down, sizeof(INPUT));
  PumpFor(30);
  EXPECT_EQ(2, list.GetSelCount());
  EXPECT_EQ(1, list.GetNextSelected(-1));
  EXPECT_EQ(6, list.GetNextSelected(1));
  EXPECT_EQ(-1, list.GetNextSelected(6));
  list.SetSelected(9, 1);
  EXPECT_EQ(3, list.GetSelCount());
  list.SetItemIndex(-1);
  EXPECT_EQ(0, list.GetSelCount());
  EXPECT_EQ(-1, list.GetItemIndex());
}

TEST_F(ViewsTest, DelAndEnterReachOnKeyDownNotTheDefaultButton) {
  Fill(5);
  static int pressed;
  pressed = 0;
  Shared().ok.OnClick = [](TButton*) { ++pressed; };
  list.OnKeyDown = [](TListView* v, WORD& key) {
    if (key == VK_DELETE) {
      v->Items.Delete(v->GetItemIndex());
      key = 0;
    }
    if (key == VK_RETURN) Log("enter " + std::to_string(v->GetItemIndex()));
  };
  ClickRow(1);
  Key(VK_DELETE);
  EXPECT_EQ(4, list.Items.GetCount());
  EXPECT_EQ(std::wstring(L"Item 2"), ItemTextW(lv, 1, 0));
  list.SetItemIndex(2);
  Key(VK_RETURN);
  EXPECT_EQ(std::vector<std::string>{"enter 2"}, g_events);
  EXPECT_EQ(0, pressed);
  // Without OnKeyDown, Enter is the form's again.
  list.OnKeyDown = nullptr;
  Key(VK_RETURN);
  EXPECT_EQ(1, pressed);
  Shared().ok.OnClick = nullptr;
}

// Toggles the sort on the clicked column: a second click on it reverses it.
void SortByClick(TListView* v, int column) {
  Log("column " + std::to_string(column));
  if (v->GetSortType() == SortByCaption && v->GetSortColumn() == column) {
    v->SetSortDescending(!v->GetSortDescending());
    return;
  }
  v->SortType = SortByCaption;
  v->SortDescending = 0;
  v->SetSortColumn(column);
}

int HeaderFormat(HWND lv, int index) {
  HWND header = reinterpret_cast<HWND>(SendMessageW(lv, LVM_GETHEADER, 0, 0));
  HDITEMW item{};
  item.mask = HDI_FORMAT;
  SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
}

TEST_F(ViewsTest, HeaderClicksSortStablyWithTheIndicator) {
  list.Columns.Add("Name", 120);
  list.Columns.Add("Kind", 100);
  const char* rows[][2] = {{"d", "fruit"}, {"B", "veg"}, {"a", "fruit"}, {"C", "veg"}, {"e", "fruit"}};
  for (int i = 0; i < 5; ++i) {
    list.Items.Add(rows[i][0]);
    list.Items.SetSubItem(i, 0, rows[i][1]);
    list.Items.SetData(i, 100 + i);
  }
  list.OnColumnClick = SortByClick;
  HWND header = reinterpret_cast<HWND>(SendMessageW(lv, LVM_GETHEADER, 0, 0));
  // Each click a little further right, so that two are never a double click.
  int shift = 0;
  auto clickHeader = [&](int index) {
    RECT r{};
    SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    shift += 12;
    testing_support::ClickAt(testing_support::ClientToScreenPoint(header, r.left + shift, (r.top + r.bottom) / 2));
    PumpFor(80);
  };
  clickHeader(1);
  EXPECT_EQ(std::vector<std::string>{"column 1"}, g_events);
  // By kind, and within a kind in the old order (stable).
  EXPECT_EQ((std::vector<std::wstring>{L"d", L"a", L"e", L"B", L"C"}), Captions(lv));
  EXPECT_EQ(HDF_SORTUP, HeaderFormat(lv, 1));
  EXPECT_EQ(0, HeaderFormat(lv, 0));
  // Data went with the items.
  EXPECT_EQ(102, list.Items.GetData(1));
  clickHeader(1);
  EXPECT_EQ((std::vector<std::string>{"column 1", "column 1"}), g_events);
  EXPECT_EQ((std::vector<std::wstring>{L"B", L"C", L"d", L"a", L"e"}), Captions(lv));
  EXPECT_EQ(HDF_SORTDOWN, HeaderFormat(lv, 1));
  clickHeader(0);
  EXPECT_EQ((std::vector<std::wstring>{L"a", L"B", L"C", L"d", L"e"}), Captions(lv));
  EXPECT_EQ(HDF_SORTUP, HeaderFormat(lv, 0));
  EXPECT_EQ(0, HeaderFormat(lv, 1));

  // The application's order: by Data, descending; the items read are those before the sort.
  list.OnCompare = [](TListView* v, int a, int b, int& compare) {
    compare = static_cast<int>(v->Items.GetData(b) - v->Items.GetData(a));
  };
  list.SetSortType(SortByCompare);
  EXPECT_EQ((std::vector<std::wstring>{L"e", L"C", L"a", L"B", L"d"}), Captions(lv));

  // Without a handler a sorted view sorts by the clicked column itself.
  list.OnColumnClick = nullptr;
  list.SetSortType(SortByCaption);
  clickHeader(1);
  EXPECT_EQ(1, list.GetSortColumn());
  EXPECT_EQ((std::vector<std::wstring>{L"a", L"d", L"e", L"B", L"C"}), Captions(lv));
  clickHeader(1);
  EXPECT_EQ((std::vector<std::wstring>{L"B", L"C", L"a", L"d", L"e"}), Captions(lv));
  EXPECT_EQ(HDF_SORTDOWN, HeaderFormat(lv, 1));
  list.SetSortType(SortNone);
  EXPECT_EQ(0, HeaderFormat(lv, 1));
  clickHeader(0);  // an unsorted view stays as it is
  EXPECT_EQ((std::vector<std::wstring>{L"B", L"C", L"a", L"d", L"e"}), Captions(lv));
}

TEST_F(ViewsTest, CheckBoxesToggleWithTheMouseAndSpace) {
  list.SetCheckboxes(1);
  Fill(4);
  list.OnItemChecked = [](TListView* v, int index) {
    Log("check " + std::to_string(index) + "=" + std::to_string(v->Items.GetChecked(index)));
  };
  EXPECT_EQ(0, list.Items.GetChecked(1));
  EXPECT_TRUE(g_events.empty());  // new items get the empty box without an event
  // The box lies left of the item's icon area.
  RECT r{};
  r.left = LVIR_ICON;
  SendMessageW(lv, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
  RECT bounds{};
  bounds.left = LVIR_BOUNDS;
  SendMessageW(lv, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&bounds));
  ClickRow(1, (bounds.left + r.left) / 2 + 2 > 2 ? (bounds.left + r.left) / 2 + 2 : 8);
  EXPECT_EQ(1, list.Items.GetChecked(1));
  EXPECT_EQ(INDEXTOSTATEIMAGEMASK(2), SendMessageW(lv, LVM_GETITEMSTATE, 1, LVIS_STATEIMAGEMASK));
  EXPECT_EQ(std::vector<std::string>{"check 1=1"}, g_events);
  g_events.clear();
  FocusList();
  list.SetItemIndex(2);
  Key(VK_SPACE);
  EXPECT_EQ(1, list.Items.GetChecked(2));
  Key(VK_SPACE);
  EXPECT_EQ(0, list.Items.GetChecked(2));
  EXPECT_EQ((std::vector<std::string>{"check 2=1", "check 2=0"}), g_events);
  list.Items.SetChecked(3, 1);
  EXPECT_EQ(INDEXTOSTATEIMAGEMASK(2), SendMessageW(lv, LVM_GETITEMSTATE, 3, LVIS_STATEIMAGEMASK));

  // The view shares the application's image lists, so the system would
  // leave the check boxes' own list behind: windows made and destroyed take
  // no GDI object with them.
  int room = testing_support::GdiHeadroom();
  for (int i = 0; i < 40; ++i) {
    TListView boxes;
    boxes.SetCheckboxes(1);
    boxes.SetParent(Shared().form.AsControl());
    boxes.Items.SetChecked(boxes.Items.Add("x"), 1);
  }
  EXPECT_GE(testing_support::GdiHeadroom(), room - 10);
}

TEST_F(ViewsTest, F2EditsACaptionInPlaceEnterKeepsEscCancels) {
  Fill(3);
  list.SetReadOnly(0);
  EXPECT_TRUE(GetWindowLongW(lv, GWL_STYLE) & LVS_EDITLABELS);
  EXPECT_EQ(0, list.GetReadOnly());
  list.OnEditing = [](TListView*, int index, int& allow) {
    Log("editing " + std::to_string(index));
    allow = index != 2;
  };
  list.OnEdited = [](TListView*, int index, std::string& text, int& accept) {
    Log("edited " + std::to_string(index) + " " + text);
    if (text == "no") accept = 0;
    if (text == "up") text = "UP ✓";
  };
  FocusList();
  list.SetItemIndex(1);
  auto editor = [&] { return reinterpret_cast<HWND>(SendMessageW(lv, LVM_GETEDITCONTROL, 0, 0)); };
  Key(VK_F2);
  ASSERT_TRUE(PumpUntil([&] { return editor() != nullptr; }, 1000));
  testing_support::TypeText("new");
  Key(VK_RETURN);
  EXPECT_TRUE(PumpUntil([&] { return editor() == nullptr; }, 1000));
  EXPECT_EQ(std::wstring(L"new"), ItemTextW(lv, 1, 0));
  EXPECT_EQ((std::vector<std::string>{"editing 1", "edited 1 new"}), g_events);
  // The handler's own text.
  g_events.clear();
  Key(VK_F2);
  ASSERT_TRUE(PumpUntil([&] { return editor() != nullptr; }, 1000));
  testing_support::TypeText("up");
  Key(VK_RETURN);
  EXPECT_EQ(std::wstring(L"UP \u2713"), ItemTextW(lv, 1, 0));
  // Refused by OnEdited, then Esc: the caption stays, Esc raises nothing.
  Key(VK_F2);
  ASSERT_TRUE(PumpUntil([&] { return editor() != nullptr; }, 1000));
  testing_support::TypeText("no");
  Key(VK_RETURN);
  EXPECT_EQ(std::wstring(L"UP \u2713"), ItemTextW(lv, 1, 0));
  g_events.clear();
  Key(VK_F2);
  ASSERT_TRUE(PumpUntil([&] { return editor() != nullptr; }, 1000));
  testing_support::TypeText("gone");
  Key(VK_ESCAPE);
  EXPECT_TRUE(PumpUntil([&] { return editor() == nullptr; }, 1000));
  EXPECT_EQ(std::wstring(L"UP \u2713"), ItemTextW(lv, 1, 0));
  EXPECT_EQ(std::vector<std::string>{"editing 1"}, g_events);
  // OnEditing refuses item 2; ReadOnly refuses all.
  list.SetItemIndex(2);
  Key(VK_F2);
  EXPECT_EQ(nullptr, editor());
  list.SetReadOnly(1);
  list.SetItemIndex(0);
  Key(VK_F2);
  EXPECT_EQ(nullptr, editor());
}

// The rows OnData was asked for, and how many times.
std::set<int> g_asked;
int g_calls;

void Row(TListView*, TListViewRow& row) {
  ++g_calls;
  g_asked.insert(row.Row);
  row.Text = (row.SubItem ? "sub " : "Řádek ") + std::to_string(row.Row);
  row.ImageIndex = -1;
}

SIZE_T PrivateBytes() {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
  return counters.PrivateUsage;
}

TEST_F(ViewsTest, AVirtualMillionRowsScrolledWithEndAndTheScrollBar) {
  list.SetOwnerData(1);
  lv = list.GetHandle();
  ASSERT_TRUE(GetWindowLongW(lv, GWL_STYLE) & LVS_OWNERDATA);
  list.Columns.Add("Row", 150);
  list.Columns.Add("Other", 100);
  list.OnData = Row;
  g_asked.clear();
  list.Items.SetCount(1000);
  SIZE_T before = PrivateBytes();
  list.Items.SetCount(1000000);
  EXPECT_EQ(1000000, list.Items.GetCount());
  // No memory per row: far less than one byte a row.
  EXPECT_LT(PrivateBytes(), before + 256 * 1024);
  EXPECT_EQ(-1, list.Items.Add("no items in virtual mode"));
  EXPECT_EQ(1000000, list.Items.GetCount());
  UpdateWindow(lv);
  PumpFor(50);
  EXPECT_TRUE(g_asked.count(0));
  EXPECT_EQ(std::wstring(L"\u0158\u00e1dek 7"), ItemTextW(lv, 7, 0));
  EXPECT_EQ(std::wstring(L"sub 7"), ItemTextW(lv, 7, 1));

  FocusList();
  list.SetItemIndex(0);
  g_asked.clear();
  Key(VK_END);
  UpdateWindow(lv);
  PumpFor(50);
  EXPECT_EQ(999999, list.GetItemFocused());
  EXPECT_EQ(999999, list.GetItemIndex());
  int top = list.GetTopIndex();
  int perPage = static_cast<int>(SendMessageW(lv, LVM_GETCOUNTPERPAGE, 0, 0));
  EXPECT_GE(top + perPage, 999999);
  // Every shown row was filled through OnData.
  for (int i = top; i <= 999999; ++i) EXPECT_TRUE(g_asked.count(i)) << i;

  // A click on the scroll bar's track above the thumb scrolls up a page.
  RECT client{};
  GetClientRect(lv, &client);
  SCROLLBARINFO bar{};
  bar.cbSize = sizeof bar;
  ASSERT_TRUE(GetScrollBarInfo(lv, OBJID_VSCROLL, &bar));
  g_asked.clear();
  POINT above{(bar.rcScrollBar.left + bar.rcScrollBar.right) / 2, bar.xyThumbTop + bar.rcScrollBar.top - 10};
  testing_support::ClickAt(above);
  PumpFor(80);
  UpdateWindow(lv);
  int after = list.GetTopIndex();
  EXPECT_LT(after, top);
  EXPECT_GT(after, top - 2 * perPage);
  for (int i = after; i < after + perPage; ++i) EXPECT_TRUE(g_asked.count(i)) << i;

  // Type-ahead asks OnDataFind.
  list.OnDataFind = [](TListView*, const std::string& text, int, int start, int& found) {
    Log("find " + text + " from " + std::to_string(start));
    found = 123;
  };
  Key('R');
  ASSERT_FALSE(g_events.empty());
  EXPECT_EQ(0u, g_events[0].rfind("find r", 0) == 0 || g_events[0].rfind("find R", 0) == 0 ? 0u : 1u) << g_events[0];
  EXPECT_EQ(123, list.GetItemFocused());
  list.OnDataFind = nullptr;

  // Shift+End selects the rows to the end at once: one event for the range.
  list.SetMultiSelect(1);
  list.OnDataSelect = [](TListView*, int from, int to, int selected) {
    Log("range " + std::to_string(from) + ".." + std::to_string(to) + " " + std::to_string(selected));
  };
  list.SetItemIndex(999990);
  g_events.clear();
  Key(VK_END, {VK_SHIFT});
  EXPECT_EQ(std::vector<std::string>{"range 999990..999999 1"}, g_events);
  EXPECT_EQ(10, list.GetSelCount());
  EXPECT_EQ(1, list.GetSelected(999995));

  // Back to items: nothing of the million rows is read.
  g_calls = 0;
  list.SetOwnerData(0);
  EXPECT_LT(g_calls, 1000);
  EXPECT_EQ(0, list.Items.GetCount());
}

// ---------------------------------------------------------------- tree view

TEST_F(ViewsTest, NodesAddInsertMoveAndDeleteAsTheSystemsTreeHoldsThem) {
  TTreeNodes& n = tree.Items;
  HTREEITEM fruit = n.Add(nullptr, "Früchte");
  HTREEITEM veg = n.Add(nullptr, "野菜");
  HTREEITEM apple = n.Add(fruit, "Apfel");
  HTREEITEM pear = n.Add(fruit, "Birne");
  HTREEITEM first = n.Insert(apple, "Ananas");
  HTREEITEM top = n.AddFirst(nullptr, "Anfang");
  ASSERT_TRUE(fruit && veg && apple && pear && first && top);
  EXPECT_EQ(std::wstring(L"Fr\u00fcchte"), NodeTextW(tv, fruit));
  EXPECT_EQ(std::wstring(L"\u91ce\u83dc"), NodeTextW(tv, veg));
  EXPECT_EQ(6, static_cast<int>(SendMessageW(tv, TVM_GETCOUNT, 0, 0)));
  EXPECT_EQ(top, n.GetFirstChild(nullptr));
  EXPECT_EQ(first, n.GetFirstChild(fruit));
  EXPECT_EQ(apple, n.GetNextSibling(first));
  EXPECT_EQ(first, n.GetPrevSibling(apple));
  EXPECT_EQ(fruit, n.GetParent(pear));
  EXPECT_EQ(nullptr, n.GetParent(fruit));
  EXPECT_EQ(1, n.GetLevel(pear));
  EXPECT_EQ(0, n.GetLevel(fruit));
  EXPECT_EQ(3, n.GetChildCount(fruit));
  EXPECT_EQ(3, n.GetChildCount(nullptr));
  n.SetData(apple, 77);
  n.SetImageIndex(apple, 1);
  n.SetSelectedIndex(apple, 2);
  EXPECT_EQ(77, n.GetData(apple));
  EXPECT_EQ(1, n.GetImageIndex(apple));
  EXPECT_EQ(2, n.GetSelectedIndex(apple));
  n.SetText(pear, "Birne ✓");
  EXPECT_EQ(std::wstring(L"Birne \u2713"), NodeTextW(tv, pear));
  EXPECT_EQ("Birne ✓", n.GetText(pear));

  // Moving the fruit (with its three children) under the vegetables, before nothing.
  n.Expand(fruit);
  HTREEITEM moved = n.Move(fruit, veg);
  ASSERT_TRUE(moved);
  EXPECT_EQ(6, n.GetCount());
  EXPECT_EQ(veg, n.GetParent(moved));
  EXPECT_EQ(std::wstring(L"Fr\u00fcchte"), NodeTextW(tv, moved));
  HTREEITEM child = n.GetFirstChild(moved);
  EXPECT_EQ("Ananas", n.GetText(child));
  child = n.GetNextSibling(child);
  EXPECT_EQ("Apfel", n.GetText(child));
  EXPECT_EQ(77, n.GetData(child));
  EXPECT_EQ(1, n.GetImageIndex(child));
  EXPECT_EQ(2, n.GetLevel(child));
  EXPECT_EQ(1, n.GetExpanded(moved));
  // Never into its own subtree; before a sibling moves to that sibling's place.
  EXPECT_EQ(nullptr, n.Move(veg, child));
  HTREEITEM back = n.Move(moved, nullptr, top);
  EXPECT_EQ(back, n.GetFirstChild(nullptr));
  EXPECT_EQ(top, n.GetNextSibling(back));

  n.Delete(back);  // with its subtree
  EXPECT_EQ(2, static_cast<int>(SendMessageW(tv, TVM_GETCOUNT, 0, 0)));
  n.Clear();
  EXPECT_EQ(0, static_cast<int>(SendMessageW(tv, TVM_GETCOUNT, 0, 0)));
}

// The rectangle of a node's text (TVM_GETITEMRECT takes the node in the rectangle).
RECT NodeRect(HWND tv, HTREEITEM node) {
  RECT r{};
  std::memcpy(&r, &node, sizeof node);
  SendMessageW(tv, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
  return r;
}

// The expand button's centre: left of the node's text, half an indent away.
POINT ButtonPoint(HWND tv, HTREEITEM node) {
  RECT r = NodeRect(tv, node);
  int indent = static_cast<int>(SendMessageW(tv, TVM_GETINDENT, 0, 0));
  return testing_support::ClientToScreenPoint(tv, r.left - indent / 2 - 1, (r.top + r.bottom) / 2);
}

POINT TextPoint(HWND tv, HTREEITEM node) {
  RECT r = NodeRect(tv, node);
  return testing_support::ClientToScreenPoint(tv, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

TTreeView* g_tree;
int g_refuseCollapse;

TEST_F(ViewsTest, ClicksAndArrowKeysExpandNodesChildrenComeOnFirstExpansion) {
  g_tree = &tree;
  g_refuseCollapse = 0;
  HTREEITEM lazy = tree.Items.Add(nullptr, "Lazy");
  HTREEITEM other = tree.Items.Add(nullptr, "Other");
  tree.Items.SetHasChildren(lazy, 1);
  EXPECT_EQ(1, tree.Items.GetHasChildren(lazy));
  EXPECT_EQ(nullptr, tree.Items.GetFirstChild(lazy));
  tree.OnExpanding = [](TTreeView* v, HTREEITEM node, int&) {
    Log("expanding " + v->Items.GetText(node));
    if (!v->Items.GetFirstChild(node)) {
      v->Items.Add(node, "Kind 1");
      v->Items.Add(node, "Kind 2");
    }
  };
  tree.OnExpanded = [](TTreeView* v, HTREEITEM node) { Log("expanded " + v->Items.GetText(node)); };
  tree.OnCollapsing = [](TTreeView* v, HTREEITEM node, int& allow) {
    Log("collapsing " + v->Items.GetText(node));
    allow = !g_refuseCollapse;
  };
  tree.OnCollapsed = [](TTreeView* v, HTREEITEM node) { Log("collapsed " + v->Items.GetText(node)); };
  tree.OnChanging = [](TTreeView* v, HTREEITEM node, int& allow) {
    Log("changing " + v->Items.GetText(node));
    allow = v->Items.GetText(node) != "Other";
  };
  tree.OnChange = [](TTreeView* v, HTREEITEM node) { Log("change " + v->Items.GetText(node)); };

  // A tree without a selection selects its first node when it gets the
  // focus (Windows does too): take the focus first.
  tree.SetFocus();
  PumpUntil([&] { return GetFocus() == tv; }, 1000);
  EXPECT_EQ(lazy, tree.GetSelected());
  UpdateWindow(tv);
  g_events.clear();
  testing_support::ClickAt(ButtonPoint(tv, lazy));
  PumpFor(80);
  EXPECT_EQ(1, tree.Items.GetExpanded(lazy));
  EXPECT_EQ(2, tree.Items.GetChildCount(lazy));
  EXPECT_EQ((std::vector<std::string>{"expanding Lazy", "expanded Lazy"}), g_events);
  HTREEITEM kid = tree.Items.GetFirstChild(lazy);
  EXPECT_EQ(std::wstring(L"Kind 1"), NodeTextW(tv, kid));

  // Select with a click, then walk with the keys.
  g_events.clear();
  UpdateWindow(tv);
  testing_support::ClickAt(TextPoint(tv, kid));
  PumpFor(60);
  EXPECT_EQ(kid, tree.GetSelected());
  EXPECT_EQ((std::vector<std::string>{"changing Kind 1", "change Kind 1"}), g_events);
  g_events.clear();
  Key(VK_DOWN);
  EXPECT_EQ("Kind 2", tree.Items.GetText(tree.GetSelected()));
  EXPECT_EQ((std::vector<std::string>{"changing Kind 2", "change Kind 2"}), g_events);
  Key(VK_LEFT);  // from a child: to its parent
  EXPECT_EQ(lazy, tree.GetSelected());
  g_events.clear();
  Key(VK_LEFT);  // on an open node: closes it
  EXPECT_EQ(0, tree.Items.GetExpanded(lazy));
  EXPECT_EQ((std::vector<std::string>{"collapsing Lazy", "collapsed Lazy"}), g_events);
  g_events.clear();
  Key(VK_RIGHT);  // opens it again: its children are there now
  EXPECT_EQ(1, tree.Items.GetExpanded(lazy));
  EXPECT_EQ(2, tree.Items.GetChildCount(lazy));
  EXPECT_EQ((std::vector<std::string>{"expanding Lazy", "expanded Lazy"}), g_events);
  // Refused: the selection stays put.
  g_events.clear();
  UpdateWindow(tv);
  testing_support::ClickAt(TextPoint(tv, other));
  PumpFor(60);
  EXPECT_EQ(lazy, tree.GetSelected());
  EXPECT_EQ(std::vector<std::string>{"changing Other"}, g_events);
  // A refused collapse leaves the node open on Windows; Wine's tree view
  // raises TVN_ITEMEXPANDING for a collapse but ignores the answer, so
  // there only the event is checked.
  g_refuseCollapse = 1;
  g_events.clear();
  UpdateWindow(tv);
  testing_support::ClickAt(ButtonPoint(tv, lazy));
  PumpFor(80);
  ASSERT_FALSE(g_events.empty());
  EXPECT_EQ("collapsing Lazy", g_events[0]);
  if (!OnWine()) {
    EXPECT_EQ(1, tree.Items.GetExpanded(lazy));
  }
  g_refuseCollapse = 0;
  tree.Items.Expand(lazy);
  // A refused expansion leaves it closed, on Wine too.
  tree.Items.Collapse(lazy);
  tree.OnExpanding = [](TTreeView*, HTREEITEM, int& allow) { allow = 0; };
  UpdateWindow(tv);
  testing_support::ClickAt(ButtonPoint(tv, lazy));
  PumpFor(80);
  EXPECT_EQ(0, tree.Items.GetExpanded(lazy));
  tree.OnExpanding = nullptr;
  // By code: everything open, everything closed.
  tree.Items.Collapse(nullptr, 1);
  EXPECT_EQ(0, tree.Items.GetExpanded(lazy));
  tree.Items.Expand(nullptr, 1);
  EXPECT_EQ(1, tree.Items.GetExpanded(lazy));
}

TEST_F(ViewsTest, TreeEditsInPlaceAndTogglesCheckBoxes) {
  HTREEITEM a = tree.Items.Add(nullptr, "alpha");
  HTREEITEM b = tree.Items.Add(nullptr, "beta");
  tree.SetReadOnly(0);
  EXPECT_TRUE(GetWindowLongW(tv, GWL_STYLE) & TVS_EDITLABELS);
  tree.OnEditing = [](TTreeView* v, HTREEITEM node, int&) { Log("editing " + v->Items.GetText(node)); };
  tree.OnEdited = [](TTreeView*, HTREEITEM, std::string& text, int&) {
    Log("edited " + text);
    text += " ✓";
  };
  tree.SetFocus();
  PumpUntil([&] { return GetFocus() == tv; }, 1000);
  tree.SetSelected(b);
  auto editor = [&] { return reinterpret_cast<HWND>(SendMessageW(tv, TVM_GETEDITCONTROL, 0, 0)); };
  Key(VK_F2);
  ASSERT_TRUE(PumpUntil([&] { return editor() != nullptr; }, 1000));
  testing_support::TypeText("gamma");
  Key(VK_RETURN);
  EXPECT_TRUE(PumpUntil([&] { return editor() == nullptr; }, 1000));
  EXPECT_EQ(std::wstring(L"gamma \u2713"), NodeTextW(tv, b));
  EXPECT_EQ((std::vector<std::string>{"editing beta", "edited gamma"}), g_events);
  g_events.clear();
  Key(VK_F2);
  ASSERT_TRUE(PumpUntil([&] { return editor() != nullptr; }, 1000));
  testing_support::TypeText("x");
  Key(VK_ESCAPE);
  EXPECT_TRUE(PumpUntil([&] { return editor() == nullptr; }, 1000));
  EXPECT_EQ(std::wstring(L"gamma \u2713"), NodeTextW(tv, b));
  EXPECT_EQ(std::vector<std::string>{"editing gamma ✓"}, g_events);
  tree.SetReadOnly(1);

  // Check boxes: the mouse on the box (left of the text), and Space.
  TTreeView checked;
  checked.SetLeft(396);
  checked.SetTop(312);
  checked.SetHeight(70);
  checked.SetWidth(220);
  checked.SetCheckboxes(1);
  checked.SetParent(Shared().form.AsControl());
  HWND cv = checked.GetHandle();
  EXPECT_TRUE(GetWindowLongW(cv, GWL_STYLE) & TVS_CHECKBOXES);
  HTREEITEM one = checked.Items.Add(nullptr, "one");
  HTREEITEM two = checked.Items.Add(nullptr, "two");
  UpdateWindow(cv);
  EXPECT_EQ(0, checked.Items.GetChecked(one));
  RECT r = NodeRect(cv, one);
  testing_support::ClickAt(testing_support::ClientToScreenPoint(cv, r.left - 8, (r.top + r.bottom) / 2));
  PumpFor(80);
  EXPECT_EQ(1, checked.Items.GetChecked(one));
  checked.SetSelected(two);
  checked.SetFocus();
  PumpUntil([&] { return GetFocus() == cv; }, 1000);
  Key(VK_SPACE);
  EXPECT_EQ(1, checked.Items.GetChecked(two));
  checked.Items.SetChecked(two, 0);
  TVITEMW item{};
  item.mask = TVIF_STATE | TVIF_HANDLE;
  item.hItem = two;
  item.stateMask = TVIS_STATEIMAGEMASK;
  SendMessageW(cv, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(INDEXTOSTATEIMAGEMASK(1), item.state & TVIS_STATEIMAGEMASK);
  (void)a;

  // The check boxes' image list goes with each window (Windows leaves it to
  // the program): windows made and destroyed take no GDI object with them.
  int room = testing_support::GdiHeadroom();
  for (int i = 0; i < 40; ++i) {
    TTreeView boxes;
    boxes.SetCheckboxes(1);
    boxes.SetParent(Shared().form.AsControl());
    boxes.Items.SetChecked(boxes.Items.Add(nullptr, "x"), 1);
  }
  EXPECT_GE(testing_support::GdiHeadroom(), room - 10);
}

// The pictures of the README: a report view and a tree of a small address book.
TEST_F(ViewsTest, ScreenshotsOfAReportAndATree) {
  list.SetRowSelect(1);
  list.SetGridLines(1);
  list.Columns.Add("Name", 130);
  list.Columns.Add("Phone", 110);
  list.Columns.Add("City", 120);
  const char* people[][3] = {{"Ada Lovelace", "555-0101", "London"},   {"Jürgen Weiß", "555-0142", "Köln"},
                             {"Zoë Martin", "555-0177", "Montréal"},   {"Åsa Lindqvist", "555-0199", "Göteborg"},
                             {"Olivia Brown", "555-0123", "Edinburgh"}};
  for (auto& p : people) {
    int at = list.Items.Add(p[0]);
    list.Items.SetSubItem(at, 0, p[1]);
    list.Items.SetSubItem(at, 1, p[2]);
  }
  list.SortType = SortByCaption;
  list.SetSortColumn(0);
  list.SetItemIndex(1);
  HTREEITEM all = tree.Items.Add(nullptr, "Contacts");
  HTREEITEM work = tree.Items.Add(all, "Work");
  tree.Items.Add(work, "Ada Lovelace");
  tree.Items.Add(work, "Jürgen Weiß");
  HTREEITEM family = tree.Items.Add(all, "Family");
  tree.Items.Add(family, "Zoë Martin");
  tree.Items.Add(all, "Friends");
  tree.Items.Expand(nullptr, 1);
  tree.SetSelected(work);
  list.SetFocus();
  RedrawWindow(Shared().form.GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  PumpFor(100);
  std::string report = testing_support::SaveScreenshot(lv, "views-report");
  std::string treeShot = testing_support::SaveScreenshot(tv, "views-tree");
  ASSERT_NE("", report);
  ASSERT_NE("", treeShot);
  // The pictures show the views: the selected row is highlighted, not blank.
  testing_support::Picture picture = testing_support::ReadBmpFile(report.c_str());
  ASSERT_GT(picture.Width, 0);
  RECT r{};
  r.left = LVIR_BOUNDS;
  SendMessageW(lv, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
  EXPECT_NE(picture.At(r.left + 200, (r.top + r.bottom) / 2 + 2), picture.At(r.left + 200, r.bottom + 40));
  list.SetRowSelect(0);
  list.SetGridLines(0);
}

}  // namespace
