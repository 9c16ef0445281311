/*
 * Keeps an array of pointers whose block is resized with each entry added or deleted; it frees the
 * block but not what the entries point to.
 */
#include "brimlo/lists/pointer_list.h"

#include "lists/exact_array.h"

#include <cstring>

namespace brimlo {

TPointerList::~TPointerList() { std::free(Items); }

void TPointerList::Add(void* value) {
  if (!value || !GrowByOne(Items, Count)) return;
  Items[Count++] = value;
}

void TPointerList::Insert(int index, void* value) {
  if (index < 0 || index >= Count || !GrowByOne(Items, Count)) return;
  // The ranges overlap, hence memmove: inserting at 2 among 5 entries shifts 3 up.
  std::memmove(Items + index + 1, Items + index, static_cast<std::size_t>(Count - index) * sizeof(void*));
  Items[index] = value;
  ++Count;
}

// Removes the first match only; a missing value gives -1, which Delete ignores.
void TPointerList::Remove(void* value) { Delete(IndexOf(value)); }

void TPointerList::Delete(int index) {
  if (index < 0 || index >= Count) return;
  --Count;
  // Count is already lowered: deleting index 1 of 5 moves 4 - 1 = 3 entries down.
  std::memmove(Items + index, Items + index + 1, static_cast<std::size_t>(Count - index) * sizeof(void*));
  ShrinkTo(Items, Count);
}

int TPointerList::IndexOf(void* value) const {
  for (int i = 0; i < Count; ++i)
    if (Items[i] == value) return i;
  return -1;
}

void TPointerList::Exchange(int index1, int index2) {
  if (index1 == index2 || index1 < 0 || index2 < 0 || index1 >= Count || index2 >= Count) return;
  void* first = Items[index1];
  Items[index1] = Items[index2];
  Items[index2] = first;
}

void TPointerList::Clear() {
  std::free(Items);
  Items = nullptr;
  Count = 0;
}

}  // namespace brimlo
