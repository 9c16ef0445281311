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

  // No window yet: it is made when the button gets a parent with a window
  // (SetParent, from the face), or when a parent that had none gets its own.
  // Each new window of the button gets the font and receives the commands
  // of the popup menu; OnClick runs only while the window is enabled.
  TButton();
  // Destroys the windows first, then the popup menu, font and cursor. The
  // button may be deleted inside its own OnClick.
  ~TButton();
  TButton(const TButton&) = delete;
  TButton& operator=(const TButton&) = delete;
};

// Registers className as a superclass of systemClass with the button's
// window procedure; a class that exists already is left as it is.
ATOM RegisterButtonClass(const char* className, const char* systemClass);

// The button's message handler, reached through ButtonWindowProc.
void HandleButtonMessage(TButton& button, WindowMessage& m);

// The window procedure of the "TButton" class.
LRESULT CALLBACK ButtonWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace brimlo
