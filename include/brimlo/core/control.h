// The common record of every window-backed kind, its child list, window
// handle operations, properties, docking layout and tooltip.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace brimlo {

// Align values.
constexpr int AlignNone = 0;
constexpr int AlignLeft = 1;
constexpr int AlignRight = 2;
constexpr int AlignTop = 3;
constexpr int AlignBottom = 4;
constexpr int AlignClient = 5;

// Anchors: the edges of its parent's client area that a control with Align
// none keeps its distance to when the parent changes size. Both edges of an
// axis: it stretches; one: it moves with that edge; neither: it keeps its
// relative centre on that axis.
constexpr int AnchorLeft = 1;
constexpr int AnchorTop = 2;
constexpr int AnchorRight = 4;
constexpr int AnchorBottom = 8;
// The anchors of a new control: left and top, so that it stays put.
constexpr int AnchorsDefault = AnchorLeft | AnchorTop;

// Space on each side, in pixels: a control's Margins, a container's Padding.
struct TSpacing {
  int Left = 0;    // pixels at the left edge
  int Top = 0;     // pixels at the top edge
  int Right = 0;   // pixels at the right edge
  int Bottom = 0;  // pixels at the bottom edge
};

// Size limits in pixels; 0 for none.
struct TSizeConstraints {
  int MinWidth = 0;   // the least width; 0 for none
  int MinHeight = 0;  // the least height; 0 for none
  int MaxWidth = 0;   // the greatest width; 0 for none
  int MaxHeight = 0;  // the greatest height; 0 for none
};

// The layout values most controls never change (anchors, margins, padding,
// constraints, the DPI bookkeeping), kept apart from the record.
struct TLayoutState;

// A tool's record, TOOLINFO without its reserved trailing pointer: 44 bytes
// on 32-bit Windows, 64 on 64-bit. lpszText points at the control's Hint
// bytes; the library hands the tool to the tooltip as TOOLINFOW, with the
// hint in UTF-16.
struct ToolInfo44 {
  // The record: the fields of TOOLINFOA, in its order.
  UINT cbSize;
  UINT uFlags;
  HWND hwnd;
  UINT_PTR uId;
  RECT rect;
  HINSTANCE hinst;
  LPSTR lpszText;
  LPARAM lParam;
};
static_assert(sizeof(ToolInfo44) == (sizeof(void*) == 4 ? 44 : 64), "TOOLINFOA without lpReserved");

// What the library knows of a kind of window (inside the library only).
struct KindDescription;

// A text a record owns, in the process code page: one heap block holding
// its bytes while it is not empty, none while it is (a std::string keeps
// 24 bytes in the record on 32-bit, a TText 4). A block that cannot be
// had leaves the text as it was and is reported as "memory".
class TText {
 public:
  TText() = default;
  ~TText();
  TText(const TText&) = delete;
  TText& operator=(const TText&) = delete;
  // Takes a copy of value (null: the empty text).
  TText& operator=(const char* value);
  TText& operator=(const std::string& value);
  // Takes a copy of size bytes at data (which may lie in this text).
  void assign(const char* data, size_t size);
  // Empties the text and gives its block back.
  void clear();
  // Room for bytes bytes in the text's own block, grown if need be: a read
  // borrows the memory the text already holds, then assigns. The text's
  // bytes are not kept: it reads empty until the next assign. Null (the
  // text unchanged) when no block can be had.
  void* Borrow(size_t bytes);
  // The bytes, NUL-terminated; "" when empty.
  const char* c_str() const;
  // The same bytes as c_str.
  const char* data() const { return c_str(); }
  // The number of bytes.
  size_t size() const;
  // Whether the text is empty.
  bool empty() const { return size() == 0; }
  // A copy of the text.
  operator std::string() const { return std::string(c_str(), size()); }
  // Whether the text holds exactly these bytes (null: the empty text).
  bool operator==(const char* other) const;
  bool operator==(const std::string& other) const;
  // Whether the text holds other bytes.
  bool operator!=(const char* other) const { return !(*this == other); }
  // Whether the text holds other bytes than the string's.
  bool operator!=(const std::string& other) const { return !(*this == other); }

 private:
  struct Block;
  Block* Held = nullptr;
};

// The state most controls never use (the child list, the tooltip entry and
// hint, the mouse target, the class names of a record without a kind),
// kept apart from the record and made on first use (inside the library
// only).
struct TControlExtra;

// The common record of every window-backed kind (each kind's Control member):
// the window's styles, text, geometry, state and handles and its place under
// its parent. What most controls never use lives out of line (see the getters
// below), so that a control costs little more than its window.
struct TControl {
  // The kind whose record this is, set by the kind's constructor; null for a
  // bare record (and one made from a foreign window), whose class names the
  // record keeps itself.
  const KindDescription* Kind = nullptr;
  // The record: the window's styles, text and geometry, its handle, parent,
  // background brush, id and the application's value (see the getters
  // below).
  DWORD ExStyle = 0;
  DWORD Style = 0;
  TText Text;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  HWND Handle = nullptr;
  TControl* Parent = nullptr;
  HBRUSH Brush = nullptr;
  int Id = 0;  // the control id of the window (GWLP_ID); 0 until the first window unless set
  // The application's own value; the library never reads it.
  intptr_t Tag = 0;
  // Made on the first change of a layout value from its default (and when
  // the control is scaled for a DPI other than its design DPI); null until
  // then, owned.
  TLayoutState* Layout = nullptr;
  // Made on first use (see TControlExtra); null until then, owned.
  TControlExtra* Extra = nullptr;
  // Where the parent docks the control (AlignNone ... AlignClient); see
  // GetAlign.
  signed char Align = 0;
  // Whether the control takes input (1) or not (0); see GetEnabled.
  signed char Enabled = 0;
  // Whether the window shows: 1 or 0 (-1 after InitControl with WS_VISIBLE);
  // see GetVisible.
  signed char Visible = 0;
  // Whether Brush is the shared brush of the Color setter's colour (one GDI
  // brush for every control of that colour, given back when the control
  // changes colour or goes), as opposed to a brush handed in through the
  // Brush setter, which stays its maker's.
  unsigned char OwnsBrush = 0;

  // InitControl.
  TControl(const char* className, const char* baseClassName, const char* text, int left, int top,
           int width, int height, DWORD style, DWORD exStyle, TControl* parent);
  TControl() : TControl("", "", "", 0, 0, 0, 0, 0, 0, nullptr) {}
  // The record of a new control of a library kind: its class names and Kind.
  explicit TControl(const KindDescription& kind);
  // DestroyControl: destroys the windows, leaves the parent's child list,
  // detaches the children and deletes the brush it made.
  ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  // Sets up the record as the constructor does: class and base class names
  // (a record made this way has no kind), text, geometry, styles and parent.
  void InitControl(const char* className, const char* baseClassName, const char* text, int left,
                   int top, int width, int height, DWORD style, DWORD exStyle, TControl* parent);
  // What the destructor does (see ~TControl).
  void DestroyControl();

  // Child list.
  void AddChild(TControl* child);
  // Puts child into the list at index.
  void InsertChild(int index, TControl* child);
  // Takes child out of the list; its window stays.
  void RemoveChild(TControl* child);
  // The position of child in the list, -1 when it is not there.
  int IndexOfChild(const TControl* child) const;
  // The child at index, null outside the list; SetChildAt changes nothing.
  TControl* ChildAt(int index) const;
  void SetChildAt(int, TControl*) {}
  // How many children the list holds; the setter changes nothing.
  int GetChildCount() const;
  void SetChildCount(int) {}

  // Mouse lock for this control and its whole subtree: while its lowest bit
  // is set, the window drops mouse messages and WM_SETCURSOR. The setter
  // stores the value on the control and on every control under it.
  int GetIgnoreMouse() const;
  void SetIgnoreMouse(int value);

  // The control a form forwards its mouse moves and left-button releases to
  // instead of raising its own mouse events; null for none. The library
  // never sets it.
  TControl* GetMouseTarget() const;
  void SetMouseTarget(TControl* value);

  // Window handle operations.
  TControl* GetParent() const { return Parent; }
  void SetParent(TControl* parent);
  // The parent's window, which the control's window is made in: the
  // Parent's Handle, null without a parent.
  HWND GetParentHandle() const { return Parent ? Parent->Handle : nullptr; }
  // Makes the window from the record when it has none alive (in its parent's
  // window, if it has a parent), then the windows of the children that have
  // none.
  void CreateHandle();
  // Destroys the window, and with it its children's.
  void DestroyHandle();
  // Makes the window anew from the record (after a change that needs a new
  // window).
  void RecreateHandle();
  // Marks the whole window for painting.
  void Invalidate();
  // Paints the whole window now.
  void Repaint();
  // Paints what is marked for painting now.
  void Update();
  // Gives the window the keyboard focus.
  void SetFocus();
  // Puts the window at the top of its siblings' z-order.
  void BringToFront();
  // Puts the window at the bottom of its siblings' z-order.
  void SendBack();
  // Turns a point of the window's client area into screen coordinates.
  void ClientToScreen(POINT& point);
  // Turns a screen point into the window's client coordinates.
  void ScreenToClient(POINT& point);
  // Resets the record and fills it from an existing window (its text, styles
  // and the rest it can read from it), which it then treats as its own.
  void InitControlFromHandle(HWND window);

  // Properties.
  HWND GetHandle() const { return Handle; }
  void SetHandle(HWND value) { Handle = value; }  // Records the window (null: none); the library then treats it as the control's.
  // The extended window styles (WS_EX_*), read back from the window.
  DWORD GetExStyle();
  void SetExStyle(DWORD value);
  // The window styles (WS_*), read back from the window.
  DWORD GetStyle();
  void SetStyle(DWORD value);
  // The window class the record makes its windows of; the setter changes
  // nothing.
  std::string GetClassName() const;
  void SetClassName(const char*) {}
  // The system class that class derives from (empty for the library's own
  // classes); the setter changes nothing.
  std::string GetBaseClassName() const;
  void SetBaseClassName(const char*) {}
  // The window text, read back from the window.
  std::string GetText();
  void SetText(const char* value);
  // Position (Left, Top) in the parent's client area and size (Width, Height),
  // in pixels; the setters move or size the window at once.
  int GetLeft() const { return Left; }
  void SetLeft(int value);
  int GetTop() const { return Top; }
  void SetTop(int value);
  int GetWidth() const { return Width; }
  void SetWidth(int value);
  int GetHeight() const { return Height; }
  void SetHeight(int value);
  // The client area's size (ClientWidth, ClientHeight), read from the window;
  // the setters change nothing.
  int GetClientWidth();
  void SetClientWidth(int) {}
  int GetClientHeight();
  void SetClientHeight(int) {}
  // Whether the control takes input: 0 or 1.
  int GetEnabled() const { return Enabled; }
  void SetEnabled(int value);
  // Whether the window shows: 0 or 1, read back from the window.
  int GetVisible();
  void SetVisible(int value);
  // The background colour; setting it gives the window the shared brush of
  // that colour.
  COLORREF GetColor() const;
  void SetColor(COLORREF value);
  // The background brush; one set here stays the caller's (the control never
  // deletes it).
  HBRUSH GetBrush() const { return Brush; }
  void SetBrush(HBRUSH value);
  // Whether the window has the mouse capture now (all mouse input goes to it
  // until it is released). Read from the system, so it turns 0 by itself
  // when the system takes the capture away (another window captures, a menu
  // or a move starts, the window is hidden or destroyed). Setting non-zero
  // captures the mouse for a windowed control; 0 releases the capture if
  // this window holds it.
  int GetMouseCapture() const;
  void SetMouseCapture(int value);

  // Layout. AlignChildren is the one pass that places the children after
  // a change: the aligned ones docked within the padding (their margins
  // kept), then the anchored ones, every size within its constraints, all
  // windows moved together. It runs when the control's client area changes
  // size and when an aligned child is added, shown or given new geometry.
  // Values other than AlignNone ... AlignClient are stored as AlignNone.
  int GetAlign() const { return Align; }
  void SetAlign(int value);
  // Lays out the children by their Align in the client area.
  void AlignChildren();
  // The Anchor constants combined; AnchorsDefault (left and top) keeps the
  // control where it is. Setting them, or the geometry of an anchored
  // control, takes the distances from the parent's current client area.
  int GetAnchors() const;
  void SetAnchors(int value);
  // Kept free around the control when it is aligned: from its neighbours and
  // from the edges of the area its parent aligns in.
  TSpacing GetMargins() const;
  void SetMargins(const TSpacing& value);
  // Kept free inside a container's client area by its aligned children (a
  // group box adds its frame and caption to it).
  TSpacing GetPadding() const;
  void SetPadding(const TSpacing& value);
  // Held by the setters, by alignment and anchors and, for a form, by the
  // frame the user drags. Setting them applies them at once.
  TSizeConstraints GetConstraints() const;
  void SetConstraints(const TSizeConstraints& value);
  // The DPI this control's geometry, margins, padding and constraints are
  // in now: its own after it was scaled, else its parent's, else (a
  // top-level control) its design DPI; 0 when it has none (real pixels of a
  // window not made yet).
  int GetLayoutDpi() const;
  // Of a top-level control: the DPI its values and those of everything on it
  // are given in until its window is made (96, the default), or 0 for real
  // pixels, never scaled to the first DPI.
  int GetDesignDpi() const;
  void SetDesignDpi(int value);
  // Scales the layout values of every control under this one, and this
  // one's own apart from its position and size, from its layout DPI to dpi,
  // each from the values it had at the last DPI it was given (never from
  // rounded results, so any sequence of DPIs returns to the same pixels),
  // and asks each window to rebuild its font. The children's windows follow.
  void ScaleChildrenForDpi(int dpi);

  // Tooltip. A windowed control with a non-empty Hint has a tool in the one
  // tooltip window of its top-level control (made for the first such hint);
  // the tip shows while the mouse rests on the control. CreateToolTip, run by
  // CreateHandle, gives a new window its tool and switches its hint on.
  // SetHint changes the text shown at once; an empty Hint takes the tool out.
  // SetShowHint(0) on a windowed control switches its hint off, a non-zero
  // value back on; without a window it is only stored.
  void CreateToolTip();
  std::string GetHint() const;
  void SetHint(const char* value);
  // Whether the hint shows (see above).
  int GetShowHint() const;
  void SetShowHint(int value);
  // The control's entry in its tooltip; uId is 0 while it has none.
  const ToolInfo44& GetToolInfo() const;
  // The tooltip that holds the control's tool: the one tooltip of the
  // top-level control, which owns it (null for a control without a tool
  // there, and for a top-level control until a control on it first has a
  // hint).
  HWND GetToolTipHandle() const;
  // The control's place in its parent's child list as BringToFront last
  // recorded it; SendBack puts the window back below the sibling that
  // preceded that place.
  int GetFrontIndex() const;
  void SetFrontIndex(int value);
};

// A null pointer is the empty string.
inline const char* StrOrEmpty(const char* s) { return s ? s : ""; }

// Whether a equals b, ASCII letters compared without regard to case.
bool EqualsIgnoringCase(const char* a, const char* b);

// The window's current text ("" when it has none or is gone).
std::string WindowText(HWND window);

}  // namespace brimlo
