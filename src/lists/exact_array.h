// Arrays that always hold exactly as many slots as they have entries.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace brimlo {

// Grows block from count to count + 1 slots. On failure (no memory, or the
// size would not fit in an int count or a size_t) the block stays as it was.
template <typename T>
bool GrowByOne(T*& block, int count) {
  if (count < 0 || count == INT_MAX) return false;
  std::size_t slots = static_cast<std::size_t>(count) + 1;
  if (slots > SIZE_MAX / sizeof(T)) return false;
  void* grown = std::realloc(block, slots * sizeof(T));
  if (!grown) return false;
  block = static_cast<T*>(grown);
  return true;
}

// Shrinks block to count slots; no slots frees it. A failed shrink keeps the
// larger block, which still holds every entry.
template <typename T>
void ShrinkTo(T*& block, int count) {
  if (count <= 0) {
    std::free(block);
    block = nullptr;
    return;
  }
  void* shrunk = std::realloc(block, static_cast<std::size_t>(count) * sizeof(T));
  if (shrunk) block = static_cast<T*>(shrunk);
}

}  // namespace brimlo
