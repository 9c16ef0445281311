// What the list view and the tree view share: their in-place label editor.
#pragma once

#include <windows.h>

namespace brimlo {

// The system's views run their label edit through a procedure of their own
// on the edit window, and end the edit (notifying the form) from inside the
// edit's messages, not the view's. Subclassed here, every message of the edit
// counts as handled by the view, so the form takes those notifications as the
// view's own. The subclass goes with the edit.
void AdoptLabelEdit(HWND edit);

}  // namespace brimlo
