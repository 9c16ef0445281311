// Colour helpers and the pen and brush that the canvas draws with.
#pragma once

#include <windows.h>

namespace brimlo {

// A negative colour names the system colour whose COLOR_* index is its low
// byte; any other colour is returned as it is.
COLORREF ResolveColor(COLORREF c);
// (a << 16) | (b << 8) | c: as a COLORREF, a is blue and c is red.
COLORREF MakeColor(BYTE a, BYTE b, BYTE c);
// The red, green and blue parts of a COLORREF (ColorRed, ColorGreen,
// ColorBlue).
BYTE ColorRed(COLORREF c);
BYTE ColorGreen(COLORREF c);
BYTE ColorBlue(COLORREF c);

// A GDI pen built from its properties and rebuilt on every write.
struct TPen {
  int Mode = R2_COPYPEN;  // stored and reported only
  // The colour, the PS_* style and the width in pixels the pen is built with.
  COLORREF Color = 0;  // see GetColor
  int Style = 0;  // see GetStyle
  int Width = 0;  // see GetWidth
  HPEN Handle = nullptr;  // owned

  // Style first, colour second.
  TPen(int style, COLORREF color, int width);
  ~TPen();
  TPen(const TPen&) = delete;
  TPen& operator=(const TPen&) = delete;

  // The raster mode (R2_*), stored and reported only.
  int GetMode() const { return Mode; }
  void SetMode(int value) { Mode = value; }
  // Color, Style (PS_*) and Width: each setter rebuilds the pen.
  COLORREF GetColor() const { return Color; }
  void SetColor(COLORREF value);
  int GetStyle() const { return Style; }
  void SetStyle(int value);
  int GetWidth() const { return Width; }
  void SetWidth(int value);
  // The pen (owned).
  HPEN GetHandle() const { return Handle; }
  // Copies the description of h and builds a pen of its own; h stays the
  // caller's. 0 is ignored.
  void SetHandle(HPEN h);
  // As SetHandle(source.Handle); Mode is not copied.
  void Assign(const TPen& source);

  // Builds the pen anew from Color, Style and Width.
  void Recreate();
};

// A GDI brush built from its properties and rebuilt on every write.
// A GDI brush built from its properties and rebuilt on every write.
struct TBrush {
  // The colour, the BS_* style and the HS_* hatch the brush is built with.
  COLORREF Color = 0;  // see GetColor
  int Style = 0;  // see GetStyle
  int Hatch = 0;  // see GetHatch
  HBRUSH Handle = nullptr;  // owned

  // Style first, colour second, hatch last.
  TBrush(int style, COLORREF color, int hatch);
  ~TBrush();
  TBrush(const TBrush&) = delete;
  TBrush& operator=(const TBrush&) = delete;

  // Color, Style (BS_*) and Hatch (HS_*, for BS_HATCHED): each setter rebuilds
  // the brush.
  COLORREF GetColor() const { return Color; }
  void SetColor(COLORREF value);
  int GetStyle() const { return Style; }
  void SetStyle(int value);
  int GetHatch() const { return Hatch; }
  void SetHatch(int value);
  // The brush (owned).
  HBRUSH GetHandle() const { return Handle; }
  // Copies the description of h and builds a brush of its own. 0 is ignored.
  void SetHandle(HBRUSH h);
  // As SetHandle(source.Handle).
  void Assign(const TBrush& source);

  // Builds the brush anew from Color, Style and Hatch.
  void Recreate();
};

}  // namespace brimlo
