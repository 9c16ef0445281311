#include "brimlo/lists/string_list.h"

#include "lists/file_save.h"
#include "lists/report.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>

namespace brimlo {

namespace {

// A string of its length plus one bytes; null when there is no memory.
char* CopyOf(const char* bytes, std::size_t length) {
  if (length == SIZE_MAX) return nullptr;
  char* copy = static_cast<char*>(std::malloc(length + 1));
  if (!copy) return nullptr;
  std::memcpy(copy, bytes, length);
  copy[length] = '\0';
  return copy;
}

constexpr int FirstCapacity = 16;

bool Resize(TStringList& list, int slots) {
  if (static_cast<std::size_t>(slots) > SIZE_MAX / sizeof(char*)) return false;
  void* block = std::realloc(list.Items, static_cast<std::size_t>(slots) * sizeof(char*));
  if (!block) return false;
  list.Items = static_cast<char**>(block);
  list.Capacity = slots;
  return true;
}

// Room for one more string: the array doubles when full, or takes one slot
// more when there is no memory for twice as many. False when neither fits
// (the list is unchanged).
bool RoomForOne(TStringList& list) {
  if (list.Count < list.Capacity) return true;
  if (list.Count == INT_MAX) return false;
  const int doubled = list.Capacity < FirstCapacity ? FirstCapacity
                      : list.Capacity > INT_MAX / 2 ? INT_MAX
                                                    : list.Capacity * 2;
  return Resize(list, doubled) || Resize(list, list.Count + 1);
}

bool Append(TStringList& list, const char* bytes, std::size_t length) {
  char* copy = CopyOf(bytes, length);
  if (!copy) return false;
  if (!RoomForOne(list)) {
    std::free(copy);
    return false;
  }
  list.Items[list.Count++] = copy;
  return true;
}

// Lines of a file and pieces of a text may hold NUL bytes; as list strings
// they end at the first one.
void AppendBytes(TStringList& list, const char* bytes, std::size_t length) {
  if (const void* nul = std::memchr(bytes, '\0', length)) length = static_cast<std::size_t>(static_cast<const char*>(nul) - bytes);
  Append(list, bytes, length);
}

bool InRange(const TStringList& list, int index) { return index >= 0 && index < list.Count; }

void Changed(TStringList& list, int first, int removed, int added, int second = -1) {
  list.LastChange = TStringListChange{first, removed, added, second};
  if (list.OnChange) list.OnChange(&list);
}

void FreeAll(TStringList& list) {
  for (int i = 0; i < list.Count; ++i) std::free(list.Items[i]);
  std::free(list.Items);
  list.Items = nullptr;
  list.Count = 0;
  list.Capacity = 0;
}

}  // namespace

TStringList::~TStringList() { FreeAll(*this); }

std::string TStringList::GetStrings(int index) const {
  if (!InRange(*this, index)) return std::string();
  try {
    return std::string(Items[index]);
  } catch (const std::exception&) {
    return std::string();
  }
}

void TStringList::SetStrings(int index, const char* value) {
  if (!InRange(*this, index)) return;
  if (!value) value = "";
  char* copy = CopyOf(value, std::strlen(value));
  if (!copy) return;
  std::free(Items[index]);
  Items[index] = copy;
  Changed(*this, index, 1, 1);
}

void TStringList::Add(const char* value) {
  if (!value) value = "";
  const bool added = Append(*this, value, std::strlen(value));
  Changed(*this, Count - (added ? 1 : 0), 0, added ? 1 : 0);
}

void TStringList::Insert(int index, const char* value) {
  if (!InRange(*this, index)) return;
  if (!value) value = "";
  char* copy = CopyOf(value, std::strlen(value));
  if (!copy) return;
  if (!RoomForOne(*this)) {
    std::free(copy);
    return;
  }
  std::memmove(Items + index + 1, Items + index, static_cast<std::size_t>(Count - index) * sizeof(char*));
  Items[index] = copy;
  ++Count;
  Changed(*this, index, 0, 1);
}

void TStringList::Delete(int index) {
  if (!InRange(*this, index)) return;
  std::free(Items[index]);
  --Count;
  std::memmove(Items + index, Items + index + 1, static_cast<std::size_t>(Count - index) * sizeof(char*));
  if (Count == 0) {
    FreeAll(*this);
  } else if (Capacity > FirstCapacity && Count <= Capacity / 4) {
    // A failed shrink keeps the larger array, which still holds every string.
    Resize(*this, Capacity / 2);
  }
  Changed(*this, index, 1, 0);
}

void TStringList::Exchange(int index1, int index2) {
  if (index1 == index2 || !InRange(*this, index1) || !InRange(*this, index2)) return;
  char* first = Items[index1];
  Items[index1] = Items[index2];
  Items[index2] = first;
  Changed(*this, index1, 1, 1, index2);
}

int TStringList::IndexOf(const char* value) const {
  if (!value) value = "";
  for (int i = 0; i < Count; ++i)
    if (std::strcmp(Items[i], value) == 0) return i;
  return -1;
}

void TStringList::Clear() {
  const int removed = Count;
  FreeAll(*this);
  Changed(*this, 0, removed, 0);
}

void TStringList::Assign(const TStringList& source) {
  if (&source == this) return;
  const int removed = Count;
  FreeAll(*this);
  // Out of memory the list keeps the strings copied so far.
  for (int i = 0; i < source.Count; ++i)
    if (!Append(*this, source.Items[i], std::strlen(source.Items[i]))) break;
  Changed(*this, 0, removed, Count);
}

std::string TStringList::GetText() {
  try {
    std::size_t size = 0;
    for (int i = 0; i < Count; ++i) size += std::strlen(Items[i]) + 1;
    Text.clear();
    Text.reserve(size);
    for (int i = 0; i < Count; ++i) {
      Text += Items[i];
      Text += '\n';
    }
    return Text;
  } catch (const std::exception&) {
    // Too long to hold: the list reads as the empty text.
    Text.clear();
    return std::string();
  }
}

void TStringList::SetText(const char* value) {
  try {
    Text = value ? value : "";
  } catch (const std::exception&) {
    return;
  }
  if (Text.empty()) return;
  const int before = Count;
  const char* piece = Text.data();
  const char* end = piece + Text.size();
  for (;;) {
    const char* lf = static_cast<const char*>(std::memchr(piece, '\n', static_cast<std::size_t>(end - piece)));
    if (!lf) {
      AppendBytes(*this, piece, static_cast<std::size_t>(end - piece));
      Changed(*this, before, 0, Count - before);
      return;
    }
    AppendBytes(*this, piece, static_cast<std::size_t>(lf - piece));
    piece = lf + 1;
  }
}

bool TStringList::LoadFromFile(const char* fileName) {
  const int removed = Count;
  FreeAll(*this);
  if (!fileName) {
    Changed(*this, 0, removed, 0);
    return false;
  }
  std::FILE* file = OpenForReading(fileName);
  if (!file) {
    ReportFailure(FailureFileRead, LastSystemError());
    Changed(*this, 0, removed, 0);
    return false;
  }
  bool whole = true;
  try {
    std::vector<char> buffer(1 << 16);
    std::string line;      // bytes of a line that runs past a buffer's end
    bool afterCR = false;  // a buffer ended in CR: an LF that follows belongs to it
    std::size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) {
      const char* p = buffer.data();
      const char* end = p + got;
      if (afterCR && *p == '\n') ++p;
      afterCR = false;
      while (p < end) {
        const char* q = p;
        while (q < end && *q != '\n' && *q != '\r') ++q;
        if (q == end) {
          line.append(p, static_cast<std::size_t>(q - p));
          break;
        }
        if (line.empty()) {
          AppendBytes(*this, p, static_cast<std::size_t>(q - p));
        } else {
          line.append(p, static_cast<std::size_t>(q - p));
          AppendBytes(*this, line.data(), line.size());
          line.clear();
        }
        if (*q == '\r') {
          if (q + 1 == end)
            afterCR = true;
          else if (q[1] == '\n')
            ++q;
        }
        p = q + 1;
      }
    }
    // A last line without a line end; a line end at the very end adds nothing.
    if (!line.empty()) AppendBytes(*this, line.data(), line.size());
  } catch (const std::exception&) {
    // Out of memory: the list keeps the lines read so far.
    whole = false;
  }
  // A read that broke off keeps the lines read so far, and says so.
  if (std::ferror(file)) {
    ReportFailure(FailureFileRead, LastSystemError());
    whole = false;
  }
  std::fclose(file);
  Changed(*this, 0, removed, Count);
  return whole;
}

bool TStringList::SaveToFile(const char* fileName) const {
  if (!fileName) return false;
  std::string bytes;
  try {
    std::size_t total = 0;
    for (int i = 0; i < Count; ++i) total += std::strlen(Items[i]) + 2;
    bytes.reserve(total);
    for (int i = 0; i < Count; ++i) {
      bytes.append(Items[i]);
      bytes.append("\r\n", 2);
    }
  } catch (const std::exception&) {
    // Out of memory: nothing is written, the old file stays.
    ReportFailure(FailureFileWrite, 0);
    return false;
  }
  return SaveFileReplacing(fileName, bytes.data(), bytes.size());
}

}  // namespace brimlo
