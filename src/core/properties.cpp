// The common properties: store in the record, apply to the window when there
// is one, and read back first what the window itself can change.
#include "brimlo/core/control.h"
#include "core/control_extra.h"
#include "core/layout.h"
#include "core/window_proc.h"
#include "core/shared_gdi.h"
#include "lists/report.h"
#include "lists/wide_text.h"

namespace brimlo {

namespace {

constexpr UINT StyleChangeFlags =
    SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER;
constexpr UINT StyleRedrawFlags = RDW_ERASE | RDW_INVALIDATE;


// Shared by Style and ExStyle: nothing reaches the window unless the value
// differs from the one the window has now.
void ApplyStyle(TControl& c, DWORD& field, int index, DWORD value) {
  if (HasLiveWindow(c)) field = static_cast<DWORD>(GetWindowLongA(c.Handle, index));
  if (value == field) return;
  field = value;
  if (!c.Handle) return;
  SetWindowLongA(c.Handle, index, static_cast<LONG>(value));
  SetWindowPos(c.Handle, nullptr, 0, 0, 0, 0, StyleChangeFlags | (c.Visible ? SWP_SHOWWINDOW : 0));
  RedrawWindow(c.Handle, nullptr, nullptr, StyleRedrawFlags);
}

}  // namespace

bool HasLiveWindow(const TControl& c) { return c.Handle && IsWindow(c.Handle); }

DWORD TControl::GetExStyle() {
  if (HasLiveWindow(*this)) ExStyle = static_cast<DWORD>(GetWindowLongA(Handle, GWL_EXSTYLE));
  return ExStyle;
}

void TControl::SetExStyle(DWORD value) { ApplyStyle(*this, ExStyle, GWL_EXSTYLE, value); }

DWORD TControl::GetStyle() {
  if (HasLiveWindow(*this)) Style = static_cast<DWORD>(GetWindowLongA(Handle, GWL_STYLE));
  return Style;
}

void TControl::SetStyle(DWORD value) { ApplyStyle(*this, Style, GWL_STYLE, value); }

namespace {

// Texts shorter than this are read through a buffer on the stack.
constexpr int kShortRead = 256;

// The window's text, read in UTF-16 so that no character is cut on the way.
// A long text is read into room(bytes), which the caller lends: memory
// already in use costs less to write than fresh pages, which are most of
// what a read of a long text costs. A multi-line edit's own buffer
// (EM_GETHANDLE, LocalLock) would save the copy: Windows documents it for
// multi-line edits, read only and unlocked before the edit gets another
// message; but Wine's edit hands the buffer to the program once asked and no
// longer frees it when the window goes, so every read edit would leak its text.
template <class Room>
std::string ReadText(HWND window, Room room) {
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return std::string();
  if (length < kShortRead) {
    wchar_t buffer[kShortRead];
    const int copied = GetWindowTextW(window, buffer, kShortRead);
    return copied > 0 ? AnsiFromWide(buffer, static_cast<size_t>(copied)) : std::string();
  }
  WideString own;
  wchar_t* units = room((static_cast<size_t>(length) + 1) * sizeof(wchar_t));
  if (!units) {
    own.resize(static_cast<size_t>(length) + 1);
    units = &own[0];
  }
  const int copied = GetWindowTextW(window, units, length + 1);
  return copied > 0 ? AnsiFromWide(units, static_cast<size_t>(copied)) : std::string();
}

}  // namespace

std::string WindowText(HWND window) {
  return ReadText(window, [](size_t) -> wchar_t* { return nullptr; });
}

std::string TControl::GetText() {
  if (!HasLiveWindow(*this)) return Text;
  // The record keeps the text, so that it outlives the window; its block
  // serves the read first (its bytes start aligned for UTF-16 units).
  std::string text = ReadText(Handle, [this](size_t bytes) { return static_cast<wchar_t*>(Text.Borrow(bytes)); });
  Text = text;
  return text;
}

void TControl::SetText(const char* value) {
  Text = StrOrEmpty(value);
  if (Handle) SetWindowTextW(Handle, WideFromAnsi(Text.c_str()).c_str());
}

// The geometry setters pass all four stored values, so each one also puts
// back whatever moved the window by other means. Sizes stay within the
// constraints; an anchored control measures its distances again and an
// aligned one is docked again.
void TControl::SetLeft(int value) {
  Left = value;
  if (Handle) MoveWindow(Handle, Left, Top, Width, Height, TRUE);
  GeometryChanged(*this);
}

void TControl::SetTop(int value) {
  Top = value;
  if (Handle) MoveWindow(Handle, Left, Top, Width, Height, TRUE);
  GeometryChanged(*this);
}

void TControl::SetWidth(int value) {
  Width = ConstrainWidth(*this, value);
  if (Handle) MoveWindow(Handle, Left, Top, Width, Height, TRUE);
  GeometryChanged(*this);
}

void TControl::SetHeight(int value) {
  Height = ConstrainHeight(*this, value);
  if (Handle) MoveWindow(Handle, Left, Top, Width, Height, TRUE);
  GeometryChanged(*this);
}

// Read from the window; without one, the last size read of a control that
// keeps its extra state (a parent), else 0.
int TControl::GetClientWidth() {
  RECT r{};
  if (!Handle || !GetClientRect(Handle, &r)) return Extra ? Extra->ClientWidth : 0;
  if (Extra) Extra->ClientWidth = r.right;
  return r.right;
}

int TControl::GetClientHeight() {
  RECT r{};
  if (!Handle || !GetClientRect(Handle, &r)) return Extra ? Extra->ClientHeight : 0;
  if (Extra) Extra->ClientHeight = r.bottom;
  return r.bottom;
}

void TControl::SetEnabled(int value) {
  Enabled = value != 0;
  if (Handle) EnableWindow(Handle, value != 0);
}

int TControl::GetVisible() {
  if (Handle) Visible = IsWindowVisible(Handle) ? 1 : 0;
  return Visible;
}

void TControl::SetVisible(int value) {
  Visible = value != 0;
  if (Handle) ShowWindow(Handle, value ? SW_SHOW : SW_HIDE);
  // A strip that appears or goes moves its neighbours.
  if (Parent && Align >= AlignLeft && Align <= AlignClient) Parent->AlignChildren();
}

COLORREF TControl::GetColor() const {
  LOGBRUSH lb{};
  if (!Brush || GetObjectA(Brush, sizeof lb, &lb) != sizeof lb) return 0;
  return lb.lbColor;
}

void TControl::SetColor(COLORREF value) {
  // Only a shared brush is given back: one handed to the Brush setter
  // belongs to whoever made it.
  HBRUSH shared = ShareBrush(value);
  if (OwnsBrush) Unshare(Brush);
  Brush = shared;
  OwnsBrush = Brush ? 1 : 0;
  if (Handle) InvalidateRect(Handle, nullptr, TRUE);
}

void TControl::SetBrush(HBRUSH value) {
  // The shared brush the control held goes back to the table; a brush
  // handed in stays its maker's.
  if (OwnsBrush && Brush != value) {
    Unshare(Brush);
    OwnsBrush = 0;
  }
  Brush = value;
  if (Handle) InvalidateRect(Handle, nullptr, TRUE);
}

// Nothing is stored: the system's answer already follows WM_CAPTURECHANGED.
int TControl::GetMouseCapture() const { return Handle && GetCapture() == Handle; }

void TControl::SetMouseCapture(int value) {
  if (!Handle) return;
  if (value)
    SetCapture(Handle);
  else if (GetCapture() == Handle)
    ReleaseCapture();
}

}  // namespace brimlo
