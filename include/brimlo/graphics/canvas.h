// Drawing on a control's window, or off the screen into a bitmap (the
// bitmap's own canvas, TBitmap::GetCanvas). Every operation runs inside one
// BeginDraw/EndDraw bracket: the window's device context (or a memory one
// holding the bitmap) is acquired, the canvas's font, brush and pen selected,
// and all of it restored and released before the operation returns, so no
// device context is held between operations.
#pragma once

#include "brimlo/core/control.h"
#include "brimlo/graphics/color.h"
#include "brimlo/graphics/font.h"

namespace brimlo {

struct TBitmap;

// A canvas: the pen, brush and font of drawing, and the drawing operations, on
// its Owner's window or into a Bitmap.
struct TCanvas {
  TControl* Owner = nullptr;  // whose window is drawn on
  HDC DC = nullptr;           // only between BeginDraw and EndDraw
  // What BeginDraw's selections replaced, put back by EndDraw.
  HGDIOBJ PreviousFont = nullptr;
  HGDIOBJ PreviousBrush = nullptr;
  HGDIOBJ PreviousPen = nullptr;
  TBitmap* Bitmap = nullptr;  // drawn into instead of Owner's window when set
  HGDIOBJ PreviousBitmap = nullptr;  // What the memory device context held before Bitmap's image.
  TFont Font;  // its Color is the text colour
  TPen Pen;  // The pen of lines and outlines.
  TBrush Brush;  // The brush that fills shapes.

  // A canvas on owner's window (none: nothing to draw on until SetOwner).
  explicit TCanvas(TControl* owner = nullptr);
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // The control whose window is drawn on.
  TControl* GetOwner() const { return Owner; }
  void SetOwner(TControl* value) { Owner = value; }

  // Acquires DC and selects font, brush and pen. False when there is nothing
  // to draw on (no owner, no window, no device context); then DC stays 0.
  // With a Bitmap, DC is a memory device context holding its image; a bitmap
  // without an image first gets a white 24-bit one of its Width and Height
  // (false when they are not positive).
  bool BeginDraw();
  // Restores the selections and releases DC; harmless when DC is 0.
  void EndDraw();

  // Moves the current position; it does not carry over to the next operation,
  // which takes a new device context: draw lines with Line.
  void MoveTo(int x, int y);
  // A line with Pen from the current position, within this one operation.
  void LineTo(int x, int y);
  // A line with Pen from x1, y1 to x2, y2 (the end point left out, as the
  // system draws it).
  void Line(int x1, int y1, int x2, int y2);
  // A rectangle outlined with Pen and filled with Brush (overloads: the
  // corners, or a RECT).
  void Rectangle(int left, int top, int right, int bottom);
  void Rectangle(const RECT& rect);
  // A rectangle with corners rounded by ellipses width by height, outlined
  // with Pen and filled with Brush.
  void RoundRect(int left, int top, int right, int bottom, int width, int height);
  void RoundRect(const RECT& rect, int width, int height);
  // Fills the rectangle (right and bottom excluded) with Brush, without an
  // outline: the pen is not used.
  void FillRect(const RECT& rect);
  // Fills everything the canvas draws on with one colour: the whole client
  // area of the owner's window, or the whole bitmap. Brush stays as it is.
  void Clear(COLORREF color);
  // The ellipse inside the rectangle, outlined with Pen and filled with Brush.
  void Ellipse(int left, int top, int right, int bottom);
  void Ellipse(const RECT& rect);
  // Texts are in the process code page (UTF-8 under the UTF8 manifest) and
  // are drawn and measured character by character, whatever their bytes.
  // background is a COLORREF, or -1 to leave the pixels between the glyphs.
  void TextOut(int x, int y, const char* text, COLORREF background);
  // Character-cell height of Font; 0 without an owner.
  int TextHeight(const char* text);
  // Width of text in Font; 0 without an owner.
  int TextWidth(const char* text);

  // Copies Owner, Bitmap and the DC fields, assigns Font, Pen and Brush.
  void Assign(const TCanvas& source);
};

}  // namespace brimlo
