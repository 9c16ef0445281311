// What a control costs beside its window: the heap bytes of its record and
// of what it allocates, and the objects it makes only when asked for them.
#include <brimlo/brimlo.h>

#include "heap_use.h"
#include "support.h"

#include <gtest/gtest.h>

using namespace brimlo;

namespace {

constexpr int Count = 500;

HFONT Shown(HWND window) { return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)); }

}  // namespace

// The record keeps out of line what most controls never use and makes its
// font, cursor and popup menu on first use: a push button or an edit costs
// at most 128 bytes beside its window on 32-bit (103 measured), 192 on
// 64-bit, where every pointer is twice as large (171). A program's first
// thousand controls also grow the window table the library looks windows up
// in, by about 16 bytes a control, once (123 in all on 32-bit).
TEST(Footprint, APushButtonOrAnEditCostsLittleMoreThanItsWindow) {
  TForm form;
  form.SetParent(nullptr);
  const double limit = sizeof(void*) == 4 ? 128 : 192;
  // The first round grows what stays grown (the window table, the form's
  // child list, the classes): the rounds after it show what a control holds.
  bench::HeapAboveRaw<TButton>(form, L"Button", Count);
  EXPECT_LE(bench::HeapAboveRaw<TButton>(form, L"Button", Count), limit);
  EXPECT_LE(bench::HeapAboveRaw<TEdit>(form, L"Edit", Count), limit);
}

// Until a control asks for its font, cursor or popup menu it has none of its
// own: its window shows the one default font every such control shares and
// the arrow, a right click shows nothing, and one control's own font changes
// nobody else's window.
TEST(Footprint, FontCursorAndPopupMenuAreMadeOnlyWhenAskedFor) {
  TForm form;
  form.SetParent(nullptr);
  TButton a, b;
  TEdit edit;
  for (TControl* c : {a.AsControl(), b.AsControl(), edit.AsControl()}) c->SetParent(form.AsControl());
  const HFONT shared = Shown(a.GetHandle());
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(Shown(b.GetHandle()), shared);
  EXPECT_EQ(Shown(edit.GetHandle()), shared);
  EXPECT_EQ(a.Font.Made, nullptr);
  EXPECT_EQ(a.Cursor.Made, nullptr);
  EXPECT_EQ(a.PopupMenu.Made, nullptr);

  // The default font is TFont's defaults at the control's DPI.
  LOGFONTW lf{};
  ASSERT_EQ(GetObjectW(shared, sizeof lf, &lf), int(sizeof lf));
  EXPECT_STREQ(lf.lfFaceName, L"Tahoma");
  EXPECT_EQ(lf.lfHeight, -MulDiv(8, a.Control.GetLayoutDpi(), 72));

  // The cursor over the client area is the arrow, as a made TCursor's is.
  const LPARAM client = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
  SetCursor(nullptr);
  SendMessageW(a.GetHandle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(a.GetHandle()), client);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));
  EXPECT_EQ(a.Cursor.Made, nullptr);

  // Asked for, the font starts as the one shown and changes only its window.
  TFont& own = a.GetFont();
  EXPECT_EQ(own.Handle, shared);
  EXPECT_EQ(own.Window, a.GetHandle());
  own.SetSize(14);
  EXPECT_NE(Shown(a.GetHandle()), shared);
  EXPECT_EQ(Shown(a.GetHandle()), own.Handle);
  EXPECT_EQ(Shown(b.GetHandle()), shared);
  EXPECT_EQ(Shown(edit.GetHandle()), shared);

  // A popup menu made after the window still gets its commands.
  TMenuItem item;
  item.SetCaption("Go");
  static int clicks = 0;
  clicks = 0;
  item.OnClick = [](TMenuItem*) { ++clicks; };
  a.GetPopupMenu().Add(&item);
  EXPECT_EQ(a.GetPopupMenu().Window, a.GetHandle());
  SendMessageW(a.GetHandle(), WM_COMMAND, static_cast<WPARAM>(item.CommandId()), 0);
  EXPECT_EQ(clicks, 1);
  a.GetPopupMenu().Remove(&item);
}
