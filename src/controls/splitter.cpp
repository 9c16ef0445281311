/*
 * Lets the user resize a docked control by dragging the bar beside it or pressing the arrow keys.
 * Mouse and keyboard both end in MoveBy, which finds the control through GetResized, limits the
 * new size and sets it. A drag lives in Dragging, DragStart and DragStartSize from button down
 * until EndDrag, and OnMoved comes once at its end, not on each mouse move.
 */
#include "brimlo/controls/splitter.h"

#include "controls/kinds.h"
#include "controls/machinery.h"
#include "core/layout.h"

namespace brimlo {

namespace {

// True when the splitter moves along x, so widths change; otherwise heights do.
bool Horizontal(const TControl& c) { return c.Align == AlignLeft || c.Align == AlignRight; }

// Reads the control's own WS_VISIBLE bit, so a sibling still counts while a parent window is
// hidden.
bool ShownSibling(const TControl* c, int align) {
  return c->Align == align && c->Handle && (GetWindowLongA(c->Handle, GWL_STYLE) & WS_VISIBLE);
}

int SizeOf(const TControl& c, bool horizontal) { return horizontal ? c.Width : c.Height; }

// The larger of the control's own least size and floor, the splitter's MinSize in pixels.
int MinOf(const TControl& c, bool horizontal, int floor) {
  const TSizeConstraints k = c.GetConstraints();
  const int min = horizontal ? k.MinWidth : k.MinHeight;
  return min > floor ? min : floor;
}

// The client-aligned control on the other side, whose room the resized
// control takes.
TControl* Opposite(const TControl& splitter) {
  // A null result leaves MoveBy without a limit from the neighbour's room.
  if (!splitter.Parent) return nullptr;
  for (TControl* c : ChildrenOf(*splitter.Parent))
    if (ShownSibling(c, AlignClient)) return c;
  return nullptr;
}

void EndDrag(TSplitter& s, bool released) {
  if (!s.Dragging) return;
  // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once and so enters EndDrag
  // again; that inner call then returns early and OnMoved fires once.
  s.Dragging = 0;
  TControl* resized = s.GetResized();
  // A drag that ends at its starting size reports nothing.
  const bool moved = resized && SizeOf(*resized, Horizontal(s.Control)) != s.DragStartSize;
  if (released && GetCapture() == s.Control.Handle) ReleaseCapture();
  if (moved && s.OnMoved) s.OnMoved(&s);
}

void MouseMoved(TSplitter& s, LPARAM lParam) {
  TControl* resized = s.GetResized();
  if (!resized) return;
  // The casts to short keep the sign: with the mouse captured, coordinates left of or above the
  // splitter are negative.
  POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  // Compared in screen coordinates, because client coordinates shift whenever the splitter itself
  // moves with the layout.
  ClientToScreen(s.Control.Handle, &at);
  const bool horizontal = Horizontal(s.Control);
  const int travel = horizontal ? at.x - s.DragStart.x : at.y - s.DragStart.y;
  // The resized control grows towards the splitter's side of it.
  const int wanted = s.DragStartSize + (s.Control.Align == AlignRight || s.Control.Align == AlignBottom ? -travel : travel);
  const int now = SizeOf(*resized, horizontal);
  // The wish is counted from the starting size, so travel beyond a limit doesn't add up. MoveBy
  // wants splitter travel, hence the turned sign: right-aligned, start 200, travel -30 and now 210
  // give wanted 230 and MoveBy(-20), which grows the control to 230.
  s.MoveBy(s.Control.Align == AlignRight || s.Control.Align == AlignBottom ? now - wanted : wanted - now);
}

// MinSize and KeyStep are design pixels, as the rest of the layout is.
int InPixels(const TSplitter& s, int value) {
  const int design = DesignDpiOf(s.Control), dpi = s.Control.GetLayoutDpi();
  // A value of 4 designed at 96 dpi becomes 6 at 144; without both dpi values it is used as it is.
  return design > 0 && dpi > 0 ? MulDiv(value, dpi, design) : value;
}

// Arrow keys across the splitter's axis, and other keys, give 0, which Handle leaves unanswered.
int KeyDelta(const TSplitter& s, WPARAM key) {
  const bool horizontal = Horizontal(s.Control);
  const int step = InPixels(s, s.KeyStep);
  if (horizontal && key == VK_LEFT) return -step;
  if (horizontal && key == VK_RIGHT) return step;
  if (!horizontal && key == VK_UP) return -step;
  if (!horizontal && key == VK_DOWN) return step;
  return 0;
}

bool Handle(TSplitter& s, WindowMessage& m) {
  switch (m.msg) {
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(m.hwnd, &r);
      FillRect(reinterpret_cast<HDC>(m.wParam), &r, s.Control.Brush ? s.Control.Brush : GetSysColorBrush(COLOR_BTNFACE));
      m.result = 1;
      return true;
    }
    case WM_LBUTTONDOWN:
      // With nothing to resize, no drag starts and the mouse is not captured.
      if (TControl* resized = s.GetResized()) {
        s.DragStart = {static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam))};
        ClientToScreen(m.hwnd, &s.DragStart);
        s.DragStartSize = SizeOf(*resized, Horizontal(s.Control));
        s.Dragging = 1;
        SetCapture(m.hwnd);
      }
      m.result = 0;
      return true;
    case WM_MOUSEMOVE:
      // Without a cursor of its own, the arrows of its axis (the machinery
      // answered WM_SETCURSOR, which comes first, setting none).
      if (!CursorHandleOf(s.Cursor)) SetCursor(LoadCursorA(nullptr, Horizontal(s.Control) ? IDC_SIZEWE : IDC_SIZENS));
      if (s.Dragging && GetCapture() == m.hwnd) MouseMoved(s, m.lParam);
      m.result = 0;
      return true;
    case WM_LBUTTONUP:
      if (s.Dragging) {
        // The release point counts too, as it may differ from the last mouse move.
        MouseMoved(s, m.lParam);
        EndDrag(s, true);
      }
      m.result = 0;
      return true;
    case WM_CAPTURECHANGED:
      // The system took the mouse away: what the drag did so far stays.
      EndDrag(s, false);
      return false;
    case WM_GETDLGCODE:
      // Without this a dialog would take the arrow keys to move the focus.
      m.result = DLGC_WANTARROWS;
      return true;
    case WM_KEYDOWN:
      if (int delta = KeyDelta(s, m.wParam)) {
        if (s.MoveBy(delta) && s.OnMoved) s.OnMoved(&s);
        m.result = 0;
        return true;
      }
      return false;
  }
  return false;
}

}  // namespace

TSplitter::TSplitter() : Control(SplitterKind) {
  StartKind<TSplitter, Handle>(*this);
  Control.Align = AlignLeft;
}

TSplitter::~TSplitter() { Control.DestroyControl(); }

// Takes the nearest sibling in child order that is shown and has the splitter's own alignment.
// Null when there is none, or no parent.
TControl* TSplitter::GetResized() const {
  const TControl* parent = Control.Parent;
  if (!parent) return nullptr;
  const int index = parent->IndexOfChild(&Control);
  if (index < 0) return nullptr;
  if (Control.Align == AlignRight) {
    for (int i = index + 1; i < parent->GetChildCount(); ++i)
      if (ShownSibling(parent->ChildAt(i), AlignRight)) return parent->ChildAt(i);
  } else if (Control.Align >= AlignLeft && Control.Align <= AlignBottom) {
    for (int i = index - 1; i >= 0; --i)
      if (ShownSibling(parent->ChildAt(i), Control.Align)) return parent->ChildAt(i);
  }
  return nullptr;
}

// delta is the splitter's travel in pixels, positive to the right or down. Returns true only when
// the size really changed, which the key handler uses to decide on OnMoved.
bool TSplitter::MoveBy(int delta) {
  TControl* resized = GetResized();
  if (!resized || delta == 0) return false;
  const bool horizontal = Horizontal(Control);
  const int now = SizeOf(*resized, horizontal);
  int size = now + (Control.Align == AlignRight || Control.Align == AlignBottom ? -delta : delta);
  // Upper limits first: the least sizes win over them.
  const TSizeConstraints k = resized->GetConstraints();
  const int max = horizontal ? k.MaxWidth : k.MaxHeight;
  if (max > 0 && size > max) size = max;
  const int minSize = InPixels(*this, MinSize);
  if (TControl* other = Opposite(Control)) {
    // What the neighbour can give up: at 300 wide with a least size of 50, the resized control may
    // grow by 250. Negative room counts as none.
    const int room = SizeOf(*other, horizontal) - MinOf(*other, horizontal, minSize);
    if (size > now + room) size = now + (room > 0 ? room : 0);
  }
  // With a least size of 50, a control at 80 asked for 40 stops at 50; one already at 30 stays
  // there when asked for 20, but may go to 40.
  const int min = MinOf(*resized, horizontal, minSize);
  // Never below the least size; one already below it may only grow.
  if (size < min) size = now < min ? (size > now ? size : now) : min;
  if (size == now) return false;
  if (horizontal)
    resized->SetWidth(size);
  else
    resized->SetHeight(size);
  return true;
}

}  // namespace brimlo
