// Readers shared by the list tests.
#pragma once

#include "brimlo/lists/pointer_list.h"
#include "brimlo/lists/string_list.h"

#include <cstddef>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <malloc.h>
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#define BRIMLO_TEST_ASAN_SIZE 1
#endif
#endif

namespace lists_test {

inline std::vector<std::string> StringsOf(const brimlo::TStringList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.Count; ++i) out.emplace_back(list.Items[i]);
  return out;
}

inline std::vector<void*> EntriesOf(const brimlo::TPointerList& list) {
  return std::vector<void*>(list.Items, list.Items + list.Count);
}

#if defined(_WIN32) || defined(BRIMLO_TEST_ASAN_SIZE)
constexpr bool CanTellBlockSizes = true;
#else
constexpr bool CanTellBlockSizes = false;
#endif

// The size the allocator recorded for a block it handed out (0 where it
// cannot tell).
inline std::size_t BlockSize(const void* block) {
#if defined(_WIN32)
  return _msize(const_cast<void*>(block));
#elif defined(BRIMLO_TEST_ASAN_SIZE)
  return __sanitizer_get_allocated_size(block);
#else
  (void)block;
  return 0;
#endif
}

}  // namespace lists_test
