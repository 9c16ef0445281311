// A system image list of equally sized small images, with an optional window
// that is redrawn when the images change how they look.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "brimlo/graphics/bitmap.h"
#include "brimlo/graphics/cursor.h"

namespace brimlo {

// A list of images of one size, each with its mask (the common controls' image
// list).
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

  // A window that is repainted after every change of the list.
  HWND GetWindow() const { return Window; }
  void SetWindow(HWND value);
  // The images' size, Width by Height in pixels.
  int GetWidth() const { return Width; }
  // A new image size empties the list.
  void SetWidth(int value);
  // The images' height; a new one empties the list too.
  int GetHeight() const { return Height; }
  void SetHeight(int value);
  // The colour drawn behind the images' transparent pixels (CLR_NONE: none),
  // read from the list.
  COLORREF GetBkColor();
  void SetBkColor(COLORREF value);
  // How many images the list holds; the setter changes nothing.
  int GetCount();
  void SetCount(int) {}

  // Yield the new image's index, or -1.
  int Add(const TBitmap& image, const TBitmap& mask);
  // Adds the images of image, the pixels of maskColor transparent.
  void AddMasked(const TBitmap& image, COLORREF maskColor);
  // Adds an icon; its index, or -1.
  int AddIcon(const TIcon& icon);
  // Adds a cursor; its index, or -1.
  int AddCursor(const TCursor& cursor);
  // Removes the image at index; false when there is none.
  BOOL Delete(int index);
  // Removes every image.
  void Clear();

  // Give destination a copy of the list's whole image (or mask) store, in
  // which all images stand side by side; index only has to name an image.
  TBitmap& GetBitmap(TBitmap& destination, int index);
  TBitmap& GetMask(TBitmap& destination, int index);  // The same for the masks.
  // The extracted handle belongs to no one.
  TIcon& GetIcon(TIcon& destination, int index);
  TCursor& GetCursor(TCursor& destination, int index);  // The same as a cursor.

  // Draws the image at index on dc at x, y, with DrawStyle | ImageStyle; false
  // when it cannot.
  BOOL Draw(int index, HDC dc, int x, int y);
  // Draw, within width by height, with a background and a foreground (blend)
  // colour (ImageList_DrawEx).
  BOOL DrawEx(int index, HDC dc, int x, int y, int width, int height, COLORREF background,
              COLORREF foreground);

 private:
  void Redraw();
  IMAGEINFO InfoOf(int index);
};

}  // namespace brimlo
