#include "brimlo/graphics/color.h"
#include "lists/report.h"

namespace brimlo {

COLORREF ResolveColor(COLORREF c) {
  if (static_cast<LONG>(c) < 0) return GetSysColor(static_cast<int>(c & 0xFF));
  return c;
}

COLORREF MakeColor(BYTE a, BYTE b, BYTE c) {
  return (static_cast<COLORREF>(a) << 16) | (static_cast<COLORREF>(b) << 8) | c;
}

BYTE ColorRed(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
BYTE ColorGreen(COLORREF c) { return static_cast<BYTE>((c & 0xFF00) / 0x100); }
BYTE ColorBlue(COLORREF c) { return static_cast<BYTE>((c & 0xFF0000) / 0x10000); }

TPen::TPen(int style, COLORREF color, int width) : Color(color), Style(style), Width(width) {
  Recreate();
}

TPen::~TPen() {
  if (Handle) DeleteObject(Handle);
}

void TPen::SetColor(COLORREF value) {
  Color = value;
  Recreate();
}

void TPen::SetStyle(int value) {
  Style = value;
  Recreate();
}

void TPen::SetWidth(int value) {
  Width = value;
  Recreate();
}

void TPen::SetHandle(HPEN h) {
  if (!h) return;
  // An extended pen has no short description: it reads as all zeros.
  LOGPEN lp{};
  if (GetObjectA(h, sizeof lp, &lp) != sizeof lp) lp = LOGPEN{};
  Color = lp.lopnColor;
  Style = static_cast<int>(lp.lopnStyle);
  Width = lp.lopnWidth.x;
  Recreate();
}

void TPen::Assign(const TPen& source) { SetHandle(source.Handle); }

void TPen::Recreate() {
  if (Handle) DeleteObject(Handle);
  LOGPEN lp{};
  lp.lopnStyle = static_cast<UINT>(Style);
  lp.lopnWidth.x = Width;
  lp.lopnColor = Color;
  Handle = Checked(CreatePenIndirect(&lp), FailureGdiObject);
}

TBrush::TBrush(int style, COLORREF color, int hatch) : Color(color), Style(style), Hatch(hatch) {
  Recreate();
}

TBrush::~TBrush() {
  if (Handle) DeleteObject(Handle);
}

void TBrush::SetColor(COLORREF value) {
  Color = value;
  Recreate();
}

void TBrush::SetStyle(int value) {
  Style = value;
  Recreate();
}

void TBrush::SetHatch(int value) {
  Hatch = value;
  Recreate();
}

void TBrush::SetHandle(HBRUSH h) {
  if (!h) return;
  LOGBRUSH lb{};
  if (GetObjectA(h, sizeof lb, &lb) != sizeof lb) lb = LOGBRUSH{};
  Color = lb.lbColor;
  Style = static_cast<int>(lb.lbStyle);
  Hatch = static_cast<int>(lb.lbHatch);
  Recreate();
}

void TBrush::Assign(const TBrush& source) { SetHandle(source.Handle); }

void TBrush::Recreate() {
  if (Handle) DeleteObject(Handle);
  LOGBRUSH lb{};
  lb.lbStyle = static_cast<UINT>(Style);
  lb.lbColor = Color;
  lb.lbHatch = static_cast<ULONG_PTR>(Hatch);
  Handle = Checked(CreateBrushIndirect(&lb), FailureGdiObject);
}

}  // namespace brimlo
