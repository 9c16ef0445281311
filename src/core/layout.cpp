// The layout pass: top and bottom strips across the area inside the padding,
// left and right strips between them, client children in what is left, each
// within its margins; then the anchored children against the client area.
// Every size stays within its constraints and all windows move together.
// The DPI steps scale the same values.
#include "core/layout.h"

#include "core/control_extra.h"

#include "core/kind.h"
#include "core/window_proc.h"

#include <atomic>
#include <climits>
#include <cmath>
#include <vector>

namespace brimlo {

namespace {

// A tab control's display area lies inside these insets.
constexpr int TabLeftInset = 4;
constexpr int TabRightInset = 6;
constexpr int TabBottomInset = 4;
constexpr int TabTopGap = 2;
// Inside a group box's etched frame (two pixels) with one pixel of air, at
// 96 dpi.
constexpr int GroupFrame = 3;
// Below the caption of a group box that has no window to measure yet.
constexpr int GroupCaptionGuess = 16;

bool IsTabControl(const TControl& c) { return EqualsIgnoringCase(BaseClassNameOf(c), "systabcontrol32"); }


// The child's own visibility: a child of a hidden parent is laid out too,
// so that it is in place when the parent shows.
bool Shown(const TControl& c) {
  if (c.Handle) return (GetWindowLongA(c.Handle, GWL_STYLE) & WS_VISIBLE) != 0;
  return c.Visible != 0;
}

// The height of the group box's caption in its font: the frame's top line
// runs through it.
int CaptionHeight(const TControl& box) {
  if (!box.Handle) return GroupCaptionGuess;
  HDC dc = GetDC(box.Handle);
  if (!dc) return GroupCaptionGuess;
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(box.Handle, WM_GETFONT, 0, 0));
  HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICW tm{};
  int height = GetTextMetricsW(dc, &tm) ? tm.tmHeight : GroupCaptionGuess;
  SelectObject(dc, old);
  ReleaseDC(box.Handle, dc);
  return height;
}

// Bottom strips that stay below every other aligned control (a status bar)
// are placed first, at the very bottom.
bool StaysBelowAligned(const TControl& c) { return Has(&c, KindKeepsBottom); }

// Collects the moves of one pass; the windows move together at the end.
class Mover {
 public:
  // The batch is begun by the first window that moves: a pass that moves
  // none (a child added where nothing docks) costs the system nothing.
  explicit Mover(const TControl&, int count) : Count(count) {}
  ~Mover() {
    if (Batch) EndDeferWindowPos(Batch);
  }
  Mover(const Mover&) = delete;
  Mover& operator=(const Mover&) = delete;

  // Stores the geometry (within the constraints) and moves the window when
  // it differs from what the record held.
  void Place(TControl& child, int x, int y, int width, int height) {
    width = ConstrainWidth(child, width);
    height = ConstrainHeight(child, height);
    if (child.Left == x && child.Top == y && child.Width == width && child.Height == height) return;
    child.Left = x;
    child.Top = y;
    child.Width = width;
    child.Height = height;
    if (!child.Handle) return;
    if (!Begun) {
      Begun = true;
      Batch = BeginDeferWindowPos(Count);
    }
    if (Batch) Batch = DeferWindowPos(Batch, child.Handle, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    // A batch the system refused is gone; the rest move one by one.
    if (!Batch) MoveWindow(child.Handle, x, y, width, height, TRUE);
  }

 private:
  int Count;
  bool Begun = false;
  HDWP Batch = nullptr;
};

const TSpacing NoSpacing{};

const TSpacing& MarginsOf(const TControl& c) { return c.Layout ? c.Layout->Margins : NoSpacing; }

bool IsAnchored(const TControl& c) { return c.Layout && c.Layout->Anchors != AnchorsDefault; }

void TakeOrigin(TControl& c, int parentWidth, int parentHeight) {
  TLayoutState& s = LayoutOf(c);
  s.OriginParentWidth = parentWidth;
  s.OriginParentHeight = parentHeight;
  s.OriginLeft = c.Left;
  s.OriginTop = c.Top;
  s.OriginWidth = c.Width;
  s.OriginHeight = c.Height;
}

void TakeOriginFromParent(TControl& c) {
  if (!IsAnchored(c)) return;
  RECT r{};
  if (c.Parent && c.Parent->Handle && GetClientRect(c.Parent->Handle, &r))
    TakeOrigin(c, r.right, r.bottom);
  else
    c.Layout->OriginParentWidth = -1;  // taken by the first pass that can measure
}

// One axis of an anchored control: its start and length for a parent of
// the new size, from where it was in a parent of the old size.
void Anchor(bool atStart, bool atEnd, int start, int length, int oldSize, int newSize, int& outStart, int& outLength) {
  outStart = start;
  outLength = length;
  if (atStart && atEnd) {
    outLength = length + newSize - oldSize;
  } else if (atEnd) {
    outStart = start + newSize - oldSize;
  } else if (!atStart && oldSize > 0) {
    const double centre = (start + length / 2.0) * newSize / oldSize;
    outStart = static_cast<int>(std::lround(centre - length / 2.0));
  }
}

void PlaceAnchored(Mover& mover, TControl& c, int cw, int ch) {
  TLayoutState& s = *c.Layout;
  if (s.OriginParentWidth < 0) {
    TakeOrigin(c, cw, ch);
    return;
  }
  int x, y, w, h;
  Anchor(s.Anchors & AnchorLeft, s.Anchors & AnchorRight, s.OriginLeft, s.OriginWidth, s.OriginParentWidth, cw, x, w);
  Anchor(s.Anchors & AnchorTop, s.Anchors & AnchorBottom, s.OriginTop, s.OriginHeight, s.OriginParentHeight, ch, y, h);
  mover.Place(c, x, y, w, h);
}

// The values a DPI change scales, in ExactScale's order: the position and
// size first, then margins, padding, constraints and the anchors' origin.
void Fields(TControl& c, TLayoutState& s, int* (&out)[ExactScale::Fields]) {
  int* fields[ExactScale::Fields] = {
      &c.Left, &c.Top, &c.Width, &c.Height,
      &s.Margins.Left, &s.Margins.Top, &s.Margins.Right, &s.Margins.Bottom,
      &s.Padding.Left, &s.Padding.Top, &s.Padding.Right, &s.Padding.Bottom,
      &s.Constraints.MinWidth, &s.Constraints.MinHeight, &s.Constraints.MaxWidth, &s.Constraints.MaxHeight,
      &s.OriginParentWidth, &s.OriginParentHeight, &s.OriginLeft, &s.OriginTop, &s.OriginWidth, &s.OriginHeight};
  for (int i = 0; i < ExactScale::Fields; ++i) out[i] = fields[i];
}

constexpr int OriginField = 16;

void ScaleRecord(TControl& c, int from, int to, bool withGeometry) {
  TLayoutState& s = LayoutOf(c);
  if (!s.Exact) {
    s.Exact = new ExactScale;
    for (int& seen : s.Exact->Seen) seen = INT_MIN;  // nothing seen: every field starts from its value
  }
  int* fields[ExactScale::Fields];
  Fields(c, s, fields);
  const bool origin = s.OriginParentWidth >= 0;
  for (int i = withGeometry ? 0 : 4; i < ExactScale::Fields; ++i) {
    if (i >= OriginField && !origin) break;
    int& value = *fields[i];
    if (s.Exact->Seen[i] != value) s.Exact->PerDpi[i] = static_cast<double>(value) / from;
    value = static_cast<int>(std::lround(s.Exact->PerDpi[i] * to));
    s.Exact->Seen[i] = value;
  }
  s.Dpi = to;
}

struct Scaled {
  TControl* control;
  int from;
};

// Every control under parent with the DPI it was at, parents first.
void ScaleRecords(TControl& parent, int from, int to, std::vector<Scaled>& out) {
  for (TControl* child : ChildrenOf(parent)) {
    const int childFrom = child->Layout && child->Layout->Dpi ? child->Layout->Dpi : from;
    if (childFrom != to) ScaleRecord(*child, childFrom, to, true);
    out.push_back({child, childFrom});
    ScaleRecords(*child, childFrom, to, out);
  }
}

}  // namespace

TLayoutState& LayoutOf(TControl& control) {
  if (!control.Layout) control.Layout = new TLayoutState;
  return *control.Layout;
}

void DropLayout(TControl& control) {
  delete control.Layout;
  control.Layout = nullptr;
}

int ConstrainWidth(const TControl& c, int width) {
  if (!c.Layout) return width;
  const TSizeConstraints& k = c.Layout->Constraints;
  if (k.MaxWidth > 0 && width > k.MaxWidth) width = k.MaxWidth;
  if (k.MinWidth > 0 && width < k.MinWidth) width = k.MinWidth;
  return width;
}

int ConstrainHeight(const TControl& c, int height) {
  if (!c.Layout) return height;
  const TSizeConstraints& k = c.Layout->Constraints;
  if (k.MaxHeight > 0 && height > k.MaxHeight) height = k.MaxHeight;
  if (k.MinHeight > 0 && height < k.MinHeight) height = k.MinHeight;
  return height;
}

void GeometryChanged(TControl& c) {
  TakeOriginFromParent(c);
  if (c.Parent && c.Align >= AlignLeft && c.Align <= AlignClient) c.Parent->AlignChildren();
}

int DesignDpiOf(const TControl& control) {
  const TControl* top = &control;
  while (top->Parent) top = top->Parent;
  return top->Layout ? top->Layout->DesignDpi : 96;
}

int TControl::GetLayoutDpi() const {
  for (const TControl* c = this; c; c = c->Parent)
    if (c->Layout && c->Layout->Dpi) return c->Layout->Dpi;
  return DesignDpiOf(*this);
}

void MatchParentDpi(TControl& control) {
  if (!control.Parent) return;
  const int to = control.Parent->GetLayoutDpi();
  if (to <= 0) return;
  int from = control.Layout && control.Layout->Dpi ? control.Layout->Dpi : DesignDpiOf(control);
  if (from <= 0) from = to;  // real pixels: already at the parent's DPI
  if (from == to) return;
  ScaleTree(control, from, to, true);
  control.AlignChildren();
}

void ScaleTree(TControl& control, int from, int to, bool withGeometry) {
  if (from <= 0 || to <= 0) return;
  if (from != to) ScaleRecord(control, from, to, withGeometry);
  std::vector<Scaled> scaled;
  ScaleRecords(control, from, to, scaled);
  // The records first, then the windows: a container moved now lays out
  // children whose values are already at the new DPI.
  if (withGeometry && control.Handle && from != to) {
    MoveWindow(control.Handle, control.Left, control.Top, control.Width, control.Height, TRUE);
    SendPrivate(control.Handle, WM_SCALE_DPI, static_cast<WPARAM>(to), from);
  }
  for (const Scaled& s : scaled) {
    TControl& c = *s.control;
    if (!c.Handle || s.from == to) continue;
    MoveWindow(c.Handle, c.Left, c.Top, c.Width, c.Height, TRUE);
    SendPrivate(c.Handle, WM_SCALE_DPI, static_cast<WPARAM>(to), s.from);
  }
}

namespace {
UINT WINAPI NoDpiForWindow(HWND) { return 0; }
}  // namespace

int WindowDpi(HWND window) {
  using DpiForWindow = UINT(WINAPI*)(HWND);
  // Looked up once, without a guarded static (whose guard links the C++
  // library's lock code): threads looking it up together find the same.
  static std::atomic<DpiForWindow> dpiForWindow{nullptr};
  DpiForWindow get = dpiForWindow.load(std::memory_order_relaxed);
  if (!get) {
    get = reinterpret_cast<DpiForWindow>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
    if (!get) get = NoDpiForWindow;
    dpiForWindow.store(get, std::memory_order_relaxed);
  }
  return window ? static_cast<int>(get(window)) : 0;
}

void TControl::ScaleChildrenForDpi(int dpi) {
  const int from = GetLayoutDpi();
  if (dpi <= 0 || from <= 0) return;
  ScaleTree(*this, from, dpi, false);
  AlignChildren();
}

int TControl::GetDesignDpi() const { return Layout ? Layout->DesignDpi : 96; }

void TControl::SetDesignDpi(int value) { LayoutOf(*this).DesignDpi = value > 0 ? value : 0; }

void TControl::SetAlign(int value) {
  Align = static_cast<signed char>(value >= AlignNone && value <= AlignClient ? value : AlignNone);
  if (Parent) Parent->AlignChildren();
}

int TControl::GetAnchors() const { return Layout ? Layout->Anchors : AnchorsDefault; }

void TControl::SetAnchors(int value) {
  value &= AnchorLeft | AnchorTop | AnchorRight | AnchorBottom;
  if (!Layout && value == AnchorsDefault) return;
  LayoutOf(*this).Anchors = value;
  TakeOriginFromParent(*this);
}

TSpacing TControl::GetMargins() const { return MarginsOf(*this); }

void TControl::SetMargins(const TSpacing& value) {
  LayoutOf(*this).Margins = value;
  if (Parent && Align != AlignNone) Parent->AlignChildren();
}

TSpacing TControl::GetPadding() const { return Layout ? Layout->Padding : NoSpacing; }

void TControl::SetPadding(const TSpacing& value) {
  LayoutOf(*this).Padding = value;
  AlignChildren();
}

TSizeConstraints TControl::GetConstraints() const { return Layout ? Layout->Constraints : TSizeConstraints{}; }

void TControl::SetConstraints(const TSizeConstraints& value) {
  LayoutOf(*this).Constraints = value;
  const int width = ConstrainWidth(*this, Width), height = ConstrainHeight(*this, Height);
  if (width == Width && height == Height) return;
  Width = width;
  Height = height;
  if (Handle) MoveWindow(Handle, Left, Top, Width, Height, TRUE);
  GeometryChanged(*this);
}

namespace {

// The passes running on this thread. A child that takes another size while
// the batch moves it (a tool bar fitting its rows, a status bar its font)
// asks for its parent's layout from inside the batch; that pass runs again
// once the batch is done, with the sizes the children took, instead of
// inside it, where the rest of the batch would undo it.
struct RunningPass {
  const TControl* Control;
  bool Again;
  RunningPass* Next;
};
thread_local RunningPass* Running = nullptr;

// Passes over one container a change may take: children that settle on a
// size do so in the first.
constexpr int MostPasses = 3;

void LayOutChildren(TControl& parent);

}  // namespace

void TControl::AlignChildren() {
  if (GetChildCount() == 0) return;
  for (RunningPass* p = Running; p; p = p->Next)
    if (p->Control == this) {
      p->Again = true;
      return;
    }
  RunningPass self{this, false, Running};
  Running = &self;
  for (int pass = 0; pass < MostPasses; ++pass) {
    self.Again = false;
    LayOutChildren(*this);
    if (!self.Again) break;
  }
  Running = self.Next;
}

namespace {

// The pass itself: places parent's children once.
void LayOutChildren(TControl& parent) {
  // A parent has children, so it has its extra state.
  TControlExtra& x = ExtraOf(parent);
  const std::vector<TControl*>& children = x.Children;
  RECT client{0, 0, x.ClientWidth, x.ClientHeight};
  if (parent.Handle && GetClientRect(parent.Handle, &client)) {
    x.ClientWidth = client.right;
    x.ClientHeight = client.bottom;
  }
  const int cw = client.right, ch = client.bottom;

  RECT area = client;
  if (IsTabControl(parent)) {
    RECT firstTab{0, 0, 0, 0};
    if (parent.Handle) SendMessageA(parent.Handle, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&firstTab));
    area.top = firstTab.bottom + TabTopGap;
    area.bottom -= TabBottomInset;
    // Top and bottom strips span the whole width; the sides start inside.
  } else if (Has(&parent, KindFramesChildren)) {
    const int dpi = parent.GetLayoutDpi();
    const int frame = dpi > 0 ? MulDiv(GroupFrame, dpi, 96) : GroupFrame;
    area = {frame, CaptionHeight(parent), cw - frame, ch - frame};
  }
  if (parent.Layout) {
    area.left += parent.Layout->Padding.Left;
    area.top += parent.Layout->Padding.Top;
    area.right -= parent.Layout->Padding.Right;
    area.bottom -= parent.Layout->Padding.Bottom;
  }
  RECT strips = area;  // the span of top and bottom strips
  if (IsTabControl(parent)) {
    area.left += TabLeftInset;
    area.right -= TabRightInset;
  }

  Mover mover(parent, static_cast<int>(children.size()));
  auto aligned = [](const TControl* c, int align) { return c->Align == align && Shown(*c); };

  for (TControl* c : children) {
    if (!aligned(c, AlignTop)) continue;
    const TSpacing& m = MarginsOf(*c);
    const int h = ConstrainHeight(*c, c->Height);
    mover.Place(*c, strips.left + m.Left, area.top + m.Top, strips.right - strips.left - m.Left - m.Right, h);
    area.top += m.Top + h + m.Bottom;
  }

  for (int round = 0; round < 2; ++round) {
    for (TControl* c : children) {
      if (!aligned(c, AlignBottom) || StaysBelowAligned(*c) != (round == 0)) continue;
      const TSpacing& m = MarginsOf(*c);
      const int h = ConstrainHeight(*c, c->Height);
      area.bottom -= m.Bottom + h + m.Top;
      mover.Place(*c, strips.left + m.Left, area.bottom + m.Top, strips.right - strips.left - m.Left - m.Right, h);
    }
  }

  for (TControl* c : children) {
    if (!aligned(c, AlignLeft)) continue;
    const TSpacing& m = MarginsOf(*c);
    const int w = ConstrainWidth(*c, c->Width);
    mover.Place(*c, area.left + m.Left, area.top + m.Top, w, area.bottom - area.top - m.Top - m.Bottom);
    area.left += m.Left + w + m.Right;
  }

  // From the last to the first, so that the group reads left to right.
  for (size_t i = children.size(); i-- > 0;) {
    TControl* c = children[i];
    if (!aligned(c, AlignRight)) continue;
    const TSpacing& m = MarginsOf(*c);
    const int w = ConstrainWidth(*c, c->Width);
    area.right -= m.Right + w + m.Left;
    mover.Place(*c, area.right + m.Left, area.top + m.Top, w, area.bottom - area.top - m.Top - m.Bottom);
  }

  for (TControl* c : children) {
    if (!aligned(c, AlignClient)) continue;
    const TSpacing& m = MarginsOf(*c);
    mover.Place(*c, area.left + m.Left, area.top + m.Top, area.right - area.left - m.Left - m.Right,
                area.bottom - area.top - m.Top - m.Bottom);
  }

  // Anchored children measure against the whole client area; without a
  // window there is none to measure yet.
  if (!parent.Handle) return;
  for (TControl* c : children)
    if ((c->Align < AlignLeft || c->Align > AlignClient) && IsAnchored(*c)) PlaceAnchored(mover, *c, cw, ch);
}

}  // namespace

}  // namespace brimlo
