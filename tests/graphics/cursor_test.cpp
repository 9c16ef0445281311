/*
 * Checks cursor and icon objects against real Win32 handles: how a name resolves to a resource or
 * a file, which sizes and hot spots are read back, and who keeps a handle alive. The tests compare
 * the fields with the known measurements of a few probe images. Change notices land in static
 * counters, one set for cursors and one for icons, so a test resets them just before the step it
 * counts. Loaded handles outlive the objects that loaded them, so the sharing and bulk tests
 * destroy theirs explicitly.
 */
#include "brimlo/graphics/cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using brimlo::TCursor;
using brimlo::TIcon;

namespace {

// The images are copied beside the test executable.
std::string BesideExe(const char* file) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string dir(path);
  // The +1 keeps the separator: for C:\t\a.exe the last one is at index 4, so five characters
  // stay. With no separator, npos + 1 wraps to 0 and the bare file name results.
  return dir.substr(0, dir.find_last_of("\\/") + 1) + file;
}

// Hear has no object to write to, so its record is static. Each Kind gets its own pair, and icon
// notices leave the cursor count alone.
template <class Kind>
struct Notices {
  static int count;
  static Kind* last;
  static void Hear(Kind* k) {
    ++count;
    last = k;
  }
  static void Reset() {
    count = 0;
    last = nullptr;
  }
};
template <class Kind>
int Notices<Kind>::count = 0;
template <class Kind>
Kind* Notices<Kind>::last = nullptr;

using CursorNotices = Notices<TCursor>;
using IconNotices = Notices<TIcon>;

// A handle the system still knows as a cursor or icon.
bool IsLiveImage(HICON h) {
  ICONINFO info{};
  if (!GetIconInfo(h, &info)) return false;
  // GetIconInfo hands out new bitmaps that the caller must delete. A monochrome image has no
  // colour bitmap, hence the null checks.
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  return true;
}

}  // namespace

TEST(Cursor, ConstructedAsSystemImagesWithoutMeasurements) {
  TCursor cursor;
  EXPECT_EQ(cursor.Handle, LoadCursorA(nullptr, MAKEINTRESOURCEA(0x7F00)));
  EXPECT_EQ(cursor.Width, 0);
  EXPECT_EQ(cursor.Height, 0);
  EXPECT_EQ(cursor.HotSpotX, 0);
  EXPECT_EQ(cursor.HotSpotY, 0);
  EXPECT_EQ(cursor.Owner, nullptr);

  TIcon icon;
  EXPECT_EQ(icon.Handle, LoadIconA(nullptr, MAKEINTRESOURCEA(0x7F05)));
  EXPECT_NE(icon.Handle, nullptr);
  EXPECT_EQ(icon.Width, 0);
  // Sizes written to an icon do not stick, unlike a cursor's width, which the Assign test sets to
  // 5 and reads back.
  icon.SetWidth(40);
  icon.SetHeight(40);
  EXPECT_EQ(icon.GetWidth(), 0);
  EXPECT_EQ(icon.GetHeight(), 0);
}

TEST(Cursor, LoadFindsResourcesInAnyCaseAndMeasuresTheColourBitmap) {
  struct Case {
    const char* name;
    int width, height, hotX, hotY;
  } cases[] = {
      {"probecursor", 32, 32, 3, 7},
      {"PROBECURSOR", 32, 32, 3, 7},
      // Monochrome: no colour bitmap, so no size, but a hot spot.
      {"monoCURSOR", 0, 0, 4, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCursor cursor;
    cursor.OnChange = CursorNotices::Hear;
    CursorNotices::Reset();
    cursor.Load(c.name);
    EXPECT_NE(cursor.Handle, nullptr);
    // The constructor already supplied a non-null handle, so only a different one proves that Load
    // replaced it.
    EXPECT_NE(cursor.Handle, LoadCursorA(nullptr, MAKEINTRESOURCEA(0x7F00)));
    EXPECT_EQ(cursor.Width, c.width);
    EXPECT_EQ(cursor.Height, c.height);
    EXPECT_EQ(cursor.HotSpotX, c.hotX);
    EXPECT_EQ(cursor.HotSpotY, c.hotY);
    EXPECT_EQ(CursorNotices::count, 1);
    EXPECT_EQ(CursorNotices::last, &cursor);
  }

  TIcon icon;
  icon.OnChange = IconNotices::Hear;
  IconNotices::Reset();
  icon.Load("probeIcon");
  EXPECT_NE(icon.Handle, nullptr);
  EXPECT_EQ(icon.Width, 48);
  EXPECT_EQ(icon.Height, 48);
  EXPECT_EQ(IconNotices::count, 1);
  EXPECT_EQ(IconNotices::last, &icon);
}

TEST(Cursor, LoadFallsBackToFilesAndPrefersResources) {
  TCursor cursor;
  cursor.Load(BesideExe("probe.cur").c_str());
  EXPECT_EQ(cursor.Width, 32);
  EXPECT_EQ(cursor.HotSpotX, 3);
  EXPECT_EQ(cursor.HotSpotY, 7);
  // The object still holds width 32 from the load before, so the 0 below shows that a load clears
  // an old size.
  cursor.LoadFromFile(BesideExe("mono.cur").c_str());
  EXPECT_NE(cursor.Handle, nullptr);
  EXPECT_EQ(cursor.Width, 0);
  EXPECT_EQ(cursor.HotSpotX, 4);

  TIcon icon;
  icon.Load(BesideExe("probe.ico").c_str());
  EXPECT_EQ(icon.Width, 48);
  EXPECT_EQ(icon.Height, 48);

  // A file named like the resource, holding the monochrome image, in the
  // current directory: Load takes the resource.
  char oldDir[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, oldDir);
  char tempDir[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, tempDir);
  ASSERT_TRUE(SetCurrentDirectoryA(tempDir));
  // FALSE lets the copy overwrite a file left by an earlier run.
  ASSERT_TRUE(CopyFileA(BesideExe("mono.cur").c_str(), "ProbeCursor", FALSE));
  // Shows that the bare name does reach the file; otherwise the resource could win below merely
  // because the file was out of reach.
  cursor.LoadFromFile("ProbeCursor");
  EXPECT_EQ(cursor.HotSpotX, 4) << "the decoy file is readable";
  cursor.Load("ProbeCursor");
  EXPECT_EQ(cursor.Width, 32);
  EXPECT_EQ(cursor.HotSpotX, 3);
  DeleteFileA("ProbeCursor");
  SetCurrentDirectoryA(oldDir);
}

TEST(Cursor, UnknownNameGivesNoHandleNoSizesAndStillNotifies) {
  TCursor cursor;
  // Starts from a measured cursor, so the zeros below must come from the failed loads.
  cursor.Load("ProbeCursor");
  ASSERT_EQ(cursor.Width, 32);
  cursor.OnChange = CursorNotices::Hear;
  CursorNotices::Reset();
  for (const char* name : {"no such cursor", "", static_cast<const char*>(nullptr)}) {
    cursor.Load(name);
    EXPECT_EQ(cursor.Handle, nullptr);
    EXPECT_EQ(cursor.Width, 0);
    EXPECT_EQ(cursor.Height, 0);
    EXPECT_EQ(cursor.HotSpotX, 0);
    EXPECT_EQ(cursor.HotSpotY, 0);
  }
  // One notice for each of the three failed names, null included.
  EXPECT_EQ(CursorNotices::count, 3);

  TIcon icon;
  icon.Load("probeicon");
  icon.OnChange = IconNotices::Hear;
  IconNotices::Reset();
  icon.LoadFromResource("no such icon");
  EXPECT_EQ(icon.Handle, nullptr);
  EXPECT_EQ(icon.Width, 0);
  EXPECT_EQ(IconNotices::count, 1);
}

TEST(Cursor, AssignAndHandleShareWithoutReleasing) {
  HCURSOR shared;
  {
    TCursor source;
    source.Load("probecursor");
    shared = source.Handle;
    TCursor dest;
    // These writes come before OnChange is set and the counter reset, so the count of 1 belongs to
    // Assign alone.
    dest.SetWidth(5);
    dest.SetHotSpotY(6);
    int owner = 0;
    dest.Owner = &owner;
    dest.OnChange = CursorNotices::Hear;
    CursorNotices::Reset();
    dest.Assign(source);
    EXPECT_EQ(dest.Handle, shared);
    // Only the handle is taken over: the source measures 32 x 32 with hot spot 3,7, yet the target
    // keeps its own 5, 0, 0 and 6.
    EXPECT_EQ(dest.Width, 5);
    EXPECT_EQ(dest.Height, 0);
    EXPECT_EQ(dest.HotSpotX, 0);
    EXPECT_EQ(dest.HotSpotY, 6);
    EXPECT_EQ(dest.Owner, &owner);
    EXPECT_EQ(CursorNotices::count, 1);
    EXPECT_EQ(CursorNotices::last, &dest);

    // Replacing a handle leaves the old one alive.
    HCURSOR arrow = LoadCursorA(nullptr, MAKEINTRESOURCEA(0x7F00));
    dest.SetHandle(arrow);
    EXPECT_EQ(dest.GetHandle(), arrow);
    EXPECT_EQ(CursorNotices::count, 2);
    EXPECT_TRUE(IsLiveImage(shared));
    // Takes the shared handle back, so that both objects hold it when the scope ends.
    dest.Assign(source);
  }
  EXPECT_TRUE(IsLiveImage(shared)) << "destroying both holders keeps the shared handle";
  DestroyCursor(shared);

  HICON sharedIcon;
  {
    TIcon source, dest;
    source.Load("probeicon");
    sharedIcon = source.Handle;
    dest.OnChange = IconNotices::Hear;
    IconNotices::Reset();
    dest.Assign(source);
    EXPECT_EQ(dest.Handle, sharedIcon);
    EXPECT_EQ(dest.Width, 0);
    EXPECT_EQ(IconNotices::count, 1);
  }
  EXPECT_TRUE(IsLiveImage(sharedIcon));
  DestroyIcon(sharedIcon);
}

// Each load's query makes two bitmaps. The GDI table is filled up first
// but for a margin, so that keeping those bitmaps exhausts it within a few
// thousand loads. The cursors themselves are never released by the library,
// so the test destroys them.
TEST(Churn, LoadsReleaseTheQueryBitmaps) {
  std::vector<HGDIOBJ> filler;
  // Stops at the first refused pen; the bound only ends the loop on a system that never refuses.
  while (filler.size() < 1000000u) {
    HGDIOBJ pen = CreatePen(PS_SOLID, 1, 0);
    if (!pen) break;
    filler.push_back(pen);
  }
  ASSERT_GT(filler.size(), 4000u);
  // Leaves 3000 free slots. Two bitmaps kept per load would use them up after about 1500 of the
  // 4000 cycles.
  for (int i = 0; i < 3000; ++i) {
    DeleteObject(filler.back());
    filler.pop_back();
  }
  TCursor cursor;
  int failedAt = -1;
  for (int i = 0; i < 4000 && failedAt < 0; ++i) {
    cursor.LoadFromResource("probecursor");
    // A failed query shows up as a width other than 32, and the first such cycle ends the loop.
    if (cursor.Width != 32) failedAt = i;
    DestroyCursor(cursor.Handle);
  }
  // The last cycle destroyed this handle, so the object must not go on holding it.
  cursor.Handle = nullptr;
  for (HGDIOBJ pen : filler) DeleteObject(pen);
  EXPECT_EQ(failedAt, -1) << "measurement failed at cycle " << failedAt;
}
