// Docking layout: top and bottom strips across the whole client area, left
// and right strips between them, client children in what is left.
#include "brimlo/core/control.h"
#include "core/kind.h"

#include <cstddef>

namespace brimlo {

namespace {

// A tab control's display area lies inside these insets.
constexpr int TabLeftInset = 4;
constexpr int TabRightInset = 6;
constexpr int TabBottomInset = 4;
constexpr int TabTopGap = 2;

// A status bar takes the parent's bottom edge before every other control
// aligned to the bottom, whatever the order they got their parents in.
bool KeepsBottom(const TControl& child) {
  return child.Align == AlignBottom && Has(&child, KindKeepsBottom);
}

bool IsTabControl(const std::string& baseClassName) {
  return EqualsIgnoringCase(baseClassName, "systabcontrol32");
}

// Moves the child's window (when it has one) and stores the geometry even
// when it has none.
// The record first: a child that takes another size while it moves (a tool
// bar taking the height of its rows) stores it over these values.
void Place(TControl& child, int x, int y, int width, int height) {
  child.Left = x;
  child.Top = y;
  child.Width = width;
  child.Height = height;
  if (child.Handle) MoveWindow(child.Handle, x, y, width, height, TRUE);
}

}  // namespace

void TControl::SetAlign(int value) {
  Align = value;
  if (Parent) Parent->AlignChildren();
}

void TControl::AlignChildren() {
  if (ChildCount == 0) return;

  std::vector<TControl*> groups[AlignClient + 1];
  size_t bottomFirst = 0;
  for (TControl* child : Children) {
    if (!child || child->Align < AlignLeft || child->Align > AlignClient) continue;
    std::vector<TControl*>& group = groups[child->Align];
    if (KeepsBottom(*child))
      group.insert(group.begin() + static_cast<std::ptrdiff_t>(bottomFirst++), child);
    else
      group.push_back(child);
  }

  bool tab = IsTabControl(BaseClassName);
  RECT firstTab{0, 0, 0, 0};
  if (tab && Handle) SendMessageA(Handle, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&firstTab));

  int cw = GetClientWidth();
  int ch = GetClientHeight();

  int top = tab ? firstTab.bottom + TabTopGap : 0;
  for (TControl* child : groups[AlignTop]) {
    if (!child->GetVisible()) continue;
    Place(*child, 0, top, cw, child->Height);
    top += child->Height;
  }

  int bottom = tab ? ch - TabBottomInset : ch;
  for (TControl* child : groups[AlignBottom]) {
    if (!child->GetVisible()) continue;
    bottom -= child->Height;
    Place(*child, 0, bottom, cw, child->Height);
  }

  int left = tab ? TabLeftInset : 0;
  for (TControl* child : groups[AlignLeft]) {
    if (!child->GetVisible()) continue;
    left += child->Width;
    Place(*child, left - child->Width, top, child->Width, bottom - top);
  }

  // From the last to the first, so that the group reads left to right.
  int right = tab ? cw - TabRightInset : cw;
  for (auto it = groups[AlignRight].rbegin(); it != groups[AlignRight].rend(); ++it) {
    TControl* child = *it;
    if (!child->GetVisible()) continue;
    right -= child->Width;
    Place(*child, right, top, child->Width, bottom - top);
  }

  for (TControl* child : groups[AlignClient]) {
    if (!child->GetVisible()) continue;
    Place(*child, left, top, right - left, bottom - top);
  }
}

}  // namespace brimlo
