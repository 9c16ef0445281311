/*
 * Exercises TImageList against the comctl32 list behind its Handle: creating and recreating it,
 * adding and deleting images, drawing, copying images out and repainting an attached window. The
 * usual test image is half red and half blue and is added with red as the mask colour, so
 * transparent and opaque areas can be told apart by colour. Expected values come from constants or
 * from the system's own view of the list, such as ImageList_GetImageInfo. g_notices counts
 * OnChange calls, so a test sets it to 0 before the step it counts.
 */
#include "brimlo/graphics/imagelist.h"

#include <gtest/gtest.h>

#include <functional>

#include "fixtures.h"
#include "support.h"

using namespace bitmap_fixtures;
using brimlo::TBitmap;
using brimlo::TImageList;

namespace {

const COLORREF kBlue = RGB(0, 0, 255), kGreen = RGB(10, 200, 30), kYellow = RGB(255, 255, 0);

// A 16 x 16 image: left half (with the corner) red, right half blue; red is
// the colour AddMasked is given.
void MakeHalves(TBitmap& b) {
  // Columns 0 to 7 are red and 8 to 15 blue, which makes the corner pixel (0, 0) red.
  b.SetHandle(MakeBitmap(16, 16, 32, [](int x, int) { return x < 8 ? kRed : kBlue; }));
}

// Pixels of a bitmap that may sit in another context (an image list's
// store), through GetDIBits, top row first, as COLORREFs.
std::vector<COLORREF> StorePixels(HBITMAP h) {
  BITMAP bm{};
  GetObjectA(h, sizeof bm, &bm);
  BITMAPINFO bi{};
  // The negative height asks for the top row first, and 32 bits per pixel leave no row padding, so
  // px maps straight onto rows of bmWidth entries whatever the depth of h.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), bm.bmWidth, -bm.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<RGBQUAD> px(size_t(bm.bmWidth) * bm.bmHeight);
  HDC screen = GetDC(nullptr);
  GetDIBits(screen, h, 0, bm.bmHeight, px.data(), &bi, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  std::vector<COLORREF> out;
  // RGBQUAD stores blue first and COLORREF red first, so the channels are picked by name to be
  // comparable with PixelsOf.
  for (const RGBQUAD& q : px) out.push_back(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
  return out;
}

// The creation flags of a list, where comctl32 exports the (undocumented)
// ImageList_GetFlags; Wine 8 does.
bool FlagsOf(HIMAGELIST list, UINT& flags) {
  using GetFlags = UINT(WINAPI*)(HIMAGELIST);
  auto get = reinterpret_cast<GetFlags>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("comctl32.dll"), "ImageList_GetFlags")));
  // False leaves flags untouched; callers then skip the flag checks instead of failing.
  if (!get) return false;
  flags = get(list);
  return true;
}

std::pair<int, int> IconSize(const TImageList& list) {
  int w = 0, h = 0;
  ImageList_GetIconSize(list.Handle, &w, &h);
  return {w, h};
}

// Shared by every instantiation of CountNotice, so it does not tell which object reported.
int g_notices = 0;
template <typename T>
void CountNotice(T*) {
  ++g_notices;
}

}  // namespace

TEST(ImageList, NewAndRecreatedLists) {
  TImageList list;
  EXPECT_EQ(list.GetWidth(), 16);
  EXPECT_EQ(list.GetHeight(), 16);
  EXPECT_EQ(list.Grow, 4);
  EXPECT_EQ(list.DrawStyle, 0u);
  EXPECT_EQ(list.ImageStyle, 0u);
  EXPECT_EQ(list.GetCount(), 0);
  ASSERT_NE(list.Handle, nullptr);
  EXPECT_EQ(IconSize(list), std::make_pair(16, 16));
  EXPECT_EQ(list.GetBkColor(), CLR_NONE);
  UINT flags = 0;
  // Decided once here and reused after Recreate, where the export must still be found.
  const bool haveFlags = FlagsOf(list.Handle, flags);
  if (haveFlags) {
    EXPECT_EQ(flags, UINT(ILC_COLORDDB | ILC_MASK));
  }

  TBitmap image;
  image.SetHandle(MakeBitmap(24, 24, 32, Pattern));
  // The size is set before the image is added because a new size empties the list.
  list.SetWidth(24);
  list.SetHeight(24);
  list.AddMasked(image, kRed);
  ASSERT_EQ(list.GetCount(), 1);
  list.Recreate();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(IconSize(list), std::make_pair(24, 24));
  if (haveFlags) {
    // Recreate may have replaced the handle, so it is read from the list again. The colour flag
    // expected now is ILC_COLOR32, where the new list had ILC_COLORDDB.
    ASSERT_TRUE(FlagsOf(list.Handle, flags));
    EXPECT_EQ(flags, UINT(ILC_COLOR32 | ILC_MASK));
  }
  // The new list's store is 32-bit whatever the screen is.
  list.AddMasked(image, kRed);
  IMAGEINFO info{};
  ASSERT_TRUE(ImageList_GetImageInfo(list.Handle, 0, &info));
  BITMAP bm{};
  GetObjectA(info.hbmImage, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 32);
}

TEST(ImageList, ImagesComeAndGo) {
  TImageList list;
  TBitmap image, noMask;
  MakeHalves(image);
  // Add returns the index of the new image. noMask is a bitmap without a handle, and the image is
  // still accepted.
  EXPECT_EQ(list.Add(image, noMask), 0);
  EXPECT_EQ(list.Add(image, image), 1);
  list.AddMasked(image, kRed);
  brimlo::TIcon icon;
  // The AddMasked call before took index 2, so the icon gets 3 and the cursor 4. Both objects are
  // newly constructed and still each take a slot.
  EXPECT_EQ(list.AddIcon(icon), 3);
  brimlo::TCursor cursor;
  EXPECT_EQ(list.AddCursor(cursor), 4);
  EXPECT_EQ(list.GetCount(), 5);

  // With five images the valid indices are 0 to 4, so 5 is the first one past the end. The
  // negative case is -2 because ImageList_Remove takes -1 as a request to remove all images.
  EXPECT_FALSE(list.Delete(5));
  EXPECT_FALSE(list.Delete(-2));
  EXPECT_EQ(list.GetCount(), 5);
  EXPECT_TRUE(list.Delete(1));
  EXPECT_EQ(list.GetCount(), 4);
  list.Clear();
  EXPECT_EQ(list.GetCount(), 0);
  // The Count field has to agree with what GetCount returns.
  EXPECT_EQ(list.Count, 0);

  // A new image size empties the list.
  list.AddMasked(image, kRed);
  list.AddMasked(image, kRed);
  list.SetWidth(32);
  EXPECT_EQ(list.GetCount(), 0);
  // Only the width was changed, so the height keeps its default of 16.
  EXPECT_EQ(IconSize(list), std::make_pair(32, 16));
  list.SetBkColor(kYellow);
  EXPECT_EQ(list.BkColor, kYellow);
  EXPECT_EQ(list.GetBkColor(), kYellow);
}

TEST(ImageList, DrawPassesBothStyleWords) {
  TImageList list;
  TBitmap image;
  MakeHalves(image);
  list.AddMasked(image, kRed);  // the left half is transparent
  list.SetBkColor(kYellow);  // shows there unless ILD_TRANSPARENT
  const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
  struct Case {
    const char* name;
    UINT drawStyle, imageStyle;
    COLORREF left, right;
    std::function<BOOL(TImageList&, HDC)> draw;
  };
  auto draw = [](TImageList& l, HDC dc) { return l.Draw(0, dc, 2, 2); };
  // Left and right are the colours expected in the two halves of the drawn image. The mask rows
  // expect white where the image is transparent and black where it is opaque, whichever of the two
  // style fields carries ILD_MASK.
  const Case cases[] = {
      {"ILD_NORMAL", 0, 0, kYellow, kBlue, draw},
      {"ILD_TRANSPARENT", ILD_TRANSPARENT, 0, kGreen, kBlue, draw},
      {"ILD_MASK as DrawStyle", ILD_MASK, 0, white, black, draw},
      {"ILD_MASK as ImageStyle", 0, ILD_MASK, white, black, draw},
      {"DrawEx without background", 0, 0, kGreen, kBlue,
       [](TImageList& l, HDC dc) { return l.DrawEx(0, dc, 2, 2, 0, 0, CLR_NONE, CLR_DEFAULT); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list.DrawStyle = c.drawStyle;
    list.ImageStyle = c.imageStyle;
    // A fresh green target for each row keeps one drawing from showing through in the next; green
    // in the left half then means that nothing was painted there.
    HBITMAP target = MakeBitmap(20, 20, 32, [](int, int) { return kGreen; });
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, target);
    EXPECT_TRUE(c.draw(list, dc));
    // PixelsOf selects the target into a context of its own, and a bitmap can be selected into
    // only one context at a time, so it has to leave dc first.
    SelectObject(dc, old);
    DeleteDC(dc);
    std::vector<COLORREF> want;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        // Drawn at (2, 2), the 16-pixel image covers 2 to 17 in both directions, and its colour
        // border at column 8 lands on x = 10.
        const bool inside = x >= 2 && x < 18 && y >= 2 && y < 18;
        want.push_back(!inside ? kGreen : x < 10 ? c.left : c.right);
      }
    EXPECT_EQ(PixelsOf(target), want);
    DeleteObject(target);
  }

  // An index that names no image draws nothing and says so.
  HBITMAP target = MakeBitmap(20, 20, 32, [](int, int) { return kGreen; });
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, target);
  list.DrawStyle = list.ImageStyle = 0;
  // The list holds one image, so index 1 is just past the end.
  EXPECT_FALSE(list.Draw(1, dc, 0, 0));
  EXPECT_FALSE(list.DrawEx(-1, dc, 0, 0, 0, 0, CLR_NONE, CLR_DEFAULT));
  SelectObject(dc, old);
  DeleteDC(dc);
  // 400 is 20 x 20: the whole target must still be green.
  EXPECT_EQ(PixelsOf(target), std::vector<COLORREF>(400, kGreen));
  DeleteObject(target);
}

TEST(ImageList, GetBitmapAndGetMaskCopyTheWholeStore) {
  TImageList list;
  TBitmap image;
  MakeHalves(image);
  // Three images make a store that holds more than the one asked for, so a copy of just a single
  // image would fail the size checks below if the store is larger than that.
  for (int i = 0; i < 3; ++i) list.AddMasked(image, kRed);
  IMAGEINFO info{};
  ASSERT_TRUE(ImageList_GetImageInfo(list.Handle, 2, &info));
  BITMAP store{};
  GetObjectA(info.hbmImage, sizeof store, &store);
  // Both snapshots are taken before any copying, so the later comparisons also show that the
  // copying did not alter the store.
  const auto storePixels = StorePixels(info.hbmImage);
  const auto maskPixels = StorePixels(info.hbmMask);

  g_notices = 0;
  TBitmap copy;
  copy.OnChange = CountNotice<TBitmap>;
  // The method returns the destination it was given, which lets callers chain on it.
  EXPECT_EQ(&list.GetBitmap(copy, 2), &copy);
  EXPECT_EQ(g_notices, 1);
  ASSERT_NE(copy.GetHandle(), nullptr);
  EXPECT_EQ(copy.GetWidth(), store.bmWidth);
  EXPECT_EQ(copy.GetHeight(), store.bmHeight);
  // The copy holds the store's pixels as they are; the store is unchanged.
  EXPECT_EQ(PixelsOf(copy.GetHandle()), storePixels);
  EXPECT_EQ(StorePixels(info.hbmImage), storePixels);

  TBitmap mask;
  list.GetMask(mask, 0);
  EXPECT_EQ(mask.GetWidth(), store.bmWidth);
  EXPECT_EQ(mask.GetHeight(), store.bmHeight);
  EXPECT_EQ(mask.GetBitsPerPixel(), 1);
  // The store's corner is transparent (1), so the copy's own mask is the store's.
  ASSERT_EQ(maskPixels[0], RGB(255, 255, 255));
  EXPECT_EQ(PixelsOf(mask.GetMask()), maskPixels);
  EXPECT_EQ(StorePixels(info.hbmMask), maskPixels);

  // An index that names no image leaves the destination alone.
  g_notices = 0;
  const HBITMAP kept = copy.GetHandle();
  // Valid indices are 0 to 2, so 3 and -1 lie just outside on either side.
  list.GetBitmap(copy, 3);
  list.GetMask(copy, -1);
  EXPECT_EQ(copy.GetHandle(), kept);
  EXPECT_EQ(g_notices, 0);
}

TEST(ImageList, GetIconAndGetCursorExtractAnImage) {
  TImageList list;
  TBitmap image;
  MakeHalves(image);
  list.AddMasked(image, kRed);
  brimlo::TIcon icon;
  brimlo::TCursor cursor;
  icon.OnChange = CountNotice<brimlo::TIcon>;
  cursor.OnChange = CountNotice<brimlo::TCursor>;
  struct Case {
    const char* name;
    std::function<HICON(int)> get;
  };
  // Each getter fills the captured object and hands back its Handle, so one loop can check icons
  // and cursors alike; HCURSOR and HICON are the same type.
  const Case cases[] = {
      {"icon", [&](int i) { return list.GetIcon(icon, i).Handle; }},
      {"cursor", [&](int i) { return list.GetCursor(cursor, i).Handle; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_notices = 0;
    HICON h = c.get(0);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(g_notices, 1);
    ICONINFO ii{};
    ASSERT_TRUE(GetIconInfo(h, &ii));
    BITMAP bm{};
    GetObjectA(ii.hbmColor, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 16);
    EXPECT_EQ(bm.bmHeight, 16);
    // GetIconInfo creates both bitmaps for the caller, who has to delete them.
    DeleteObject(ii.hbmColor);
    DeleteObject(ii.hbmMask);
    DestroyIcon(h);
    // No such image: the handle written is 0, and the write still notifies.
    EXPECT_EQ(c.get(1), nullptr);
    // The counter was not reset after the first call, so the second notice makes it 2.
    EXPECT_EQ(g_notices, 2);
  }
}

TEST(ImageList, RedrawsItsWindowOnlyAfterVisibleChanges) {
  HWND hwnd = testing_support::MakePlainWindow(100, 80, true);
  ASSERT_NE(hwnd, nullptr);
  // Lets the messages from creating and showing the window run before the update region is
  // examined.
  testing_support::PumpFor(30);
  TImageList list;
  TBitmap image, noMask;
  MakeHalves(image);
  brimlo::TIcon icon;
  brimlo::TCursor cursor;
  HBITMAP target = MakeBitmap(16, 16, 32, [](int, int) { return kGreen; });
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, target);
  struct Case {
    const char* name;
    bool redraws;
    std::function<void()> op;
  };
  // The rows share one list and depend on their order: the first attaches the window, AddMasked
  // provides the image that Draw, GetBitmap and GetIcon take at index 0, and the rows that remove
  // images come last. The Width and Height rows set the default 16 again and still expect a
  // redraw.
  const Case cases[] = {
      {"Window", true, [&] { list.SetWindow(hwnd); }},
      {"Width", true, [&] { list.SetWidth(16); }},
      {"Height", true, [&] { list.SetHeight(16); }},
      {"BkColor", true, [&] { list.SetBkColor(kYellow); }},
      {"AddMasked", true, [&] { list.AddMasked(image, kRed); }},
      {"Add", false, [&] { list.Add(image, noMask); }},
      {"AddIcon", false, [&] { list.AddIcon(icon); }},
      {"AddCursor", false, [&] { list.AddCursor(cursor); }},
      {"Draw", false, [&] { list.Draw(0, dc, 0, 0); }},
      {"DrawEx", false, [&] { list.DrawEx(0, dc, 0, 0, 0, 0, CLR_NONE, CLR_DEFAULT); }},
      {"GetBitmap", false, [&] { TBitmap b; list.GetBitmap(b, 0); }},
      {"GetIcon", false, [&] { brimlo::TIcon i; DestroyIcon(list.GetIcon(i, 0).Handle); }},
      {"reads", false, [&] { list.GetCount(); list.GetBkColor(); }},
      {"Delete", false, [&] { list.Delete(0); }},
      {"Clear", false, [&] { list.Clear(); }},
      {"Recreate", false, [&] { list.Recreate(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the update region, so whatever is found in it afterwards was put there by this row's
    // operation.
    ValidateRect(hwnd, nullptr);
    c.op();
    // GetUpdateRect returns nonzero while an area waits to be painted. No messages are pumped
    // between the operation and this check, so a pending paint is still visible here.
    EXPECT_EQ(GetUpdateRect(hwnd, nullptr, FALSE) != 0, c.redraws);
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(target);
  DestroyWindow(hwnd);
}
