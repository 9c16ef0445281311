// The list view: a superclass of the system "SysListView32" (comctl32
// version 6 under the VISUAL_STYLES manifest) showing items as icons, small
// icons, a list or a report with columns. The items' texts, images and
// states live in the system's control: the record keeps no copy of them.
#pragma once

#include "brimlo/controls/face.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brimlo {

struct TImageList;
struct TListView;

// ViewStyle values.
constexpr int ViewIcon = 0;
constexpr int ViewSmallIcon = 1;
constexpr int ViewList = 2;
constexpr int ViewReport = 3;

// Column alignments.
constexpr int ColumnLeft = 0;
constexpr int ColumnRight = 1;
constexpr int ColumnCenter = 2;

// Column widths that size the column: to its widest item, or to the wider of
// its items and its caption (the last column of a report then fills the rest
// of the view, as the system does).
constexpr int ColumnAutoSize = -1;
constexpr int ColumnAutoSizeHeader = -2;

// SortType values: no sorting, by the sort column's texts (without regard to
// case), or by OnCompare.
constexpr int SortNone = 0;
constexpr int SortByCaption = 1;
constexpr int SortByCompare = 2;

// The columns of a report view, kept in the record too, so that a view
// without a window has them and a new window gets them.
struct TListColumns {
  // One column's description as the record keeps it.
  struct Column {
    std::string Caption;  // the header's text
    int Width = 50;  // in pixels
    int Alignment = ColumnLeft;  // ColumnLeft, ColumnRight or ColumnCenter
  };
  TListView* View = nullptr;  // the view the columns belong to
  std::vector<Column> Kept;  // every column, in order

  // Appends a column; returns its index. The first column holds the items'
  // captions (the system always aligns it left), each further one a sub-item.
  int Add(const char* caption, int width = 50, int alignment = ColumnLeft);
  // Removes a column (the items' texts in it go too); out-of-range indexes do nothing.
  void Delete(int index);
  // Removes every column.
  void Clear();
  // How many columns there are.
  int GetCount() const { return static_cast<int>(Kept.size()); }
  // The caption as the header shows it (LVM_GETCOLUMNW), else the stored one.
  std::string GetCaption(int index);
  void SetCaption(int index, const char* value);
  // The width in pixels, read back from the window (the user drags it);
  // ColumnAutoSize and ColumnAutoSizeHeader size the column at once.
  int GetWidth(int index);
  void SetWidth(int index, int value);
  // ColumnLeft, ColumnRight or ColumnCenter (the first column stays left).
  int GetAlignment(int index) const;
  void SetAlignment(int index, int value);
};

// One item as the record keeps it while the view has no window.
struct TListItemKept {
  std::string Caption;  // the first column's text
  std::vector<std::string> SubItems;  // the further columns' texts
  int ImageIndex = -1;  // -1 for none
  int Checked = 0;  // 0 or 1
  intptr_t Data = 0;  // the application's own value
};

// The items of a list view, by index. They live in the window; while the
// view has none (before its first parent, or after the system destroyed its
// window) the record keeps them (Kept, made on first use) and the next
// window gets them, without their selection. In virtual mode (OwnerData)
// only Count means anything.
struct TListItems {
  TListView* View = nullptr;  // the view the items belong to
  int Updating = 0;  // BeginUpdate calls not yet ended
  std::vector<TListItemKept>* Kept = nullptr;  // owned
  // 0 while the view's destructor runs: nothing is kept of its last window.
  int KeepOnDestroy = 1;

  TListItems() = default;
  ~TListItems();
  TListItems(const TListItems&) = delete;
  TListItems& operator=(const TListItems&) = delete;

  // Appends an item with this caption; returns its index.
  int Add(const char* caption);
  // Inserts before index (Count or more appends); returns the new index.
  int Insert(int index, const char* caption);
  // Removes the item at index.
  void Delete(int index);
  // Removes every item.
  void Clear();
  // How many items (rows) the view has. Setting it is for virtual mode: the
  // view then has that many rows, filled by OnData, and no memory per row.
  int GetCount();
  void SetCount(int value);
  // The first item at or after start (wrapping round) whose caption equals
  // text without regard to case (as the system compares, ASCII letters only
  // without a window); -1 for none.
  int IndexOf(const char* text, int start = 0);
  // The first item whose Data is value, -1 for none.
  int IndexOfData(intptr_t value);

  // The caption (the first column's text).
  std::string GetCaption(int index);
  void SetCaption(int index, const char* value);
  // The text in column sub + 1 (sub-item 0 is the second column's).
  std::string GetSubItem(int index, int sub);
  void SetSubItem(int index, int sub, const char* value);
  // The image from the view's image lists (LargeImages in the icon view,
  // SmallImages in the others); -1 for none.
  int GetImageIndex(int index);
  void SetImageIndex(int index, int value);
  // The check box (with Checkboxes): 0 or 1.
  int GetChecked(int index);
  void SetChecked(int index, int value);
  // The application's own value, kept by the system with the item.
  intptr_t GetData(int index);
  void SetData(int index, intptr_t value);

  // Around bulk changes: the view draws nothing until the last EndUpdate.
  void BeginUpdate();
  void EndUpdate();

  // Inside the library: the kept items go to the new window, and a window
  // the system destroys leaves its items to the record.
  void ToWindow();
  void FromWindow();  // See ToWindow.
};

// What OnData fills: one cell of a virtual view. Row and SubItem say which
// (SubItem 0 is the caption, 1 the second column...). For SubItem 0 the
// handler also gives ImageIndex and, with Checkboxes, Checked.
struct TListViewRow {
  int Row = 0;  // the row (item index)
  int SubItem = 0;  // 0 the caption, 1 the second column...
  std::string Text;  // what the cell shows
  int ImageIndex = -1;  // the row's image (SubItem 0 only)
  int Checked = 0;  // the row's check box (SubItem 0, with Checkboxes)
};

// The list view (see the file's comment), declared as a variable and placed
// with SetParent; the common properties come from ControlFace.
struct TListView : ControlFace<TListView> {
  // The record, in order.
  TControl Control;
  TMadeOnUse<TCursor> Cursor;  // made on first use (GetCursor)
  TFontSlot Font;  // made on first use (GetFont)
  TListColumns Columns;
  TListItems Items;
  int ViewStyle = ViewReport;
  int MultiSelect = 0;
  int RowSelect = 0;
  int GridLines = 0;
  int Checkboxes = 0;
  int ReadOnly = 1;
  int OwnerData = 0;
  int SortType = SortNone;
  int SortColumn = 0;
  int SortDescending = 0;
  // Not owned: the lists must outlive their use here.
  TImageList* LargeImages = nullptr;
  TImageList* SmallImages = nullptr;  // the images of the small icon, list and report views (LargeImages: the icon view's)

  // A click on a column's header (the report view). Without a handler, a
  // click sorts a view whose SortType is not SortNone by that column, and a
  // second click on the sorted column reverses the order.
  void (*OnColumnClick)(TListView* view, int column) = nullptr;
  // An item was selected or deselected, by the user or by code (ItemIndex,
  // Selected). In virtual mode a change of a range of rows (Shift
  // with a click or a key) raises OnDataSelect instead, and deselecting
  // every row at once raises it with index -1.
  void (*OnSelectItem)(TListView* view, int index, int selected) = nullptr;
  // An item's check box changed (the mouse, Space, or SetChecked).
  void (*OnItemChecked)(TListView* view, int index) = nullptr;
  // A double click on the view.
  void (*OnDblClick)(TListView* view) = nullptr;
  // A key pressed on the view (Del, Enter, F2...); setting key to 0 keeps it
  // from the view. While OnKeyDown is set the view takes Enter and Esc
  // itself: the form's Default and Cancel buttons do not see them.
  void (*OnKeyDown)(TListView* view, WORD& key) = nullptr;
  // SortByCompare: compare < 0 puts index1 first. The indexes are the items'
  // places before the sort, and every getter reads those items while the sort
  // runs.
  void (*OnCompare)(TListView* view, int index1, int index2, int& compare) = nullptr;
  // The user starts editing a caption (F2 or a slow second click); allow = 0 refuses.
  void (*OnEditing)(TListView* view, int index, int& allow) = nullptr;
  // The user ended an edit with Enter (or by leaving it): text is the new
  // caption, which the handler may change; accept = 0 keeps the old one. Esc
  // raises nothing.
  void (*OnEdited)(TListView* view, int index, std::string& text, int& accept) = nullptr;
  // Virtual mode: fills a cell the system is about to show.
  void (*OnData)(TListView* view, TListViewRow& row) = nullptr;
  // Virtual mode: type-ahead looks for the first row at or after start
  // whose caption begins with text (or equals it when partial is 0); found
  // stays -1 for none.
  void (*OnDataFind)(TListView* view, const std::string& text, int partial, int start, int& found) = nullptr;
  // Virtual mode: the rows from .. to (both included) were all selected
  // (selected 1) or deselected at once.
  void (*OnDataSelect)(TListView* view, int from, int to, int selected) = nullptr;

  // The name of the window class the library registers for the kind (what
  // GetClassName answers for its windows).
  static constexpr const char* WindowClassName = "TListView";

  // 250 x 150, sunken edge, the window colour, a tab stop, a read-only
  // report view with single selection and no column; no window until it
  // gets a parent.
  TListView();
  // Destroys the window first, while the members its last messages reach
  // still live.
  ~TListView();
  TListView(const TListView&) = delete;
  TListView& operator=(const TListView&) = delete;

  // ViewIcon, ViewSmallIcon, ViewList or ViewReport.
  int GetViewStyle() const { return ViewStyle; }
  void SetViewStyle(int value);
  // 1 lets the user select several items (Shift and Ctrl).
  int GetMultiSelect() const { return MultiSelect; }
  void SetMultiSelect(int value);
  // 1 highlights the whole row of a selected item in the report view.
  int GetRowSelect() const { return RowSelect; }
  void SetRowSelect(int value);
  // 1 draws lines between the report view's rows and columns.
  int GetGridLines() const { return GridLines; }
  void SetGridLines(int value);
  // 1 shows a check box before each item.
  int GetCheckboxes() const { return Checkboxes; }
  void SetCheckboxes(int value);
  // 0 lets the user edit captions in place (F2 on the focused item or a
  // slow second click); read back from the window.
  int GetReadOnly();
  void SetReadOnly(int value);
  // 1 makes the view virtual: it holds no items, Items.Count rows are
  // filled by OnData. Changing it makes the window anew, empty.
  int GetOwnerData() const { return OwnerData; }
  void SetOwnerData(int value);
  // Setting SortType, SortColumn or SortDescending sorts the items at once
  // (stable: equal items keep their order) and puts the sort indicator on
  // the sorted column's header; items added or changed later keep their
  // places until the next Sort. Nothing is sorted in virtual mode.
  int GetSortType() const { return SortType; }
  void SetSortType(int value);
  int GetSortColumn() const { return SortColumn; }
  void SetSortColumn(int value);
  int GetSortDescending() const { return SortDescending; }
  void SetSortDescending(int value);
  void Sort();
  // The image lists the items' ImageIndex refer to: LargeImages in the icon
  // view, SmallImages in the others. The view shows their images without
  // owning them; set them again after a list made its handle anew.
  TImageList* GetLargeImages() const { return LargeImages; }
  void SetLargeImages(TImageList* value);
  TImageList* GetSmallImages() const { return SmallImages; }
  void SetSmallImages(TImageList* value);

  // The selected item (the first of several), -1 for none, read from the
  // window. Setting it selects that item alone, gives it the focus
  // rectangle and scrolls it into view; -1 deselects all.
  int GetItemIndex();
  void SetItemIndex(int value);
  // Whether an item is selected (0 or 1).
  int GetSelected(int index);
  void SetSelected(int index, int value);
  // How many items are selected.
  int GetSelCount();
  // The next selected item after index (-1: from the start), -1 for none.
  int GetNextSelected(int index);
  // The item with the focus rectangle, -1 for none.
  int GetItemFocused();
  // The first item shown at the top of a list or report view.
  int GetTopIndex();
  // Starts editing an item's caption (as F2 does); ReadOnly or OnEditing may refuse.
  void EditCaption(int index);
};

}  // namespace brimlo
