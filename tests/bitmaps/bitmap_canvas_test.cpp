// Drawing into a bitmap off the screen through its own canvas.
#include "brimlo/graphics/bitmap.h"
#include "brimlo/graphics/canvas.h"
#include "fixtures.h"

#include <gtest/gtest.h>

using namespace brimlo;
using bitmap_fixtures::PixelsOf;

namespace {

TEST(BitmapCanvas, DrawsIntoAWhiteImageOfTheBitmapsSizeAndHoldsNoDeviceContext) {
  TBitmap bitmap;
  bitmap.SetWidth(7);  // rows of an odd width are padded
  bitmap.SetHeight(5);
  TCanvas* canvas = bitmap.GetCanvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(bitmap.GetCanvas(), canvas);
  canvas->Pen.SetColor(RGB(0, 0, 255));
  canvas->Brush.SetColor(RGB(255, 0, 0));
  canvas->Rectangle(2, 1, 6, 4);  // blue frame, red inside
  canvas->Line(0, 4, 2, 4);
  ASSERT_NE(bitmap.GetHandle(), nullptr);
  EXPECT_EQ(canvas->DC, nullptr);
  EXPECT_EQ(bitmap.GetWidth(), 7);
  EXPECT_EQ(bitmap.GetHeight(), 5);

  // Reading the pixels selects the image into another device context, which
  // works only when the canvas let it go.
  const COLORREF W = RGB(255, 255, 255), B = RGB(0, 0, 255), R = RGB(255, 0, 0);
  const std::vector<COLORREF> expected = {
      W, W, W, W, W, W, W,  //
      W, W, B, B, B, B, W,  //
      W, W, B, R, R, B, W,  //
      W, W, B, B, B, B, W,  //
      B, B, W, W, W, W, W,  //
  };
  EXPECT_EQ(PixelsOf(bitmap.GetHandle()), expected);

  // Drawing again reaches the same image.
  HBITMAP image = bitmap.GetHandle();
  canvas->Line(0, 0, 1, 0);
  EXPECT_EQ(bitmap.GetHandle(), image);
  EXPECT_EQ(PixelsOf(image)[0], B);
}

TEST(BitmapCanvas, DrawsOnALoadedImageAndDrawsNothingWithoutASize) {
  TBitmap loaded;
  // The top-left pixel is the transparent colour that a copy may mark: keep
  // it apart from the rest.
  HBITMAP source = bitmap_fixtures::MakeBitmap(4, 4, 32, [](int x, int y) { return x + y ? RGB(0, 128, 0) : RGB(1, 2, 3); });
  loaded.AssignHandle(source);
  DeleteObject(source);
  loaded.GetCanvas()->Pen.SetColor(RGB(255, 255, 0));
  loaded.GetCanvas()->Line(0, 3, 4, 3);
  std::vector<COLORREF> pixels = PixelsOf(loaded.GetHandle());
  ASSERT_EQ(pixels.size(), 16u);
  EXPECT_EQ(pixels[1], RGB(0, 128, 0));
  EXPECT_EQ(pixels[12], RGB(255, 255, 0));
  EXPECT_EQ(pixels[15], RGB(255, 255, 0));

  for (int side : {0, -5}) {
    TBitmap empty;
    empty.SetWidth(side);
    EXPECT_FALSE(empty.GetCanvas()->BeginDraw());
    empty.GetCanvas()->Rectangle(0, 0, 3, 3);
    EXPECT_EQ(empty.GetHandle(), nullptr);
    EXPECT_EQ(empty.GetCanvas()->DC, nullptr);
  }
}

}  // namespace

TEST(BitmapCanvas, ClearFillsTheWholeImageAndFillRectTheRectangle) {
  TBitmap bitmap;
  bitmap.SetWidth(5);
  bitmap.SetHeight(3);
  TCanvas* canvas = bitmap.GetCanvas();
  canvas->Brush.SetColor(RGB(255, 0, 0));
  canvas->Clear(RGB(0, 0, 255));
  const COLORREF B = RGB(0, 0, 255), R = RGB(255, 0, 0);
  EXPECT_EQ(PixelsOf(bitmap.GetHandle()), std::vector<COLORREF>(15, B));
  canvas->FillRect(RECT{1, 1, 3, 3});
  const std::vector<COLORREF> expected = {
      B, B, B, B, B,  //
      B, R, R, B, B,  //
      B, R, R, B, B,  //
  };
  EXPECT_EQ(PixelsOf(bitmap.GetHandle()), expected);
}
