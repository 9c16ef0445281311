// The push button: a superclass of the system "Button" with a cursor, a font
// and a popup menu of its own, raising OnClick when it is clicked.
#pragma once

#include "core/control.h"
#include "core/dispatch.h"
#include "graphics/cursor.h"
#include "graphics/font.h"
#include "menus/popup_menu.h"

namespace brimlo {

struct TButton {
  // The record, in order.
  TControl Control;
  TCursor Cursor;
  TFont Font;
  TPopupMenu PopupMenu;
  void* Reserved = nullptr;
  void (*OnClick)(TButton* button) = nullptr;

  static constexpr const char* WindowClassName = "TButton";

  // No window yet: it is made when the button gets a parent.
  TButton();
  // The members go in reverse order, which is the order the button needs:
  // popup menu, font, cursor, then the control record with its windows.
  ~TButton() = default;
  TButton(const TButton&) = delete;
  TButton& operator=(const TButton&) = delete;

  TControl* AsControl() { return &Control; }

  // The common setter, then the popup menu and the font follow the window.
  TControl* GetParent() const { return Control.GetParent(); }
  void SetParent(TControl* parent);

  std::string GetText() { return Control.GetText(); }
  void SetText(const char* value) { Control.SetText(value); }
  int GetAlign() const { return Control.GetAlign(); }
  void SetAlign(int value) { Control.SetAlign(value); }
  int GetClientWidth() { return Control.GetClientWidth(); }
  void SetClientWidth(int) {}
  int GetClientHeight() { return Control.GetClientHeight(); }
  void SetClientHeight(int) {}
  COLORREF GetColor() const { return Control.GetColor(); }
  void SetColor(COLORREF value) { Control.SetColor(value); }
  int GetEnabled() const { return Control.GetEnabled(); }
  void SetEnabled(int value) { Control.SetEnabled(value); }
  HWND GetHandle() const { return Control.GetHandle(); }
  void SetHandle(HWND value) { Control.SetHandle(value); }
  int GetLeft() const { return Control.GetLeft(); }
  void SetLeft(int value) { Control.SetLeft(value); }
  int GetTop() const { return Control.GetTop(); }
  void SetTop(int value) { Control.SetTop(value); }
  int GetWidth() const { return Control.GetWidth(); }
  void SetWidth(int value) { Control.SetWidth(value); }
  int GetHeight() const { return Control.GetHeight(); }
  void SetHeight(int value) { Control.SetHeight(value); }
  std::string GetHint() const { return Control.GetHint(); }
  void SetHint(const char* value) { Control.SetHint(value); }
  int GetShowHint() const { return Control.GetShowHint(); }
  void SetShowHint(int value) { Control.SetShowHint(value); }
  int GetVisible() { return Control.GetVisible(); }
  void SetVisible(int value) { Control.SetVisible(value); }

  void BringToFront() { Control.BringToFront(); }
  void SendBack() { Control.SendBack(); }
  void SetFocus() { Control.SetFocus(); }
  void Invalidate() { Control.Invalidate(); }
  void Repaint() { Control.Repaint(); }
  void Update() { Control.Update(); }
  void ClientToScreen(POINT& point) { Control.ClientToScreen(point); }
  void ScreenToClient(POINT& point) { Control.ScreenToClient(point); }
};

// Registers className as a superclass of systemClass with the button's
// window procedure; a class that exists already is left as it is.
ATOM RegisterButtonClass(const char* className, const char* systemClass);

// The button's message handler, reached through ButtonWindowProc.
void HandleButtonMessage(TButton& button, WindowMessage& m);

// The window procedure of the "TButton" class.
constexpr WNDPROC ButtonWindowProc = &KindWindowProc<TButton, HandleButtonMessage>;

}  // namespace brimlo
