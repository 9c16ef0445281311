// A window's menu bar: top-level items that each open a drop-down.
#pragma once

#include "brimlo/menus/menu_item.h"

namespace brimlo {

struct TMainMenu {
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

  HMENU GetHandle() const { return Handle; }
  HWND GetWindow() const { return Window; }
  // Attaches the bar to the window; a previous window that still shows the
  // bar loses it (null detaches only).
  void SetWindow(HWND value);
  int GetCount() const { return Count; }
  void SetCount(int) {}

  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  void Remove(TMenuItem* item);
  int IndexOf(const TMenuItem* item) const;
  TMenuItem* GetItems(int index) const;
  void SetItems(int index, TMenuItem* item);
  TMenuItem* FindItem(int id) const;
};

}  // namespace brimlo
