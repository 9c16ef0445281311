// A growable array of pointer-sized values. The list owns its array, never
// what the values point to.
#pragma once

namespace brimlo {

struct TPointerList {
  int Count = 0;
  void** Items = nullptr;  // exactly Count slots, read straight by users

  TPointerList() = default;
  ~TPointerList();
  TPointerList(const TPointerList&) = delete;
  TPointerList& operator=(const TPointerList&) = delete;

  int GetCount() const { return Count; }
  void SetCount(int) {}  // read-only

  // Null is ignored; duplicates are appended.
  void Add(void* value);
  // Only at an existing position (0 <= index < Count).
  void Insert(int index, void* value);
  // The first entry equal to value.
  void Remove(void* value);
  void Delete(int index);
  int IndexOf(void* value) const;
  void Exchange(int index1, int index2);
  void Clear();
};

}  // namespace brimlo
