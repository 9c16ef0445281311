// The user-input part of the form's message handler.
#pragma once

#include "brimlo/forms/form.h"

namespace brimlo {

// Mouse, wheel, keys, timers, scroll bars: raises the events of an input
// message and ignores every other message. Default processing follows in
// either case.
void HandleFormInput(TForm& form, WindowMessage& m);

}  // namespace brimlo
