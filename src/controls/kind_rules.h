// Message rules that every kind's handler shares beyond binding and
// reflection: the cursor over the client area, the popup menu on a right
// press, the search for the item of a menu command, and what the standard
// kinds and the containers have in common.
#pragma once

#include "core/window_proc.h"

#include <string>

namespace brimlo {

struct TMainMenu;
struct TPopupMenu;
struct TFont;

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

// What a standard kind (edit, label, check box...) does before its own
// handling: binds the window on WM_CREATE, hands the font to the new window
// on WM_CONTROL_CREATED and forgets it on WM_NCDESTROY (these three return
// false: the kind goes on), answers colour requests with the control's brush
// and the font's colour, and sets the cursor. Returns true when the message
// is answered.
bool StandardKindRule(const KindClass& kind, WindowMessage& m, TControl& control, TFont& font,
                      HCURSOR cursor);

// What a parent does for its children: commands from a child window,
// WM_NOTIFY, colour requests and owner-draw requests go back to the child
// they concern (owner-draw messages then to the parent's base procedure).
// Returns false for every other message.
bool ReflectChildRule(const KindClass& kind, WindowMessage& m);

// What a container does with a scroll from a child (a track bar, an up-down
// button): hands it back to the child as WM_REFLECT_HSCROLL or
// WM_REFLECT_VSCROLL, with the scroll code and position. Returns false for
// every other message, and for scrolls of the container's own bars.
bool ReflectScrollRule(WindowMessage& m);

// The state of a new standard kind without a window: style, extended style,
// size, enabled, visible and the background colour.
void StartKind(TControl& control, DWORD style, DWORD exStyle, int width, int height, COLORREF color);

// Text in the process code page as UTF-16, for the W functions of GDI (the A
// ones take bytes as characters under a UTF-8 code page).
std::wstring Wide(const std::string& text);


}  // namespace brimlo
