// The heap bytes a kind of control holds beside its window, shared by the
// small kinds' benchmark and the footprint test.
#pragma once

#include "brimlo/forms/form.h"

#include <windows.h>

#include <cstddef>
#include <vector>

namespace bench {

// Bytes in use in every heap of the process.
inline size_t HeapBytes() {
  HANDLE heaps[64];
  const DWORD n = GetProcessHeaps(64, heaps);
  size_t used = 0;
  for (DWORD h = 0; h < n && h < 64; ++h) {
    PROCESS_HEAP_ENTRY entry{};
    HeapLock(heaps[h]);
    while (HeapWalk(heaps[h], &entry))
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) used += entry.cbData;
    HeapUnlock(heaps[h]);
  }
  return used;
}

// Heap bytes each of count controls of a kind made with new, captioned "OK"
// and placed on the form, holds above as many raw windows of its system
// class made on the same form.
template <class Kind>
double HeapAboveRaw(brimlo::TForm& form, const wchar_t* systemClass, int count) {
  std::vector<HWND> raw(static_cast<size_t>(count));
  const size_t rawBefore = HeapBytes();
  for (int i = 0; i < count; ++i)
    raw[static_cast<size_t>(i)] =
        CreateWindowExW(0, systemClass, L"OK", WS_CHILD | WS_VISIBLE, 0, 0, 75, 25, form.GetHandle(),
                        reinterpret_cast<HMENU>(INT_PTR(5000 + i)), GetModuleHandleW(nullptr), nullptr);
  const size_t rawAfter = HeapBytes();
  for (HWND w : raw) DestroyWindow(w);

  std::vector<Kind*> made(static_cast<size_t>(count));
  const size_t before = HeapBytes();
  for (Kind*& k : made) {
    k = new Kind;
    k->SetText("OK");
    k->SetParent(form.AsControl());
  }
  const size_t after = HeapBytes();
  for (Kind* k : made) delete k;
  return (double(after - before) - double(rawAfter - rawBefore)) / count;
}

}  // namespace bench
