/*
 * Checks the colour helpers and then the TPen and TBrush wrappers, asking GDI what their handles
 * really describe. The tests pin down ownership: a wrapper has a handle of its own, replaces and
 * deletes it when a drawing property is written, and only copies the description of a handle given
 * from outside. Where a test sets a wrapper's handle to null, it puts the old one back before the
 * wrapper is destroyed. The last test repeats creation and replacement to expose leaks.
 */
#include "brimlo/graphics/color.h"

#include <gtest/gtest.h>

using brimlo::TBrush;
using brimlo::TPen;

TEST(Colors, ChannelsAndSystemColours) {
  // The first byte of MakeColor is blue in a COLORREF.
  COLORREF blue = brimlo::MakeColor(255, 0, 0);
  EXPECT_EQ(blue, RGB(0, 0, 255));
  EXPECT_EQ(brimlo::ColorBlue(blue), 255);
  EXPECT_EQ(brimlo::ColorRed(blue), 0);
  EXPECT_EQ(brimlo::ColorGreen(blue), 0);

  COLORREF mixed = brimlo::MakeColor(0x12, 0x34, 0x56);
  // A COLORREF is laid out as 0x00BBGGRR, so the first argument ends up in the highest of the
  // three bytes.
  EXPECT_EQ(mixed, COLORREF(0x123456));
  EXPECT_EQ(brimlo::ColorRed(mixed), 0x56);
  EXPECT_EQ(brimlo::ColorGreen(mixed), 0x34);
  EXPECT_EQ(brimlo::ColorBlue(mixed), 0x12);
  // Bits above the blue byte are no channel.
  EXPECT_EQ(brimlo::ColorBlue(0x7F00FF00), 0);

  // Any negative value names the system colour of its low byte.
  for (COLORREF c : {COLORREF(0x80000005), COLORREF(0xFFFFFF05), COLORREF(0xABCDEF05)})
    EXPECT_EQ(brimlo::ResolveColor(c), GetSysColor(COLOR_WINDOW)) << std::hex << c;
  // The top bit marks a system colour and the low byte is its index. Below, 0x7FFFFF05 has the low
  // byte of COLOR_WINDOW but a clear top bit, so it comes back unchanged.
  EXPECT_EQ(brimlo::ResolveColor(0x80000000 | COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE));
  for (COLORREF c : {COLORREF(0), COLORREF(0x123456), COLORREF(0x7FFFFF05)})
    EXPECT_EQ(brimlo::ResolveColor(c), c) << std::hex << c;
}

namespace {
// GetObject returns the number of bytes it stored. For a handle that is no plain pen the check
// fails and the zeroed structure is returned.
LOGPEN PenOf(HGDIOBJ h) {
  LOGPEN lp{};
  EXPECT_EQ(GetObjectA(h, sizeof lp, &lp), int(sizeof lp));
  return lp;
}
LOGBRUSH BrushOf(HGDIOBJ h) {
  LOGBRUSH lb{};
  EXPECT_EQ(GetObjectA(h, sizeof lb, &lb), int(sizeof lb));
  return lb;
}
}  // namespace

TEST(Pen, BuiltFromStyleThenColourAndRebuiltOnEveryWrite) {
  TPen pen(PS_DASH, RGB(1, 2, 3), 1);
  EXPECT_EQ(pen.GetMode(), R2_COPYPEN);
  LOGPEN lp = PenOf(pen.Handle);
  EXPECT_EQ(lp.lopnStyle, UINT(PS_DASH));
  EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
  EXPECT_EQ(lp.lopnWidth.x, 1);

  // The same value written twice still replaces (and deletes) the handle.
  for (int round = 0; round < 2; ++round) {
    HPEN old = pen.Handle;
    pen.SetColor(RGB(9, 8, 7));
    EXPECT_NE(pen.Handle, old);
    // GetObjectType gives 0 for a handle that no longer exists, which is how the deletion is
    // observed.
    EXPECT_EQ(GetObjectType(old), 0u) << "replaced pen not deleted";
  }
  pen.SetStyle(PS_SOLID);
  pen.SetWidth(4);
  lp = PenOf(pen.Handle);
  EXPECT_EQ(lp.lopnStyle, UINT(PS_SOLID));
  EXPECT_EQ(lp.lopnColor, RGB(9, 8, 7));
  EXPECT_EQ(lp.lopnWidth.x, 4);

  HPEN before = pen.Handle;
  pen.SetMode(R2_XORPEN);
  EXPECT_EQ(pen.GetMode(), R2_XORPEN);
  // The mode belongs to the device context and not to the GDI pen, so changing it needs no new
  // handle.
  EXPECT_EQ(pen.Handle, before);
}

TEST(Pen, HandleAndAssignCopyTheDescriptionIntoAPenOfItsOwn) {
  // Created outside the inner scope, so the check after it covers the wrapper's destructor as well
  // as SetHandle.
  HPEN outside = CreatePen(PS_DOT, 1, RGB(200, 10, 20));
  {
    TPen pen(PS_SOLID, 0, 1);
    pen.SetMode(R2_NOT);
    pen.SetHandle(outside);
    EXPECT_NE(pen.Handle, outside);
    EXPECT_EQ(pen.Style, PS_DOT);
    EXPECT_EQ(pen.Color, RGB(200, 10, 20));
    EXPECT_EQ(pen.Width, 1);

    TPen other(PS_DASHDOT, RGB(5, 5, 5), 3);
    pen.Assign(other);
    EXPECT_NE(pen.Handle, other.Handle);
    EXPECT_EQ(pen.Style, PS_DASHDOT);
    EXPECT_EQ(pen.Width, 3);
    EXPECT_EQ(pen.Mode, R2_NOT) << "Mode is not copied";

    HPEN own = pen.Handle;
    pen.SetHandle(nullptr);
    EXPECT_EQ(pen.Handle, own);
    // A source without a handle changes nothing.
    HPEN saved = other.Handle;
    other.Handle = nullptr;
    pen.Assign(other);
    // Restored so that the destructor of this wrapper can still delete its pen.
    other.Handle = saved;
    EXPECT_EQ(pen.Handle, own);
    EXPECT_EQ(pen.Style, PS_DASHDOT);
  }
  EXPECT_EQ(GetObjectType(outside), DWORD(OBJ_PEN)) << "the caller's pen stays the caller's";
  DeleteObject(outside);
}

TEST(Pen, ExtendedPenReadsAsZeroedDescription) {
  LOGBRUSH lb{BS_SOLID, RGB(255, 0, 0), 0};
  HPEN ext = ExtCreatePen(PS_GEOMETRIC | PS_SOLID, 5, &lb, 0, nullptr);
  ASSERT_NE(ext, nullptr);
  TPen pen(PS_DASH, RGB(1, 1, 1), 2);
  // The description of an extended pen does not fit a LOGPEN, so it is read as zeros: style
  // PS_SOLID, black, width 0. A usable pen is still built from that.
  pen.SetHandle(ext);
  EXPECT_EQ(pen.Color, 0u);
  EXPECT_EQ(pen.Style, 0);
  EXPECT_EQ(pen.Width, 0);
  EXPECT_NE(pen.Handle, nullptr);
  DeleteObject(ext);
}

TEST(Brush, BuiltFromPropertiesAndCopiedFromHandles) {
  TBrush brush(BS_SOLID, RGB(10, 20, 30), 0);
  LOGBRUSH lb = BrushOf(brush.Handle);
  EXPECT_EQ(lb.lbStyle, UINT(BS_SOLID));
  EXPECT_EQ(lb.lbColor, RGB(10, 20, 30));

  HBRUSH old = brush.Handle;
  // A solid brush ignores the hatch, yet writing it replaces the handle. The value is kept and
  // takes effect once the style becomes BS_HATCHED.
  brush.SetHatch(HS_CROSS);
  EXPECT_EQ(GetObjectType(old), 0u) << "replaced brush not deleted";
  brush.SetStyle(BS_HATCHED);
  lb = BrushOf(brush.Handle);
  EXPECT_EQ(lb.lbStyle, UINT(BS_HATCHED));
  EXPECT_EQ(lb.lbHatch, ULONG_PTR(HS_CROSS));

  HBRUSH outside = CreateHatchBrush(HS_DIAGCROSS, RGB(7, 8, 9));
  brush.SetHandle(outside);
  EXPECT_NE(brush.Handle, outside);
  EXPECT_EQ(brush.Style, BS_HATCHED);
  EXPECT_EQ(brush.Hatch, HS_DIAGCROSS);
  EXPECT_EQ(brush.Color, RGB(7, 8, 9));

  TBrush source(BS_SOLID, RGB(1, 2, 3), 0);
  brush.Assign(source);
  EXPECT_EQ(brush.Style, BS_SOLID);
  EXPECT_EQ(BrushOf(brush.Handle).lbColor, RGB(1, 2, 3));
  HBRUSH saved = source.Handle;
  source.Handle = nullptr;
  // Changed so that a copy made from the properties alone would be noticed: without a handle in
  // the source, 99 must not arrive.
  source.Color = RGB(99, 99, 99);
  brush.Assign(source);
  source.Handle = saved;
  EXPECT_EQ(brush.Color, RGB(1, 2, 3));

  // A pen is no brush: its description reads as zeros.
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  brush.SetHandle(reinterpret_cast<HBRUSH>(pen));
  EXPECT_EQ(brush.Color, 0u);
  EXPECT_EQ(brush.Style, 0);
  EXPECT_EQ(brush.Hatch, 0);

  // The caller's brush has survived SetHandle and the replacements that followed it.
  EXPECT_EQ(GetObjectType(outside), DWORD(OBJ_BRUSH));
  DeleteObject(outside);
  DeleteObject(pen);
}

// More cycles than Wine's GDI table holds: one leaked handle per cycle fails.
TEST(Churn, PensAndBrushes) {
  // A cycle creates four objects: one for each constructor and one for each property written. Both
  // wrappers are destroyed at the end of the cycle, so the number of live handles must not grow.
  for (int i = 0; i < 70000; ++i) {
    TPen pen(PS_SOLID, RGB(i & 0xFF, 0, 0), 1);
    pen.SetWidth(2);
    TBrush brush(BS_SOLID, RGB(0, i & 0xFF, 0), 0);
    brush.SetColor(RGB(0, 0, i & 0xFF));
    if (!pen.Handle || !brush.Handle) {
      ADD_FAILURE() << "creation failed at cycle " << i;
      break;
    }
  }
}
