// Each churn runs with all but Room free slots of the GDI table held, and
// runs more cycles than that: a cycle that leaks one handle makes a creation
// fail before the end. The room measured before and after shows rarer leaks.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "handle_room.h"
#include "brimlo/graphics/imagelist.h"

using namespace bitmap_fixtures;
using brimlo::TBitmap;
using brimlo::TImageList;
using testing_support::GdiHeadroom;
using testing_support::GdiReserve;

namespace {

constexpr int Room = 1000;
constexpr int Cycles = 2 * Room;
// The first cycles fill the system's caches (resources, the image list class).
constexpr int WarmUp = 20;
// Caches may still hold a few objects more or less at the end.
constexpr int Slack = 8;

// Runs `cycle` (which returns whether it worked) WarmUp times, then Cycles
// times in the reserved table; expects every cycle to work and the room to stay.
template <class Cycle>
void ChurnInReservedTable(Cycle cycle) {
  for (int i = 0; i < WarmUp; ++i) ASSERT_TRUE(cycle()) << "in warm-up cycle " << i;
  GdiReserve reserve(Room);
  const int before = GdiHeadroom();
  ASSERT_GE(before, Room - Slack);
  int failed = -1;
  for (int i = 0; i < Cycles && failed < 0; ++i)
    if (!cycle()) failed = i;
  EXPECT_EQ(failed, -1) << "a cycle failed: the table ran out";
  EXPECT_GE(GdiHeadroom(), before - Slack);
}

}  // namespace

TEST(Churn, BitmapsReleaseWhatTheyMake) {
  HBITMAP target = MakeBitmap(16, 16, 32, Pattern);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, target);
  TBitmap source;
  source.SetHandle(MakeBitmap(6, 4, 32, Pattern));
  ChurnInReservedTable([&] {
    TBitmap b;
    b.LoadFromResource("REDCORNER");
    const bool loaded = b.Handle && b.Mask;
    b.Assign(source);  // replaces the loaded image and its mask
    b.Draw(dc, 0, 0);
    b.DrawTransparent(dc, 4, 0);
    return loaded && b.Handle && b.Mask && b.Width == 6;
  });
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(target);
}

TEST(Churn, ImageListsReleaseWhatTheyMake) {
  TBitmap image, noMask;
  image.SetHandle(MakeBitmap(16, 16, 32, Pattern));
  brimlo::TIcon icon;
  HBITMAP target = MakeBitmap(16, 16, 32, Pattern);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, target);
  ChurnInReservedTable([&] {
    TImageList list;
    list.AddMasked(image, 0);
    list.Add(image, noMask);
    list.AddIcon(icon);
    const bool drawn = list.Draw(2, dc, 0, 0);
    const bool filled = list.GetCount() == 3;
    list.Recreate();
    list.AddMasked(image, 0);
    return drawn && filled && list.GetCount() == 1;
  });
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(target);
}
