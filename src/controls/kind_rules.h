// Message rules that every kind's handler shares beyond binding and
// reflection: the cursor over the client area, the popup menu on a right
// press and the search for the item of a menu command.
#pragma once

#include "core/window_proc.h"

namespace brimlo {

struct TMainMenu;
struct TPopupMenu;

// WM_SETCURSOR over the window's own client area: sets the kind's cursor (when
// it has one) and answers the message. Returns false for every other case,
// which belongs to the kind's base procedure.
bool ApplyCursorRule(WindowMessage& m, HCURSOR cursor);

// WM_RBUTTONDOWN: shows the popup menu at the click point when the menu has a
// handle; returns when the menu has closed. The caller passes the message on.
void ShowPopupRule(WindowMessage& m, TPopupMenu& menu);

// WM_COMMAND with lParam 0: the item whose Id is the low word of wParam,
// looked up in mainMenu first and then in popupMenu (either may be null), gets
// its OnClick unless it or a drop-down around it is disabled. The id 0xFFFF
// runs nothing. result = 0.
void RunMenuCommand(WindowMessage& m, TMainMenu* mainMenu, TPopupMenu* popupMenu);

}  // namespace brimlo
