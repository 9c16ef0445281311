/*
 * Answers shared by the kinds' handlers for the cursor, the popup menu and menu commands, working
 * from the message and the objects the caller passes in.
 */
#include "controls/kind_rules.h"

#include "brimlo/menus/main_menu.h"
#include "brimlo/menus/popup_menu.h"

namespace brimlo {

bool ApplyCursorRule(WindowMessage& m, HCURSOR cursor) {
  if (reinterpret_cast<HWND>(m.wParam) != m.hwnd || LOWORD(m.lParam) != HTCLIENT) return false;
  m.result = cursor ? reinterpret_cast<LRESULT>(SetCursor(cursor)) : 0;
  return true;
}

void ShowPopupRule(WindowMessage& m, TPopupMenu& menu) {
  if (!menu.Handle) return;
  // Through short, a client x of -5 (0xFFFB) stays -5 and does not become 65531.
  POINT point{static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam))};
  ClientToScreen(m.hwnd, &point);
  menu.Popup(point.x, point.y);
}

namespace {
// A disabled item, or one inside a disabled drop-down, cannot be picked.
bool Pickable(const TMenuItem* item) {
  // Walks up to the root, so one disabled ancestor is enough to block the item.
  for (; item; item = item->Parent)
    if (item->Enabled == 0) return false;
  return true;
}
}  // namespace

void RunMenuCommand(WindowMessage& m, TMainMenu* mainMenu, TPopupMenu* popupMenu) {
  m.result = 0;
  int id = LOWORD(m.wParam);
  if (id == 0xFFFF) return;
  TMenuItem* item = mainMenu ? mainMenu->FindItem(id) : nullptr;
  if (!item && popupMenu) item = popupMenu->FindItem(id);
  if (item && item->OnClick && Pickable(item)) item->OnClick(item);
}

}  // namespace brimlo
