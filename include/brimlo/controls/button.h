// The push button: a superclass of the system "Button" with a cursor, a font
// and a popup menu of its own, raising OnClick when it is clicked (by the
// mouse, by Space while it has the focus, by Enter or Esc as the form's
// Default or Cancel button, or by its access key).
#pragma once

#include "brimlo/controls/face.h"
#include "brimlo/core/dispatch.h"
#include "brimlo/menus/popup_menu.h"

namespace brimlo {

// Modal results (the values of the system's IDOK ... IDNO).
constexpr int ModalResultNone = 0;
constexpr int ModalResultOk = 1;
constexpr int ModalResultCancel = 2;
constexpr int ModalResultAbort = 3;
constexpr int ModalResultRetry = 4;
constexpr int ModalResultIgnore = 5;
constexpr int ModalResultYes = 6;
constexpr int ModalResultNo = 7;

// A push button, declared as a variable and placed with SetParent; the common
// properties come from ControlFace.
struct TButton : ControlFace<TButton> {
  // The record, in order.
  TControl Control;
  TMadeOnUse<TCursor> Cursor;  // made on first use (GetCursor)
  TFontSlot Font;  // made on first use (GetFont)
  TMadeOnUse<TPopupMenu> PopupMenu;  // made on first use (GetPopupMenu)
  // After a click (see the file's comment), while the button is enabled; the
  // handler may delete the button.
  void (*OnClick)(TButton* button) = nullptr;
  // After OnClick (if the button still exists), a result other than
  // ModalResultNone closes the modal form the button lies in, at any depth
  // (through the form's OnClose), and ShowModal returns it. The result is
  // ModalResult, or when that is 0 the button window's "ModalResult"
  // property (SetPropA). A form that is not modal ignores it.
  int ModalResult = ModalResultNone;
  // Enter anywhere on the form presses the Default button (unless the focus
  // is on another push button, which Enter presses instead, or on a control
  // that takes Enter itself); Default also draws the button with the
  // default frame (BS_DEFPUSHBUTTON). As in the system's dialogs, the push
  // button that has the focus shows the frame instead while it has it, and
  // the Default buttons take it back when the focus goes to anything but
  // another push button of the form; the stored Style keeps Default's.
  // Esc presses the Cancel button. 0 or 1.
  int Default = 0;
  int Cancel = 0;

  // The name of the window class the library registers for the kind
  // (what GetClassName answers for its windows).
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

  // ModalResult, Default and Cancel (above); SetDefault also redraws the
  // button with or without the default frame.
  int GetModalResult() const { return ModalResult; }
  void SetModalResult(int value) { ModalResult = value; }
  int GetDefault() const { return Default; }
  void SetDefault(int value);
  int GetCancel() const { return Cancel; }
  void SetCancel(int value) { Cancel = value; }

  // The menu a right click on the button shows, made on first use; its
  // commands come back to the button's window. A button that never asks for
  // it shows none.
  TPopupMenu& GetPopupMenu();
};

// Registers className as a superclass of systemClass with the button's
// window procedure; a class that exists already is left as it is. The
// button's constructor registers "TButton" over "Button" this way.
ATOM RegisterButtonClass(const char* className, const char* systemClass);

// The button's own message handling, reached through ButtonWindowProc after
// the rules every kind shares (binding, font, cursor): the click, the popup
// menu and its commands; every other message goes to the system's procedure.
void HandleButtonMessage(TButton& button, WindowMessage& m);

// The window procedure of the "TButton" class.
LRESULT CALLBACK ButtonWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace brimlo
