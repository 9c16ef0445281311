// A window's menu bar: top-level items that each open a drop-down (an empty
// one for an item without children, which it loses when it leaves the bar).
#pragma once

#include "brimlo/menus/menu_item.h"

namespace brimlo {

// Its items: MenuContainer; the bar is drawn again after each change.
struct TMainMenu : MenuContainer<TMainMenu> {
  // The record, in order.
  HWND Window = nullptr;
  int Count = 0;
  std::vector<TMenuItem*> Items;  // exactly Count slots; the items are not owned
  HMENU Handle = nullptr;         // owned
  int Reserved = 0;

  TMainMenu();
  // Takes the bar off a window that still shows it, then destroys it.
  ~TMainMenu();
  TMainMenu(const TMainMenu&) = delete;
  TMainMenu& operator=(const TMainMenu&) = delete;

  // The menu bar (owned).
  HMENU GetHandle() const { return Handle; }
  // The window that shows the bar.
  HWND GetWindow() const { return Window; }
  // Attaches the bar to the window; a previous window that still shows the
  // bar loses it (null detaches only).
  void SetWindow(HWND value);
};

extern template struct MenuContainer<TMainMenu>;

}  // namespace brimlo
