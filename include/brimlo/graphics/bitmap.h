// Bitmaps: loading by name, copies, opaque and masked drawing, the 24-bit BMP
// writer, the two canvas operations that draw a bitmap, and TGraphicSet.
#pragma once

#include <windows.h>

#include "brimlo/graphics/cursor.h"

namespace brimlo {

struct TCanvas;

// A device-independent picture with its transparency mask, loaded from a file
// or resource, drawn, copied and saved as a BMP file.
struct TBitmap {
  // The record, in order.
  int BitsPerPixel = 0;
  int Width = 16;
  int Height = 16;
  int Transparent = 0;
  COLORREF TransparentColor = 0;
  HBITMAP Mask = nullptr;
  HBITMAP Handle = nullptr;
  void* Owner = nullptr;  // the embedding object, for its OnChange
  void (*OnChange)(TBitmap*) = nullptr;  // after each load, copy or Handle write
  TCanvas* Canvas = nullptr;  // made by the first GetCanvas, owned

  TBitmap() = default;
  // The bitmap owns Handle and Mask and deletes both.
  ~TBitmap();
  // A copy would share the handles it deletes; Assign makes an independent one.
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  // Size, depth and transparent colour are read from the image first.
  int GetBitsPerPixel();
  void SetBitsPerPixel(int value) { BitsPerPixel = value; }  // See GetBitsPerPixel.
  // Width and Height: the image's size (for a bitmap without an image, the
  // size its canvas makes one of).
  int GetWidth();
  void SetWidth(int value) { Width = value; }
  int GetHeight();
  void SetHeight(int value) { Height = value; }
  // The colour of the pixels that the transparent draws leave out: the top-
  // left pixel's after every load or copy.
  COLORREF GetTransparentColor();
  void SetTransparentColor(COLORREF value) { TransparentColor = value; }
  // 0 or 1: with 1, LoadFromFile and LoadFromResource load with
  // LR_LOADTRANSPARENT.
  int GetTransparent() const { return Transparent; }
  void SetTransparent(int value) { Transparent = value; }
  // The mask of the transparent pixels (owned).
  HBITMAP GetMask() const { return Mask; }
  // Hands the caller's mask to the bitmap; the one it replaces is deleted.
  void SetMask(HBITMAP value);
  // The image (owned).
  HBITMAP GetHandle() const { return Handle; }
  // Hands the caller's bitmap to the object: it is deleted with the object or
  // when replaced, so the caller must not delete it.
  void SetHandle(HBITMAP value);

  // The canvas that draws into this bitmap's image off the screen, made on
  // first use (null only when memory runs out). It holds no device context
  // between operations, so the bitmap can be drawn elsewhere at any time;
  // drawing marks no new transparent pixels and sends no OnChange.
  TCanvas* GetCanvas();

  // Reads BitsPerPixel, Width, Height and TransparentColor from the image
  // again.
  void Refresh();
  // Marks the pixels of TransparentColor in a new Mask (1 where the pixel has
  // that colour); the image itself is left as it is. dc null means the
  // screen.
  void MakeMask(HDC dc = nullptr);

  // A file or resource that cannot be read as a bitmap leaves no image and is
  // reported as FailureFileRead. Names are in the process code page, any
  // character that a file name can hold (UTF-8 under the manifest).
  // LoadFromFile answers whether it loaded an image.
  bool LoadFromFile(const char* name);
  void LoadFromResource(const char* name);  // See LoadFromFile.
  // The executable's bitmap resource of that name, else the file.
  void Load(const char* name);
  // Writes a 24-bit BMP; nothing at all when there is no image. The file is
  // written beside the target first and replaces it only once complete: when
  // writing fails (a full disk, a read-only folder or file) the old file is
  // intact, the new one is gone and FailureFileWrite is reported. Answers
  // whether the file was written: false also for no image, and for one too
  // large for the format's 32-bit sizes (neither is reported).
  bool SaveToFile(const char* name);

  // Takes a copy of source's image (AssignHandle); a source without an image
  // changes nothing.
  void Assign(const TBitmap& source);
  // Takes a copy of h's pixels; h stays the caller's.
  void AssignHandle(HBITMAP h);

  // Copies the image to dc at x, y.
  void Draw(HDC dc, int x, int y);
  // Copies the image to dc, stretched to width by height.
  void StretchDraw(HDC dc, int x, int y, int width, int height);
  // Draws the image at x, y, leaving out the pixels that Mask marks.
  void DrawTransparent(HDC dc, int x, int y);
  // DrawTransparent, stretched to width by height.
  void StretchDrawTransparent(HDC dc, int x, int y, int width, int height);

 private:
  // Stores a new image and deletes the one it replaces.
  void Replace(HBITMAP image);
  // Refresh, mask and notice after the image was replaced.
  void Changed(bool notify);
  void Blit(HDC dc, int x, int y, int width, int height, bool stretch, HBITMAP source, DWORD rop);
  void BlitTransparent(HDC dc, int x, int y, int width, int height, bool stretch);
};

// Draw the bitmap on the canvas's window, inside one drawing bracket; nothing
// without an owner.
void DrawBitmap(TCanvas& canvas, int x, int y, TBitmap& bitmap);
// The same with the transparent pixels left out.
void DrawBitmapTransparent(TCanvas& canvas, int x, int y, TBitmap& bitmap);

// One bitmap, icon and cursor whose change notices reach the set's own
// OnChange, with LastChanged telling which member it was.
struct TGraphicSet {
  // LastChanged values.
  static constexpr int ChangedBitmap = 0;
  static constexpr int ChangedIcon = 1;
  static constexpr int ChangedCursor = 2;

  // The record, in order.
  int LastChanged = ChangedBitmap;
  TIcon Icon;
  TCursor Cursor;
  TBitmap Bitmap;
  void (*OnChange)(TGraphicSet* set, void* member) = nullptr;  // after a change of any member, with that member

  TGraphicSet();
  // The members go in reverse order: Bitmap, Cursor, then Icon.
  ~TGraphicSet() = default;
  // The members point back at their set, so a copy is made by assignment only.
  TGraphicSet(const TGraphicSet&) = delete;
  // Member by member: each member's Assign notifies through this set's
  // forwarding, then OnChange is copied last.
  TGraphicSet& operator=(const TGraphicSet& source);
};

}  // namespace brimlo
