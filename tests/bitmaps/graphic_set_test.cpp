/*
 * Checks that a graphic set passes on the changes of its icon, cursor and bitmap through one
 * OnChange and notes in LastChanged which member reported last: 0 for the bitmap, 1 for the icon,
 * 2 for the cursor. The listeners append what they receive to g_heard, which the tests clear
 * before the step they look at and compare afterwards. The second test assigns one whole set to
 * another and checks the notices, the handles and the members' owners.
 */
#include <gtest/gtest.h>

#include <functional>

#include "fixtures.h"
#include "brimlo/graphics/bitmap.h"

using namespace bitmap_fixtures;
using brimlo::TBitmap;
using brimlo::TGraphicSet;

namespace {

struct Heard {
  TGraphicSet* set;
  void* member;
  int lastChanged;  // as the set had it when it called
};
std::vector<Heard> g_heard;
// LastChanged is read during the call, so a set that updated it only after calling OnChange would
// fail the comparison.
void Listen(TGraphicSet* set, void* member) { g_heard.push_back({set, member, set->LastChanged}); }
void OtherListener(TGraphicSet* set, void* member) { Listen(set, member); }

}  // namespace

TEST(GraphicSet, MembersReportThroughTheSet) {
  TGraphicSet set;
  EXPECT_EQ(set.LastChanged, 0);
  set.OnChange = Listen;
  struct Case {
    const char* name;
    std::function<void()> change;
    void* member;  // null: no notice expected
    int lastChanged;
  };
  // The rows run in order on one set: the last row expects LastChanged to be still 2, as
  // Cursor.Assign left it.
  const Case cases[] = {
      {"Cursor.Load", [&] { set.Cursor.Load("no such cursor.cur"); }, &set.Cursor, 2},
      {"Icon handle write", [&] { set.Icon.SetHandle(LoadIconA(nullptr, IDI_APPLICATION)); }, &set.Icon, 1},
      {"Bitmap load", [&] { set.Bitmap.LoadFromResource("REDCORNER"); }, &set.Bitmap, 0},
      {"Cursor.Assign", [&] { set.Cursor.Assign(brimlo::TCursor()); }, &set.Cursor, 2},
      // A bitmap's Handle write tells nobody, so the set does not hear it.
      {"Bitmap handle write", [&] { set.Bitmap.SetHandle(MakeBitmap(2, 2, 32, Pattern)); }, nullptr, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_heard.clear();
    c.change();
    if (!c.member) {
      EXPECT_TRUE(g_heard.empty());
    } else {
      ASSERT_EQ(g_heard.size(), 1u);
      EXPECT_EQ(g_heard[0].set, &set);
      EXPECT_EQ(g_heard[0].member, c.member);
      EXPECT_EQ(g_heard[0].lastChanged, c.lastChanged);
    }
    EXPECT_EQ(set.LastChanged, c.lastChanged);
  }
}

TEST(GraphicSet, AssignmentGoesMemberByMember) {
  for (bool withBitmap : {true, false}) {
    SCOPED_TRACE(withBitmap ? "source with a bitmap" : "source without a bitmap");
    TGraphicSet source;
    source.Icon.SetHandle(LoadIconA(nullptr, IDI_APPLICATION));
    source.Cursor.SetHandle(LoadCursorA(nullptr, IDC_CROSS));
    if (withBitmap) source.Bitmap.LoadFromResource("REDCORNER");
    // Differs from both values expected in dest (0 and 2), so those can only come from the member
    // notices and not from a copied LastChanged.
    source.LastChanged = 1;
    source.OnChange = OtherListener;

    TGraphicSet dest;
    dest.OnChange = Listen;
    g_heard.clear();
    dest = source;
    // The previous OnChange hears every member, in order; OnChange is copied last.
    std::vector<void*> members = {&dest.Icon, &dest.Cursor};
    if (withBitmap) members.push_back(&dest.Bitmap);
    ASSERT_EQ(g_heard.size(), members.size());
    for (size_t i = 0; i < members.size(); ++i) {
      EXPECT_EQ(g_heard[i].set, &dest);
      EXPECT_EQ(g_heard[i].member, members[i]);
      // Position 0 (icon) expects 1, position 1 (cursor) expects 2 and position 2 (bitmap) expects
      // 0.
      EXPECT_EQ(g_heard[i].lastChanged, int(i == 2 ? 0 : i + 1));
    }
    EXPECT_EQ(dest.LastChanged, withBitmap ? 0 : 2);
    EXPECT_EQ(dest.OnChange, &OtherListener);
    // Icon and cursor end up sharing the source's handles, while a bitmap gets a handle of its own
    // with equal pixels.
    EXPECT_EQ(dest.Icon.Handle, source.Icon.Handle);
    EXPECT_EQ(dest.Cursor.Handle, source.Cursor.Handle);
    if (withBitmap) {
      EXPECT_NE(dest.Bitmap.Handle, source.Bitmap.Handle);
      EXPECT_EQ(PixelsOf(dest.Bitmap.Handle), PixelsOf(source.Bitmap.Handle));
    } else {
      EXPECT_EQ(dest.Bitmap.Handle, nullptr);
    }
    // The members still report to their own set.
    EXPECT_EQ(dest.Cursor.Owner, &dest);
    EXPECT_EQ(dest.Bitmap.Owner, &dest);
    g_heard.clear();
    dest.Icon.Load("no such icon.ico");
    ASSERT_EQ(g_heard.size(), 1u);
    EXPECT_EQ(g_heard[0].set, &dest);
    EXPECT_EQ(g_heard[0].member, &dest.Icon);
  }
}
