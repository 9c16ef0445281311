/*
 * Wraps the system's tree view, whose window is the only store of the nodes: a node is a bare
 * HTREEITEM, and TTreeNodes reads and writes it by messages through View. Without a live window
 * node queries give empty results and node changes do nothing. Next, Fields, SetFields and
 * InsertNode carry most of this traffic and hold the window checks. Notifications go through
 * Notified, which asks the event handlers and turns their answers into the system's return values.
 */
#include "brimlo/controls/tree_view.h"

#include "brimlo/graphics/imagelist.h"
#include "controls/kinds.h"
#include "controls/machinery.h"
#include "controls/label_edit.h"
#include "lists/wide_text.h"

namespace brimlo {

namespace {

const KindClass& Kind() { return ClassOf<TTreeView>(); }



LRESULT Send(const TTreeView& view, UINT msg, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(view.Control.Handle, msg, wParam, lParam);
}


// Only bits inside mask change; bits gives their new values, and 0 clears them.
void SetStyleBits(TTreeView& view, DWORD mask, DWORD bits) {
  view.Control.SetStyle((view.Control.GetStyle() & ~mask) | bits);
}

// Gives null without a window, so the walks over children and siblings simply end.
HTREEITEM Next(const TTreeView& view, HTREEITEM node, WPARAM how) {
  if (!HasLiveWindow(view.Control)) return nullptr;
  return reinterpret_cast<HTREEITEM>(Send(view, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(node)));
}

// Starts from a zeroed item, so a null node or missing window yields zeros. Callers that need
// another answer, such as -1 for an image index, test the node themselves.
TVITEMW Fields(const TTreeView& view, HTREEITEM node, UINT mask) {
  TVITEMW item{};
  item.mask = mask | TVIF_HANDLE;
  item.hItem = node;
  item.stateMask = TVIS_STATEIMAGEMASK | TVIS_EXPANDED;
  if (node && HasLiveWindow(view.Control)) Send(view, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  return item;
}

void SetFields(TTreeView& view, TVITEMW& item) {
  item.mask |= TVIF_HANDLE;
  if (item.hItem && HasLiveWindow(view.Control)) Send(view, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

HTREEITEM InsertNode(TTreeView& view, HTREEITEM parent, HTREEITEM after, const TVITEMW& fields) {
  if (!HasLiveWindow(view.Control)) return nullptr;
  TVINSERTSTRUCTW insert{};
  // A null parent means the top level.
  insert.hParent = parent ? parent : TVI_ROOT;
  insert.hInsertAfter = after;
  insert.item = fields;
  return reinterpret_cast<HTREEITEM>(SendToBase(Kind(), view.Control, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

HTREEITEM InsertText(TTreeView& view, HTREEITEM parent, HTREEITEM after, const char* text) {
  WideArgument wide(text);
  TVITEMW item{};
  item.mask = TVIF_TEXT;
  item.pszText = wide.Get();
  return InsertNode(view, parent, after, item);
}

std::string NodeText(TTreeView& view, HTREEITEM node) {
  if (!node || !HasLiveWindow(view.Control)) return std::string();
  WideString buffer(256, L'\0');
  for (;;) {
    TVITEMW item{};
    item.mask = TVIF_TEXT | TVIF_HANDLE;
    item.hItem = node;
    item.pszText = &buffer[0];
    item.cchTextMax = static_cast<int>(buffer.size());
    if (!Send(view, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return std::string();
    size_t length = wcslen(item.pszText);
    // A text that fills the buffer may have been cut, so it is read again with four times the
    // room: 256, then 1024, then 4096. In the first round up to 254 characters are accepted. The
    // text is read through item.pszText, as the control may point it at storage of its own.
    if (length < buffer.size() - 1) return AnsiFromWide(item.pszText, length);
    buffer.resize(buffer.size() * 4);
  }
}

// A copy of node and its subtree under parent after `after`, in order.
HTREEITEM CopySubtree(TTreeView& view, HTREEITEM node, HTREEITEM parent, HTREEITEM after) {
  WideString text = WideFromAnsi(NodeText(view, node).c_str());
  TVITEMW item = Fields(view, node, TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE | TVIF_CHILDREN);
  item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE | TVIF_CHILDREN;
  item.pszText = &text[0];
  item.stateMask = TVIS_STATEIMAGEMASK;
  // Only the check box state goes in with the insert; expansion follows once the children exist.
  item.state &= TVIS_STATEIMAGEMASK;
  // Asked again because the expanded bit has just been masked out of item.state.
  bool expanded = (Fields(view, node, TVIF_STATE).state & TVIS_EXPANDED) != 0;
  HTREEITEM copy = InsertNode(view, parent, after, item);
  if (!copy) return nullptr;
  for (HTREEITEM child = Next(view, node, TVGN_CHILD); child; child = Next(view, child, TVGN_NEXT))
    CopySubtree(view, child, copy, TVI_LAST);
  // Comes after the children, since a node without any can't be expanded.
  if (expanded) Send(view, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(copy));
  return copy;
}

// A null node stands for the top level: each root node is handled, and their children too when all
// is set. A node is expanded before its children are listed, so children that an OnExpanding
// handler adds are part of the walk.
void ExpandTree(TTreeView& view, HTREEITEM node, UINT how, bool all) {
  if (node) Send(view, TVM_EXPAND, how, reinterpret_cast<LPARAM>(node));
  if (!all && node) return;
  for (HTREEITEM child = Next(view, node, node ? TVGN_CHILD : TVGN_ROOT); child; child = Next(view, child, TVGN_NEXT))
    ExpandTree(view, child, how, all);
}

// Runs for each new window and sends again what a window doesn't inherit from the last one.
void Created(TTreeView& view) {
  // Notifications in UTF-16 whatever the parent's window answers.
  Send(view, CCM_SETUNICODEFORMAT, TRUE, 0);
  // The system wants the check boxes set after the window is made.
  if (view.Checkboxes) SetStyleBits(view, TVS_CHECKBOXES, TVS_CHECKBOXES);
  view.SetImages(view.Images);
}

LRESULT Notified(TTreeView& view, NMHDR& header) {
  // The cast holds for the tree notifications because NMHDR is the first member of their
  // structure; the label edit cases cast to their own.
  NMTREEVIEWW& tree = reinterpret_cast<NMTREEVIEWW&>(header);
  switch (header.code) {
    case TVN_SELCHANGINGW:
    case TVN_SELCHANGINGA: {
      // Handlers start from "allowed" and may clear it. The system reads the result the other way
      // round, TRUE meaning refuse.
      int allow = 1;
      if (view.OnChanging) view.OnChanging(&view, tree.itemNew.hItem, allow);
      return allow ? FALSE : TRUE;
    }
    case TVN_SELCHANGEDW:
    case TVN_SELCHANGEDA:
      if (view.OnChange) view.OnChange(&view, tree.itemNew.hItem);
      return 0;
    case TVN_ITEMEXPANDINGW:
    case TVN_ITEMEXPANDINGA: {
      int allow = 1;
      auto handler = (tree.action & TVE_EXPAND) ? view.OnExpanding : view.OnCollapsing;
      if (handler) handler(&view, tree.itemNew.hItem, allow);
      return allow ? FALSE : TRUE;
    }
    case TVN_ITEMEXPANDEDW:
    case TVN_ITEMEXPANDEDA: {
      auto handler = (tree.action & TVE_EXPAND) ? view.OnExpanded : view.OnCollapsed;
      if (handler) handler(&view, tree.itemNew.hItem);
      return 0;
    }
    case TVN_BEGINLABELEDITW: {
      int allow = 1;
      if (view.OnEditing) view.OnEditing(&view, reinterpret_cast<NMTVDISPINFOW&>(header).item.hItem, allow);
      if (allow) AdoptLabelEdit(reinterpret_cast<HWND>(Send(view, TVM_GETEDITCONTROL, 0, 0)));
      return allow ? FALSE : TRUE;
    }
    case TVN_ENDLABELEDITW: {
      const TVITEMW& item = reinterpret_cast<NMTVDISPINFOW&>(header).item;
      // A null text means the user cancelled the edit.
      if (!item.pszText) return FALSE;
      std::string text = AnsiFromWide(item.pszText, wcslen(item.pszText));
      int accept = 1;
      // The handler may change text as well as refuse it.
      if (view.OnEdited) view.OnEdited(&view, item.hItem, text, accept);
      // The text the handler chose goes in here; the system keeps nothing itself.
      if (accept) view.Items.SetText(item.hItem, text.c_str());
      return FALSE;
    }
  }
  return 0;
}

bool Handle(TTreeView& view, WindowMessage& m) {
  switch (m.msg) {
    case WM_CONTROL_CREATED:
      Created(view);
      return false;
    case WM_REFLECT_NOTIFY:
      m.result = Notified(view, *reinterpret_cast<NMHDR*>(m.lParam));
      return true;
    case WM_DESTROY:
      // The system leaves the check boxes' image list behind with the window.
      if (GetWindowLongW(m.hwnd, GWL_STYLE) & TVS_CHECKBOXES) {
        // Setting no list returns the old one, so it is detached before it is destroyed. The
        // window's own style is asked because SetCheckboxes has already cleared Checkboxes when it
        // remakes the window.
        HIMAGELIST boxes = reinterpret_cast<HIMAGELIST>(Send(view, TVM_SETIMAGELIST, TVSIL_STATE, 0));
        if (boxes) ImageList_Destroy(boxes);
      }
      return false;
    case WM_KEYDOWN:
      if (m.wParam != VK_F2) return false;
      // F2 is used up even when nothing can be edited; EditText itself ignores a null node and a
      // read-only tree.
      view.EditText(view.GetSelected());
      m.result = 0;
      return true;
  }
  return false;
}

}  // namespace

TTreeView::TTreeView() : Control(TreeViewKind) {
  StartKind<TTreeView, Handle>(*this);
  // The methods of Items reach the window through this link, so it must be set before any of them
  // runs.
  Items.View = this;
}

TTreeView::~TTreeView() { Control.DestroyControl(); }

void TTreeView::SetShowLines(int value) {
  ShowLines = value ? 1 : 0;
  SetStyleBits(*this, TVS_HASLINES, ShowLines ? TVS_HASLINES : 0);
}

void TTreeView::SetShowButtons(int value) {
  ShowButtons = value ? 1 : 0;
  SetStyleBits(*this, TVS_HASBUTTONS, ShowButtons ? TVS_HASBUTTONS : 0);
}

void TTreeView::SetShowRoot(int value) {
  ShowRoot = value ? 1 : 0;
  SetStyleBits(*this, TVS_LINESATROOT, ShowRoot ? TVS_LINESATROOT : 0);
}

void TTreeView::SetCheckboxes(int value) {
  value = value ? 1 : 0;
  if (value == Checkboxes) return;
  Checkboxes = value;
  if (Checkboxes) {
    // Without a window only the field is set, and Created adds the style later.
    if (Control.Handle) SetStyleBits(*this, TVS_CHECKBOXES, TVS_CHECKBOXES);
    return;
  }
  // The system can't take check boxes off a living tree, so the style is dropped and the window
  // made again.
  Control.Style = Control.GetStyle() & ~static_cast<DWORD>(TVS_CHECKBOXES);
  if (Control.Handle) Control.RecreateHandle();
}

int TTreeView::GetReadOnly() {
  // The window has the opposite flag: TVS_EDITLABELS set means not read-only.
  if (HasLiveWindow(Control)) ReadOnly = (Control.GetStyle() & TVS_EDITLABELS) ? 0 : 1;
  return ReadOnly;
}

void TTreeView::SetReadOnly(int value) {
  ReadOnly = value ? 1 : 0;
  SetStyleBits(*this, TVS_EDITLABELS, ReadOnly ? 0 : TVS_EDITLABELS);
}

// The field is kept for the next window, where Created passes it in again; null takes the list
// away.
void TTreeView::SetImages(TImageList* value) {
  Images = value;
  if (Control.Handle)
    Send(*this, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(Images ? Images->Handle : nullptr));
}

HTREEITEM TTreeView::GetSelected() { return Next(*this, nullptr, TVGN_CARET); }

// A null node clears the selection.
void TTreeView::SetSelected(HTREEITEM node) {
  if (HasLiveWindow(Control)) Send(*this, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(node));
}

void TTreeView::EditText(HTREEITEM node) {
  if (!node || !HasLiveWindow(Control) || GetReadOnly()) return;
  // The system edits a label only while the tree has the focus.
  SetFocus();
  Send(*this, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(node));
}

// Nodes.

HTREEITEM TTreeNodes::Add(HTREEITEM parent, const char* text) { return InsertText(*View, parent, TVI_LAST, text); }

HTREEITEM TTreeNodes::AddFirst(HTREEITEM parent, const char* text) {
  return InsertText(*View, parent, TVI_FIRST, text);
}

HTREEITEM TTreeNodes::Insert(HTREEITEM sibling, const char* text) {
  if (!sibling || !HasLiveWindow(View->Control)) return nullptr;
  // The system inserts after a node, not before one: in A, B, C, inserting at B goes after A, and
  // inserting at A uses TVI_FIRST.
  HTREEITEM previous = GetPrevSibling(sibling);
  return InsertText(*View, GetParent(sibling), previous ? previous : TVI_FIRST, text);
}

void TTreeNodes::Delete(HTREEITEM node) {
  // The null test matters: the system takes a null item as the root and would delete the whole
  // tree. Children go with their node.
  if (node && HasLiveWindow(View->Control)) Send(*View, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(node));
}

void TTreeNodes::Clear() {
  if (HasLiveWindow(View->Control)) Send(*View, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
}

// The system has no move, so the subtree is copied and the original deleted. Handles to the node
// and its descendants are dead afterwards, and callers must go on with the returned one. When
// before is given, its parent replaces newParent.
HTREEITEM TTreeNodes::Move(HTREEITEM node, HTREEITEM newParent, HTREEITEM before) {
  if (!node || !HasLiveWindow(View->Control)) return nullptr;
  // A newParent that is node or lies below it is refused: deleting the original would take the
  // copy along.
  for (HTREEITEM up = newParent; up; up = GetParent(up))
    if (up == node) return nullptr;
  HTREEITEM after = TVI_LAST;
  if (before) {
    HTREEITEM previous = GetPrevSibling(before);
    after = previous ? previous : TVI_FIRST;
    newParent = GetParent(before);
    // The node already stands right before the target, so it stays and keeps its handle.
    if (previous == node) return node;
  }
  bool selected = View->GetSelected() == node;
  HTREEITEM copy = CopySubtree(*View, node, newParent, after);
  // If the copy can't be made, the original is left in place.
  if (!copy) return nullptr;
  Delete(node);
  if (selected) View->SetSelected(copy);
  return copy;
}

int TTreeNodes::GetCount() { return HasLiveWindow(View->Control) ? static_cast<int>(Send(*View, TVM_GETCOUNT, 0, 0)) : 0; }

std::string TTreeNodes::GetText(HTREEITEM node) { return NodeText(*View, node); }

void TTreeNodes::SetText(HTREEITEM node, const char* value) {
  WideArgument wide(value);
  TVITEMW item{};
  item.mask = TVIF_TEXT;
  item.hItem = node;
  item.pszText = wide.Get();
  SetFields(*View, item);
}

// -1 stands for no node; an image index of 0 is a real answer.
int TTreeNodes::GetImageIndex(HTREEITEM node) { return node ? Fields(*View, node, TVIF_IMAGE).iImage : -1; }

void TTreeNodes::SetImageIndex(HTREEITEM node, int value) {
  TVITEMW item{};
  item.mask = TVIF_IMAGE;
  item.hItem = node;
  item.iImage = value;
  SetFields(*View, item);
}

int TTreeNodes::GetSelectedIndex(HTREEITEM node) {
  return node ? Fields(*View, node, TVIF_SELECTEDIMAGE).iSelectedImage : -1;
}

void TTreeNodes::SetSelectedIndex(HTREEITEM node, int value) {
  TVITEMW item{};
  item.mask = TVIF_SELECTEDIMAGE;
  item.hItem = node;
  item.iSelectedImage = value;
  SetFields(*View, item);
}

// The value is only carried in the node, and CopySubtree copies it as it is.
intptr_t TTreeNodes::GetData(HTREEITEM node) { return static_cast<intptr_t>(Fields(*View, node, TVIF_PARAM).lParam); }

void TTreeNodes::SetData(HTREEITEM node, intptr_t value) {
  TVITEMW item{};
  item.mask = TVIF_PARAM;
  item.hItem = node;
  item.lParam = static_cast<LPARAM>(value);
  SetFields(*View, item);
}

int TTreeNodes::GetChecked(HTREEITEM node) {
  // The check box is the node's state image: 1 is the empty box, 2 the checked one, and 0 means no
  // box, which counts as unchecked.
  return (Fields(*View, node, TVIF_STATE).state & TVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2) ? 1 : 0;
}

void TTreeNodes::SetChecked(HTREEITEM node, int value) {
  TVITEMW item{};
  item.mask = TVIF_STATE;
  item.hItem = node;
  item.stateMask = TVIS_STATEIMAGEMASK;
  item.state = INDEXTOSTATEIMAGEMASK(value ? 2 : 1);
  SetFields(*View, item);
}

int TTreeNodes::GetHasChildren(HTREEITEM node) {
  if (!node) return 0;
  // True for the stored flag or for a real child, so a node whose children are not yet added can
  // count as having some.
  return Fields(*View, node, TVIF_CHILDREN).cChildren || GetFirstChild(node) ? 1 : 0;
}

// Setting this on an empty node gives it an expand button, so that OnExpanding can add the
// children when they are first wanted.
void TTreeNodes::SetHasChildren(HTREEITEM node, int value) {
  TVITEMW item{};
  item.mask = TVIF_CHILDREN;
  item.hItem = node;
  item.cChildren = value ? 1 : 0;
  SetFields(*View, item);
}

HTREEITEM TTreeNodes::GetParent(HTREEITEM node) { return node ? Next(*View, node, TVGN_PARENT) : nullptr; }

// For null this is the first top-level node, which lets GetChildCount(nullptr) count the top
// level.
HTREEITEM TTreeNodes::GetFirstChild(HTREEITEM node) { return Next(*View, node, node ? TVGN_CHILD : TVGN_ROOT); }

HTREEITEM TTreeNodes::GetNextSibling(HTREEITEM node) { return node ? Next(*View, node, TVGN_NEXT) : nullptr; }

HTREEITEM TTreeNodes::GetPrevSibling(HTREEITEM node) { return node ? Next(*View, node, TVGN_PREVIOUS) : nullptr; }

int TTreeNodes::GetChildCount(HTREEITEM node) {
  int count = 0;
  for (HTREEITEM child = GetFirstChild(node); child; child = GetNextSibling(child)) ++count;
  return count;
}

int TTreeNodes::GetLevel(HTREEITEM node) {
  // Starts at -1 so that a top-level node counts as 0 and its grandchild as 2; null gives 0 as
  // well.
  int level = -1;
  for (; node; node = GetParent(node)) ++level;
  return level < 0 ? 0 : level;
}

int TTreeNodes::GetExpanded(HTREEITEM node) {
  return node && (Fields(*View, node, TVIF_STATE).state & TVIS_EXPANDED) ? 1 : 0;
}

// A null node expands the top-level nodes, and a nonzero all goes through the levels below too.
void TTreeNodes::Expand(HTREEITEM node, int all) {
  if (HasLiveWindow(View->Control)) ExpandTree(*View, node, TVE_EXPAND, all != 0);
}

void TTreeNodes::Collapse(HTREEITEM node, int all) {
  if (HasLiveWindow(View->Control)) ExpandTree(*View, node, TVE_COLLAPSE, all != 0);
}

void TTreeNodes::BeginUpdate() {
  // Calls nest, and only the outermost one stops the drawing.
  if (Updating++ == 0 && View->Control.Handle) Send(*View, WM_SETREDRAW, FALSE, 0);
}

void TTreeNodes::EndUpdate() {
  // After two BeginUpdate calls the first EndUpdate only counts down to 1 and the second redraws.
  // A surplus call at 0 is ignored, so the count can't go negative.
  if (Updating == 0 || --Updating) return;
  if (!View->Control.Handle) return;
  Send(*View, WM_SETREDRAW, TRUE, 0);
  // Turning drawing back on doesn't repaint what changed in the meantime, so the whole tree is
  // marked.
  InvalidateRect(View->Control.Handle, nullptr, TRUE);
}

}  // namespace brimlo
