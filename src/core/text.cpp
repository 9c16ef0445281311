// A record's own text: one block of its size and its bytes; the heap knows
// the block's capacity.
#include "brimlo/core/control.h"
#include "lists/report.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace brimlo {

struct TText::Block {
  size_t Size;
  char Chars[1];
};

namespace {
// Where a block's bytes begin.
constexpr size_t CharsOffset = sizeof(size_t);
// The bytes a block's Chars can hold, the NUL included.
size_t CapacityOf(const void* block) { return _msize(const_cast<void*>(block)) - CharsOffset; }
}  // namespace

TText::~TText() { std::free(Held); }

TText& TText::operator=(const char* value) {
  value = StrOrEmpty(value);
  assign(value, std::strlen(value));
  return *this;
}

TText& TText::operator=(const std::string& value) {
  assign(value.data(), value.size());
  return *this;
}

void TText::assign(const char* data, size_t size) {
  if (size == 0) {
    clear();
    return;
  }
  if (!Held || CapacityOf(Held) < size + 1) {
    // A new block first: data may lie in the old one.
    Block* made = size < SIZE_MAX - CharsOffset - 1
                      ? static_cast<Block*>(std::malloc(CharsOffset + size + 1))
                      : nullptr;
    if (!made) {
      ReportFailure(FailureMemory, ERROR_NOT_ENOUGH_MEMORY);
      return;
    }
    std::memcpy(made->Chars, data, size);
    std::free(Held);
    Held = made;
  } else {
    std::memmove(Held->Chars, data, size);
  }
  Held->Size = size;
  Held->Chars[size] = '\0';
}

void* TText::Borrow(size_t bytes) {
  if (!Held || CapacityOf(Held) < bytes) {
    Block* made = bytes < SIZE_MAX - CharsOffset ? static_cast<Block*>(std::malloc(CharsOffset + bytes)) : nullptr;
    if (!made) return nullptr;
    std::free(Held);
    Held = made;
  }
  Held->Size = 0;
  return Held->Chars;
}

void TText::clear() {
  std::free(Held);
  Held = nullptr;
}

bool TText::operator==(const std::string& other) const {
  return other.size() == size() && std::memcmp(c_str(), other.data(), other.size()) == 0;
}

// A lent block holds other bytes than the text's: it reads empty.
const char* TText::c_str() const { return Held && Held->Size ? Held->Chars : ""; }

size_t TText::size() const { return Held ? Held->Size : 0; }

bool TText::operator==(const char* other) const {
  other = StrOrEmpty(other);
  const size_t n = std::strlen(other);
  return n == size() && std::memcmp(c_str(), other, n) == 0;
}

}  // namespace brimlo
