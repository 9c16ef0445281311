// A growable array of pointer-sized values. The list owns its array, never
// what the values point to.
#pragma once

namespace brimlo {

// A growable array of pointer-sized values (see the file's comment).
struct TPointerList {
  int Count = 0;  // entries in use
  void** Items = nullptr;  // exactly Count slots, read straight by users

  TPointerList() = default;
  ~TPointerList();
  TPointerList(const TPointerList&) = delete;
  TPointerList& operator=(const TPointerList&) = delete;

  // How many entries the list holds.
  int GetCount() const { return Count; }
  void SetCount(int) {}  // read-only

  // Null is ignored; duplicates are appended.
  void Add(void* value);
  // Only at an existing position (0 <= index < Count).
  void Insert(int index, void* value);
  // The first entry equal to value.
  void Remove(void* value);
  // Removes the entry at index.
  void Delete(int index);
  // The position of the first entry equal to value, or -1.
  int IndexOf(void* value) const;
  // Swaps the entries at the two positions.
  void Exchange(int index1, int index2);
  // Removes every entry and frees the array.
  void Clear();
};

}  // namespace brimlo
