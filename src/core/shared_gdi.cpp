#include "core/shared_gdi.h"

#include "core/lock.h"

#include "lists/report.h"

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <unordered_map>

namespace brimlo {

namespace {

// A font's description, or a brush's colour in a zeroed description of a
// kind of its own. The face name is zeroed past its end, so that equal
// descriptions compare equal byte for byte.
struct Key {
  int Kind;  // OBJ_FONT or OBJ_BRUSH
  LOGFONTW Font;
  bool operator==(const Key& other) const {
    return Kind == other.Kind && std::memcmp(&Font, &other.Font, sizeof Font) == 0;
  }
};

struct KeyHash {
  std::size_t operator()(const Key& key) const {
    // FNV-1a over the bytes.
    uint32_t h = 2166136261u ^ static_cast<uint32_t>(key.Kind);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&key.Font);
    for (std::size_t i = 0; i < sizeof key.Font; ++i) h = (h ^ bytes[i]) * 16777619u;
    return h;
  }
};

struct Entry {
  HGDIOBJ Object;
  unsigned long Users;
};

using Table = std::unordered_map<Key, Entry, KeyHash>;

// Controls of several threads share the table. Made on first use and never
// destroyed: records destroyed with the program's static objects still find
// it intact, and the system takes the objects back at exit.
SRWLOCK g_lock = SRWLOCK_INIT;
Table* g_table = nullptr;

Key FontKey(const LOGFONTW& description) {
  Key key{};
  key.Kind = OBJ_FONT;
  key.Font = description;
  const wchar_t* end = std::wmemchr(key.Font.lfFaceName, L'\0', LF_FACESIZE);
  std::size_t used = end ? static_cast<std::size_t>(end - key.Font.lfFaceName) : LF_FACESIZE - 1;
  std::wmemset(key.Font.lfFaceName + used, L'\0', LF_FACESIZE - used);
  return key;
}

Key BrushKey(COLORREF color) {
  Key key{};
  key.Kind = OBJ_BRUSH;
  key.Font.lfHeight = static_cast<LONG>(color);
  return key;
}

template <class Make>
HGDIOBJ Share(const Key& key, Make make) {
  Hold hold(g_lock);
  if (!g_table) g_table = new Table;
  HGDIOBJ object = nullptr;
  auto found = g_table->find(key);
  if (found != g_table->end()) {
    ++found->second.Users;
    object = found->second.Object;
  } else if ((object = Checked(make(), FailureGdiObject)) != nullptr) {
    g_table->emplace(key, Entry{object, 1});
  }
  return object;
}

}  // namespace

HFONT ShareFont(const LOGFONTW& description) {
  return static_cast<HFONT>(Share(FontKey(description), [&] { return CreateFontIndirectW(&description); }));
}

HBRUSH ShareBrush(COLORREF color) {
  return static_cast<HBRUSH>(Share(BrushKey(color), [&] {
    LOGBRUSH lb{BS_SOLID, color, 0};
    return CreateBrushIndirect(&lb);
  }));
}

void Unshare(HGDIOBJ object) {
  if (!object) return;
  // The object's own description finds its entry.
  Key key{};
  LOGFONTW lf{};
  LOGBRUSH lb{};
  const DWORD type = GetObjectType(object);
  if (type == OBJ_FONT && GetObjectW(object, sizeof lf, &lf) == sizeof lf)
    key = FontKey(lf);
  else if (type == OBJ_BRUSH && GetObjectW(object, sizeof lb, &lb) == sizeof lb)
    key = BrushKey(lb.lbColor);
  else
    return;
  HGDIOBJ gone = nullptr;
  {
    Hold hold(g_lock);
    if (!g_table) return;
    auto found = g_table->find(key);
    // Should the system describe an object otherwise than it was made, the
    // handle still finds its entry.
    if (found == g_table->end() || found->second.Object != object)
      for (found = g_table->begin(); found != g_table->end() && found->second.Object != object;) ++found;
    if (found != g_table->end() && --found->second.Users == 0) {
      gone = object;
      g_table->erase(found);
    }
  }
  if (gone) DeleteObject(gone);
}

}  // namespace brimlo
