/*
 * Puts an object interface over the system's list view window, with rows, columns, check boxes,
 * sorting, virtual rows and caption editing. The setters record a value in TListView and push it
 * to the window if there is one; Created pushes the recorded values again to a new window. Handle
 * receives the window's messages and passes notifications to Notified, which turns them into the
 * view's events. Rows live in one place at a time: in Items.Kept while there is no window, and in
 * the window once ToWindow has moved them there; FromWindow brings them back on WM_DESTROY.
 * Columns.Kept stays beside the window throughout and is refreshed from it by some getters.
 */
#include "brimlo/controls/list_view.h"

#include "brimlo/graphics/imagelist.h"
#include "controls/kinds.h"
#include "controls/machinery.h"
#include "controls/label_edit.h"
#include "lists/wide_text.h"

#include <algorithm>
#include <numeric>

namespace brimlo {

namespace {

const KindClass& Kind() { return ClassOf<TListView>(); }

// Indexed by the view style value, so the order must match the values from ViewIcon to ViewReport
// that SetViewStyle lets through.
constexpr DWORD ViewStyles[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
// The extended styles this code manages. Sent as the mask, it leaves other extended bits of the
// window as they are.
constexpr DWORD ExtendedMask = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES;
// Indexed by Alignment, so the order must match ColumnLeft, ColumnRight and ColumnCenter; Add and
// SetAlignment keep the index in range.
constexpr int Formats[] = {LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_CENTER};


LRESULT Send(const TListView& view, UINT msg, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(view.Control.Handle, msg, wParam, lParam);
}


// Replaces just the bits under mask. For a field of several bits, such as LVS_TYPEMASK, the whole
// field has to be cleared first, or the old and new values would mix.
void SetStyleBits(TListView& view, DWORD mask, DWORD bits) {
  view.Control.SetStyle((view.Control.GetStyle() & ~mask) | bits);
}

DWORD ExtendedStyle(const TListView& view) {
  return (view.RowSelect ? LVS_EX_FULLROWSELECT : 0) | (view.GridLines ? LVS_EX_GRIDLINES : 0) |
         (view.Checkboxes ? LVS_EX_CHECKBOXES : 0);
}

// Without a window this does nothing: the fields hold the choice until Created calls it again.
void ApplyExtended(TListView& view) {
  if (!view.Control.Handle) return;
  Send(view, LVM_SETEXTENDEDLISTVIEWSTYLE, ExtendedMask, static_cast<LPARAM>(ExtendedStyle(view)));
  // A virtual view keeps no states: the check boxes are asked for.
  Send(view, LVM_SETCALLBACKMASK, view.OwnerData && view.Checkboxes ? LVIS_STATEIMAGEMASK : 0, 0);
}

// Costs a message to the window, so it guards the getters and a few setters but is left out where
// the system's own refusal is enough.
bool ValidItem(TListView& view, int index) {
  return HasLiveWindow(view.Control) && index >= 0 && index < static_cast<int>(Send(view, LVM_GETITEMCOUNT, 0, 0));
}

// A cell's text: the buffer grows until the text fits.
std::string CellText(TListView& view, int index, int sub) {
  if (!ValidItem(view, index)) return std::string();
  WideString buffer(256, L'\0');
  // A length that fills the buffer up to its terminator may mean a cut text, so it is asked for
  // again. With 256 characters of room, a text of 254 is returned at once, while one of 255 is
  // read again into 1024.
  for (;;) {
    LVITEMW item{};
    item.iSubItem = sub;
    item.pszText = &buffer[0];
    item.cchTextMax = static_cast<int>(buffer.size());
    int length = static_cast<int>(Send(view, LVM_GETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
    if (length < static_cast<int>(buffer.size()) - 1) return AnsiFromWide(buffer.data(), static_cast<size_t>(length));
    buffer.resize(buffer.size() * 4);
  }
}

// The setters leave the range check to the system, which refuses an index
// it does not hold: a check of our own would cost a message per change.
void SetCellText(TListView& view, int index, int sub, const char* text) {
  if (!view.Control.Handle || index < 0) return;
  WideArgument wide(text);
  LVITEMW item{};
  item.iSubItem = sub;
  item.pszText = wide.Get();
  SendToBase(Kind(), view.Control, LVM_SETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

// For an index out of range the fields stay zero, which for iImage looks like the first image;
// callers to whom that matters check the index first. The stateMask is needed for LVIF_STATE to
// bring back the check box bits.
LVITEMW ItemFields(TListView& view, int index, UINT mask) {
  LVITEMW item{};
  item.mask = mask;
  item.iItem = index;
  item.stateMask = LVIS_STATEIMAGEMASK;
  if (ValidItem(view, index)) Send(view, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  return item;
}

void SetItemFields(TListView& view, LVITEMW& item) {
  if (view.Control.Handle && item.iItem >= 0) Send(view, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

// An index of -1 applies the state to all items, which SetItemIndex uses to clear the selection.
void SetState(TListView& view, int index, UINT state, UINT mask) {
  LVITEMW item{};
  item.state = state;
  item.stateMask = mask;
  Send(view, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

// Sends the kept column at index to the window, as a new column or as a change to an existing one.
// A change leaves the width out, so that a new caption or alignment does not undo a width the user
// dragged.
void ColumnOut(TListView& view, int index, bool insert) {
  if (!view.Control.Handle) return;
  const TListColumns::Column& kept = view.Columns.Kept[static_cast<size_t>(index)];
  WideString caption = WideFromAnsi(kept.Caption.c_str());
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_FMT | (insert ? LVCF_WIDTH | LVCF_SUBITEM : 0);
  column.fmt = Formats[kept.Alignment];
  column.pszText = &caption[0];
  // A negative width is one of the system's autosize codes, which LVM_INSERTCOLUMNW does not take.
  // The column goes in 50 pixels wide and the code follows in LVM_SETCOLUMNWIDTH below.
  column.cx = kept.Width < 0 ? 50 : kept.Width;
  column.iSubItem = index;
  Send(view, insert ? LVM_INSERTCOLUMNW : LVM_SETCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
  if (insert && kept.Width < 0) Send(view, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(index), kept.Width);
}

// The sort indicator on the sorted column's header alone.
void ShowSortIndicator(TListView& view) {
  if (!view.Control.Handle) return;
  HWND header = reinterpret_cast<HWND>(Send(view, LVM_GETHEADER, 0, 0));
  if (!header) return;
  int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    int format = item.fmt & ~(HDF_SORTUP | HDF_SORTDOWN);
    if (view.SortType != SortNone && i == view.SortColumn) format |= view.SortDescending ? HDF_SORTDOWN : HDF_SORTUP;
    // An unchanged header item is left alone, which saves a message and a repaint.
    if (format == item.fmt) continue;
    item.fmt = format;
    SendMessageW(header, HDM_SETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
}

// A null list detaches the one the window had. The view just refers to the lists and does not free
// them.
void ApplyImages(TListView& view) {
  if (!view.Control.Handle) return;
  Send(view, LVM_SETIMAGELIST, LVSIL_NORMAL,
       reinterpret_cast<LPARAM>(view.LargeImages ? view.LargeImages->Handle : nullptr));
  Send(view, LVM_SETIMAGELIST, LVSIL_SMALL,
       reinterpret_cast<LPARAM>(view.SmallImages ? view.SmallImages->Handle : nullptr));
}

void Created(TListView& view) {
  // Notifications in UTF-16 whatever the parent's window answers.
  Send(view, CCM_SETUNICODEFORMAT, TRUE, 0);
  // Columns go in by ascending index, since ColumnOut inserts at the column's own index. The sort
  // arrow comes last because it is set on header items that the columns create.
  ApplyExtended(view);
  ApplyImages(view);
  for (int i = 0; i < view.Columns.GetCount(); ++i) ColumnOut(view, i, true);
  ShowSortIndicator(view);
}

// Ranks are distinct numbers from 0 to count - 1, so the system's sort has no ties to settle and
// reproduces the computed order exactly.
int CALLBACK ByRank(LPARAM a, LPARAM b, LPARAM) { return a < b ? -1 : a > b ? 1 : 0; }

// The items' places after the sort, computed on the items as they stand, then
// handed to the system as each item's rank.
void SortItems(TListView& view) {
  // A virtual view is left out because its rows belong to the application, and the system cannot
  // reorder them.
  if (view.SortType == SortNone || view.OwnerData || !HasLiveWindow(view.Control)) return;
  if (view.SortType == SortByCompare && !view.OnCompare) return;
  int count = static_cast<int>(Send(view, LVM_GETITEMCOUNT, 0, 0));
  if (count < 2) return;
  std::vector<int> order(static_cast<size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  int sign = view.SortDescending ? -1 : 1;
  // Captions are read and converted once per item, not once per comparison, as reading a cell
  // takes messages to the window.
  if (view.SortType == SortByCaption) {
    std::vector<WideString> keys(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) keys[static_cast<size_t>(i)] = WideFromAnsi(CellText(view, i, view.SortColumn).c_str());
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      // The sign turns the comparison round rather than the finished list, so equal items keep
      // their present order in a descending sort too.
      return sign * lstrcmpiW(keys[static_cast<size_t>(a)].c_str(), keys[static_cast<size_t>(b)].c_str()) < 0;
    });
  } else {
    TListView* self = &view;
    auto compare = view.OnCompare;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      int result = 0;
      // The handler gets item indexes as they stand before the sort. Nothing has moved and no
      // lParam has been replaced yet, so it can read captions and Data by these indexes.
      compare(self, a, b, result);
      return sign * result < 0;
    });
  }
  // The system's sort compares lParam values, so the items' own Data is saved here, lent out to
  // the ranks, and put back after the sort.
  std::vector<LPARAM> data(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) data[static_cast<size_t>(i)] = ItemFields(view, i, LVIF_PARAM).lParam;
  for (int rank = 0; rank < count; ++rank) {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    // For captions c, a, b the order is 1, 2, 0: item 1 gets rank 0, item 2 gets rank 1 and item 0
    // gets rank 2.
    item.iItem = order[static_cast<size_t>(rank)];
    item.lParam = rank;
    Send(view, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  Send(view, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(ByRank));
  for (int i = 0; i < count; ++i) {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = i;
    // The item now at place i stood at order[i] before. In the example above, place 0 holds the
    // former item 1 and so takes back data[1].
    item.lParam = data[static_cast<size_t>(order[static_cast<size_t>(i)])];
    Send(view, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
}

// Answers the window's request for one cell of a virtual view. OnData fills in a row, and just the
// parts named in the request's mask are copied out, within the buffer size the window gives.
void FillRow(TListView& view, NMLVDISPINFOW& info) {
  LVITEMW& item = info.item;
  TListViewRow row;
  row.Row = item.iItem;
  row.SubItem = item.iSubItem;
  view.OnData(&view, row);
  if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
    CopyWide(WideFromAnsi(row.Text.c_str()), item.pszText, static_cast<size_t>(item.cchTextMax));
  }
  if (item.mask & LVIF_IMAGE) item.iImage = row.ImageIndex;
  if ((item.mask & LVIF_STATE) && (item.stateMask & LVIS_STATEIMAGEMASK)) {
    // State image 1 is the empty box and 2 the ticked one. INDEXTOSTATEIMAGEMASK shifts the number
    // into bits 12 to 15, so a ticked row answers 0x2000.
    item.state = (item.state & ~LVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(row.Checked ? 2 : 1);
  }
}

// The view's notifications, reflected by its parent.
LRESULT Notified(TListView& view, NMHDR& header) {
  switch (header.code) {
    case LVN_COLUMNCLICK: {
      int column = reinterpret_cast<NMLISTVIEW&>(header).iSubItem;
      if (view.OnColumnClick) {
        view.OnColumnClick(&view, column);
      } else if (view.SortType != SortNone) {
        // A click on the column already sorted turns the direction round; a click on another
        // column starts ascending. This must come before SortColumn is overwritten, as it compares
        // with the old column.
        view.SortDescending = column == view.SortColumn && !view.SortDescending;
        view.SortColumn = column;
        view.Sort();
      }
      return 0;
    }
    case LVN_ITEMCHANGED: {
      const NMLISTVIEW& change = reinterpret_cast<NMLISTVIEW&>(header);
      if (!(change.uChanged & LVIF_STATE)) return 0;
      // The bits that differ between the two states. Ticking a box goes from 0x1000 to 0x2000,
      // which gives 0x3000 here and so counts as a check change; a mere focus change sets neither
      // of the bits tested below.
      UINT changed = change.uNewState ^ change.uOldState;
      // The system's first state image is set on each new item: no change.
      if ((changed & LVIS_STATEIMAGEMASK) && (change.uOldState & LVIS_STATEIMAGEMASK) && view.OnItemChecked)
        view.OnItemChecked(&view, change.iItem);
      if ((changed & LVIS_SELECTED) && view.OnSelectItem)
        view.OnSelectItem(&view, change.iItem, (change.uNewState & LVIS_SELECTED) ? 1 : 0);
      return 0;
    }
    // A virtual view reports a change over a range of rows with this one notification, from iFrom
    // to iTo inclusive, instead of one LVN_ITEMCHANGED per row.
    case LVN_ODSTATECHANGED: {
      const NMLVODSTATECHANGE& change = reinterpret_cast<NMLVODSTATECHANGE&>(header);
      if (((change.uNewState ^ change.uOldState) & LVIS_SELECTED) && view.OnDataSelect)
        view.OnDataSelect(&view, change.iFrom, change.iTo, (change.uNewState & LVIS_SELECTED) ? 1 : 0);
      return 0;
    }
    case NM_DBLCLK:
      if (view.OnDblClick) view.OnDblClick(&view);
      return 0;
    case LVN_GETDISPINFOW:
      if (view.OwnerData && view.OnData) FillRow(view, reinterpret_cast<NMLVDISPINFOW&>(header));
      return 0;
    case LVN_ODFINDITEMW: {
      const NMLVFINDITEMW& find = reinterpret_cast<NMLVFINDITEMW&>(header);
      // The window cannot search rows it does not hold, so the handler does it. The result stays
      // -1, meaning not found, if there is no handler or the search is not by text.
      int found = -1;
      if (view.OnDataFind && (find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) && find.lvfi.psz) {
        std::string text = AnsiFromWide(find.lvfi.psz, wcslen(find.lvfi.psz));
        view.OnDataFind(&view, text, (find.lvfi.flags & LVFI_PARTIAL) ? 1 : 0, find.iStart, found);
      }
      return found;
    }
    case LVN_BEGINLABELEDITW: {
      const NMLVDISPINFOW& info = reinterpret_cast<NMLVDISPINFOW&>(header);
      int allow = 1;
      if (view.OnEditing) view.OnEditing(&view, info.item.iItem, allow);
      if (allow) AdoptLabelEdit(reinterpret_cast<HWND>(Send(view, LVM_GETEDITCONTROL, 0, 0)));
      // The system's answer is the reverse of allow: TRUE forbids the edit.
      return allow ? FALSE : TRUE;
    }
    case LVN_ENDLABELEDITW: {
      const NMLVDISPINFOW& info = reinterpret_cast<NMLVDISPINFOW&>(header);
      // A null text means that the user cancelled the edit, so OnEdited is not called.
      if (!info.item.pszText) return FALSE;
      std::string text = AnsiFromWide(info.item.pszText, wcslen(info.item.pszText));
      int accept = 1;
      if (view.OnEdited) view.OnEdited(&view, info.item.iItem, text, accept);
      // The text the handler chose goes in here; the system keeps nothing itself.
      if (accept) SetCellText(view, info.item.iItem, 0, text.c_str());
      return FALSE;
    }
  }
  return 0;
}

// Returns true when the message is finished with its answer in m.result, and false to let it go
// on, possibly with a changed wParam.
bool Handle(TListView& view, WindowMessage& m) {
  switch (m.msg) {
    case WM_CONTROL_CREATED:
      // The columns, images and check box style are in place before ToWindow adds the rows that
      // use them.
      Created(view);
      view.Items.ToWindow();
      return false;
    case WM_DESTROY:
      // The record lives on (its parent went, or code destroyed the window):
      // it keeps the items for its next window.
      if (view.Items.KeepOnDestroy) view.Items.FromWindow();
      // Wine's list view walks every row of a virtual view as it goes: a
      // million rows would cost what no other step of the view costs.
      if (GetWindowLongW(m.hwnd, GWL_STYLE) & LVS_OWNERDATA) Send(view, LVM_SETITEMCOUNT, 0, 0);
      // Sharing the application's image lists, the view would leave behind
      // the one it made for its check boxes.
      if (HIMAGELIST boxes = reinterpret_cast<HIMAGELIST>(Send(view, LVM_SETIMAGELIST, LVSIL_STATE, 0)))
        ImageList_Destroy(boxes);
      return false;
    case WM_REFLECT_NOTIFY:
      m.result = Notified(view, *reinterpret_cast<NMHDR*>(m.lParam));
      return true;
    case WM_GETDLGCODE:
      // The base procedure answers first and its flags are kept. DLGC_WANTMESSAGE is added so that
      // keys a dialog would take for itself, such as Enter, reach OnKeyDown.
      CallBaseProc(Kind(), m);
      if (view.OnKeyDown) m.result |= DLGC_WANTMESSAGE;
      return true;
    case WM_KEYDOWN: {
      WORD key = static_cast<WORD>(m.wParam);
      if (view.OnKeyDown) {
        // The handler may change key: zero swallows the message, and another value takes the place
        // of the pressed key in everything that follows, including the F2 test.
        view.OnKeyDown(&view, key);
        // The handler may have deleted the view.
        if (!key || ControlOfWindow(m.hwnd) != &view.Control) {
          m.result = 0;
          return true;
        }
        m.wParam = key;
      }
      if (key == VK_F2) {
        // With no focused item the index is -1, which EditCaption ignores, as it does a read-only
        // view.
        view.EditCaption(view.GetItemFocused());
        m.result = 0;
        return true;
      }
      return false;
    }
  }
  return false;
}

}  // namespace

// Columns and Items reach the window through these back pointers, so both must be set before they
// are used.
TListView::TListView() : Control(ListViewKind) {
  StartKind<TListView, Handle>(*this);
  Columns.View = this;
  Items.View = this;
}

TListView::~TListView() {
  // Nothing to keep for a record that goes with its window.
  Items.KeepOnDestroy = 0;
  // Destroyed here in the body, while Items and Columns still exist, because the WM_DESTROY
  // handling above uses Items.
  Control.DestroyControl();
}

void TListView::SetViewStyle(int value) {
  if (value < ViewIcon || value > ViewReport) return;
  ViewStyle = value;
  SetStyleBits(*this, LVS_TYPEMASK, ViewStyles[value]);
}

void TListView::SetMultiSelect(int value) {
  MultiSelect = value ? 1 : 0;
  SetStyleBits(*this, LVS_SINGLESEL, MultiSelect ? 0 : LVS_SINGLESEL);
}

void TListView::SetRowSelect(int value) {
  RowSelect = value ? 1 : 0;
  ApplyExtended(*this);
}

void TListView::SetGridLines(int value) {
  GridLines = value ? 1 : 0;
  ApplyExtended(*this);
}

void TListView::SetCheckboxes(int value) {
  Checkboxes = value ? 1 : 0;
  ApplyExtended(*this);
}

// The window's style is the authority while it lives, so a style changed from elsewhere is picked
// up. ReadOnly is the reverse of LVS_EDITLABELS.
int TListView::GetReadOnly() {
  if (HasLiveWindow(Control)) ReadOnly = (Control.GetStyle() & LVS_EDITLABELS) ? 0 : 1;
  return ReadOnly;
}

void TListView::SetReadOnly(int value) {
  ReadOnly = value ? 1 : 0;
  SetStyleBits(*this, LVS_EDITLABELS, ReadOnly ? 0 : LVS_EDITLABELS);
}

void TListView::SetOwnerData(int value) {
  value = value ? 1 : 0;
  if (value == OwnerData) return;
  OwnerData = value;
  // OwnerData changes before the old window goes, so code that runs as it is destroyed must look
  // at the window's own style instead. Ordinary rows do not carry over into a virtual view:
  // ToWindow discards them.
  Control.Style = (Control.GetStyle() & ~static_cast<DWORD>(LVS_OWNERDATA)) | (OwnerData ? LVS_OWNERDATA : 0);
  // The system fixes this style when it makes the window.
  if (Control.Handle) Control.RecreateHandle();
}

void TListView::SetSortType(int value) {
  if (value < SortNone || value > SortByCompare) return;
  SortType = value;
  Sort();
}

void TListView::SetSortColumn(int value) {
  if (value < 0) return;
  SortColumn = value;
  Sort();
}

void TListView::SetSortDescending(int value) {
  SortDescending = value ? 1 : 0;
  Sort();
}

// Sorts the items as they are now. The methods of Items do not call it, so rows added or changed
// later stay where they are until the next sort.
void TListView::Sort() {
  ShowSortIndicator(*this);
  SortItems(*this);
}

void TListView::SetLargeImages(TImageList* value) {
  LargeImages = value;
  ApplyImages(*this);
}

void TListView::SetSmallImages(TImageList* value) {
  SmallImages = value;
  ApplyImages(*this);
}

int TListView::GetItemIndex() { return GetNextSelected(-1); }

// A value of -1 clears the selection; any other value outside the items is ignored. The chosen
// item also gets the focus and is scrolled into view.
void TListView::SetItemIndex(int value) {
  if (!HasLiveWindow(Control) || value < -1 || value >= Items.GetCount()) return;
  // A single selection drops the old item by itself; only several need the pass.
  if (value < 0 || MultiSelect) SetState(*this, -1, 0, LVIS_SELECTED);
  if (value < 0) return;
  SetState(*this, value, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // Shift with a click or a key extends from here.
  Send(*this, LVM_SETSELECTIONMARK, 0, value);
  Send(*this, LVM_ENSUREVISIBLE, static_cast<WPARAM>(value), FALSE);
}

int TListView::GetSelected(int index) {
  if (!ValidItem(*this, index)) return 0;
  return (Send(*this, LVM_GETITEMSTATE, static_cast<WPARAM>(index), LVIS_SELECTED) & LVIS_SELECTED) ? 1 : 0;
}

void TListView::SetSelected(int index, int value) {
  if (ValidItem(*this, index)) SetState(*this, index, value ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

int TListView::GetSelCount() { return HasLiveWindow(Control) ? static_cast<int>(Send(*this, LVM_GETSELECTEDCOUNT, 0, 0)) : 0; }

// The search starts after index, so -1 finds the first selected item, and passing each result back
// in walks through the selection until -1 comes back.
int TListView::GetNextSelected(int index) {
  if (!HasLiveWindow(Control)) return -1;
  return static_cast<int>(Send(*this, LVM_GETNEXTITEM, static_cast<WPARAM>(index), LVNI_SELECTED));
}

int TListView::GetItemFocused() {
  if (!HasLiveWindow(Control)) return -1;
  return static_cast<int>(Send(*this, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

int TListView::GetTopIndex() { return HasLiveWindow(Control) ? static_cast<int>(Send(*this, LVM_GETTOPINDEX, 0, 0)) : 0; }

void TListView::EditCaption(int index) {
  if (!ValidItem(*this, index) || GetReadOnly()) return;
  // The system requires the list view to have the focus before LVM_EDITLABELW.
  SetFocus();
  Send(*this, LVM_EDITLABELW, static_cast<WPARAM>(index), 0);
}

// Columns.

int TListColumns::Add(const char* caption, int width, int alignment) {
  Column column;
  column.Caption = StrOrEmpty(caption);
  column.Width = width;
  column.Alignment = alignment >= ColumnLeft && alignment <= ColumnCenter ? alignment : ColumnLeft;
  Kept.push_back(column);
  int index = GetCount() - 1;
  ColumnOut(*View, index, true);
  return index;
}

void TListColumns::Delete(int index) {
  if (index < 0 || index >= GetCount()) return;
  Kept.erase(Kept.begin() + index);
  if (View->Control.Handle) Send(*View, LVM_DELETECOLUMN, static_cast<WPARAM>(index), 0);
}

// Goes from the last column down, so no remaining index shifts on the way.
void TListColumns::Clear() {
  while (GetCount()) Delete(GetCount() - 1);
}

std::string TListColumns::GetCaption(int index) {
  if (index < 0 || index >= GetCount()) return std::string();
  if (HasLiveWindow(View->Control)) {
    wchar_t buffer[512] = {};
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT;
    column.pszText = buffer;
    column.cchTextMax = 512;
    // The kept caption is replaced only if the window answers; otherwise the last known one is
    // returned.
    if (Send(*View, LVM_GETCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column)))
      Kept[static_cast<size_t>(index)].Caption = AnsiFromWide(buffer, wcslen(buffer));
  }
  return Kept[static_cast<size_t>(index)].Caption;
}

void TListColumns::SetCaption(int index, const char* value) {
  if (index < 0 || index >= GetCount()) return;
  Kept[static_cast<size_t>(index)].Caption = StrOrEmpty(value);
  ColumnOut(*View, index, false);
}

int TListColumns::GetWidth(int index) {
  if (index < 0 || index >= GetCount()) return 0;
  Column& column = Kept[static_cast<size_t>(index)];
  if (HasLiveWindow(View->Control)) column.Width = static_cast<int>(Send(*View, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(index), 0));
  return column.Width;
}

void TListColumns::SetWidth(int index, int value) {
  if (index < 0 || index >= GetCount()) return;
  Kept[static_cast<size_t>(index)].Width = value;
  if (View->Control.Handle) {
    Send(*View, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(index), value);
    // Reads the width back, so that an autosize code is replaced in Kept by the width in pixels
    // that the window worked out.
    GetWidth(index);
  }
}

int TListColumns::GetAlignment(int index) const {
  return index >= 0 && index < GetCount() ? Kept[static_cast<size_t>(index)].Alignment : ColumnLeft;
}

void TListColumns::SetAlignment(int index, int value) {
  if (index < 0 || index >= GetCount() || value < ColumnLeft || value > ColumnCenter) return;
  Kept[static_cast<size_t>(index)].Alignment = value;
  ColumnOut(*View, index, false);
}

// Items.

namespace {

// Returns null if there is no kept list or the index is outside it. The pointer goes into the
// vector, so it holds only until items are added or removed.
TListItemKept* KeptAt(TListItems& items, int index) {
  if (!items.Kept || index < 0 || index >= static_cast<int>(items.Kept->size())) return nullptr;
  return &(*items.Kept)[static_cast<size_t>(index)];
}

std::vector<TListItemKept>& KeptList(TListItems& items) {
  if (!items.Kept) items.Kept = new std::vector<TListItemKept>;
  return *items.Kept;
}

}  // namespace

TListItems::~TListItems() { delete Kept; }

// INT_MAX lies past any count, so both the kept list and the window put the item at the end.
int TListItems::Add(const char* caption) { return Insert(INT_MAX, caption); }

// Returns the index at which the item really landed, or -1 for a virtual view, which holds no
// items of its own.
int TListItems::Insert(int index, const char* caption) {
  if (View->OwnerData) return -1;
  if (!View->Control.Handle) {
    std::vector<TListItemKept>& kept = KeptList(*this);
    // The index is clamped to the list: with three kept items, -5 gives 0 and 10 gives 3.
    size_t at = index < 0 ? 0 : std::min(static_cast<size_t>(index), kept.size());
    TListItemKept item;
    item.Caption = StrOrEmpty(caption);
    kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    return static_cast<int>(at);
  }
  WideArgument text(caption);
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = index < 0 ? 0 : index;
  item.pszText = text.Get();
  return static_cast<int>(SendToBase(Kind(), View->Control, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

void TListItems::Delete(int index) {
  if (!View->Control.Handle) {
    if (KeptAt(*this, index)) Kept->erase(Kept->begin() + index);
  } else if (ValidItem(*View, index)) {
    Send(*View, LVM_DELETEITEM, static_cast<WPARAM>(index), 0);
  }
}

void TListItems::Clear() {
  if (Kept) Kept->clear();
  if (HasLiveWindow(View->Control)) Send(*View, LVM_DELETEALLITEMS, 0, 0);
}

int TListItems::GetCount() {
  if (!View->Control.Handle) return Kept ? static_cast<int>(Kept->size()) : 0;
  return HasLiveWindow(View->Control) ? static_cast<int>(Send(*View, LVM_GETITEMCOUNT, 0, 0)) : 0;
}

// For a virtual view this sets the number of rows; for an ordinary one it merely lets the system
// reserve room. The number is not kept here, so a call without a live window has no effect.
void TListItems::SetCount(int value) {
  if (HasLiveWindow(View->Control) && value >= 0) Send(*View, LVM_SETITEMCOUNT, static_cast<WPARAM>(value), 0);
}

// Looks for a whole caption without regard to case, beginning at start and wrapping round to the
// items before it.
int TListItems::IndexOf(const char* text, int start) {
  if (!View->Control.Handle) {
    int count = GetCount();
    if (start < 0 || start >= count) start = 0;
    for (int n = 0; n < count; ++n) {
      // With four items and a start of 2, the order is 2, 3, 0, 1.
      int i = (start + n) % count;
      if (EqualsIgnoringCase((*Kept)[static_cast<size_t>(i)].Caption.c_str(), StrOrEmpty(text))) return i;
    }
    return -1;
  }
  if (!HasLiveWindow(View->Control)) return -1;
  WideString wide = WideFromAnsi(text);
  LVFINDINFOW find{};
  find.flags = LVFI_STRING | LVFI_WRAP;
  find.psz = wide.c_str();
  // The system begins after the index it is given, so start - 1 makes start itself the first item
  // tried; a start of 0 becomes -1, which means from the beginning.
  return static_cast<int>(Send(*View, LVM_FINDITEMW, static_cast<WPARAM>(start - 1), reinterpret_cast<LPARAM>(&find)));
}

int TListItems::IndexOfData(intptr_t value) {
  if (!View->Control.Handle) {
    for (int i = 0; i < GetCount(); ++i)
      if ((*Kept)[static_cast<size_t>(i)].Data == value) return i;
    return -1;
  }
  if (!HasLiveWindow(View->Control)) return -1;
  LVFINDINFOW find{};
  find.flags = LVFI_PARAM;
  find.lParam = value;
  return static_cast<int>(Send(*View, LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
}

std::string TListItems::GetCaption(int index) {
  if (!View->Control.Handle) return KeptAt(*this, index) ? KeptAt(*this, index)->Caption : std::string();
  return CellText(*View, index, 0);
}

void TListItems::SetCaption(int index, const char* value) {
  if (View->Control.Handle)
    SetCellText(*View, index, 0, value);
  else if (TListItemKept* item = KeptAt(*this, index))
    item->Caption = StrOrEmpty(value);
}

std::string TListItems::GetSubItem(int index, int sub) {
  if (sub < 0) return std::string();
  if (!View->Control.Handle) {
    TListItemKept* item = KeptAt(*this, index);
    return item && sub < static_cast<int>(item->SubItems.size()) ? item->SubItems[static_cast<size_t>(sub)] : std::string();
  }
  // Sub-item 0 is the second column, since column 0 is the item's caption.
  return CellText(*View, index, sub + 1);
}

void TListItems::SetSubItem(int index, int sub, const char* value) {
  if (sub < 0) return;
  if (View->Control.Handle) {
    SetCellText(*View, index, sub + 1, value);
  } else if (TListItemKept* item = KeptAt(*this, index)) {
    // Sub-items skipped over become empty strings: setting sub-item 2 on an item with none makes
    // three.
    if (static_cast<int>(item->SubItems.size()) <= sub) item->SubItems.resize(static_cast<size_t>(sub) + 1);
    item->SubItems[static_cast<size_t>(sub)] = StrOrEmpty(value);
  }
}

int TListItems::GetImageIndex(int index) {
  if (!View->Control.Handle) return KeptAt(*this, index) ? KeptAt(*this, index)->ImageIndex : -1;
  // The check matters because ItemFields would answer 0 for a missing item, and 0 is a real image
  // index.
  return ValidItem(*View, index) ? ItemFields(*View, index, LVIF_IMAGE).iImage : -1;
}

void TListItems::SetImageIndex(int index, int value) {
  if (!View->Control.Handle) {
    if (TListItemKept* item = KeptAt(*this, index)) item->ImageIndex = value;
    return;
  }
  LVITEMW item{};
  item.mask = LVIF_IMAGE;
  item.iItem = index;
  item.iImage = value;
  SetItemFields(*View, item);
}

int TListItems::GetChecked(int index) {
  if (!View->Control.Handle) return KeptAt(*this, index) ? KeptAt(*this, index)->Checked : 0;
  if (!ValidItem(*View, index)) return 0;
  // State image 2 is the ticked box; both 1, the empty box, and 0, no box at all, count as
  // unchecked.
  return (Send(*View, LVM_GETITEMSTATE, static_cast<WPARAM>(index), LVIS_STATEIMAGEMASK) & LVIS_STATEIMAGEMASK) ==
                 INDEXTOSTATEIMAGEMASK(2)
             ? 1
             : 0;
}

void TListItems::SetChecked(int index, int value) {
  if (!View->Control.Handle) {
    if (TListItemKept* item = KeptAt(*this, index)) item->Checked = value ? 1 : 0;
  } else if (ValidItem(*View, index)) {
    SetState(*View, index, INDEXTOSTATEIMAGEMASK(value ? 2 : 1), LVIS_STATEIMAGEMASK);
  }
}

intptr_t TListItems::GetData(int index) {
  if (!View->Control.Handle) return KeptAt(*this, index) ? KeptAt(*this, index)->Data : 0;
  return ValidItem(*View, index) ? static_cast<intptr_t>(ItemFields(*View, index, LVIF_PARAM).lParam) : 0;
}

void TListItems::SetData(int index, intptr_t value) {
  if (!View->Control.Handle) {
    if (TListItemKept* item = KeptAt(*this, index)) item->Data = value;
    return;
  }
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = index;
  item.lParam = static_cast<LPARAM>(value);
  SetItemFields(*View, item);
}

// Calls nest, and just the outermost one stops the painting. They are counted without a window as
// well, so that ToWindow knows to leave painting off for an update still open.
void TListItems::BeginUpdate() {
  if (Updating++ == 0 && View->Control.Handle) Send(*View, WM_SETREDRAW, FALSE, 0);
}

void TListItems::EndUpdate() {
  // An EndUpdate with no matching BeginUpdate is ignored, and an inner one just lowers the count.
  if (Updating == 0 || --Updating) return;
  if (!View->Control.Handle) return;
  Send(*View, WM_SETREDRAW, TRUE, 0);
  // Changes made while painting was off were not drawn, so the whole window is marked for
  // repainting.
  InvalidateRect(View->Control.Handle, nullptr, TRUE);
}

void TListItems::ToWindow() {
  if (!Kept) return;
  std::vector<TListItemKept>* kept = Kept;
  // Detached before the loop, so that if a kept list is needed again meanwhile, a new one is made
  // and the one being walked stays untouched.
  Kept = nullptr;
  if (!View->OwnerData) {
    Send(*View, WM_SETREDRAW, FALSE, 0);
    for (const TListItemKept& item : *kept) {
      // The returned index is used for the rest of the item, as the window decides where it goes.
      int at = Add(item.Caption.c_str());
      for (size_t sub = 0; sub < item.SubItems.size(); ++sub)
        SetSubItem(at, static_cast<int>(sub), item.SubItems[sub].c_str());
      if (item.ImageIndex >= 0) SetImageIndex(at, item.ImageIndex);
      if (item.Checked) SetChecked(at, 1);
      if (item.Data) SetData(at, item.Data);
    }
    if (!Updating) Send(*View, WM_SETREDRAW, TRUE, 0);
  }
  delete kept;
}

// Copies the window's rows into Kept, the reverse of ToWindow. Sub-items are read for the columns
// in Columns, so with three columns an item keeps two.
void TListItems::FromWindow() {
  // A virtual window's rows are the application's, whatever OwnerData says now.
  if (!HasLiveWindow(View->Control) || (GetWindowLongW(View->Control.Handle, GWL_STYLE) & LVS_OWNERDATA)) return;
  int count = static_cast<int>(Send(*View, LVM_GETITEMCOUNT, 0, 0));
  if (count <= 0) return;
  int columns = View->Columns.GetCount();
  std::vector<TListItemKept>& kept = KeptList(*this);
  kept.clear();
  kept.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    TListItemKept item;
    item.Caption = CellText(*View, i, 0);
    for (int sub = 1; sub < columns; ++sub) item.SubItems.push_back(CellText(*View, i, sub));
    LVITEMW fields = ItemFields(*View, i, LVIF_IMAGE | LVIF_PARAM | LVIF_STATE);
    item.ImageIndex = fields.iImage;
    item.Data = static_cast<intptr_t>(fields.lParam);
    item.Checked = (fields.state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2) ? 1 : 0;
    kept.push_back(std::move(item));
  }
}

}  // namespace brimlo
