// Internal: the part of a modal loop's end that the form's window procedure
// runs when the form is about to be hidden.
#pragma once

#include "brimlo/forms/form.h"

namespace brimlo {

// Enables the windows that form's running ShowModal disabled, once; nothing
// when form shows no modal loop on this thread. The system's own dialogs do
// this before they hide: hiding the active window while every other one is
// disabled leaves the system nothing to activate, and with a window manager
// it then waits about two seconds inside the hide. Null in programs
// that never call ShowModal, which then link none of its code.
extern void (*GiveBackDisabledWindows)(TForm& form);

}  // namespace brimlo
