// The application's message loop, with the keyboard handling of the
// library's forms.
#pragma once

#include <windows.h>

namespace brimlo {

// Handles msg when it is a key that a form of the library answers itself,
// and then returns true (the caller must neither translate nor dispatch it);
// returns false for every other message. msg is as GetMessageW or
// PeekMessageW give it: a character is one UTF-16 unit (an ANSI loop's
// characters are read so too, which holds for ASCII only). On the form that
// holds the window msg is for:
// - a typed character (WM_CHAR) goes to the form's OnTypedText, whole (the
//   second of two surrogates completes it), before anything else; if the
//   handler deleted the form, true;
// - a menu shortcut of the form's menu bar runs its item (see
//   TMenuItem::ShortCut), except an editing key of the focused text field
//   (an edit or a combo box's edit), which edits instead: without Alt,
//   the arrows, Home and End (with or without Shift or Ctrl), Ctrl+A,
//   Ctrl+C and Ctrl+Ins, and while the field is not ReadOnly also Del and
//   Backspace (with or without Shift or Ctrl), Ctrl+X, Ctrl+V, Ctrl+Z (with
//   or without Shift) and Shift+Ins. Ctrl+A selects the field's whole text.
//   The same keys run their shortcuts anywhere else;
// - Tab and Shift+Tab move the focus to the next or previous control with
//   TabStop, in the order the controls got their parents (a container's
//   children right after the container), skipping hidden and disabled
//   controls and those inside hidden or disabled containers, and wrapping
//   round; a radio group counts as one stop, at its checked button (or its
//   first one when none is checked). A text field reached so selects all
//   its text;
// - the arrow keys on a radio button focus and check the next or previous
//   radio button of its group (wrapping round);
// - Enter presses the focused push button (which shows the default frame
//   meanwhile, see TButton::Default), else the form's Default button;
//   Esc presses its Cancel button. A control that takes these keys itself
//   keeps them (a MultiLine edit keeps Enter; an open drop-down list keeps
//   both);
// - a character typed with Alt (or alone while the focus is on no text
//   field or list) that is the access key of a caption ("&S" in "&Save")
//   presses that push button, focuses and clicks that check box or radio
//   button, or focuses the next control after that label or first control
//   inside that group box. With Alt and no matching caption the key goes on
//   to the menu bar;
// - a posted WM_DPICHANGED to a form is dropped (true): only the system
//   sends it, and the pointer of a forged one is never read.
bool IsFormMessage(MSG& msg);

// Gets and dispatches the thread's messages with the W functions
// (GetMessageW, DispatchMessageW), through IsFormMessage first, until
// WM_QUIT arrives; returns the quit message's exit code (-1 if the
// system fails to deliver messages).
int RunMessageLoop();

}  // namespace brimlo
