// One entry of a popup menu or menu bar: a command, a separator or an entry
// that opens a sub-menu of further items.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace brimlo {

struct TMenuItem {
  // The record, in order.
  TMenuItem* Parent = nullptr;
  std::string Caption;
  int Checked = 0;
  int RadioChecked = 0;
  int Enabled = 1;
  int Visible = 0;
  int Position = 0;
  int Count = 0;
  std::vector<TMenuItem*> Items;  // exactly Count slots; the children are not owned
  HMENU OwnerMenu = nullptr;      // for a top-level item; not owned
  HMENU SubMenu = nullptr;        // owned
  int Id = 0;
  int Tag = 0;
  void (*OnClick)(TMenuItem*) = nullptr;

  TMenuItem() = default;
  // Leaves its container, frees its children and destroys its sub-menu.
  ~TMenuItem();
  // Two copies would both destroy one sub-menu.
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;

  // Describes the item for InsertMenuItemA / SetMenuItemInfoA in the 44-byte
  // form (no hbmpItem). info must be zeroed by the caller.
  void FillItemInfo(MENUITEMINFOA& info) const;

  // Properties.
  std::string GetCaption() const { return Caption; }
  void SetCaption(const char* value);
  int GetChecked() const { return Checked; }
  void SetChecked(int value);
  int GetRadioChecked() const { return RadioChecked; }
  void SetRadioChecked(int value);
  int GetEnabled() const { return Enabled; }
  void SetEnabled(int value);
  int GetVisible() const { return Visible; }
  void SetVisible(int value);
  // Bookkeeping of the containers: these store only.
  TMenuItem* GetParent() const { return Parent; }
  void SetParent(TMenuItem* value) { Parent = value; }
  int GetPosition() const { return Position; }
  void SetPosition(int value) { Position = value; }
  int GetCount() const { return Count; }
  void SetCount(int) {}

  // Child list.
  void Add(TMenuItem* child);
  void Insert(int index, TMenuItem* child);
  void Remove(TMenuItem* child);
  int IndexOf(const TMenuItem* child) const;
  TMenuItem* GetItems(int index) const;
  // Replaces the child at index (the old one is removed, the new one takes
  // its place natively too).
  void SetItems(int index, TMenuItem* child);

  // Depth first among the descendants; this item itself is not compared.
  TMenuItem* FindItem(int id) const;
};

}  // namespace brimlo
