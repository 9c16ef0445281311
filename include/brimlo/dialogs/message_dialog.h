// A message shown in the system's message box, owned by the active form.
#pragma once

namespace brimlo {

// The buttons of a message dialog (the system's MB_OK ... MB_RETRYCANCEL).
constexpr int MessageButtonsOk = 0;
constexpr int MessageButtonsOkCancel = 1;
constexpr int MessageButtonsAbortRetryIgnore = 2;
constexpr int MessageButtonsYesNoCancel = 3;
constexpr int MessageButtonsYesNo = 4;
constexpr int MessageButtonsRetryCancel = 5;

// Its icon (the system's MB_ICON values).
constexpr int MessageIconNone = 0;
constexpr int MessageIconError = 0x10;
constexpr int MessageIconQuestion = 0x20;
constexpr int MessageIconWarning = 0x30;
constexpr int MessageIconInformation = 0x40;

// Shows text under caption (both in the process code page, UTF-8 under the
// manifest; null is empty) with the buttons and the icon asked for, owned by
// the thread's active window (the active form, which stays disabled until
// the box closes; none when no window of the thread is active), and waits
// until the user answers. Returns the button pressed as the system's IDOK
// ... IDNO, which are the ModalResult values (ModalResultOk = 1, Cancel 2,
// Abort 3, Retry 4, Ignore 5, Yes 6, No 7); Esc and the close box answer
// Cancel where there is a Cancel button, and OK on a box with OK alone.
// Values outside the tables above show OK alone, or no icon. 0 when the
// system cannot show the box (reported as FailureWindow).
int MessageDialog(const char* text, const char* caption, int buttons = MessageButtonsOk,
                  int icon = MessageIconNone);

}  // namespace brimlo
