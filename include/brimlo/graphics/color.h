// Colour helpers and the pen and brush that the canvas draws with.
#pragma once

#include <windows.h>

namespace brimlo {

// A negative colour names the system colour whose COLOR_* index is its low
// byte; any other colour is returned as it is.
COLORREF ResolveColor(COLORREF c);
// (a << 16) | (b << 8) | c: as a COLORREF, a is blue and c is red.
COLORREF MakeColor(BYTE a, BYTE b, BYTE c);
BYTE ColorRed(COLORREF c);
BYTE ColorGreen(COLORREF c);
BYTE ColorBlue(COLORREF c);

// A GDI pen built from its properties and rebuilt on every write.
struct TPen {
  int Mode = R2_COPYPEN;  // stored and reported only
  COLORREF Color = 0;
  int Style = 0;
  int Width = 0;
  HPEN Handle = nullptr;  // owned

  // Style first, colour second.
  TPen(int style, COLORREF color, int width);
  ~TPen();
  TPen(const TPen&) = delete;
  TPen& operator=(const TPen&) = delete;

  int GetMode() const { return Mode; }
  void SetMode(int value) { Mode = value; }
  COLORREF GetColor() const { return Color; }
  void SetColor(COLORREF value);
  int GetStyle() const { return Style; }
  void SetStyle(int value);
  int GetWidth() const { return Width; }
  void SetWidth(int value);
  HPEN GetHandle() const { return Handle; }
  // Copies the description of h and builds a pen of its own; h stays the
  // caller's. 0 is ignored.
  void SetHandle(HPEN h);
  // As SetHandle(source.Handle); Mode is not copied.
  void Assign(const TPen& source);

  void Recreate();
};

// A GDI brush built from its properties and rebuilt on every write.
struct TBrush {
  COLORREF Color = 0;
  int Style = 0;
  int Hatch = 0;
  HBRUSH Handle = nullptr;  // owned

  TBrush(int style, COLORREF color, int hatch);
  ~TBrush();
  TBrush(const TBrush&) = delete;
  TBrush& operator=(const TBrush&) = delete;

  COLORREF GetColor() const { return Color; }
  void SetColor(COLORREF value);
  int GetStyle() const { return Style; }
  void SetStyle(int value);
  int GetHatch() const { return Hatch; }
  void SetHatch(int value);
  HBRUSH GetHandle() const { return Handle; }
  // Copies the description of h and builds a brush of its own. 0 is ignored.
  void SetHandle(HBRUSH h);
  void Assign(const TBrush& source);

  void Recreate();
};

}  // namespace brimlo
