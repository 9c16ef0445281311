#include "brimlo/graphics/cursor.h"
#include "graphics/defaults.h"
#include "lists/report.h"
#include "lists/wide_text.h"

#include "brimlo/core/control.h"

#include <type_traits>

namespace brimlo {

namespace {

// Step common to every load: LoadImageW by file or by resource name (the
// previous handle is replaced, not released), the sizes from the colour
// bitmap and, for a cursor, the hot spot; then the notice.
template <class Kind>
void LoadInto(Kind& k, const char* name, bool fromFile) {
  constexpr bool isCursor = std::is_same<Kind, TCursor>::value;
  const UINT type = isCursor ? IMAGE_CURSOR : IMAGE_ICON;
  const WideString wide = WideFromAnsi(name);
  HANDLE h = Checked(fromFile ? LoadImageW(nullptr, wide.c_str(), type, 0, 0, LR_LOADFROMFILE)
                              : LoadImageW(GetModuleHandleW(nullptr), wide.c_str(), type, 0, 0, LR_COPYFROMRESOURCE),
                     FailureFileRead);
  k.Handle = static_cast<decltype(k.Handle)>(h);
  ICONINFO info{};
  if (!GetIconInfo(static_cast<HICON>(h), &info)) info = ICONINFO{};
  BITMAP bm{};
  if (!info.hbmColor || !GetObjectA(info.hbmColor, sizeof bm, &bm)) bm = BITMAP{};
  k.Width = bm.bmWidth;
  k.Height = bm.bmHeight;
  if constexpr (isCursor) {
    k.HotSpotX = static_cast<int>(info.xHotspot);
    k.HotSpotY = static_cast<int>(info.yHotspot);
  }
  // GetIconInfo hands out copies of both bitmaps.
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (k.OnChange) k.OnChange(&k);
}

bool HasResource(const char* name, LPCWSTR groupType) {
  return FindResourceW(GetModuleHandleW(nullptr), WideFromAnsi(name).c_str(), groupType) != nullptr;
}

// The system's arrow and application icon are shared handles that the
// system never destroys, so one load serves every object (under Wine a load
// costs tens of microseconds); a failed load is tried again next time.
HANDLE SystemImage(HANDLE& cached, HANDLE (*load)()) {
  if (!cached) cached = load();
  return cached;
}

HANDLE g_arrow, g_applicationIcon;

}  // namespace

HCURSOR DefaultCursor() {
  return static_cast<HCURSOR>(
      SystemImage(g_arrow, [] { return static_cast<HANDLE>(LoadCursorA(nullptr, MAKEINTRESOURCEA(0x7F00))); }));
}

TCursor::TCursor() { Handle = DefaultCursor(); }

// A cursor is no GDI object: DeleteObject fails on it, so the handle, which
// Assign may have shared with other objects, stays valid.
TCursor::~TCursor() {
  if (Handle) DeleteObject(Handle);
}

TIcon::TIcon() {
  Handle = static_cast<HICON>(SystemImage(
      g_applicationIcon, [] { return static_cast<HANDLE>(LoadIconA(nullptr, MAKEINTRESOURCEA(0x7F05))); }));
}

// As for a cursor: the possibly shared handle stays valid.
TIcon::~TIcon() {
  if (Handle) DeleteObject(Handle);
}

template <class Kind>
void ImageFace<Kind>::Load(const char* name) {
  // RT_GROUP_CURSOR or RT_GROUP_ICON
  const LPCWSTR group = std::is_same<Kind, TCursor>::value ? MAKEINTRESOURCEW(12) : MAKEINTRESOURCEW(14);
  if (HasResource(name, group))
    LoadFromResource(name);
  else
    LoadFromFile(name);
}

template <class Kind>
void ImageFace<Kind>::LoadFromFile(const char* name) {
  LoadInto(Self(), name, true);
}

template <class Kind>
void ImageFace<Kind>::LoadFromResource(const char* name) {
  LoadInto(Self(), name, false);
}

template <class Kind>
void ImageFace<Kind>::Assign(const Kind& source) {
  SetHandle(source.Handle);
}

template <class Kind>
void ImageFace<Kind>::SetHandle(HICON value) {
  Kind& self = Self();
  self.Handle = value;
  if (self.OnChange) self.OnChange(&self);
}

template struct ImageFace<TCursor>;
template struct ImageFace<TIcon>;

}  // namespace brimlo
