// The push button: a superclass of the system "Button" with a cursor, a font
// and a popup menu of its own, raising OnClick when it is clicked.
#pragma once

#include "brimlo/controls/face.h"
#include "brimlo/core/dispatch.h"
#include "brimlo/menus/popup_menu.h"

namespace brimlo {

struct TButton : ControlFace<TButton> {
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

  // The common setter, then the popup menu and the font follow the window.
  void SetParent(TControl* parent);
};

// Registers className as a superclass of systemClass with the button's
// window procedure; a class that exists already is left as it is.
ATOM RegisterButtonClass(const char* className, const char* systemClass);

// The button's message handler, reached through ButtonWindowProc.
void HandleButtonMessage(TButton& button, WindowMessage& m);

// The window procedure of the "TButton" class.
LRESULT CALLBACK ButtonWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace brimlo
