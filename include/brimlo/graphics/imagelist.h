// A system image list of equally sized small images, with an optional window
// that is redrawn when the images change how they look.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "brimlo/graphics/bitmap.h"
#include "brimlo/graphics/cursor.h"

namespace brimlo {

struct TImageList {
  // The record, in order.
  HWND Window = nullptr;
  int Width = 16;
  int Height = 16;
  COLORREF BkColor = 0;
  int Count = 0;
  HIMAGELIST Handle = nullptr;  // owned
  int Grow = 4;
  UINT DrawStyle = 0;  // ILD_* flags, written directly; every draw and
  UINT ImageStyle = 0; // extraction passes DrawStyle | ImageStyle

  // Device-dependent colour with a mask.
  TImageList();
  ~TImageList();
  TImageList(const TImageList&) = delete;
  TImageList& operator=(const TImageList&) = delete;

  // An empty list of the current size, now with 32-bit colour and a mask.
  void Recreate();

  HWND GetWindow() const { return Window; }
  void SetWindow(HWND value);
  int GetWidth() const { return Width; }
  // A new image size empties the list.
  void SetWidth(int value);
  int GetHeight() const { return Height; }
  void SetHeight(int value);
  COLORREF GetBkColor();
  void SetBkColor(COLORREF value);
  int GetCount();
  void SetCount(int) {}

  // Yield the new image's index, or -1.
  int Add(const TBitmap& image, const TBitmap& mask);
  void AddMasked(const TBitmap& image, COLORREF maskColor);
  int AddIcon(const TIcon& icon);
  int AddCursor(const TCursor& cursor);
  BOOL Delete(int index);
  void Clear();

  // Give destination a copy of the list's whole image (or mask) store, in
  // which all images stand side by side; index only has to name an image.
  TBitmap& GetBitmap(TBitmap& destination, int index);
  TBitmap& GetMask(TBitmap& destination, int index);
  // The extracted handle belongs to no one.
  TIcon& GetIcon(TIcon& destination, int index);
  TCursor& GetCursor(TCursor& destination, int index);

  BOOL Draw(int index, HDC dc, int x, int y);
  BOOL DrawEx(int index, HDC dc, int x, int y, int width, int height, COLORREF background,
              COLORREF foreground);

 private:
  void Redraw();
  IMAGEINFO InfoOf(int index);
};

}  // namespace brimlo
