/*
 * Checks how a TControl record and its window stay tied together: creation from stored fields,
 * re-creation, moves between parents, stacking order, and filling a record from a window made
 * elsewhere. The usual path is to build a record, call SetParent, which links it into the parent's
 * child list and creates the window where it can, and then compare the record with what the Win32
 * API reports. A top-level form gets its window through SetParent(nullptr); until then its buttons
 * stay windowless. PendingCreation is shared between the tests, so a test that sets it has to put
 * it back to null.
 */
#include "core/window_proc.h"

#include <gtest/gtest.h>

#include "support.h"
#include "test_kinds.h"

using brimlo::PendingCreation;
using brimlo::TControl;
using brimlo::WM_CONTROL_CREATED;
using testing_support::TTestButton;
using testing_support::PopupStyle;
using testing_support::RectInParent;
using testing_support::TTestWindow;

namespace {

// Gives the position of the first match in Seen, so two results can be compared to prove which
// message came first. A message that never came gives -1, which is smaller than any real position,
// so a caller has to rule that out before comparing.
template <class Kind>
int IndexOfSeen(const Kind& k, UINT msg, WPARAM wParam) {
  for (size_t i = 0; i < k.Seen.size(); ++i)
    if (k.Seen[i].msg == msg && k.Seen[i].wParam == wParam) return static_cast<int>(i);
  return -1;
}

// Sibling windows of the parent, top of the z-order first.
std::vector<HWND> ZOrder(HWND parent) {
  std::vector<HWND> out;
  // GW_CHILD is the topmost child and GW_HWNDNEXT the sibling below it, so the walk ends with null
  // at the bottom. A parent without children gives an empty vector.
  for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) out.push_back(w);
  return out;
}

}  // namespace

TEST(CreateHandle, EmptyClassNameCreatesNothing) {
  TControl c("", "", "x", 0, 0, 10, 10, WS_POPUP, 0, nullptr);
  // The sentinel shows that CreateHandle returns before it touches PendingCreation: had it set the
  // pointer and cleared it again, the value would now be null instead of this address.
  TControl sentinel;
  PendingCreation = &sentinel;
  c.CreateHandle();
  EXPECT_EQ(PendingCreation, &sentinel);
  // The sentinel is a local, so the global must not keep pointing at it after the test.
  PendingCreation = nullptr;
  EXPECT_EQ(c.Handle, nullptr);
  EXPECT_EQ(c.Id, 0);
}

// An Id of 0 asks for an automatic one, starting at 1001. The first child gets 1001 and the second
// 1002, while a nonzero Id set beforehand, here 77, is used as it stands.
TEST(CreateHandle, AutomaticIdsCountTheParentsChildren) {
  TTestWindow form(PopupStyle);
  form.Control.SetParent(nullptr);
  ASSERT_NE(form.Control.Handle, nullptr);
  EXPECT_EQ(form.Control.Id, 1001);

  TTestButton first, second, preset;
  preset.Control.Id = 77;
  first.Control.SetParent(&form.Control);
  second.Control.SetParent(&form.Control);
  preset.Control.SetParent(&form.Control);
  EXPECT_EQ(GetDlgCtrlID(first.Control.Handle), 1001);
  EXPECT_EQ(GetDlgCtrlID(second.Control.Handle), 1002);
  EXPECT_EQ(GetDlgCtrlID(preset.Control.Handle), 77);
  EXPECT_EQ(form.Control.GetChildCount(), 3);

  HWND old = second.Control.Handle;
  // By now the parent has three children, so numbering the control afresh would not give 1002
  // again. The number assigned at the first creation is stored in the record and reused, and the
  // control keeps its place in the child list.
  second.Control.RecreateHandle();
  ASSERT_TRUE(IsWindow(second.Control.Handle));
  EXPECT_NE(second.Control.Handle, old);
  EXPECT_FALSE(IsWindow(old));
  EXPECT_EQ(GetDlgCtrlID(second.Control.Handle), 1002);
  EXPECT_EQ(form.Control.IndexOfChild(&second.Control), 1);
}

TEST(CreateHandle, AppliesStoredStateAfterTheCreationMessage) {
  // Style without WS_VISIBLE, as a form has: the window shows only at the
  // Visible step, after the kind's first setup.
  TTestWindow form(WS_OVERLAPPEDWINDOW);
  form.Control.SetVisible(1);
  form.Control.SetHint("tip");
  form.Control.SetParent(nullptr);
  ASSERT_NE(form.Control.Handle, nullptr);
  // This count also guards the order check below: a missing creation message would give index -1,
  // which is less than every real position and would pass unnoticed.
  EXPECT_EQ(form.Count(WM_CONTROL_CREATED), 1);
  int created = IndexOfSeen(form, WM_CONTROL_CREATED, 0);
  // A wParam of TRUE picks the message for being shown; the same message with FALSE announces
  // hiding.
  int shown = IndexOfSeen(form, WM_SHOWWINDOW, TRUE);
  ASSERT_GE(shown, 0);
  EXPECT_LT(created, shown);
  EXPECT_TRUE(IsWindowVisible(form.Control.Handle));
  // The last step: a hint stored before gets its tooltip.
  EXPECT_NE(form.Control.GetToolTipHandle(), nullptr);

  // The button's style has WS_VISIBLE; Visible 0 still wins.
  TTestButton hidden, disabled;
  // Each button changes one property and keeps the default of the other, so the checks below also
  // show that hiding does not disable and disabling does not hide.
  hidden.Control.SetVisible(0);
  disabled.Control.SetEnabled(0);
  hidden.Control.SetParent(&form.Control);
  disabled.Control.SetParent(&form.Control);
  EXPECT_FALSE(GetWindowLongA(hidden.Control.Handle, GWL_STYLE) & WS_VISIBLE);
  EXPECT_TRUE(IsWindowEnabled(hidden.Control.Handle));
  EXPECT_FALSE(IsWindowEnabled(disabled.Control.Handle));
  EXPECT_TRUE(IsWindowVisible(disabled.Control.Handle));
}

TEST(CreateHandle, AChildOfAWindowlessParentWaitsForTheParentsWindow) {
  TTestWindow parent;  // no window yet
  TTestButton child;   // WS_CHILD: the system refuses it without a parent window
  // The link between the records is made even though the window cannot be. A failed creation must
  // also leave PendingCreation null and Id at 0, so that a later attempt starts clean and still
  // gets an automatic number.
  child.Control.SetParent(&parent.Control);
  EXPECT_EQ(child.Control.Handle, nullptr);
  EXPECT_EQ(PendingCreation, nullptr);
  EXPECT_EQ(parent.Control.GetChildCount(), 1);
  EXPECT_EQ(child.Control.Id, 0);

  // Creating the parent's window also creates those of the children already in its list; nothing
  // is called on the child itself.
  parent.Control.CreateHandle();
  ASSERT_NE(child.Control.Handle, nullptr);
  EXPECT_EQ(GetParent(child.Control.Handle), parent.Control.Handle);
  EXPECT_EQ(child.Control.GetParentHandle(), parent.Control.Handle);

  // A parent whose window is made again takes its children along.
  HWND first = child.Control.Handle;
  parent.Control.RecreateHandle();
  // The old child window dies with the old parent window, so the child's record must now hold a
  // newly created handle instead of this one.
  EXPECT_FALSE(IsWindow(first));
  ASSERT_NE(child.Control.Handle, nullptr);
  EXPECT_EQ(GetParent(child.Control.Handle), parent.Control.Handle);
}

TEST(CreateHandle, AgainOnALiveWindowKeepsIt) {
  TTestWindow form(PopupStyle);
  form.Control.SetParent(nullptr);
  HWND first = form.Control.Handle;
  form.Control.CreateHandle();
  EXPECT_EQ(form.Control.Handle, first);
  // The equal handle alone could hide a second creation; a single WM_CREATE shows that no other
  // window was made.
  EXPECT_EQ(form.Count(WM_CREATE), 1);
}

TEST(CreateHandle, MdiClientGetsItsCreationStructure) {
  HWND frame = testing_support::MakePlainWindow();
  TControl parent;
  // The record takes over an existing window, so SetParent below finds a parent window without
  // having created one.
  parent.SetHandle(frame);
  // Letter case of the base class does not matter.
  TControl client("MDICLIENT", "MdiClient", "", 0, 0, 200, 150, WS_CHILD | WS_VISIBLE, 0, nullptr);
  client.SetParent(&parent);
  ASSERT_NE(client.Handle, nullptr);
  EXPECT_EQ(GetParent(client.Handle), frame);
  // The creation-time id 0xCAC is replaced by the automatic one.
  EXPECT_EQ(GetDlgCtrlID(client.Handle), 1001);
  EXPECT_EQ(parent.GetChildCount(), 1);

  // MDI children are numbered from the structure's first child id.
  MDICREATESTRUCTA mcs{};
  // MakePlainWindow uses this same class, so the call above has already made it available.
  mcs.szClass = "BrimloTestPlain";
  mcs.szTitle = "doc";
  mcs.hOwner = GetModuleHandleA(nullptr);
  mcs.x = mcs.y = mcs.cx = mcs.cy = CW_USEDEFAULT;
  // WM_MDICREATE returns the new child window, or null on failure. The MDI client numbers its
  // children from the first id given in its creation structure, so the first document shows
  // whether that structure arrived: it must get 0xFF00.
  HWND doc = reinterpret_cast<HWND>(SendMessageA(client.Handle, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(GetDlgCtrlID(doc), 0xFF00);
  // Takes the MDI client and the document inside it down as well.
  DestroyWindow(frame);
}

TEST(ParentSetter, SameParentTwiceListsOnce) {
  TTestWindow form(PopupStyle);
  form.Control.SetParent(nullptr);
  TTestButton b;
  b.Control.SetParent(&form.Control);
  // The second call must neither add another list entry nor move the window away from the form.
  b.Control.SetParent(&form.Control);
  EXPECT_EQ(form.Control.GetChildCount(), 1);
  EXPECT_EQ(GetParent(b.Control.Handle), form.Control.Handle);
}

TEST(ParentSetter, MovingAWindowedControlRelinksAndLaysOutTheNewParent) {
  TTestWindow first(PopupStyle), second(PopupStyle, 240, 120);
  first.Control.SetParent(nullptr);
  second.Control.SetParent(nullptr);
  TTestButton b;
  b.Control.SetParent(&first.Control);
  // Writing the field instead of calling SetAlign leaves the button at its own size in the first
  // parent. The full-size rectangle checked below can therefore only come from the move to the
  // second form.
  b.Control.Align = brimlo::AlignClient;  // no layout yet

  b.Control.SetParent(&second.Control);
  EXPECT_EQ(GetParent(b.Control.Handle), second.Control.Handle);
  EXPECT_EQ(first.Control.GetChildCount(), 0);
  EXPECT_EQ(second.Control.IndexOfChild(&b.Control), 0);
  EXPECT_EQ(b.Control.GetParentHandle(), second.Control.Handle);
  RECT r = RectInParent(b.Control.Handle);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  // The second form is 240 by 120 and has no frame, so a client-aligned child fills exactly that
  // area.
  EXPECT_EQ(r.right, 240);
  EXPECT_EQ(r.bottom, 120);
}

TEST(ParentSetter, NullParentDetachesTheWindow) {
  TTestWindow form(PopupStyle);
  form.Control.SetParent(nullptr);
  TTestButton b;
  b.Control.SetParent(&form.Control);
  HWND button = b.Control.Handle;

  b.Control.SetParent(nullptr);
  // Detaching keeps the same window; it is not destroyed and made again.
  EXPECT_EQ(b.Control.Handle, button);
  EXPECT_EQ(b.Control.GetParent(), nullptr);
  EXPECT_EQ(b.Control.GetParentHandle(), nullptr);
  EXPECT_EQ(form.Control.GetChildCount(), 0);
  // GA_PARENT reports the real parent and never an owner, so it shows whether the button still
  // sits inside the form.
  EXPECT_NE(GetAncestor(button, GA_PARENT), form.Control.Handle);
  EXPECT_FALSE(IsChild(form.Control.Handle, button));
}

TEST(ParentSetter, WindowlessControlLeavesItsOldParent) {
  TTestWindow first(PopupStyle), second(PopupStyle);
  first.Control.SetParent(nullptr);
  second.Control.SetParent(nullptr);
  TTestButton b;
  b.Control.SetParent(&first.Control);
  // Destroying the window does not unlink the record: the button still counts as a child of the
  // first form. SetParent must therefore remove it there even though it has no window to move.
  b.Control.DestroyHandle();
  ASSERT_EQ(first.Control.GetChildCount(), 1);

  b.Control.SetParent(&second.Control);
  ASSERT_NE(b.Control.Handle, nullptr);
  EXPECT_EQ(GetParent(b.Control.Handle), second.Control.Handle);
  EXPECT_EQ(first.Control.GetChildCount(), 0);
  EXPECT_EQ(second.Control.GetChildCount(), 1);
}

TEST(ParentSetter, NewAlignedChildIsPlaced) {
  TTestWindow form(PopupStyle);
  form.Control.SetParent(nullptr);
  TTestButton b;
  // The alignment is stored before the button has a parent. SetParent alone has to place it: full
  // client width of 300, its own height of 25, at the top.
  b.Control.Align = brimlo::AlignTop;
  b.Control.SetParent(&form.Control);
  RECT r = RectInParent(b.Control.Handle);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 300);
  EXPECT_EQ(r.bottom, 25);
}

TEST(HandleOperations, DoNothingWithoutAWindow) {
  TControl parent;
  TTestButton b;
  // Linking by hand gives the button a parent without the creation attempt that SetParent would
  // make.
  parent.AddChild(&b.Control);
  b.Control.Parent = &parent;
  // Any value the calls below would not produce by themselves; finding 5 afterwards shows that
  // neither BringToFront nor SendBack touched it.
  b.Control.SetFrontIndex(5);
  POINT p{3, 4};

  b.Control.Invalidate();
  b.Control.Repaint();
  b.Control.Update();
  b.Control.SetFocus();
  b.Control.BringToFront();
  b.Control.SendBack();
  b.Control.DestroyHandle();
  b.Control.ClientToScreen(p);
  b.Control.ScreenToClient(p);
  EXPECT_EQ(p.x, 3);
  EXPECT_EQ(p.y, 4);
  EXPECT_EQ(b.Control.GetFrontIndex(), 5);
  EXPECT_EQ(b.Control.Handle, nullptr);
  // A window created and destroyed again on the way would leave a null handle too, but it would
  // show up in this count.
  EXPECT_EQ(b.Count(WM_CREATE), 0);

  // RecreateHandle without a window just creates one (here under no window:
  // the child style makes that fail quietly).
  b.Control.RecreateHandle();
  EXPECT_EQ(b.Control.Handle, nullptr);
}

TEST(HandleOperations, PaintingCalls) {
  TTestWindow form(PopupStyle);
  form.Control.SetParent(nullptr);
  HWND w = form.Control.Handle;
  // Paints whatever creation left pending, so that an update region found later must come from the
  // call under test.
  UpdateWindow(w);
  ASSERT_FALSE(GetUpdateRect(w, nullptr, FALSE));

  form.Control.Invalidate();
  EXPECT_TRUE(GetUpdateRect(w, nullptr, FALSE));
  int paints = form.Count(WM_PAINT);
  // Update paints synchronously, so the WM_PAINT count grows here without a message loop running.
  form.Control.Update();
  EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE));
  EXPECT_EQ(form.Count(WM_PAINT), paints + 1);

  // Repaint invalidates and paints at once.
  form.Control.Repaint();
  EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE));
  EXPECT_EQ(form.Count(WM_PAINT), paints + 2);
}

TEST(HandleOperations, FocusAndCoordinates) {
  TTestWindow form(PopupStyle);
  form.Control.SetParent(nullptr);
  // Keyboard focus belongs to the active window's thread, so the form is brought forward before
  // the button asks for focus.
  SetForegroundWindow(form.Control.Handle);
  TTestButton b;
  b.Control.SetLeft(30);
  b.Control.SetTop(40);
  b.Control.SetParent(&form.Control);

  b.Control.SetFocus();
  EXPECT_EQ(GetFocus(), b.Control.Handle);

  // A button has no frame: its client origin is its window corner.
  RECT r{};
  GetWindowRect(b.Control.Handle, &r);
  POINT p{0, 0};
  b.Control.ClientToScreen(p);
  EXPECT_EQ(p.x, r.left);
  EXPECT_EQ(p.y, r.top);
  POINT f{0, 0};
  form.Control.ClientToScreen(f);
  // Subtracting the form's client origin removes its place on the screen and leaves the button's
  // stored Left and Top, 30 and 40.
  EXPECT_EQ(p.x - f.x, 30);
  EXPECT_EQ(p.y - f.y, 40);
  // The reverse conversion must lead back to the starting point 0,0.
  b.Control.ScreenToClient(p);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
}

// BringToFront stores the control's position among its siblings before raising it, and SendBack
// returns it there. With the order a, b, c, raising b stores 1 and gives b, a, c; sending it back
// gives a, b, c again. The later pairs cover the two ends of the list, positions 2 and 0.
TEST(ZOrder, SendBackRestoresTheStackingBeforeBringToFront) {
  TTestWindow form(PopupStyle);
  form.Control.SetParent(nullptr);
  TTestButton a, b, c;
  for (TTestButton* k : {&a, &b, &c}) k->Control.SetParent(&form.Control);  // all at 10,10
  std::vector<HWND> before = ZOrder(form.Control.Handle);
  // Children made one after another stack downwards, so the first one created is on top.
  ASSERT_EQ(before, (std::vector<HWND>{a.Control.Handle, b.Control.Handle, c.Control.Handle}));

  b.Control.BringToFront();
  EXPECT_EQ(b.Control.GetFrontIndex(), 1);
  EXPECT_EQ(ZOrder(form.Control.Handle).front(), b.Control.Handle);
  b.Control.SendBack();
  EXPECT_EQ(ZOrder(form.Control.Handle), before);

  // The last one goes back to the bottom, the first one stays on top.
  c.Control.BringToFront();
  c.Control.SendBack();
  EXPECT_EQ(ZOrder(form.Control.Handle), before);
  a.Control.BringToFront();
  a.Control.SendBack();
  EXPECT_EQ(ZOrder(form.Control.Handle), before);
}

TEST(ZOrder, BringToFrontWithoutParentRecordStillRaises) {
  HWND host = testing_support::MakePlainWindow();
  TTestButton a, b;
  TControl hostRecord;
  hostRecord.SetHandle(host);
  for (TTestButton* k : {&a, &b}) {
    k->Control.SetParent(&hostRecord);
    // A window in a parent window but no parent control.
    hostRecord.RemoveChild(&k->Control);
    k->Control.Parent = nullptr;
  }
  b.Control.SetFrontIndex(7);
  // With no parent record there is no child list to take a position from, so the stored 7 stays,
  // yet the window itself is still raised above a.
  b.Control.BringToFront();
  EXPECT_EQ(b.Control.GetFrontIndex(), 7);
  EXPECT_EQ(GetWindow(host, GW_CHILD), b.Control.Handle);
  DestroyWindow(host);
}

TEST(InitControlFromHandle, NullWindowGivesAnEmptyRecord) {
  // Every field starts with a value other than its empty one, so a field that was not reset would
  // show.
  TControl c("X", "Y", "text", 1, 2, 3, 4, WS_VISIBLE, 5, nullptr);
  c.Id = 9;
  c.SetHint("hint");
  c.InitControlFromHandle(nullptr);
  EXPECT_EQ(c.GetClassName(), "");
  EXPECT_EQ(c.GetBaseClassName(), "");
  EXPECT_EQ(c.Text, "");
  EXPECT_EQ(c.GetHint(), "");
  EXPECT_EQ(c.Style, 0u);
  EXPECT_EQ(c.ExStyle, 0u);
  EXPECT_EQ(c.Left + c.Top + c.Width + c.Height, 0);
  EXPECT_EQ(c.Enabled, 0);
  EXPECT_EQ(c.Visible, 0);
  EXPECT_EQ(c.Id, 0);
  EXPECT_EQ(c.Handle, nullptr);
  EXPECT_EQ(c.GetToolInfo().lpszText, nullptr);
}

TEST(InitControlFromHandle, ReadsAForeignWindow) {
  HWND host = testing_support::MakePlainWindow();
  // Made directly through the API, so no record belongs to it. For a child window the menu
  // argument carries the control id, here 42.
  HWND button = CreateWindowExA(WS_EX_CLIENTEDGE, "Button", "  Press me ", WS_CHILD | WS_VISIBLE | WS_DISABLED,
                                15, 25, 90, 30, host, reinterpret_cast<HMENU>(42), GetModuleHandleA(nullptr),
                                nullptr);
  ASSERT_NE(button, nullptr);
  TControl c;
  c.InitControlFromHandle(button);
  EXPECT_EQ(c.Handle, button);
  EXPECT_EQ(c.GetClassName(), "Button");
  // Blanks at both ends of the caption are dropped when the text is read.
  EXPECT_EQ(c.Text, "Press me");
  EXPECT_EQ(c.Id, 42);
  EXPECT_TRUE(c.Style & WS_DISABLED);
  EXPECT_TRUE(c.ExStyle & WS_EX_CLIENTEDGE);
  EXPECT_EQ(c.Left, 15);
  EXPECT_EQ(c.Top, 25);
  EXPECT_EQ(c.Width, 90);
  EXPECT_EQ(c.Height, 30);
  EXPECT_EQ(c.Enabled, 0);
  EXPECT_NE(c.Visible, 0);
  // The button does have a parent window, but no record is linked to it; only the window's own
  // data is read.
  EXPECT_EQ(c.GetParent(), nullptr);
  EXPECT_EQ(brimlo::ControlOfWindow(button), nullptr);  // not bound

  // The record's position is one MoveWindow takes back unchanged, and the
  // property setters work on the foreign window.
  c.SetWidth(120);
  RECT r = RectInParent(button);
  EXPECT_EQ(r.left, 15);
  EXPECT_EQ(r.top, 25);
  EXPECT_EQ(r.right - r.left, 120);

  // A top-level window's position is in screen coordinates.
  TControl top;
  top.InitControlFromHandle(host);
  RECT hr{};
  GetWindowRect(host, &hr);
  EXPECT_EQ(top.Left, hr.left);
  EXPECT_EQ(top.Top, hr.top);
  EXPECT_EQ(top.GetClassName(), "BrimloTestPlain");
  c.Handle = nullptr;  // not ours to destroy
  DestroyWindow(host);
  top.Handle = nullptr;
}
