// Wine's GDI handle table holds about 65,500 objects per process, so more
// cycles than that fail as soon as a cycle leaks one handle.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "brimlo/graphics/imagelist.h"

using namespace bitmap_fixtures;
using brimlo::TBitmap;
using brimlo::TImageList;

namespace {

// Whether the process can still make GDI objects.
bool CanStillMakeObjects() {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP b = CreateBitmap(4, 4, 1, 32, nullptr);
  const bool ok = dc && b;
  if (b) DeleteObject(b);
  if (dc) DeleteDC(dc);
  return ok;
}

}  // namespace

TEST(Churn, BitmapsReleaseWhatTheyMake) {
  HBITMAP target = MakeBitmap(16, 16, 32, Pattern);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, target);
  int failures = 0;
  TBitmap source;
  source.SetHandle(MakeBitmap(6, 4, 32, Pattern));
  for (int i = 0; i < 70000; ++i) {
    TBitmap b;
    b.LoadFromResource("REDCORNER");
    b.Assign(source);  // replaces the loaded image and its mask
    b.Draw(dc, 0, 0);
    b.DrawTransparent(dc, 4, 0);
    failures += !b.Handle || !b.Mask || b.Width != 6;
    if (failures) break;
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(target);
  EXPECT_EQ(failures, 0);
  EXPECT_TRUE(CanStillMakeObjects());
}

TEST(Churn, ImageListsReleaseWhatTheyMake) {
  TBitmap image, noMask;
  image.SetHandle(MakeBitmap(16, 16, 32, Pattern));
  brimlo::TIcon icon;
  HBITMAP target = MakeBitmap(16, 16, 32, Pattern);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, target);
  int failures = 0;
  for (int i = 0; i < 20000; ++i) {
    TImageList list;
    list.AddMasked(image, 0);
    list.Add(image, noMask);
    list.AddIcon(icon);
    list.Draw(2, dc, 0, 0);
    failures += list.GetCount() != 3;
    list.Recreate();
    list.AddMasked(image, 0);
    failures += list.GetCount() != 1;
    if (failures) break;
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(target);
  EXPECT_EQ(failures, 0);
  EXPECT_TRUE(CanStillMakeObjects());
}
