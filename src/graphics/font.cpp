#include "brimlo/graphics/font.h"
#include "lists/report.h"

#include "graphics/defaults.h"
#include "graphics/rebuilt.h"

#include "brimlo/core/control.h"
#include "core/shared_gdi.h"
#include "lists/wide_text.h"

#include <climits>
#include <cmath>
#include <cwchar>

namespace brimlo {

namespace {

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// Descriptions are the wide ones: the face name keeps every character of a
// UTF-8 Name that fits in the field's 31 UTF-16 units.
// The description Recreate builds from the properties.
LOGFONTW Describe(int size, int dpi, int bold, int italic, int underline, int strikeOut, const WideString& name) {
  LOGFONTW lf{};
  // Negated in unsigned arithmetic: MulDiv may answer INT_MIN.
  lf.lfHeight = static_cast<LONG>(0u - static_cast<unsigned>(MulDiv(size, dpi, 72)));
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = static_cast<BYTE>(italic);
  lf.lfUnderline = static_cast<BYTE>(underline);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
  lf.lfCharSet = DEFAULT_CHARSET;
  CopyWide(name, lf.lfFaceName, LF_FACESIZE);
  return lf;
}

LOGFONTW DescribeFont(const TFont& f) {
  return Describe(f.Size, f.GetDpi(), f.Bold, f.Italic, f.Underline, f.StrikeOut, WideFromAnsi(f.Name.c_str()));
}

// A new font's properties.
constexpr int DefaultSize = 8;
constexpr const char* DefaultName = "Tahoma";

// Size in points of a description's height, halves to the even neighbour.
int PointsOf(LONG height, int dpi) {
  if (dpi <= 0) return 0;
  double points = std::nearbyint(-72.0 * height / dpi);
  if (!(points >= INT_MIN && points <= INT_MAX)) return 0;
  return static_cast<int>(points);
}

// Replaces f's handle by the shared font of lf; the old one is given back
// only after the new one was taken, so a description read from it stays
// valid meanwhile (and a font that stays the same is never remade).
void Rebuild(TFont& f, const LOGFONTW& lf) {
  HFONT made = ShareFont(lf);
  Unshare(f.Handle);
  f.Handle = made;
}

void Announce(TFont& f) {
  if (f.Window) SendMessageA(f.Window, WM_SETFONT, reinterpret_cast<WPARAM>(f.Handle), 1);
  if (f.OnChange) f.OnChange(&f);
}

// Takes the properties and a new handle from d's description.
void ReadDescription(TFont& f, HGDIOBJ d) {
  LOGFONTW lf{};
  // Anything but a font reads as the zeroed description.
  if (GetObjectW(d, sizeof lf, &lf) != sizeof lf) lf = LOGFONTW{};
  f.Size = PointsOf(lf.lfHeight, f.GetDpi());
  f.Bold = lf.lfWeight == FW_NORMAL ? 0 : 1;
  f.Italic = lf.lfItalic;
  f.Underline = lf.lfUnderline;
  f.StrikeOut = lf.lfStrikeOut;
  f.CharSet = lf.lfCharSet;
  // The field need not end with a NUL.
  const wchar_t* nul = std::wmemchr(lf.lfFaceName, L'\0', LF_FACESIZE);
  f.Name = AnsiFromWide(lf.lfFaceName, nul ? static_cast<size_t>(nul - lf.lfFaceName) : LF_FACESIZE);
  Rebuild(f, lf);
}

}  // namespace

TFont::TFont() : Size(DefaultSize), Name(DefaultName) { Recreate(); }

HFONT ShareDefaultFont(int dpi) {
  return ShareFont(Describe(DefaultSize, dpi > 0 ? dpi : ScreenDpi(), 0, 0, 0, 0, WideFromAnsi(DefaultName)));
}

TFont::~TFont() { Unshare(Handle); }

void TFont::SetColor(COLORREF value) { StoreAndRecreate(*this, Color, value); }
void TFont::SetBold(int value) { StoreAndRecreate(*this, Bold, value); }
void TFont::SetItalic(int value) { StoreAndRecreate(*this, Italic, value); }
void TFont::SetUnderline(int value) { StoreAndRecreate(*this, Underline, value); }
void TFont::SetStrikeOut(int value) { StoreAndRecreate(*this, StrikeOut, value); }
void TFont::SetSize(int value) { StoreAndRecreate(*this, Size, value); }
void TFont::SetCharSet(int value) { StoreAndRecreate(*this, CharSet, value); }

void TFont::SetName(const char* value) {
  Name = StrOrEmpty(value);
  Recreate();
}

int TFont::GetDpi() const { return Dpi > 0 ? Dpi : ScreenDpi(); }

void TFont::SetDpi(int value) {
  Dpi = value;
  Recreate();
}

void TFont::SetWindow(HWND value) {
  Window = value;
  if (Window) SendMessageA(Window, WM_SETFONT, reinterpret_cast<WPARAM>(Handle), 1);
}

void TFont::Recreate() {
  Rebuild(*this, DescribeFont(*this));
  Announce(*this);
}

void TFont::SetHandle(HFONT h) {
  if (!h) return;
  ReadDescription(*this, h);
  Announce(*this);
}

void TFont::Assign(const TFont& source) {
  if (source.Handle) {
    ReadDescription(*this, source.Handle);
  } else {
    Size = source.Size;
    Bold = source.Bold;
    Italic = source.Italic;
    Underline = source.Underline;
    StrikeOut = source.StrikeOut;
    CharSet = source.CharSet;
    Name = source.Name;
    Rebuild(*this, DescribeFont(*this));
  }
  Color = source.Color;
  Announce(*this);
}

}  // namespace brimlo
