// The tree view: a superclass of the system "SysTreeView32" (comctl32
// version 6 under the VISUAL_STYLES manifest) showing nodes in a tree that
// the user expands and collapses. Nodes are the system's own items, named by
// their HTREEITEM handles: the record keeps nothing per node.
#pragma once

#include "brimlo/controls/face.h"

#include <cstdint>
#include <string>

namespace brimlo {

struct TImageList;
struct TTreeView;

// The nodes of a tree view. They live in the window: without one every
// operation does nothing (the adds answer null, the getters "" and 0), and a
// new window of the view starts empty. A null node stands for the invisible
// root above the top-level nodes where a parent is asked for.
struct TTreeNodes {
  TTreeView* View = nullptr;  // the view the nodes belong to
  int Updating = 0;  // BeginUpdate calls not yet ended

  // Adds a node as the last child of parent (null: a top-level node); returns it.
  HTREEITEM Add(HTREEITEM parent, const char* text);
  // Adds a node as the first child of parent.
  HTREEITEM AddFirst(HTREEITEM parent, const char* text);
  // Inserts a node just before sibling, under sibling's parent.
  HTREEITEM Insert(HTREEITEM sibling, const char* text);
  // Deletes the node and its whole subtree.
  void Delete(HTREEITEM node);
  // Deletes every node.
  void Clear();
  // Moves node with its subtree to the end of newParent's children (null:
  // the top level), or just before `before` when it is given. The system's
  // nodes cannot move: the subtree is made anew there (texts, images, Data,
  // check marks, expansion, HasChildren) and the old one deleted, so the
  // node and its descendants get new handles. Returns the node's new handle,
  // null when newParent lies in node's own subtree.
  HTREEITEM Move(HTREEITEM node, HTREEITEM newParent, HTREEITEM before = nullptr);
  // How many nodes the tree holds.
  int GetCount();

  // The node's text.
  std::string GetText(HTREEITEM node);
  void SetText(HTREEITEM node, const char* value);
  // The images from the view's Images: shown normally, and while selected.
  int GetImageIndex(HTREEITEM node);
  void SetImageIndex(HTREEITEM node, int value);
  // The image while the node is selected (see above).
  int GetSelectedIndex(HTREEITEM node);
  void SetSelectedIndex(HTREEITEM node, int value);
  // The application's own value, kept by the system with the node.
  intptr_t GetData(HTREEITEM node);
  void SetData(HTREEITEM node, intptr_t value);
  // The check box (with Checkboxes): 0 or 1.
  int GetChecked(HTREEITEM node);
  void SetChecked(HTREEITEM node, int value);
  // 1 shows the expand button even before the node has children, so that
  // OnExpanding can add them on first expansion; 0 shows it only when it has
  // children. Read back: a node with children answers 1.
  int GetHasChildren(HTREEITEM node);
  void SetHasChildren(HTREEITEM node, int value);

  // The node's place: its parent (null for a top-level node), first child,
  // next and previous sibling, and its depth (0 for a top-level node).
  // GetFirstChild(nullptr) is the first top-level node.
  HTREEITEM GetParent(HTREEITEM node);
  HTREEITEM GetFirstChild(HTREEITEM node);
  HTREEITEM GetNextSibling(HTREEITEM node);  // See GetParent.
  HTREEITEM GetPrevSibling(HTREEITEM node);  // See GetParent.
  // How many children the node has (null: top-level nodes).
  int GetChildCount(HTREEITEM node);
  int GetLevel(HTREEITEM node);  // See GetParent.

  // 0 or 1.
  int GetExpanded(HTREEITEM node);
  // Expand and collapse one node, or with all set its whole subtree (null
  // node: every top-level node). OnExpanding/OnCollapsing may refuse.
  void Expand(HTREEITEM node, int all = 0);
  void Collapse(HTREEITEM node, int all = 0);  // See Expand.

  // Around bulk changes: the view draws nothing until the last EndUpdate.
  void BeginUpdate();
  void EndUpdate();
};

// The tree view (see the file's comment), declared as a variable and placed
// with SetParent; the common properties come from ControlFace.
struct TTreeView : ControlFace<TTreeView> {
  // The record, in order.
  TControl Control;
  TMadeOnUse<TCursor> Cursor;  // made on first use (GetCursor)
  TFontSlot Font;  // made on first use (GetFont)
  TTreeNodes Items;
  int ShowLines = 1;
  int ShowButtons = 1;
  int ShowRoot = 1;
  int Checkboxes = 0;
  int ReadOnly = 1;
  // Not owned: the list must outlive its use here.
  TImageList* Images = nullptr;

  // Before the selection moves to node (the user or SetSelected); allow = 0
  // refuses. A tree without a selection selects its first node when it gets
  // the focus.
  void (*OnChanging)(TTreeView* view, HTREEITEM node, int& allow) = nullptr;
  // After the selection moved to node (null: none).
  void (*OnChange)(TTreeView* view, HTREEITEM node) = nullptr;
  // Before and after a node opens or closes, by the user (a click on its
  // button, a double click, the arrow keys, + and -) or by code; allow = 0
  // refuses (Wine's tree view raises OnCollapsing but ignores a refusal).
  // OnExpanding is the place to add the children of a node that has
  // HasChildren set and none yet.
  void (*OnExpanding)(TTreeView* view, HTREEITEM node, int& allow) = nullptr;
  void (*OnExpanded)(TTreeView* view, HTREEITEM node) = nullptr;  // After the node opened (see OnExpanding).
  void (*OnCollapsing)(TTreeView* view, HTREEITEM node, int& allow) = nullptr;  // Before the node closes (see OnExpanding).
  void (*OnCollapsed)(TTreeView* view, HTREEITEM node) = nullptr;  // After the node closed (see OnExpanding).
  // The user starts editing a node's text (F2 or a slow second click);
  // allow = 0 refuses.
  void (*OnEditing)(TTreeView* view, HTREEITEM node, int& allow) = nullptr;
  // The user ended an edit with Enter (or by leaving it): text is the new
  // text, which the handler may change; accept = 0 keeps the old one. Esc
  // raises nothing.
  void (*OnEdited)(TTreeView* view, HTREEITEM node, std::string& text, int& accept) = nullptr;

  // The name of the window class the library registers for the kind (what
  // GetClassName answers for its windows).
  static constexpr const char* WindowClassName = "TTreeView";

  // 150 x 150, sunken edge, the window colour, a tab stop, lines, buttons
  // and lines at the root, read-only; no window until it gets a parent.
  TTreeView();
  // Destroys the window first, while the members its last messages reach
  // still live.
  ~TTreeView();
  TTreeView(const TTreeView&) = delete;
  TTreeView& operator=(const TTreeView&) = delete;

  // Lines between the nodes, expand buttons, and lines and buttons for the
  // top-level nodes: 0 or 1 each.
  int GetShowLines() const { return ShowLines; }
  void SetShowLines(int value);
  // Expand buttons (see GetShowLines).
  int GetShowButtons() const { return ShowButtons; }
  void SetShowButtons(int value);
  // Lines and buttons for the top-level nodes (see GetShowLines).
  int GetShowRoot() const { return ShowRoot; }
  void SetShowRoot(int value);
  // 1 shows a check box before each node (the mouse and Space toggle it).
  // The system cannot take the boxes away again: 0 makes the window anew,
  // which starts empty.
  int GetCheckboxes() const { return Checkboxes; }
  void SetCheckboxes(int value);
  // 0 lets the user edit nodes' texts in place; read back from the window.
  int GetReadOnly();
  void SetReadOnly(int value);
  // The image list of the nodes' ImageIndex and SelectedIndex, shown
  // without being owned; set it again after the list made its handle anew.
  TImageList* GetImages() const { return Images; }
  void SetImages(TImageList* value);

  // The selected node (null: none), read from the window. Setting it
  // selects the node, opens its ancestors and scrolls it into view.
  HTREEITEM GetSelected();
  void SetSelected(HTREEITEM node);
  // Starts editing a node's text (as F2 does); ReadOnly or OnEditing may refuse.
  void EditText(HTREEITEM node);
};

}  // namespace brimlo
