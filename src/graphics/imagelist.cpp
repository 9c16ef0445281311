/*
 * Wraps one system image list, held in Handle from construction to destruction, and passes
 * pictures between it and the library's bitmaps, icons and cursors. Setters store the property,
 * apply it to the list and then ask the attached window to repaint. Drawing and icon extraction
 * share the flags made from DrawStyle and ImageStyle.
 */
#include "brimlo/graphics/imagelist.h"
#include "lists/report.h"

namespace brimlo {

namespace {
constexpr UINT kConstructFlags = ILC_COLORDDB | ILC_MASK;  // 0xFF
constexpr UINT kRecreateFlags = ILC_COLOR32 | ILC_MASK;    // 0x21
}  // namespace

TImageList::TImageList() {
  Handle = Checked(ImageList_Create(Width, Height, kConstructFlags, Grow, Grow), FailureImageList);
}

TImageList::~TImageList() {
  if (Handle) ImageList_Destroy(Handle);
}

// Starts over with an empty list of the current Width, Height and Grow; the images held so far go
// with the old handle.
void TImageList::Recreate() {
  if (Handle) ImageList_Destroy(Handle);
  Handle = Checked(ImageList_Create(Width, Height, kRecreateFlags, Grow, Grow), FailureImageList);
}

void TImageList::Redraw() {
  // The test matters because RedrawWindow takes a null window to mean the desktop.
  if (Window) RedrawWindow(Window, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE);
}

void TImageList::SetWindow(HWND value) {
  Window = value;
  Redraw();
}

void TImageList::SetWidth(int value) {
  Width = value;
  // ImageList_SetIconSize also empties the list, so images must be added again after a change of
  // size.
  ImageList_SetIconSize(Handle, Width, Height);
  Redraw();
}

void TImageList::SetHeight(int value) {
  Height = value;
  ImageList_SetIconSize(Handle, Width, Height);
  Redraw();
}

COLORREF TImageList::GetBkColor() {
  BkColor = ImageList_GetBkColor(Handle);
  return BkColor;
}

void TImageList::SetBkColor(COLORREF value) {
  BkColor = value;
  ImageList_SetBkColor(Handle, value);
  Redraw();
}

int TImageList::GetCount() {
  Count = ImageList_GetImageCount(Handle);
  return Count;
}

int TImageList::Add(const TBitmap& image, const TBitmap& mask) {
  return ImageList_Add(Handle, image.Handle, mask.Handle);
}

void TImageList::AddMasked(const TBitmap& image, COLORREF maskColor) {
  ImageList_AddMasked(Handle, image.Handle, maskColor);
  Redraw();
}

// Index -1 makes ImageList_ReplaceIcon append instead of overwriting; the answer is the new
// image's index, or -1 on failure.
int TImageList::AddIcon(const TIcon& icon) { return ImageList_ReplaceIcon(Handle, -1, icon.Handle); }

int TImageList::AddCursor(const TCursor& cursor) {
  return ImageList_ReplaceIcon(Handle, -1, cursor.Handle);
}

// The system takes -1 for "every image": one removal names one image.
BOOL TImageList::Delete(int index) { return index >= 0 && ImageList_Remove(Handle, index); }

void TImageList::Clear() { ImageList_Remove(Handle, -1); }

// A bad index gives a zeroed record, so GetBitmap and GetMask then pass on a null handle. The
// bitmaps named in a filled record still belong to the image list.
IMAGEINFO TImageList::InfoOf(int index) {
  IMAGEINFO info{};
  if (!ImageList_GetImageInfo(Handle, index, &info)) info = IMAGEINFO{};
  return info;
}

TBitmap& TImageList::GetBitmap(TBitmap& destination, int index) {
  destination.AssignHandle(InfoOf(index).hbmImage);
  return destination;
}

TBitmap& TImageList::GetMask(TBitmap& destination, int index) {
  destination.AssignHandle(InfoOf(index).hbmMask);
  return destination;
}

TIcon& TImageList::GetIcon(TIcon& destination, int index) {
  destination.SetHandle(ImageList_GetIcon(Handle, index, DrawStyle | ImageStyle));
  return destination;
}

TCursor& TImageList::GetCursor(TCursor& destination, int index) {
  destination.SetHandle(ImageList_GetIcon(Handle, index, DrawStyle | ImageStyle));
  return destination;
}

BOOL TImageList::Draw(int index, HDC dc, int x, int y) {
  return ImageList_Draw(Handle, index, dc, x, y, DrawStyle | ImageStyle);
}

BOOL TImageList::DrawEx(int index, HDC dc, int x, int y, int width, int height,
                        COLORREF background, COLORREF foreground) {
  return ImageList_DrawEx(Handle, index, dc, x, y, width, height, background, foreground,
                          DrawStyle | ImageStyle);
}

}  // namespace brimlo
