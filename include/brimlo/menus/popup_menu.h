// A context menu: top-level items in a native popup menu, shown at a screen
// point for the window that receives its commands.
#pragma once

#include "brimlo/menus/menu_item.h"

namespace brimlo {

// Its items: MenuContainer.
struct TPopupMenu : MenuContainer<TPopupMenu> {
  // The record, in order.
  int Count = 0;
  std::vector<TMenuItem*> Items;  // exactly Count slots; the items are not owned
  HMENU Handle = nullptr;         // owned
  HWND Window = nullptr;          // stored by the embedding control
  int Reserved = 0;

  TPopupMenu();
  ~TPopupMenu();
  TPopupMenu(const TPopupMenu&) = delete;
  TPopupMenu& operator=(const TPopupMenu&) = delete;

  // The menu (owned).
  HMENU GetHandle() const { return Handle; }
  // The window that receives the commands (stored by the embedding control).
  HWND GetWindow() const { return Window; }
  void SetWindow(HWND value) { Window = value; }

  // Runs the system's menu loop at (x, y) in screen coordinates; the chosen
  // command reaches Window as WM_COMMAND. Does nothing without a Window.
  void Popup(int x, int y);
};

extern template struct MenuContainer<TPopupMenu>;

}  // namespace brimlo
