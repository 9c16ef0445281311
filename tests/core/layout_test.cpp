/*
 * Checks where AlignChildren puts the children of a parent, first for a plain form and then for a
 * tab control, which keeps some space for its tabs and edges. Tops and bottoms take their strips
 * first, then lefts and rights share the height between them, and client children get the rest,
 * whatever the order in the list. List order only decides the places within one group. A layout
 * runs when SetAlign is called, when a child gets a parent, or by a direct call, and it also
 * stores results in records that have no window.
 */
#include "brimlo/core/control.h"

#include <gtest/gtest.h>

#include <memory>

#include "support.h"
#include "test_kinds.h"

using brimlo::TControl;
using testing_support::MessageSpy;
using testing_support::TTestButton;
using testing_support::PopupStyle;
using testing_support::Box;
using testing_support::ExpectPlaced;
using testing_support::RectInParent;
using testing_support::TTestWindow;

namespace {


// One button before layout and the box expected afterwards. The alignment is a plain int so that
// the table can also hold 6 and -1, which must act like AlignNone.
struct ChildSetup {
  int align;
  int width, height;  // own size; every child starts at 10,10
  bool visible;
  Box placed;  // where it must end up (its own box when untouched)
};

struct LayoutCase {
  const char* name;
  std::vector<ChildSetup> children;
};

// Children of the test buttons' default 10,10 origin.
Box Own(int w, int h) { return {10, 10, w, h}; }

// Boxes are left, top, width, height inside a 300 by 200 client area. In the third case the first
// left strip comes before the top strip in the list, yet starts at y 20 and is 200 - 20 - 30 = 150
// high. Of two right strips the last one takes the outer edge: 300 - 60 = 240, then 240 - 50 = 190
// for the one before it. A client child between strips of 50 and 60 is 300 - 50 - 60 = 190 wide,
// and a second one gets the same box. Hidden children take no space.
const LayoutCase kCases[] = {
    {"tops stack downwards",
     {{brimlo::AlignTop, 75, 20, true, {0, 0, 300, 20}},
      {brimlo::AlignTop, 75, 30, true, {0, 20, 300, 30}},
      {brimlo::AlignTop, 75, 40, true, {0, 50, 300, 40}}}},
    {"bottoms stack upwards",
     {{brimlo::AlignBottom, 75, 20, true, {0, 180, 300, 20}},
      {brimlo::AlignBottom, 75, 30, true, {0, 150, 300, 30}}}},
    {"lefts between a top and a bottom strip",
     {{brimlo::AlignLeft, 50, 25, true, {0, 20, 50, 150}},
      {brimlo::AlignTop, 75, 20, true, {0, 0, 300, 20}},
      {brimlo::AlignLeft, 60, 25, true, {50, 20, 60, 150}},
      {brimlo::AlignBottom, 75, 30, true, {0, 170, 300, 30}}}},
    {"rights read left to right in list order",
     {{brimlo::AlignRight, 50, 25, true, {190, 0, 50, 200}},
      {brimlo::AlignRight, 60, 25, true, {240, 0, 60, 200}}}},
    {"client children share what is left",
     {{brimlo::AlignClient, 75, 25, true, {50, 20, 190, 180}},
      {brimlo::AlignTop, 75, 20, true, {0, 0, 300, 20}},
      {brimlo::AlignLeft, 50, 25, true, {0, 20, 50, 180}},
      {brimlo::AlignRight, 60, 25, true, {240, 20, 60, 180}},
      {brimlo::AlignClient, 75, 25, true, {50, 20, 190, 180}}}},
    {"unaligned and hidden children are left alone",
     {{brimlo::AlignNone, 40, 15, true, Own(40, 15)},
      {6, 41, 16, true, Own(41, 16)},
      {-1, 42, 17, true, Own(42, 17)},
      {brimlo::AlignTop, 43, 40, false, Own(43, 40)},
      {brimlo::AlignTop, 75, 20, true, {0, 0, 300, 20}},
      {brimlo::AlignClient, 75, 25, false, Own(75, 25)}}},
};

}  // namespace

TEST(AlignChildren, PlacesEachGroupInItsOrder) {
  for (const LayoutCase& lc : kCases) {
    SCOPED_TRACE(lc.name);
    TTestWindow form(WS_POPUP | WS_VISIBLE, 300, 200);  // no frame: client 300 x 200
    form.Control.SetParent(nullptr);
    ASSERT_EQ(form.Control.GetClientWidth(), 300);
    ASSERT_EQ(form.Control.GetClientHeight(), 200);
    // The parent's child list holds pointers to the controls, so each button lives in its own
    // allocation; a growing vector of plain objects would move them.
    std::vector<std::unique_ptr<TTestButton>> buttons;
    for (const ChildSetup& setup : lc.children) {
      buttons.push_back(std::make_unique<TTestButton>());
      TControl& c = buttons.back()->Control;
      c.SetWidth(setup.width);
      c.SetHeight(setup.height);
      c.SetVisible(setup.visible);
      // Size and visibility are set first, so the window is created with them. All children join
      // before any is aligned, which makes list order the table's order.
      c.SetParent(&form.Control);
    }
    // Each Align setter lays the parent out again; the last pass counts.
    for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->Control.SetAlign(lc.children[i].align);
    for (size_t i = 0; i < buttons.size(); ++i) {
      SCOPED_TRACE(i);
      ExpectPlaced(buttons[i]->Control, lc.children[i].placed);
    }
  }
}

// The strips need 150 + 100 = 250 of the 200 available. The bottom one still starts at 200 - 100 =
// 100 and overlaps the top one, and the left strip begins at 150 with a height of 200 - 150 - 100
// = -50. Negative sizes are stored as computed.
TEST(AlignChildren, NothingIsClampedAndWindowlessChildrenAreStored) {
  TTestWindow form(WS_POPUP | WS_VISIBLE, 300, 200);
  form.Control.SetParent(nullptr);
  // Records without windows: judged by their stored Visible, geometry stored.
  TControl top("", "", "", 0, 0, 10, 150, WS_VISIBLE, 0, nullptr);
  TControl bottom("", "", "", 0, 0, 10, 100, WS_VISIBLE, 0, nullptr);
  TControl left("", "", "", 5, 5, 30, 10, WS_VISIBLE, 0, nullptr);
  TControl hidden("", "", "", 5, 5, 30, 10, 0, 0, nullptr);
  // AddChild only links the records; no window creation is tried for them.
  for (TControl* c : {&top, &bottom, &left, &hidden}) form.Control.AddChild(c);
  top.Align = brimlo::AlignTop;
  bottom.Align = brimlo::AlignBottom;
  left.Align = brimlo::AlignLeft;
  hidden.Align = brimlo::AlignLeft;
  // The Align fields were written directly, so this is the single pass that places them.
  form.Control.AlignChildren();
  EXPECT_EQ(top.Top, 0);
  EXPECT_EQ(bottom.Top, 100);
  EXPECT_EQ(bottom.Width, 300);
  EXPECT_EQ(left.Left, 0);
  EXPECT_EQ(left.Top, 150);
  EXPECT_EQ(left.Height, -50);
  EXPECT_EQ(hidden.Left, 5);
  EXPECT_EQ(hidden.Height, 10);
  // The list holds addresses of locals, so they are taken out before these go out of scope.
  for (TControl* c : {&top, &bottom, &left, &hidden}) form.Control.RemoveChild(c);
}

// A child counts as hidden by its own visibility: the children of a form
// that is not shown yet are in place when it shows.
TEST(AlignChildren, ChildrenOfAHiddenParentAreLaidOutToo) {
  TTestWindow form(WS_POPUP, 300, 200);
  form.Control.SetParent(nullptr);
  ASSERT_FALSE(IsWindowVisible(form.Control.Handle));
  TTestButton b;
  b.Control.SetParent(&form.Control);
  b.Control.SetAlign(brimlo::AlignClient);
  ExpectPlaced(b.Control, {0, 0, 300, 200});
  // Reads the button's own style bit, since IsWindowVisible would be false for any child of a
  // hidden form.
  EXPECT_TRUE(GetWindowLongA(b.Control.Handle, GWL_STYLE) & WS_VISIBLE);
}

namespace {

// A real tab control hosted by a plain window, with one tab whose item
// rectangle is read back for the expected insets.
struct TabHost {
  HWND host = testing_support::MakePlainWindow(400, 300);
  TControl hostRecord;
  // Stored in mixed case: the comparison ignores it.
  TControl tab{"SysTabControl32", "sysTABcontrol32", "", 10, 10, 320, 220, WS_CHILD | WS_VISIBLE, 0, nullptr};
  RECT item{};
  TabHost() {
    // The host window must be known to the record first; without it SetParent could not create the
    // tab control, which is a child window.
    hostRecord.SetHandle(host);
    tab.SetParent(&hostRecord);
  }
  void AddTab() {
    TCITEMA ti{};
    ti.mask = TCIF_TEXT;
    // The structure's text pointer is not const because it also serves for reading; inserting only
    // reads from it.
    ti.pszText = const_cast<char*>("First");
    SendMessageA(tab.Handle, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&ti));
    // The rectangle is in the tab control's client coordinates, the same ones its children are
    // placed in.
    SendMessageA(tab.Handle, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
  }
  ~TabHost() {
    hostRecord.Handle = nullptr;  // destroyed here, with the tab control inside
    DestroyWindow(host);
  }
};

}  // namespace

// The area starts 2 below the first tab, leaves 4 free at the left and bottom, and 6 at the right.
// With a client size of 320 by 220 and a tab ending at 20, the top strip covers 22 to 42 and the
// client child becomes 4, 42, 310, 174. A left strip of 30 then moves the client child to x 34
// with width 280.
TEST(AlignChildren, TabControlParentInsetsTheArea) {
  TabHost t;
  ASSERT_NE(t.tab.Handle, nullptr);
  t.AddTab();
  ASSERT_GT(t.item.bottom, 0) << "the tab control reports no item rectangle";
  int cw = t.tab.GetClientWidth(), ch = t.tab.GetClientHeight();
  int areaTop = t.item.bottom + 2;

  TTestButton top, left, client;
  top.Control.SetHeight(20);
  left.Control.SetWidth(30);
  for (TTestButton* b : {&top, &left, &client}) b->Control.SetParent(&t.tab);
  top.Control.SetAlign(brimlo::AlignTop);
  client.Control.SetAlign(brimlo::AlignClient);
  // Top strips ignore the side insets.
  ExpectPlaced(top.Control, {0, areaTop, cw, 20});
  ExpectPlaced(client.Control, {4, areaTop + 20, cw - 10, ch - 4 - areaTop - 20});

  // Aligned last, yet it takes its space before the client child, which is moved and narrowed by
  // the same pass.
  left.Control.SetAlign(brimlo::AlignLeft);
  ExpectPlaced(left.Control, {4, areaTop + 20, 30, ch - 4 - areaTop - 20});
  ExpectPlaced(client.Control, {34, areaTop + 20, cw - 40, ch - 4 - areaTop - 20});
}

TEST(AlignChildren, TabControlWithoutTabsStartsBelowTheGap) {
  TabHost t;
  RECT none{};
  SendMessageA(t.tab.Handle, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&none));
  if (none.bottom != 0)
    GTEST_SKIP() << "Wine fills in the tab height for a missing tab; Windows fills nothing, and "
                    "only then does the area start at the bare gap of 2";
  TTestButton top;
  top.Control.SetParent(&t.tab);
  top.Control.SetAlign(brimlo::AlignTop);
  ExpectPlaced(top.Control, {0, 2, t.tab.GetClientWidth(), 25});
}

TEST(AlignChildren, ParentWithoutChildrenSendsNothing) {
  TabHost t;
  MessageSpy spy(t.tab.Handle);
  // An empty child list must end the call before the tab control is asked for anything.
  t.tab.AlignChildren();
  EXPECT_TRUE(spy.Messages().empty());

  // With a child the tab control is asked for its first tab.
  TControl child;
  t.tab.AddChild(&child);
  t.tab.AlignChildren();
  // The child has neither window nor alignment; its presence in the list is enough to cause the
  // one query.
  EXPECT_EQ(spy.Count(TCM_GETITEMRECT), 1);
  t.tab.RemoveChild(&child);
}
