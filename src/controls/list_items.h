// Inside the library: the list box's and combo box's Items kept in step with
// their windows, both ways. A change of Items reaches the window as the
// messages for the strings it touched (TStringList::LastChange), and a
// change someone else makes to the window (a SendMessage of this program or
// another) reaches Items, so that Items always holds what the window holds.
#pragma once

#include "core/window_proc.h"
#include "brimlo/lists/string_list.h"

#include <windows.h>

namespace brimlo {

struct ListMessages {
  UINT Add;     // (0, text) at the end, or where a sorted window puts it
  UINT Insert;  // (index, text)
  UINT Delete;  // (index)
  UINT Reset;
  UINT Dir;      // (attributes, pattern): many strings at once
  UINT AddFile;  // (0, file name); 0 for none
  UINT GetCount;
  UINT GetTextLen;  // (index)
  UINT GetText;     // (index, buffer)
};
constexpr ListMessages ListBoxMessages{LB_ADDSTRING,    LB_INSERTSTRING, LB_DELETESTRING,
                                       LB_RESETCONTENT, LB_DIR,          LB_ADDFILE,
                                       LB_GETCOUNT,     LB_GETTEXTLEN,   LB_GETTEXT};
constexpr ListMessages ComboBoxMessages{CB_ADDSTRING,    CB_INSERTSTRING, CB_DELETESTRING,
                                        CB_RESETCONTENT, CB_DIR,          0,
                                        CB_GETCOUNT,     CB_GETLBTEXTLEN, CB_GETLBTEXT};

// Makes window (of kind), which held the strings of items as they were
// before change, hold them as they are after it.
void ShowChange(const KindClass& kind, HWND window, const ListMessages& messages, const TStringList& items,
                const TStringListChange& change);
// Makes window hold exactly the strings of items.
void ShowAllItems(const KindClass& kind, HWND window, const ListMessages& messages, const TStringList& items);

// Whether msg changes the strings of a window of these messages.
inline bool ChangesStrings(const ListMessages& messages, UINT msg) {
  return msg == messages.Add || msg == messages.Insert || msg == messages.Delete || msg == messages.Reset ||
         msg == messages.Dir || (messages.AddFile && msg == messages.AddFile);
}
// After the system's procedure handled m, a message that ChangesStrings
// answers and that came from outside the library (which shows its own
// changes past the kind's procedure): items takes the change the window
// made, with no OnChange.
void FollowWindow(const ListMessages& messages, TStringList& items, const WindowMessage& m);

// Sorts the strings of items in place, without regard to case, with no
// OnChange.
void SortItems(TStringList& items);
// For a list that is sorted but for the one string at index: moves that
// string to its sorted place (after equal ones that were before it, before
// those after it, as a stable sort would) and returns its new index.
int PlaceSorted(TStringList& items, int index);

}  // namespace brimlo
