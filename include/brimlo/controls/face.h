// The common face of every window kind: the properties and operations that
// all of them share, forwarded to the kind's Control member (and to its Font
// and Cursor members where the kind has them). A kind derives from
// ControlFace<itself>; a kind whose property differs declares its own, which
// hides the face's. The face has no data and no virtual functions, so the
// kind stays standard layout and its Control is its first byte.
#pragma once

#include "brimlo/core/control.h"
#include "brimlo/graphics/cursor.h"
#include "brimlo/graphics/font.h"

#include <string>

namespace brimlo {

template <class Kind>
struct ControlFace {
  TControl* AsControl() { return &Self().Control; }

  TControl* GetParent() const { return Self().Control.GetParent(); }
  void SetParent(TControl* parent) { Self().Control.SetParent(parent); }
  HWND GetHandle() const { return Self().Control.GetHandle(); }
  void SetHandle(HWND value) { Self().Control.SetHandle(value); }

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
  int GetClientHeight() { return Self().Control.GetClientHeight(); }
  void SetClientHeight(int) {}
  int GetAlign() const { return Self().Control.GetAlign(); }
  void SetAlign(int value) { Self().Control.SetAlign(value); }
  int GetEnabled() const { return Self().Control.GetEnabled(); }
  void SetEnabled(int value) { Self().Control.SetEnabled(value); }
  int GetVisible() { return Self().Control.GetVisible(); }
  void SetVisible(int value) { Self().Control.SetVisible(value); }
  COLORREF GetColor() const { return Self().Control.GetColor(); }
  void SetColor(COLORREF value) { Self().Control.SetColor(value); }
  std::string GetHint() const { return Self().Control.GetHint(); }
  void SetHint(const char* value) { Self().Control.SetHint(value); }
  int GetShowHint() const { return Self().Control.GetShowHint(); }
  void SetShowHint(int value) { Self().Control.SetShowHint(value); }
  int GetMouseCapture() const { return Self().Control.GetMouseCapture(); }
  void SetMouseCapture(int value) { Self().Control.SetMouseCapture(value); }

  // The kind's own font and cursor. SetFont and SetCursor copy the source
  // (TFont::Assign, TCursor::Assign); the window follows at once.
  TFont& GetFont() { return Self().Font; }
  void SetFont(const TFont& font) { Self().Font.Assign(font); }
  TCursor& GetCursor() { return Self().Cursor; }
  void SetCursor(const TCursor& cursor) { Self().Cursor.Assign(cursor); }

  void BringToFront() { Self().Control.BringToFront(); }
  void SendBack() { Self().Control.SendBack(); }
  void SetFocus() { Self().Control.SetFocus(); }
  void Invalidate() { Self().Control.Invalidate(); }
  void Repaint() { Self().Control.Repaint(); }
  void Update() { Self().Control.Update(); }
  void ClientToScreen(POINT& point) { Self().Control.ClientToScreen(point); }
  void ScreenToClient(POINT& point) { Self().Control.ScreenToClient(point); }

 private:
  Kind& Self() { return static_cast<Kind&>(*this); }
  const Kind& Self() const { return static_cast<const Kind&>(*this); }
};

}  // namespace brimlo
