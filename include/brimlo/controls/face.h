// The common face of every window kind: the properties and operations that
// all of them share, forwarded to the kind's Control member (and to its Font
// and Cursor members, made on first use, where the kind has them). A kind derives from
// ControlFace<itself>; a kind whose property differs declares its own, which
// hides the face's. The face has no data and no virtual functions, so the
// kind stays standard layout and its Control is its first byte.
#pragma once

#include "brimlo/core/control.h"
#include "brimlo/graphics/cursor.h"
#include "brimlo/graphics/font.h"

#include <string>

namespace brimlo {

// A member of a kind made on first use: a control that never asks for it
// (through the kind's getter) never pays for it. Owned; null until made.
template <class T>
struct TMadeOnUse {
  T* Made = nullptr;  // the object once made; deleted with the member
  TMadeOnUse() = default;
  ~TMadeOnUse() { delete Made; }
  TMadeOnUse(const TMadeOnUse&) = delete;
  TMadeOnUse& operator=(const TMadeOnUse&) = delete;
};

// A kind's font, made on first use (GetFont, SetFont). Until then its window
// shows the default font (TFont's defaults at the DPI the control is laid out
// for), one GDI font shared by every such control.
struct TFontSlot {
  TFont* Made = nullptr;  // the kind's own font once asked for; owned
  // While Made is null: the library's reference to the shared default font
  // the window shows (null while there is none to show).
  HFONT Default = nullptr;
  TFontSlot() = default;
  ~TFontSlot();
  TFontSlot(const TFontSlot&) = delete;
  TFontSlot& operator=(const TFontSlot&) = delete;
  // The font the window shows: Made's, or the shared default.
  HFONT GetHandle() const { return Made ? Made->Handle : Default; }
};

// The kind's font, made on first use for a TFontSlot (set up for the
// control's window and DPI, as its window shows it now); a form's own.
TFont& FontOf(TFontSlot& slot, TControl& control);
inline TFont& FontOf(TFont& font, TControl&) { return font; }
// The kind's cursor, made on first use for a TMadeOnUse; a form's own.
TCursor& CursorOf(TMadeOnUse<TCursor>& slot);
inline TCursor& CursorOf(TCursor& cursor) { return cursor; }

// The properties and operations every window kind shares (see the file's
// comment); Kind is the kind itself.
template <class Kind>
struct ControlFace {
  // The kind's Control, for SetParent of its children and for the functions
  // that take any control.
  TControl* AsControl() { return &Self().Control; }

  // The parent control (null for none); setting one makes the window once
  // the parent has one.
  TControl* GetParent() const { return Self().Control.GetParent(); }
  void SetParent(TControl* parent) { Self().Control.SetParent(parent); }
  // The window (null while there is none). SetHandle records a window made
  // elsewhere; the library then treats it as the control's own.
  HWND GetHandle() const { return Self().Control.GetHandle(); }
  void SetHandle(HWND value) { Self().Control.SetHandle(value); }

  // The window text (read from the window while it exists).
  std::string GetText() { return Self().Control.GetText(); }
  void SetText(const char* value) { Self().Control.SetText(value); }
  // The window text under the name the captioned kinds use: the same string
  // as Text.
  std::string GetCaption() { return Self().Control.GetText(); }
  void SetCaption(const char* value) { Self().Control.SetText(value); }
  // The application's own value (Control.Tag); the library never reads it.
  intptr_t GetTag() const { return Self().Control.Tag; }
  void SetTag(intptr_t value) { Self().Control.Tag = value; }
  // Whether Tab stops at the control (the WS_TABSTOP style): 0 or 1. The
  // focusable kinds start with 1.
  int GetTabStop() { return (Self().Control.GetStyle() & WS_TABSTOP) ? 1 : 0; }
  void SetTabStop(int value) {
    DWORD style = Self().Control.GetStyle();
    Self().Control.SetStyle(value ? style | WS_TABSTOP : style & ~static_cast<DWORD>(WS_TABSTOP));
  }
  // Position (Left, Top) in the parent's client area and size (Width, Height),
  // in pixels; the setters move or size the window at once.
  int GetLeft() const { return Self().Control.GetLeft(); }
  void SetLeft(int value) { Self().Control.SetLeft(value); }
  int GetTop() const { return Self().Control.GetTop(); }
  void SetTop(int value) { Self().Control.SetTop(value); }
  int GetWidth() const { return Self().Control.GetWidth(); }
  void SetWidth(int value) { Self().Control.SetWidth(value); }
  int GetHeight() const { return Self().Control.GetHeight(); }
  void SetHeight(int value) { Self().Control.SetHeight(value); }
  // Read from the window; the setters change nothing.
  int GetClientWidth() { return Self().Control.GetClientWidth(); }
  void SetClientWidth(int) {}
  // The client area's height, read from the window; the setter changes
  // nothing.
  int GetClientHeight() { return Self().Control.GetClientHeight(); }
  void SetClientHeight(int) {}
  // Where the control docks in its parent (AlignNone, AlignLeft ...
  // AlignClient).
  int GetAlign() const { return Self().Control.GetAlign(); }
  void SetAlign(int value) { Self().Control.SetAlign(value); }
  // The edges of the parent a control with Align none keeps its distances
  // to (the Anchor constants combined); see TControl::SetAnchors.
  int GetAnchors() const { return Self().Control.GetAnchors(); }
  void SetAnchors(int value) { Self().Control.SetAnchors(value); }
  // The space kept free around the control when it is aligned.
  TSpacing GetMargins() const { return Self().Control.GetMargins(); }
  void SetMargins(const TSpacing& value) { Self().Control.SetMargins(value); }
  // The least and greatest width and height (0: none), held by every change
  // of size.
  TSizeConstraints GetConstraints() const { return Self().Control.GetConstraints(); }
  void SetConstraints(const TSizeConstraints& value) { Self().Control.SetConstraints(value); }
  // Whether the control takes input: 0 or 1.
  int GetEnabled() const { return Self().Control.GetEnabled(); }
  void SetEnabled(int value) { Self().Control.SetEnabled(value); }
  // Whether the window shows: 0 or 1, read back from the window.
  int GetVisible() { return Self().Control.GetVisible(); }
  void SetVisible(int value) { Self().Control.SetVisible(value); }
  // The background colour; setting it gives the window the shared brush of
  // that colour.
  COLORREF GetColor() const { return Self().Control.GetColor(); }
  void SetColor(COLORREF value) { Self().Control.SetColor(value); }
  // The text of the control's tooltip; empty for none.
  std::string GetHint() const { return Self().Control.GetHint(); }
  void SetHint(const char* value) { Self().Control.SetHint(value); }
  // Whether the control's hint shows: 0 switches it off, any other value on.
  int GetShowHint() const { return Self().Control.GetShowHint(); }
  void SetShowHint(int value) { Self().Control.SetShowHint(value); }
  // Whether the window has the mouse capture: see TControl::GetMouseCapture.
  int GetMouseCapture() const { return Self().Control.GetMouseCapture(); }
  void SetMouseCapture(int value) { Self().Control.SetMouseCapture(value); }

  // The kind's own font and cursor, made on first use (see TFontSlot): a
  // control that never asks shows the shared default font and the class's
  // cursor. SetFont and SetCursor copy the source (TFont::Assign,
  // TCursor::Assign); the window follows at once.
  TFont& GetFont() { return FontOf(Self().Font, Self().Control); }
  void SetFont(const TFont& font) { GetFont().Assign(font); }
  // The cursor shown over the control (see GetFont).
  TCursor& GetCursor() { return CursorOf(Self().Cursor); }
  void SetCursor(const TCursor& cursor) { GetCursor().Assign(cursor); }

  // Puts the window at the top (BringToFront) or the bottom (SendBack) of
  // its siblings' z-order.
  void BringToFront() { Self().Control.BringToFront(); }
  void SendBack() { Self().Control.SendBack(); }
  // Gives the window the keyboard focus.
  void SetFocus() { Self().Control.SetFocus(); }
  // Marks the whole window for painting (Invalidate), paints it now
  // (Repaint), or paints what is marked now (Update).
  void Invalidate() { Self().Control.Invalidate(); }
  void Repaint() { Self().Control.Repaint(); }
  void Update() { Self().Control.Update(); }
  // Turns a point between the window's client coordinates and the screen's.
  void ClientToScreen(POINT& point) { Self().Control.ClientToScreen(point); }
  void ScreenToClient(POINT& point) { Self().Control.ScreenToClient(point); }  // The reverse of ClientToScreen.

 private:
  Kind& Self() { return static_cast<Kind&>(*this); }
  const Kind& Self() const { return static_cast<const Kind&>(*this); }
};

}  // namespace brimlo
