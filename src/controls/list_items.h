// Inside the library: the list box's and combo box's Items kept in step with
// their windows. Shown is a copy of what the window holds, so that a change
// of the list costs messages for the changed strings only.
#pragma once

#include "brimlo/lists/string_list.h"

#include <windows.h>

#include <string>
#include <vector>

namespace brimlo {

struct ListMessages {
  UINT Insert;  // (index, text)
  UINT Delete;  // (index)
};
constexpr ListMessages ListBoxMessages{LB_INSERTSTRING, LB_DELETESTRING};
constexpr ListMessages ComboBoxMessages{CB_INSERTSTRING, CB_DELETESTRING};

// Makes the window hold the strings of items: the first and last strings the
// window holds already stay, the rest between them is replaced. A null or
// dead window only forgets what it showed.
void ShowItems(HWND window, ListMessages messages, const TStringList& items, std::vector<std::string>& shown);

// Sorts the strings of items in place, without regard to case, with no
// OnChange.
void SortItems(TStringList& items);

}  // namespace brimlo
