#include "controls/list_items.h"

#include <algorithm>
#include <cstring>

namespace brimlo {

void ShowItems(HWND window, ListMessages messages, const TStringList& items, std::vector<std::string>& shown) {
  if (!window || !IsWindow(window)) {
    shown.clear();
    return;
  }
  size_t count = static_cast<size_t>(items.Count);
  size_t prefix = 0;
  while (prefix < shown.size() && prefix < count && shown[prefix] == items.Items[prefix]) ++prefix;
  size_t suffix = 0;
  while (suffix < shown.size() - prefix && suffix < count - prefix &&
         shown[shown.size() - 1 - suffix] == items.Items[count - 1 - suffix])
    ++suffix;
  for (size_t i = shown.size() - suffix; i > prefix; --i)
    SendMessageA(window, messages.Delete, static_cast<WPARAM>(i - 1), 0);
  for (size_t i = prefix; i < count - suffix; ++i)
    SendMessageA(window, messages.Insert, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(items.Items[i]));
  shown.assign(items.Items, items.Items + count);
}

void SortItems(TStringList& items) {
  std::stable_sort(items.Items, items.Items + items.Count,
                   [](const char* a, const char* b) { return lstrcmpiA(a, b) < 0; });
}

}  // namespace brimlo
