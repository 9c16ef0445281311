/*
 * Carries strings between a TStringList and a system list window, with ListMessages supplying the
 * message numbers. ShowChange and ShowAllItems bring the window up to date with the list.
 * FollowWindow goes the other way after the window has handled a message, silencing the list's
 * OnChange so that the change is not sent back. SortItems and PlaceSorted reorder the list alone,
 * which leaves the window to their caller.
 */
#include "controls/list_items.h"

#include "lists/wide_text.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace brimlo {

namespace {

// The library's own changes go straight to the system's procedure: the
// kind's procedure would only pass them on, at the cost of a second
// dispatch of every string.
LRESULT Call(const KindClass& kind, HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(kind.BaseProc, window, msg, wParam, lParam);
}

void InsertAt(const KindClass& kind, HWND window, const ListMessages& messages, int index, const char* text) {
  // The converted text is a temporary that lives until the end of this statement, long enough for
  // the call.
  Call(kind, window, messages.Insert, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(WideFromAnsi(text).c_str()));
}

std::string TextAt(HWND window, const ListMessages& messages, int index) {
  LRESULT length = SendMessageW(window, messages.GetTextLen, static_cast<WPARAM>(index), 0);
  if (length <= 0) return std::string();
  // The reported length can exceed the real one, so it only sizes the buffer, with one more for
  // the terminator; the count GetText returns decides how much is converted.
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
  LRESULT got = SendMessageW(window, messages.GetText, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
  return got > 0 ? AnsiFromWide(buffer.data(), std::min(static_cast<size_t>(got), static_cast<size_t>(length)))
                 : std::string();
}

int CountOf(HWND window, const ListMessages& messages) {
  LRESULT count = SendMessageW(window, messages.GetCount, 0, 0);
  return count > 0 ? static_cast<int>(count) : 0;
}

// Changes items with its owner's OnChange silenced: the window has the
// change already.
template <class Change>
void Quietly(TStringList& items, Change change) {
  void (*onChange)(TStringList*) = items.OnChange;
  items.OnChange = nullptr;
  change();
  items.OnChange = onChange;
}

void ReadAll(HWND window, const ListMessages& messages, TStringList& items) {
  Quietly(items, [&] {
    items.Clear();
    const int count = CountOf(window, messages);
    for (int i = 0; i < count; ++i) items.Add(TextAt(window, messages, i).c_str());
  });
}

}  // namespace

// Expects items already changed and the window not yet, so the window's old count is Count - Added
// + Removed. Replacing all 5 strings by 2 gives 2 - 2 + 5 = 5, equal to Removed, and one Reset
// does the work of five deletes. Otherwise each delete uses First again, since the strings behind
// it move down.
void ShowChange(const KindClass& kind, HWND window, const ListMessages& messages, const TStringList& items,
                const TStringListChange& change) {
  if (!window || !kind.BaseProc) return;
  // Taking every string out is one message, whatever the count.
  if (change.Removed > 1 && change.First == 0 && change.Removed == items.Count - change.Added + change.Removed)
    Call(kind, window, messages.Reset, 0, 0);
  else
    for (int i = 0; i < change.Removed; ++i) Call(kind, window, messages.Delete, static_cast<WPARAM>(change.First), 0);
  // Ascending order matters: each insert finds the strings before it in place.
  for (int i = change.First; i < change.First + change.Added && i < items.Count; ++i)
    InsertAt(kind, window, messages, i, items.Items[i]);
  // Second is an index in the finished list, so its string is replaced after the other changes are
  // in.
  if (change.Second >= 0 && change.Second < items.Count) {
    Call(kind, window, messages.Delete, static_cast<WPARAM>(change.Second), 0);
    InsertAt(kind, window, messages, change.Second, items.Items[change.Second]);
  }
}

void ShowAllItems(const KindClass& kind, HWND window, const ListMessages& messages, const TStringList& items) {
  if (!window || !kind.BaseProc) return;
  Call(kind, window, messages.Reset, 0, 0);
  for (int i = 0; i < items.Count; ++i) InsertAt(kind, window, messages, i, items.Items[i]);
}

void FollowWindow(const ListMessages& messages, TStringList& items, const WindowMessage& m) {
  const int result = static_cast<int>(m.result);
  if (m.msg == messages.Add || m.msg == messages.Insert) {
    // A negative result is a failure and one past Count means the two sides differ, so the list is
    // read again from the window.
    if (result < 0 || result > items.Count) return ReadAll(m.hwnd, messages, items);
    // The result tells where the string landed, which wParam may not: an Insert at -1 appends.
    std::string text = TextAt(m.hwnd, messages, result);
    Quietly(items, [&] {
      if (result == items.Count)
        items.Add(text.c_str());
      else
        items.Insert(result, text.c_str());
    });
  } else if (m.msg == messages.Delete) {
    // The window refused the delete, so the list keeps its string.
    if (result < 0) return;
    Quietly(items, [&] { items.Delete(static_cast<int>(m.wParam)); });
  } else if (m.msg == messages.Reset) {
    Quietly(items, [&] { items.Clear(); });
  } else {
    return ReadAll(m.hwnd, messages, items);
  }
  // Anything the window did otherwise than expected (no memory for a
  // string, say) is read back whole.
  if (CountOf(m.hwnd, messages) != items.Count) ReadAll(m.hwnd, messages, items);
}

void SortItems(TStringList& items) {
  // Only the pointers move, and strings that differ just in case compare equal and keep their
  // order.
  std::stable_sort(items.Items, items.Items + items.Count,
                   [](const char* a, const char* b) { return lstrcmpiA(a, b) < 0; });
}

// Needs every string but the one at index at to be in order already. With b, d, f, a and at 3,
// upper_bound gives 0 and the rotation makes a, b, d, f. With z, b, d and at 0, lower_bound gives
// 3, less 1 because z leaves its own place, so z ends at 2. A string that fits between its
// neighbours stays, and the return value is its final index.
int PlaceSorted(TStringList& items, int at) {
  if (at < 0 || at >= items.Count) return at;
  char** begin = items.Items;
  char** end = items.Items + items.Count;
  char* moved = begin[at];
  auto less = [](const char* a, const char* b) { return lstrcmpiA(a, b) < 0; };
  char** to = begin + at;
  if (at > 0 && less(moved, begin[at - 1]))
    to = std::upper_bound(begin, begin + at, moved, less);
  else if (at + 1 < items.Count && less(begin[at + 1], moved))
    to = std::lower_bound(begin + at + 1, end, moved, less) - 1;
  if (to < begin + at)
    std::rotate(to, begin + at, begin + at + 1);
  else if (to > begin + at)
    std::rotate(begin + at, begin + at + 1, to + 1);
  return static_cast<int>(to - begin);
}

}  // namespace brimlo
