/*
 * Checks font objects by reading back the GDI description of the font handle they hold. Property
 * writes change fields and build a new handle from them, while SetHandle goes the other way and
 * fills the fields from an outside font's description. A font with a window sends it WM_SETFONT
 * when the handle is rebuilt, and OnChange is called as well. The window tests watch both through
 * a message spy and the global change counter, which they clear before each step they measure.
 */
#include "brimlo/graphics/font.h"

#include "support.h"

#include <gtest/gtest.h>

#include <string>

using brimlo::TFont;
using testing_support::MessageSpy;

namespace {

// GetObjectA returns the number of bytes written, so a dead handle fails the check and yields a
// zeroed description. EXPECT is used because ASSERT cannot return from a function with a result.
LOGFONTA DescriptionOf(HFONT h) {
  LOGFONTA lf{};
  EXPECT_EQ(GetObjectA(h, sizeof lf, &lf), int(sizeof lf));
  return lf;
}

int Dpi() {
  HDC dc = GetDC(nullptr);
  int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  return dpi;
}

// The caller owns the returned font and must delete it. The face name is cut to 31 characters and
// a terminator.
HFONT MakeFont(LONG height, LONG weight, BYTE charSet = DEFAULT_CHARSET, const char* face = "Tahoma") {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = charSet;
  lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
  return CreateFontIndirectA(&lf);
}

int changes = 0;
TFont* changed = nullptr;
void HearChange(TFont* f) {
  ++changes;
  changed = f;
}

// The WM_SETFONT messages a window received, as font handles.
std::vector<HFONT> FontsSent(const MessageSpy& spy) {
  std::vector<HFONT> out;
  for (const auto& m : spy.Messages())
    if (m.msg == WM_SETFONT) {
      EXPECT_EQ(m.lParam, 1) << "redraw flag";
      out.push_back(reinterpret_cast<HFONT>(m.wParam));
    }
  return out;
}

// The window is declared before the spy because members are initialised in that order and the spy
// needs the handle. TearDown runs before the members are destroyed, so the window goes first.
struct FontWindow : ::testing::Test {
  HWND window = testing_support::MakePlainWindow(200, 100, false);
  MessageSpy spy{window};
  void SetUp() override {
    changes = 0;
    changed = nullptr;
  }
  void TearDown() override { DestroyWindow(window); }
};

}  // namespace

TEST(Font, NewFontIsEightPointTahoma) {
  // The expected heights hold only at 96 dpi, so another value ends the test here.
  ASSERT_EQ(Dpi(), 96) << "Wine's virtual screen";
  TFont font;
  EXPECT_EQ(font.GetSize(), 8);
  EXPECT_EQ(font.GetName(), "Tahoma");
  EXPECT_EQ(font.GetColor(), 0u);
  EXPECT_EQ(font.GetCharSet(), 0);
  EXPECT_EQ(font.GetWindow(), nullptr);
  LOGFONTA lf = DescriptionOf(font.Handle);
  // 8 points at 96 dpi are 8 * 96 / 72 = 10.67 pixels, rounded to 11. The minus sign asks GDI for
  // a character height rather than a cell height.
  EXPECT_EQ(lf.lfHeight, -11);
  EXPECT_EQ(lf.lfWeight, FW_NORMAL);
  EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
  EXPECT_STREQ(lf.lfFaceName, "Tahoma");
  EXPECT_EQ(lf.lfItalic, 0);

  font.SetSize(12);
  EXPECT_EQ(DescriptionOf(font.Handle).lfHeight, -16);
}

TEST(Font, PropertyWritesRebuildFromLowBytesAndDefaultCharSet) {
  TFont font;
  // 256 is 0x100, whose low byte is 0; 257 below has low byte 1 and turns italic on.
  font.SetItalic(256);
  EXPECT_EQ(DescriptionOf(font.Handle).lfItalic, 0) << "low byte only";
  font.SetItalic(257);
  font.SetUnderline(1);
  font.SetStrikeOut(0x100 | 1);
  font.SetBold(5);
  // The property keeps the 2, but the font is still built with DEFAULT_CHARSET.
  font.SetCharSet(2);
  EXPECT_EQ(font.GetCharSet(), 2);
  LOGFONTA lf = DescriptionOf(font.Handle);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_EQ(lf.lfStrikeOut, 1);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);

  // The colour is no part of the GDI font: the font stays. A new
  // description gives the old font back, deleted with its last user.
  HFONT old = font.Handle;
  font.SetColor(RGB(1, 2, 3));
  EXPECT_EQ(font.Handle, old);
  font.SetSize(13);
  EXPECT_NE(font.Handle, old);
  // GetObjectType gives 0 for a handle that no longer names a GDI object.
  EXPECT_EQ(GetObjectType(old), 0u) << "replaced font not deleted";

  // 40 bytes of name: the description gets the first 31, the property all.
  std::string longName(40, 'x');
  for (int i = 0; i < 40; ++i) longName[i] = static_cast<char>('A' + i % 26);
  font.SetName(longName.c_str());
  EXPECT_EQ(font.GetName(), longName);
  EXPECT_EQ(std::string(DescriptionOf(font.Handle).lfFaceName), longName.substr(0, 31));
  font.SetName(nullptr);
  EXPECT_EQ(font.GetName(), "");
}

TEST(Font, ReadingADescription) {
  ASSERT_EQ(Dpi(), 96);
  // At 96 dpi the size is -height * 72 / 96, so -16 gives 12 and -11 gives 8.25 before rounding.
  struct Case {
    LONG height, weight;
    int size, bold;
  } cases[] = {
      {-11, FW_NORMAL, 8, 0},  // 8.25 rounds down
      {-6, FW_NORMAL, 4, 0},   // 4.5 goes to the even neighbour
      {-10, FW_NORMAL, 8, 0},  // 7.5 goes to the even neighbour
      {-18, FW_NORMAL, 14, 0}, // 13.5 likewise
      {16, FW_NORMAL, -12, 0}, // a cell height reads as a negative size
      {-16, 600, 12, 1},       // anything but 400 is bold
      {-16, 0, 12, 1},
      {-16, FW_BOLD, 12, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    // Neither the charset nor the face is a new font's default, so matching fields must have been
    // read from this handle.
    HFONT outside = MakeFont(c.height, c.weight, SYMBOL_CHARSET, "Courier New");
    TFont font;
    font.SetHandle(outside);
    EXPECT_EQ(font.Size, c.size);
    EXPECT_EQ(font.Bold, c.bold);
    EXPECT_EQ(font.CharSet, SYMBOL_CHARSET);
    EXPECT_EQ(font.Name, "Courier New");
    EXPECT_NE(font.Handle, outside);
    // The copy keeps the description exactly.
    LOGFONTA lf = DescriptionOf(font.Handle);
    EXPECT_EQ(lf.lfHeight, c.height);
    EXPECT_EQ(lf.lfWeight, c.weight);
    EXPECT_EQ(lf.lfCharSet, SYMBOL_CHARSET);
    DeleteObject(outside);
    // The font made its own copy, so deleting the outside one leaves it alive.
    EXPECT_EQ(GetObjectType(font.Handle), DWORD(OBJ_FONT));
  }

  // Weight 600 is bold; the next write builds a plain bold font.
  HFONT semibold = MakeFont(-11, 600);
  TFont font;
  font.SetHandle(semibold);
  // Underline was already 0, yet the write rebuilds: the weight of 600 survives only as the bold
  // flag and comes back as 700.
  font.SetUnderline(0);
  EXPECT_EQ(DescriptionOf(font.Handle).lfWeight, FW_BOLD);
  DeleteObject(semibold);

  // No font: the zeroed description.
  HFONT gone = MakeFont(-11, 400);
  DeleteObject(gone);
  font.SetHandle(gone);
  // A deleted handle yields no description: height 0 gives size 0, and weight 0 counts as bold
  // because it is not 400.
  EXPECT_EQ(font.Size, 0);
  EXPECT_EQ(font.Bold, 1);
  EXPECT_EQ(font.Name, "");
  EXPECT_EQ(GetObjectType(font.Handle), DWORD(OBJ_FONT));
}

TEST_F(FontWindow, WindowHearsEveryRebuildAndOnChangeFollows) {
  TFont font;
  font.OnChange = HearChange;
  font.SetWindow(window);
  // Naming a window sends it the current font at once.
  EXPECT_EQ(FontsSent(spy), std::vector<HFONT>{font.Handle});
  EXPECT_EQ(changes, 0) << "naming the window is no change";

  spy.Clear();
  font.SetColor(RGB(255, 0, 0));  // no glyph changes, still a rebuild
  EXPECT_EQ(FontsSent(spy), std::vector<HFONT>{font.Handle});
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(changed, &font);

  spy.Clear();
  // A null handle is ignored: no message, no notice.
  font.SetHandle(nullptr);
  EXPECT_TRUE(FontsSent(spy).empty());
  EXPECT_EQ(changes, 1);

  HFONT outside = MakeFont(-20, 400);
  font.SetHandle(outside);
  EXPECT_EQ(FontsSent(spy), std::vector<HFONT>{font.Handle});
  EXPECT_EQ(changes, 2);
  DeleteObject(outside);

  // A real control takes the font.
  HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 50, 20, window, nullptr, nullptr, nullptr);
  font.SetWindow(edit);
  font.SetSize(14);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(edit, WM_GETFONT, 0, 0)), font.Handle);
  DestroyWindow(edit);
}

TEST_F(FontWindow, AssignCopiesIntoThisFontAndTellsOnlyItsOwnWindow) {
  HWND otherWindow = testing_support::MakePlainWindow(100, 100, false);
  MessageSpy otherSpy(otherWindow);
  TFont source;
  source.SetName("Courier New");
  source.SetColor(RGB(0, 0, 200));
  source.SetHandle(source.Handle);  // now holds weight/charset read back
  source.SetWindow(otherWindow);
  // Drops the message that SetWindow caused, so the count of 0 at the end covers just the
  // assignments.
  otherSpy.Clear();

  for (bool withHandle : {true, false}) {
    SCOPED_TRACE(withHandle);
    TFont dest;
    dest.SetWindow(window);
    dest.OnChange = HearChange;
    changes = 0;
    spy.Clear();
    HFONT saved = source.Handle;
    if (!withHandle) {
      // The fields are written directly, without setters, so nothing is rebuilt. The source then
      // has a new description and no handle, and Assign must build a font from the fields.
      source.Handle = nullptr;
      source.Size = 20;
      source.Italic = 1;
    }
    dest.Assign(source);
    // Gives the source its font back, both for the comparison below and so that the source still
    // holds it when it is destroyed.
    source.Handle = saved;
    EXPECT_EQ(dest.Window, window);
    EXPECT_EQ(dest.OnChange, &HearChange);
    EXPECT_EQ(dest.Color, RGB(0, 0, 200));
    EXPECT_EQ(dest.Name, "Courier New");
    // The same description shares the source's font; another one does not.
    EXPECT_EQ(dest.Handle == source.Handle, withHandle);
    EXPECT_EQ(FontsSent(spy), std::vector<HFONT>{dest.Handle});
    EXPECT_EQ(changes, 1);
    LOGFONTA lf = DescriptionOf(dest.Handle);
    EXPECT_STREQ(lf.lfFaceName, "Courier New");
    if (withHandle) {
      EXPECT_EQ(dest.Size, 8);
      EXPECT_EQ(lf.lfHeight, -11);
    } else {
      EXPECT_EQ(dest.Size, 20);
      // 20 * 96 / 72 = 26.67, rounded to 27.
      EXPECT_EQ(lf.lfHeight, -27);
      EXPECT_EQ(lf.lfItalic, 1);
    }
  }
  EXPECT_EQ(otherSpy.Count(WM_SETFONT), 0) << "the source's window is not told";
  // Detaches the source first, so that it does not keep naming a destroyed window.
  source.SetWindow(nullptr);
  DestroyWindow(otherWindow);
}

TEST(Churn, Fonts) {
  // A process can hold at most 65,536 GDI handles, so one font leaked per cycle would make
  // creation fail before the loop ends.
  for (int i = 0; i < 70000; ++i) {
    TFont font;
    font.SetBold(i & 1);
    // Sizes run from 9 to 408 and so never meet the default 8.
    font.SetSize(9 + i % 400);  // a font of its own each cycle, not only the shared default
    if (!font.Handle) {
      ADD_FAILURE() << "creation failed at cycle " << i;
      break;
    }
  }
}
