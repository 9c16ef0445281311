// One entry of a popup menu or menu bar: a command, a separator or an entry
// that opens a sub-menu of further items.
#pragma once

#include "brimlo/menus/menu_container.h"

#include <windows.h>

#include <cstdint>

#include <string>
#include <vector>

namespace brimlo {

// Its children: MenuContainer.
struct TMenuItem : MenuContainer<TMenuItem> {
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
  intptr_t Tag = 0;  // the application's own, pointer-sized like every control's
  // When the item is picked (by the mouse, the keyboard or its shortcut),
  // while it and its drop-down are enabled. The handler may delete the item.
  void (*OnClick)(TMenuItem*) = nullptr;
  // Given by the constructor: the command id of an item whose Id is 0, unique
  // among the program's live items, from FirstAutomaticId to LastAutomaticId
  // (0 once that many items live at once: the item then sends no command).
  int AutomaticId = 0;
  // 1 once RadioChecked has been set: the item is then a radio item.
  int RadioItem = 0;
  // A key with ShortCutCtrl / ShortCutShift / ShortCutAlt bits (see
  // shortcut.h); 0 for none.
  int ShortCut = 0;

  // The range of the automatic command ids.
  static constexpr int FirstAutomaticId = 0xC000;
  static constexpr int LastAutomaticId = 0xFEFF;  // the last automatic id

  TMenuItem();
  // Leaves its container, frees its children and destroys its sub-menu. An
  // item may be deleted inside its own OnClick and while its menu is shown.
  ~TMenuItem();
  // Two copies would both destroy one sub-menu.
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;

  // Describes the item for InsertMenuItemW / SetMenuItemInfoW in the form
  // without hbmpItem (44 bytes, 72 on 64-bit). info must be zeroed by the
  // caller; text holds the entry's text that info points to: Caption, and the
  // shortcut's text after a tab, in UTF-16.
  void FillItemInfo(MENUITEMINFOW& info, std::wstring& text) const;
  // The id that a pick of the item sends: Id, or AutomaticId while Id is 0.
  // Give your own items ids below FirstAutomaticId. An item that opens a
  // sub-menu sends none.
  int CommandId() const { return Id ? Id : AutomaticId; }

  // Properties.
  // Caption stays what was set; the native entry shows the shortcut's text
  // after it, right-aligned (Caption, a tab, ShortCutToText).
  std::string GetCaption() const { return Caption; }
  void SetCaption(const char* value);
  // On an item of a form's menu bar (at any depth) the shortcut runs the
  // item's OnClick once per key press, through the form's accelerator table
  // (RunMessageLoop and ShowModal translate it), while the item is Enabled
  // and is no drop-down of further items. Any key press reaches the focused
  // control instead while the item is disabled or lies in a disabled
  // drop-down (at any depth), and so do the editing keys of a focused text
  // field (Del, Backspace, Ctrl+C, Ctrl+V...: see IsFormMessage).
  int GetShortCut() const { return ShortCut; }
  void SetShortCut(int value);
  // 0 no mark, 1 a check mark (2 reads as no mark; other values act as 1).
  int GetChecked() const { return Checked; }
  void SetChecked(int value);
  // A radio item's run is the unbroken sequence of its siblings around it up
  // to a separator or the ends of its menu. A non-zero value gives the item
  // the radio mark and takes it from the other radio items of the run (their
  // RadioChecked reads 0); 0 takes the item's own mark away. Items of the run
  // that are not radio items keep their check marks; nothing outside the run
  // changes. A radio item shows RadioChecked as its mark; its Checked is
  // stored only.
  int GetRadioChecked() const { return RadioChecked; }
  void SetRadioChecked(int value);
  // 0 disabled (greyed, runs no OnClick), 1 enabled (2 acts as enabled; other
  // values as 1).
  int GetEnabled() const { return Enabled; }
  void SetEnabled(int value);
  // 0 takes the item's entry out of its menu; any other value puts it back
  // between its neighbours.
  int GetVisible() const { return Visible; }
  void SetVisible(int value);
  // Bookkeeping of the containers: these store only.
  TMenuItem* GetParent() const { return Parent; }
  void SetParent(TMenuItem* value) { Parent = value; }
  // The item's index in its container (stored by the containers).
  int GetPosition() const { return Position; }
  void SetPosition(int value) { Position = value; }
};

extern template struct MenuContainer<TMenuItem>;

}  // namespace brimlo
