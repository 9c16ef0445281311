/*
 * Checks how a bitmap object holds, saves, loads, copies, draws and releases a GDI image, together
 * with the one-bit mask that marks the pixels of its top-left colour. Images come in through
 * SetHandle, a load or a copy; the tests then read back pixels or file bytes and compare them with
 * values worked out separately from a pattern or the red-corner table. Ownership decides who
 * cleans up: SetHandle gives the bitmap away, while AssignHandle copies it and leaves the caller
 * to delete its own. Change notices land in globals shared by the tests, so a test that counts
 * them makes a Noticed first and then installs CountNotice.
 */
#include "brimlo/graphics/bitmap.h"

#include <gtest/gtest.h>

#include <functional>

#include "fixtures.h"
#include "brimlo/graphics/canvas.h"
#include "support.h"

using namespace bitmap_fixtures;
using brimlo::TBitmap;

namespace {

// CountNotice carries no state of its own, so what it saw has to live in globals: how many notices
// came, and which bitmap sent the last one.
int g_notices = 0;
TBitmap* g_noticed = nullptr;
void CountNotice(TBitmap* b) {
  ++g_notices;
  g_noticed = b;
}

// Constructing one clears what an earlier test or loop pass recorded. It has no destructor that
// resets anything, so the counts can still be read after the bitmap under test is gone.
struct Noticed {
  Noticed() {
    g_notices = 0;
    g_noticed = nullptr;
  }
};

// The mask MakeMask makes: 1 (white) exactly where the image has its corner
// colour. The image itself keeps every pixel.
std::vector<COLORREF> MaskFor(const std::vector<COLORREF>& px) {
  // The corner colour is px[0], which is read only inside the loop, so an empty image gives an
  // empty mask. For red, blue, red the result is white, black, white.
  std::vector<COLORREF> out;
  for (COLORREF c : px) out.push_back(c == px[0] ? RGB(255, 255, 255) : 0);
  return out;
}

// Bytes in one stored row: three per pixel, rounded up to a multiple of 4. Width 1 gives (3 + 3) &
// ~3 = 4, width 4 gives 15 & ~3 = 12, and width 5 gives 18 & ~3 = 16.
int Stride(int w) { return (w * 3 + 3) & ~3; }

}  // namespace

// The fields and the getters disagree here on purpose: Width and Height start at 16, while
// GetWidth and GetHeight report 0 as long as there is no image to measure.
TEST(Bitmap, NewBitmapHasNoImage) {
  TBitmap b;
  EXPECT_EQ(b.Width, 16);
  EXPECT_EQ(b.Height, 16);
  EXPECT_EQ(b.GetHandle(), nullptr);
  EXPECT_EQ(b.GetMask(), nullptr);
  EXPECT_EQ(b.GetWidth(), 0);  // read from the (missing) image
  EXPECT_EQ(b.GetHeight(), 0);
  EXPECT_EQ(b.GetBitsPerPixel(), 0);
}

TEST(BitmapSave, RowsArePaddedAndStoredBottomUp) {
  struct Case {
    int w, h;
    size_t fileSize;
  };
  // Each size is 54 header bytes plus stride times height: 54 + 12 * 2 = 78, 54 + 12 * 4 = 102, 54
  // + 4 * 3 = 66 and 54 + 16 * 1 = 70. Width 4 is the case that needs no padding.
  const Case cases[] = {{3, 2, 78}, {4, 4, 102}, {1, 3, 66}, {5, 1, 70}};
  const std::string path = TempPath("brimlo_rows.bmp");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    TBitmap b;
    // The new bitmap belongs to b from here on, so the test does not delete it.
    b.SetHandle(MakeBitmap(c.w, c.h, 32, Pattern));
    // The pixels as they were made: the Handle write keeps them.
    const auto px = Expected(c.w, c.h, Pattern);

    // A file left by the previous case must not stand in for one that this save failed to write.
    std::remove(path.c_str());
    EXPECT_TRUE(b.SaveToFile(path.c_str()));
    const auto f = ReadFileBytes(path);
    ASSERT_EQ(f.size(), c.fileSize);
    EXPECT_EQ(f[0], 'B');
    EXPECT_EQ(f[1], 'M');
    EXPECT_EQ(Le32(f, 2), c.fileSize);
    EXPECT_EQ(Le32(f, 6), 0u);  // both reserved words
    // The pixels start right after the 14-byte file header and the 40-byte info header.
    EXPECT_EQ(Le32(f, 10), 54u);
    EXPECT_EQ(Le32(f, 14), 40u);
    EXPECT_EQ(Le32(f, 18), uint32_t(c.w));
    // The height is stored as a positive number, which in this format means that the bottom row
    // comes first; the loop below relies on that order.
    EXPECT_EQ(Le32(f, 22), uint32_t(c.h));
    EXPECT_EQ(Le16(f, 26), 1u);
    // The 32-bit image is written with 24 bits a pixel, so no colour table comes between the
    // headers and the pixels.
    EXPECT_EQ(Le16(f, 28), 24u);
    EXPECT_EQ(Le32(f, 30), 0u);
    EXPECT_EQ(Le32(f, 34), c.fileSize - 54);
    for (size_t at = 38; at < 54; ++at) EXPECT_EQ(f[at], 0) << "header byte " << at;

    const int s = Stride(c.w);
    for (int row = 0; row < c.h; ++row) {
      const int y = c.h - 1 - row;  // bottom row first
      // Rows are a stride apart, not w * 3. In the 3 x 2 case the row at offset 54 is y = 1 and
      // the one at 54 + 12 = 66 is y = 0.
      const unsigned char* p = &f[54 + size_t(row) * s];
      for (int x = 0; x < c.w; ++x) {
        const COLORREF want = px[size_t(y) * c.w + x];
        // A stored pixel is blue, green, red, so the red byte is the third one and the order is
        // turned round for RGB.
        EXPECT_EQ(RGB(p[3 * x + 2], p[3 * x + 1], p[3 * x]), want) << "x " << x << " y " << y;
      }
      // Padding must be zero rather than leftover buffer contents. At width 3 this looks at bytes
      // 9 to 11 of the row.
      for (int pad = c.w * 3; pad < s; ++pad) EXPECT_EQ(p[pad], 0) << "pad of row " << row;
    }
  }
  std::remove(path.c_str());
}

// Compares whole files byte for byte with what PerPixelBmp builds from the same image, so headers,
// padding and the conversion from each source depth are covered together.
TEST(BitmapSave, MatchesThePerPixelWriter) {
  // Bitmaps that differ from the screen's depth cannot be selected into a
  // screen context as device-dependent bitmaps, so those depths are DIB sections.
  struct Kind {
    const char* name;
    int bits;
    // A function rather than a handle, because every size needs a new bitmap and b takes over the
    // one it is given.
    HBITMAP (*make)(int w, int h);
  };
  const Kind kinds[] = {
      {"32-bpp DDB", 32, [](int w, int h) { return MakeBitmap(w, h, 32, Pattern); }},
      {"32-bpp DIB", 32, [](int w, int h) { return MakeDib(w, h, 32, Pattern); }},
      {"24-bpp DIB", 24, [](int w, int h) { return MakeDib(w, h, 24, Pattern); }},
      {"16-bpp DIB", 16, [](int w, int h) { return MakeDib(w, h, 16, Pattern); }},
      {"1-bpp DDB", 1,
       [](int w, int h) { return MakeBitmap(w, h, 1, [](int x, int y) { return Checks(x, y, 1); }); }},
  };
  const std::string path = TempPath("brimlo_ref.bmp");
  for (const Kind& k : kinds) {
    // 1365 x 150 goes to the file in strips of 64 rows (the writer's buffer
    // is 256 KiB), the last one shorter, each row with a byte of padding.
    for (auto [w, h] : {std::pair{1, 1}, {7, 5}, {8, 3}, {33, 17}, {64, 2}, {1365, 150}}) {
      // At width 1365 a row is 4095 pixel bytes plus 1 of padding, 4096 in all. 64 rows then fill
      // the 256 KiB buffer exactly, and 150 rows split into strips of 64, 64 and 22.
      SCOPED_TRACE(std::string(k.name) + " " + std::to_string(w) + "x" + std::to_string(h));
      TBitmap b;
      b.SetHandle(k.make(w, h));
      // Guards the case itself: if the system made a bitmap of another depth, the comparison would
      // pass without testing the conversion it is named after.
      ASSERT_EQ(b.GetBitsPerPixel(), k.bits);
      std::remove(path.c_str());
      b.SaveToFile(path.c_str());
      EXPECT_EQ(ReadFileBytes(path), PerPixelBmp(b.GetHandle()));
    }
  }
  std::remove(path.c_str());
}

TEST(BitmapSave, WritesTheImageSizeNotTheFields) {
  TBitmap b;
  b.SetHandle(MakeBitmap(3, 2, 32, Pattern));
  // Fields an application wrote must not make the writer read outside the image.
  b.SetWidth(100000);
  b.SetHeight(-7);
  const std::string path = TempPath("brimlo_fields.bmp");
  b.SaveToFile(path.c_str());
  const auto f = ReadFileBytes(path);
  // 54 + 12 * 2 bytes, the size for the real 3 x 2 image; one computed from the written fields
  // would be far off.
  ASSERT_EQ(f.size(), 78u);
  EXPECT_EQ(Le32(f, 18), 3u);
  EXPECT_EQ(Le32(f, 22), 2u);
  std::remove(path.c_str());
}

TEST(BitmapSave, MakesNoFileWithoutImageOrWritablePath) {
  const std::string path = TempPath("brimlo_none.bmp");
  // No image: an existing file is left alone, none is made.
  {
    // The content shows whether the save opened the file at all: opening it for writing would
    // already have emptied it, even if nothing was written afterwards.
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("keep", f);
    std::fclose(f);
  }
  TBitmap empty;
  EXPECT_FALSE(empty.SaveToFile(path.c_str()));
  const auto kept = ReadFileBytes(path);
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "keep");
  std::remove(path.c_str());
  EXPECT_FALSE(empty.SaveToFile(path.c_str()));
  EXPECT_FALSE(FileExists(path));

  TBitmap b;
  b.SetHandle(MakeBitmap(2, 2, 32, Pattern));
  // The directory does not exist, so the file cannot be created although the bitmap does have an
  // image to save.
  const std::string nowhere = TempPath("brimlo_no_such_dir\\x.bmp");
  EXPECT_FALSE(b.SaveToFile(nowhere.c_str()));
  EXPECT_FALSE(FileExists(nowhere));
  EXPECT_FALSE(b.SaveToFile(nullptr));  // the empty name: nothing, no crash
}

TEST(BitmapLoad, MasksThePixelsOfTheTopLeftColour) {
  const std::string file = BesideExe("red_corner.bmp");
  struct Case {
    const char* name;
    // Holds lambdas that capture the file name, which a plain function pointer could not. Checks
    // on a loader's return value sit inside the lambda, since not every way of loading is checked
    // for one.
    std::function<void(TBitmap&)> load;
  };
  const Case cases[] = {
      {"LoadFromFile", [&](TBitmap& b) { EXPECT_TRUE(b.LoadFromFile(file.c_str())); }},
      {"LoadFromResource", [](TBitmap& b) { b.LoadFromResource("REDCORNER"); }},
      {"Load finds the resource in any case", [](TBitmap& b) { b.Load("redcorner"); }},
      {"Load falls back to the file", [&](TBitmap& b) { b.Load(file.c_str()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Noticed n;
    TBitmap b;
    b.OnChange = CountNotice;
    c.load(b);
    ASSERT_NE(b.GetHandle(), nullptr);
    EXPECT_EQ(g_notices, 1);
    EXPECT_EQ(g_noticed, &b);
    EXPECT_EQ(b.TransparentColor, kRed);  // as the load's Refresh read it
    EXPECT_EQ(b.GetWidth(), kRedCornerWidth);
    EXPECT_EQ(b.GetHeight(), kRedCornerHeight);
    EXPECT_EQ(PixelsOf(b.GetHandle()), RedCorner()) << "loading keeps every pixel";
    BITMAP mask{};
    // GetObjectA returns 0 for a handle that names no object, so this also proves that there is a
    // mask before its depth is looked at.
    ASSERT_TRUE(GetObjectA(b.GetMask(), sizeof mask, &mask));
    EXPECT_EQ(mask.bmBitsPixel, 1);
    EXPECT_EQ(PixelsOf(b.GetMask()), MaskFor(RedCorner()));
    // A new Refresh reads the same corner: masking changed no pixel.
    EXPECT_EQ(b.GetTransparentColor(), kRed);
  }
}

TEST(BitmapLoad, TransparentAsksTheLoaderForTheWindowColour) {
  // The loader gives the palette entry of the first stored pixel, the
  // bottom-left one (blue here), the window colour; the mask still follows the
  // top-left colour.
  const std::string file = BesideExe("red_corner8.bmp");
  for (int transparent : {0, 1}) {
    for (bool fromFile : {true, false}) {
      SCOPED_TRACE(std::string(fromFile ? "file" : "resource") + " Transparent " +
                   std::to_string(transparent));
      // Starts from the same picture in both modes. Only with Transparent set do the blue pixels
      // turn into the window colour, which is asked from the system because it depends on the
      // user's settings.
      std::vector<COLORREF> want = RedCorner();
      if (transparent)
        for (COLORREF& c : want)
          if (c == RGB(0, 0, 255)) c = GetSysColor(COLOR_WINDOW);
      TBitmap b;
      // Has to come before the load: the flag changes how the loader builds the pixels.
      b.SetTransparent(transparent);
      if (fromFile)
        b.LoadFromFile(file.c_str());
      else
        b.LoadFromResource("REDCORNER8");
      ASSERT_NE(b.GetHandle(), nullptr);
      EXPECT_EQ(b.TransparentColor, kRed);
      EXPECT_EQ(PixelsOf(b.GetHandle()), want);
      EXPECT_EQ(PixelsOf(b.GetMask()), MaskFor(want));
      EXPECT_EQ(b.GetTransparent(), transparent);
    }
  }
}

TEST(BitmapLoad, FailedLoadLeavesNoImage) {
  const std::string garbage = TempPath("brimlo_garbage.bmp");
  {
    FILE* f = std::fopen(garbage.c_str(), "wb");
    std::fputs("BM this is no bitmap at all, just some bytes that follow the magic", f);
    std::fclose(f);
  }
  // Cut inside the file header. (Wine's loader accepts a file cut anywhere
  // after the size fields and makes up the missing rows.)
  const std::string cut = TempPath("brimlo_cut.bmp");
  {
    auto bytes = ReadFileBytes(BesideExe("red_corner.bmp"));
    // Ten bytes end inside the 14-byte file header, before the offset of the pixels.
    bytes.resize(10);
    FILE* f = std::fopen(cut.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  struct Case {
    const char* name;
    std::function<void(TBitmap&)> load;
  };
  const Case cases[] = {
      {"missing file", [](TBitmap& b) { EXPECT_FALSE(b.LoadFromFile("Z:\\no\\such\\image.bmp")); }},
      {"garbage file", [&](TBitmap& b) { EXPECT_FALSE(b.LoadFromFile(garbage.c_str())); }},
      {"cut short", [&](TBitmap& b) { EXPECT_FALSE(b.LoadFromFile(cut.c_str())); }},
      {"missing resource", [](TBitmap& b) { b.LoadFromResource("NOSUCHBITMAP"); }},
      {"Load of neither", [](TBitmap& b) { b.Load("nosuchbitmap.bmp"); }},
      {"null name", [](TBitmap& b) { b.Load(nullptr); }},
  };
  const COLORREF green = RGB(10, 200, 30);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Noticed n;
    TBitmap b;
    // Starts with a good image so that the failing load has something to drop. OnChange is set
    // only after this load, so its notice is not counted.
    b.LoadFromResource("REDCORNER");
    const HBITMAP previous = b.GetHandle();
    ASSERT_NE(previous, nullptr);
    b.OnChange = CountNotice;
    c.load(b);
    EXPECT_EQ(b.GetHandle(), nullptr);
    EXPECT_EQ(g_notices, 1);  // a failed load still notifies
    EXPECT_EQ(b.GetWidth(), 0);
    EXPECT_EQ(b.GetHeight(), 0);
    EXPECT_EQ(b.GetBitsPerPixel(), 0);
    // GetObjectType gives 0 for a handle that no longer names an object, which makes it usable on
    // a handle that was just deleted.
    EXPECT_EQ(GetObjectType(previous), 0u) << "the replaced image is released";

    // Nothing to draw and nothing to save.
    HDC dc = CreateCompatibleDC(nullptr);
    // A single colour that the drawing calls must leave alone: any pixel they touched would show
    // up among the 64 expected greens.
    HBITMAP target = MakeBitmap(8, 8, 32, [&](int, int) { return green; });
    HGDIOBJ old = SelectObject(dc, target);
    b.Draw(dc, 0, 0);
    b.DrawTransparent(dc, 0, 0);
    b.StretchDraw(dc, 0, 0, 8, 8);
    b.StretchDrawTransparent(dc, 0, 0, 8, 8);
    // The target has to leave the device context before PixelsOf reads it, because a bitmap can be
    // selected into only one context at a time.
    SelectObject(dc, old);
    DeleteDC(dc);
    EXPECT_EQ(PixelsOf(target), std::vector<COLORREF>(64, green));
    DeleteObject(target);
    const std::string out = TempPath("brimlo_failed.bmp");
    std::remove(out.c_str());
    b.SaveToFile(out.c_str());
    EXPECT_FALSE(FileExists(out));
  }
  std::remove(garbage.c_str());
  std::remove(cut.c_str());
}

TEST(BitmapCopy, AssignMakesAnIndependentCopy) {
  Noticed n;
  // Only its address matters, as an Owner value that can be recognised afterwards.
  int marker = 0;
  TBitmap b;
  b.SetTransparent(1);
  b.Owner = &marker;
  b.OnChange = CountNotice;
  std::vector<COLORREF> source;
  {
    TBitmap a;
    a.LoadFromResource("REDCORNER");
    source = PixelsOf(a.GetHandle());
    // Transparent, Owner and OnChange were set on b beforehand and differ from those of a, so the
    // checks at the end show that Assign copies the image and not these settings.
    b.Assign(a);
    EXPECT_NE(b.GetHandle(), a.GetHandle());
    EXPECT_EQ(PixelsOf(a.GetHandle()), source) << "the source is not changed";
  }
  // The source is gone; the copy lives on.
  ASSERT_NE(b.GetHandle(), nullptr);
  EXPECT_EQ(GetObjectType(b.GetHandle()), DWORD(OBJ_BITMAP));
  EXPECT_EQ(b.GetWidth(), kRedCornerWidth);
  EXPECT_EQ(b.GetHeight(), kRedCornerHeight);
  EXPECT_EQ(PixelsOf(b.GetHandle()), source);
  // Its mask is made afresh from the copy, whose pixels are the source's.
  EXPECT_EQ(PixelsOf(b.GetMask()), MaskFor(source));
  EXPECT_EQ(g_notices, 1);
  EXPECT_EQ(g_noticed, &b);
  EXPECT_EQ(b.GetTransparent(), 1);
  EXPECT_EQ(b.Owner, &marker);
  EXPECT_EQ(b.OnChange, &CountNotice);
}

TEST(BitmapCopy, NothingToCopyChangesNothing) {
  Noticed n;
  TBitmap b;
  b.LoadFromResource("REDCORNER");
  b.OnChange = CountNotice;
  // Both handles are kept because equal pixels would not be enough: an image replaced by an
  // identical copy would still be a change.
  const HBITMAP handle = b.GetHandle(), mask = b.GetMask();
  const auto pixels = PixelsOf(handle);

  TBitmap empty;
  b.Assign(empty);
  b.AssignHandle(nullptr);
  HBITMAP gone = MakeBitmap(2, 2, 32, Pattern);
  DeleteObject(gone);
  b.AssignHandle(gone);  // names no bitmap any more

  EXPECT_EQ(g_notices, 0);
  EXPECT_EQ(b.GetHandle(), handle);
  EXPECT_EQ(b.GetMask(), mask);
  EXPECT_EQ(PixelsOf(handle), pixels);
}

TEST(BitmapCopy, AssignHandleLeavesTheCallersBitmap) {
  const int w = 5, h = 3;
  // With a white corner the mask looks just like the monochrome image, with a black corner it is
  // the reverse. Using both catches a mask that is merely a copy of the image.
  auto whiteCorner = [](int x, int y) { return Checks(x, y, 1); };
  auto blackCorner = [](int x, int y) { return Checks(x, y, 0); };
  struct Case {
    const char* name;
    HBITMAP h;
    std::vector<COLORREF> pixels;
  };
  const Case cases[] = {
      {"32-bpp DDB", MakeBitmap(w, h, 32, Pattern), Expected(w, h, Pattern)},
      // Reports its own bits and bottom-up rows, which the copy must not take over.
      {"DIB section", MakeDib(w, h, 32, Pattern), Expected(w, h, Pattern)},
      // The mask marks the corner colour, black or white, in monochrome too.
      {"monochrome, black corner", MakeBitmap(w, h, 1, blackCorner), Expected(w, h, blackCorner)},
      {"monochrome, white corner", MakeBitmap(w, h, 1, whiteCorner), Expected(w, h, whiteCorner)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Confirms the picture before the copy is made, so a later mismatch points to AssignHandle and
    // not to the fixture.
    ASSERT_EQ(PixelsOf(c.h), c.pixels);
    {
      Noticed n;
      TBitmap b;
      b.OnChange = CountNotice;
      b.AssignHandle(c.h);
      EXPECT_EQ(g_notices, 1);
      EXPECT_NE(b.GetHandle(), c.h);
      EXPECT_EQ(b.GetWidth(), w);
      EXPECT_EQ(b.GetHeight(), h);
      EXPECT_EQ(PixelsOf(b.GetHandle()), c.pixels);
      EXPECT_EQ(PixelsOf(b.GetMask()), MaskFor(c.pixels));
    }
    // Checked after b is gone: had b kept the handle instead of a copy, its destructor would have
    // deleted the caller's bitmap.
    EXPECT_EQ(GetObjectType(c.h), DWORD(OBJ_BITMAP)) << "still the caller's";
    EXPECT_EQ(PixelsOf(c.h), c.pixels);
    DeleteObject(c.h);
  }
}

TEST(BitmapCopy, HandleWriteHandsTheBitmapOver) {
  Noticed n;
  HBITMAP first = MakeBitmap(4, 3, 32, Pattern);
  HBITMAP second = MakeBitmap(6, 2, 32, Pattern);
  HBITMAP secondMask = nullptr;
  {
    TBitmap b;
    b.OnChange = CountNotice;
    b.SetHandle(first);
    // The very same handle comes back, unlike after AssignHandle, which makes a copy.
    EXPECT_EQ(b.GetHandle(), first);
    EXPECT_EQ(b.GetWidth(), 4);
    // The image itself keeps its pixels.
    EXPECT_EQ(PixelsOf(first), Expected(4, 3, Pattern));
    const HBITMAP firstMask = b.GetMask();
    ASSERT_NE(firstMask, nullptr);

    b.SetHandle(first);  // the same image again is kept, not released
    EXPECT_EQ(GetObjectType(first), DWORD(OBJ_BITMAP));

    b.SetHandle(second);
    EXPECT_EQ(GetObjectType(first), 0u) << "a replaced image is released";
    EXPECT_EQ(GetObjectType(firstMask), 0u) << "and so is its mask";
    EXPECT_EQ(b.GetWidth(), 6);
    // Fetched while b still exists, so that the check after the scope can tell whether the
    // destructor released the mask as well.
    secondMask = b.GetMask();
    EXPECT_EQ(g_notices, 0) << "a Handle write tells nobody";
  }
  EXPECT_EQ(GetObjectType(second), 0u) << "the bitmap deletes its image";
  EXPECT_EQ(GetObjectType(secondMask), 0u) << "and its mask";
}

TEST(BitmapDraw, OpaqueShowsTheImageAndTransparentShowsTheBackground) {
  const COLORREF bg = RGB(10, 200, 30);
  const int tw = 16, th = 10, x0 = 2, y0 = 3;
  enum Kind { Draw, StretchDraw, DrawTransparent, StretchDrawTransparent };
  struct Case {
    const char* name;
    Kind kind;
    int scale;
  };
  const Case cases[] = {{"Draw", Draw, 1},
                        {"StretchDraw", StretchDraw, 2},
                        {"DrawTransparent", DrawTransparent, 1},
                        {"StretchDrawTransparent", StretchDrawTransparent, 2}};
  TBitmap b;
  b.LoadFromResource("REDCORNER");
  const auto& original = RedCorner();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HBITMAP target = MakeBitmap(tw, th, 32, [&](int, int) { return bg; });
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, target);
    // The size drawn on the target; the plain draws use scale 1, so one set of expectations serves
    // all four kinds.
    const int sw = kRedCornerWidth * c.scale, sh = kRedCornerHeight * c.scale;
    switch (c.kind) {
      case Draw: b.Draw(dc, x0, y0); break;
      case StretchDraw: b.StretchDraw(dc, x0, y0, sw, sh); break;
      case DrawTransparent: b.DrawTransparent(dc, x0, y0); break;
      case StretchDrawTransparent: b.StretchDrawTransparent(dc, x0, y0, sw, sh); break;
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    const bool transparent = c.kind == DrawTransparent || c.kind == StretchDrawTransparent;
    std::vector<COLORREF> want;
    for (int y = 0; y < th; ++y)
      for (int x = 0; x < tw; ++x) {
        const bool inside = x >= x0 && x < x0 + sw && y >= y0 && y < y0 + sh;
        if (!inside) {
          want.push_back(bg);
          continue;
        }
        // Maps a target pixel back to its source pixel by dividing its offset by the scale. At
        // scale 2 the columns x0 + 2 and x0 + 3 both come from source column 1, so each source
        // pixel must appear as a 2 x 2 block.
        const size_t i = size_t((y - y0) / c.scale) * kRedCornerWidth + (x - x0) / c.scale;
        want.push_back(transparent && original[i] == kRed ? bg : original[i]);
      }
    EXPECT_EQ(PixelsOf(target), want);
    DeleteObject(target);
  }
}

TEST(CanvasBitmap, DrawsOnTheOwnersWindow) {
  HWND hwnd = testing_support::MakePlainWindow(200, 120, true);
  ASSERT_NE(hwnd, nullptr);
  // Lets the window finish its first painting, which could otherwise wipe out the drawing or
  // change the background after it was sampled.
  UpdateWindow(hwnd);
  testing_support::PumpFor(50);
  brimlo::TControl owner;
  owner.Handle = hwnd;  // destroyed with the control
  // Declared after owner and therefore destroyed before it, so the canvas does not outlive the
  // control it points to.
  brimlo::TCanvas canvas(&owner), unowned;
  TBitmap b;
  b.LoadFromResource("REDCORNER");

  HDC dc = GetDC(hwnd);
  const COLORREF bg = GetPixel(dc, 100, 60);
  // On a red background the opaque and the transparent drawing would look the same and the test
  // would prove nothing.
  ASSERT_NE(bg, kRed);
  brimlo::DrawBitmap(canvas, 10, 20, b);
  brimlo::DrawBitmapTransparent(canvas, 40, 20, b);
  brimlo::DrawBitmap(unowned, 70, 20, b);
  brimlo::DrawBitmapTransparent(unowned, 100, 20, b);
  // Reads an area from the window itself, row by row from the top left, in the same order as
  // RedCorner so that the lists compare directly.
  auto area = [&](int x0, int y0) {
    std::vector<COLORREF> out;
    for (int y = 0; y < kRedCornerHeight; ++y)
      for (int x = 0; x < kRedCornerWidth; ++x) out.push_back(GetPixel(dc, x0 + x, y0 + y));
    return out;
  };
  std::vector<COLORREF> opaque, transparent;
  for (COLORREF c : RedCorner()) {
    opaque.push_back(c);
    transparent.push_back(c == kRed ? bg : c);
  }
  EXPECT_EQ(area(10, 20), opaque);
  EXPECT_EQ(area(40, 20), transparent);
  const std::vector<COLORREF> untouched(opaque.size(), bg);
  EXPECT_EQ(area(70, 20), untouched) << "a canvas without an owner draws nothing";
  EXPECT_EQ(area(100, 20), untouched);
  ReleaseDC(hwnd, dc);
  if (HasFailure()) testing_support::SaveScreenshot(hwnd, "canvas_bitmap");
}
