// The list view and the tree view against the same system calls made raw,
// side by side in one run: items with a caption and two sub-items
// (LVM_INSERTITEMW, then LVM_SETITEMW for each sub-item), tree nodes
// (TVM_INSERTITEMW), each at 1,000, 10,000 and 100,000 so that the cost per
// item can be seen to stay flat; and a virtual view of 1,000,000 rows made,
// scrolled to its end and its last row selected, against one of 1,000 rows.
#include "brimlo/controls/list_view.h"
#include "brimlo/controls/tree_view.h"
#include "brimlo/forms/form.h"

#include <cwchar>

#include "timing.h"

using namespace brimlo;

namespace {

// The timed rounds at 1,000 and 10,000 entries. At 100,000 entries main makes only 3, and the
// virtual views get twice this number.
constexpr int Rounds = 5;

// Makes a visible child of 400 by 300, the size main gives the library's list and tree, so that
// both sides lay out the same area. The parent destroys it along with itself unless it is
// destroyed earlier.
HWND RawChild(HWND parent, const wchar_t* cls, DWORD style) {
  return CreateWindowExW(WS_EX_CLIENTEDGE, cls, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 400, 300, parent, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

// Gives the raw list the three columns the library's list has. In report view a sub-item shows
// only under a column of its own: iSubItem 0 is the item's caption, 1 and 2 are the two texts
// RawItems sets.
void RawColumns(HWND list) {
  const wchar_t* names[] = {L"Name", L"Size", L"Kind"};
  for (int i = 0; i < 3; ++i) {
    LVCOLUMNW c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    // The field is not const because the same structure also receives text in other messages; an
    // insertion only reads it.
    c.pszText = const_cast<wchar_t*>(names[i]);
    c.cx = 100;
    c.iSubItem = i;
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&c));
  }
}

void LibraryItems(TListView& view, int count) {
  char text[32];
  view.Items.BeginUpdate();
  for (int i = 0; i < count; ++i) {
    std::snprintf(text, sizeof text, "Item %d", i);
    int at = view.Items.Add(text);
    std::snprintf(text, sizeof text, "%d", i * 10);
    // Sub-items count from 0 here and from 1 in the raw messages, where 0 is the item itself: 0
    // and 1 match iSubItem 1 and 2 in RawItems.
    view.Items.SetSubItem(at, 0, text);
    view.Items.SetSubItem(at, 1, (i & 1) ? "odd" : "even");
  }
  view.Items.EndUpdate();
}

// Adds the same texts as LibraryItems. Redrawing is off during the loop and must be turned on
// again at the end, or the list would stay unpainted after its insertions.
void RawItems(HWND list, int count) {
  wchar_t text[32];
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  for (int i = 0; i < count; ++i) {
    std::swprintf(text, 32, L"Item %d", i);
    LVITEMW item{};
    // LVIF_PARAM has the control store a value with the item too, 0 from the zeroed structure.
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = i;
    item.pszText = text;
    // The control answers with the index it really used, or -1 on failure. The sub-items go to
    // that index, which equals i only while the list starts empty and is not sorted.
    int at = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    std::swprintf(text, 32, L"%d", i * 10);
    // The stored value belongs to the whole item, not to a sub-item, so the mask shrinks to the
    // text before iSubItem is set.
    item.mask = LVIF_TEXT;
    item.iItem = at;
    item.iSubItem = 1;
    SendMessageW(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    item.iSubItem = 2;
    item.pszText = const_cast<wchar_t*>((i & 1) ? L"odd" : L"even");
    SendMessageW(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

// count nodes: roots of 99 children each.
void LibraryNodes(TTreeView& view, int count) {
  char text[32];
  view.Items.BeginUpdate();
  HTREEITEM root = nullptr;
  for (int i = 0; i < count; ++i) {
    std::snprintf(text, sizeof text, "Node %d", i);
    // Node 0 is a root, nodes 1 to 99 go under it, node 100 is the next root: 1,000 nodes make 10
    // roots and 990 children.
    if (i % 100 == 0)
      root = view.Items.Add(nullptr, text);
    else
      view.Items.Add(root, text);
  }
  view.Items.EndUpdate();
}

// Builds the same two-level tree as LibraryNodes. TVI_LAST appends each node after its siblings,
// and only the handles of roots are kept, since no child is ever a parent.
void RawNodes(HWND tree, int count) {
  wchar_t text[32];
  SendMessageW(tree, WM_SETREDRAW, FALSE, 0);
  HTREEITEM root = nullptr;
  for (int i = 0; i < count; ++i) {
    std::swprintf(text, 32, L"Node %d", i);
    TVINSERTSTRUCTW insert{};
    insert.hParent = i % 100 == 0 ? TVI_ROOT : root;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = text;
    HTREEITEM node = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    if (i % 100 == 0) root = node;
  }
  SendMessageW(tree, WM_SETREDRAW, TRUE, 0);
}

// Answers the virtual view's request for one cell's text. Both formats take the row number, so row
// 5 gives "Row 5" in the first column and "sub 5" in the other.
void Row(TListView*, TListViewRow& row) {
  char text[32];
  std::snprintf(text, sizeof text, row.SubItem ? "sub %d" : "Row %d", row.Row);
  row.Text = text;
}

// A shown virtual view of rows rows: made, scrolled to its end, the last row
// selected and drawn, and destroyed.
void VirtualRound(TForm& form, int rows) {
  TListView view;
  view.SetOwnerData(1);
  view.SetWidth(400);
  view.SetHeight(300);
  view.Columns.Add("Row", 150);
  view.Columns.Add("Other", 150);
  view.OnData = Row;
  view.SetParent(form.AsControl());
  // Only the number of rows is given; their texts come from Row when asked for. The index below is
  // rows - 1, so rows must be at least 1.
  view.Items.SetCount(rows);
  view.SetItemIndex(rows - 1);
  // Paints now instead of when a message loop would get to it, so that drawing falls inside the
  // measured time.
  UpdateWindow(view.GetHandle());
}

// A list view sends its notifications to its parent, so the raw list's rows are answered here,
// with the same texts as Row gives.
LRESULT CALLBACK RawVirtualParent(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == LVN_GETDISPINFOW) {
    LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(lParam)->item;
    // The list lends a buffer of cchTextMax characters and the text is written straight into it,
    // cut to that length if need be.
    if ((item.mask & LVIF_TEXT) && item.pszText)
      std::swprintf(item.pszText, static_cast<size_t>(item.cchTextMax), item.iSubItem ? L"sub %d" : L"Row %d", item.iItem);
    if (item.mask & LVIF_IMAGE) item.iImage = -1;
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The same round with raw calls, on a shown raw parent that answers
// LVN_GETDISPINFOW: how the system's own cost grows with the rows.
void RawVirtualRound(HWND parent, int rows) {
  // LVS_OWNERDATA has to be there at creation: it makes the list keep no items and ask its parent
  // for them.
  HWND list = RawChild(parent, WC_LISTVIEWW, LVS_REPORT | LVS_OWNERDATA | LVS_SHAREIMAGELISTS | LVS_SHOWSELALWAYS | LVS_SINGLESEL);
  LVCOLUMNW c{};
  c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  c.cx = 150;
  c.pszText = const_cast<wchar_t*>(L"Row");
  SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&c));
  c.pszText = const_cast<wchar_t*>(L"Other");
  c.iSubItem = 1;
  SendMessageW(list, LVM_INSERTCOLUMNW, 1, reinterpret_cast<LPARAM>(&c));
  SendMessageW(list, LVM_SETITEMCOUNT, static_cast<WPARAM>(rows), 0);
  LVITEMW state{};
  // Only bits set in stateMask are changed, so both fields carry the same two: the row becomes
  // selected and focused.
  state.state = state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(rows - 1), reinterpret_cast<LPARAM>(&state));
  // FALSE asks for the whole row to be visible, not just part of it, which scrolls the list to its
  // end.
  SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(rows - 1), FALSE);
  UpdateWindow(list);
  // Destroyed inside the timed call, as the library's view is by its destructor at the end of
  // VirtualRound.
  DestroyWindow(list);
}

}  // namespace

// Measures in two phases: first adding items and nodes while both top-level windows are hidden,
// then virtual views on shown parents, where painting counts too.
int main() {
  TForm form;
  form.SetWidth(440);
  form.SetHeight(340);
  form.SetParent(nullptr);
  HWND raw = bench::RawTopLevel(440, 340);
  TListView list;
  list.SetWidth(400);
  list.SetHeight(300);
  list.Columns.Add("Name", 100);
  list.Columns.Add("Size", 100);
  list.Columns.Add("Kind", 100);
  list.SetParent(form.AsControl());
  TTreeView tree;
  tree.SetWidth(400);
  tree.SetHeight(300);
  tree.SetParent(form.AsControl());
  HWND rawList = RawChild(raw, WC_LISTVIEWW, LVS_REPORT | LVS_SHAREIMAGELISTS | LVS_SHOWSELALWAYS | LVS_SINGLESEL);
  HWND rawTree = RawChild(raw, WC_TREEVIEWW, TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS);
  if (!list.GetHandle() || !tree.GetHandle() || !rawList || !rawTree) {
    std::printf("window creation failed\n");
    return 1;
  }
  RawColumns(rawList);

  const int sizes[] = {1000, 10000, 100000};
  bench::Pair items[3], nodes[3];
  for (int s = 0; s < 3; ++s) {
    int n = sizes[s];
    // The loop below runs from 0 to rounds inclusive, one more than is counted: 4 runs at 100,000,
    // 6 at the smaller sizes.
    int rounds = n >= 100000 ? 3 : Rounds;
    for (int r = 0; r <= rounds; ++r) {
      const double a = bench::Seconds([&] { LibraryItems(list, n); });
      const double b = bench::Seconds([&] { RawItems(rawList, n); });
      // Emptying stays outside the timing, and every run must start from empty controls, or later
      // runs would measure insertion into ever longer lists.
      list.Items.Clear();
      SendMessageW(rawList, LVM_DELETEALLITEMS, 0, 0);
      const double c = bench::Seconds([&] { LibraryNodes(tree, n); });
      const double d = bench::Seconds([&] { RawNodes(rawTree, n); });
      tree.Items.Clear();
      // Deleting TVI_ROOT removes every node of the tree.
      SendMessageW(rawTree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
      if (r == 0) continue;  // warm-up
      items[s].Add(a, b);
      nodes[s].Add(c, d);
    }
  }
  items[0].Print("list_view_add_1000_items", 1000, "item");
  items[1].Print("list_view_add_10000_items", 10000, "item");
  items[2].Print("list_view_add_100000_items", 100000, "item");
  nodes[0].Print("tree_view_add_1000_nodes", 1000, "node");
  nodes[1].Print("tree_view_add_10000_nodes", 10000, "node");
  nodes[2].Print("tree_view_add_100000_nodes", 100000, "node");
  // Seconds per entry on the library's side. 100,000 items in 0.5 s and 1,000 in 0.005 s both cost
  // 5 microseconds each, so the ratio printed below would be 1.00.
  auto perItem = [](const bench::Pair& p, double n) { return bench::Median(p.library) / n; };
  std::printf("RESULT list_view_per_item_100k_over_1k %.2f x\n", perItem(items[2], 1e5) / perItem(items[0], 1e3));
  std::printf("RESULT tree_view_per_node_100k_over_1k %.2f x\n", perItem(nodes[2], 1e5) / perItem(nodes[0], 1e3));

  // The system's own growth for the same nodes, to be read beside the line above: growth found in
  // both is not the library's.
  std::printf("RESULT tree_view_raw_per_node_100k_over_1k %.2f x\n",
              bench::Median(nodes[2].raw) / 1e5 / (bench::Median(nodes[0].raw) / 1e3));
  DestroyWindow(raw);

  // From here the form must be visible, because UpdateWindow paints nothing in a hidden window.
  form.SetVisible(1);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = RawVirtualParent;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"RawVirtualParent";
  RegisterClassExW(&wc);
  HWND rawParent = CreateWindowExW(0, L"RawVirtualParent", L"raw", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 460, 0, 440, 340,
                                   nullptr, nullptr, wc.hInstance, nullptr);
  VirtualRound(form, 1000);  // warm up
  RawVirtualRound(rawParent, 1000);
  // These two pairs do not hold library against raw: the first member takes the times for
  // 1,000,000 rows, the second those for 1,000. Ratio() thus gives large over small for one
  // implementation.
  bench::Pair virtualView, rawVirtual;
  for (int r = 0; r < 2 * Rounds; ++r) {
    const double big = bench::Seconds([&] { VirtualRound(form, 1000000); });
    const double small = bench::Seconds([&] { VirtualRound(form, 1000); });
    const double rawBig = bench::Seconds([&] { RawVirtualRound(rawParent, 1000000); });
    const double rawSmall = bench::Seconds([&] { RawVirtualRound(rawParent, 1000); });
    virtualView.Add(big, small);
    rawVirtual.Add(rawBig, rawSmall);
  }
  std::printf("virtual view, made, scrolled to the end, last row selected: 1,000,000 rows %.2f ms, 1,000 rows %.2f ms;"
              " raw %.2f ms and %.2f ms\n",
              bench::Median(virtualView.library) * 1e3, bench::Median(virtualView.raw) * 1e3,
              bench::Median(rawVirtual.library) * 1e3, bench::Median(rawVirtual.raw) * 1e3);
  // The median of the ratios within each round, unlike the per-item lines above, which divide one
  // median by another.
  std::printf("RESULT list_view_virtual_1M_over_1k_rows %.2f x\n", virtualView.Ratio());
  std::printf("RESULT raw_virtual_1M_over_1k_rows %.2f x\n", rawVirtual.Ratio());
  DestroyWindow(rawParent);
  return 0;
}
