// The layout: anchors, margins and padding, constraints, the splitter and
// the DPI steps, on one shared form that each case fills with its own
// controls. The mouse drags the form's frame and the splitter from a second
// thread (the system's sizing loop runs on the form's thread until the
// button goes up); the forged DPI messages and the run at 144 dpi come from
// a second program built on the library (tests/layout/probe).
#include "brimlo/brimlo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>
#include <iterator>

#include "support.h"
#include "test_kinds.h"

using namespace brimlo;
using testing_support::Box;
using testing_support::ExpectPlaced;
using testing_support::RectInParent;

namespace {


RECT ClientOf(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return r;
}

// The form every case shares: shown, sizeable, 480 x 360, nothing on it,
// padding and constraints cleared.
TForm& SharedForm() {
  static TForm* form = [] {
    TForm* f = new TForm;
    f->SetCaption("layout");
    f->SetLeft(60);
    f->SetTop(40);
    f->SetParent(nullptr);
    f->SetVisible(1);
    return f;
  }();
  form->SetConstraints({});
  form->SetPadding({});
  form->SetWidth(480);
  form->SetHeight(360);
  testing_support::BringToFront(form->GetHandle());
  return *form;
}

// Drags with the left button from a second thread while this one runs the
// form's messages (a sizing loop of the system among them).
void DragAside(POINT from, POINT to) {
  std::atomic<bool> done{false};
  std::thread mouse([&] {
    testing_support::Drag(from, to, 8);
    done = true;
  });
  testing_support::PumpUntil([&] { return done.load(); }, 10000);
  mouse.join();
  testing_support::PumpFor(100);
}

// A point of the form's bottom-right sizing corner, in screen coordinates.
POINT SizingCorner(HWND form) {
  RECT r{};
  GetWindowRect(form, &r);
  for (int in = 1; in < 8; ++in) {
    POINT p{r.right - in, r.bottom - in};
    if (SendMessageA(form, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)) == HTBOTTOMRIGHT) return p;
  }
  ADD_FAILURE() << "no sizing corner found";
  return POINT{r.right - 2, r.bottom - 2};
}

POINT Centre(const TControl& c) { return testing_support::CentreOf(c.Handle); }

POINT Offset(POINT p, int dx, int dy) { return POINT{p.x + dx, p.y + dy}; }

}  // namespace

// ---- Anchors ----

namespace {

struct AnchorCase {
  const char* name;
  int anchors;
};

const AnchorCase kAnchorCases[] = {
    {"left and top keep their place", AnchorsDefault},
    {"right moves with the right edge", AnchorRight | AnchorTop},
    {"left and right stretch", AnchorLeft | AnchorRight | AnchorTop},
    {"top and bottom stretch", AnchorLeft | AnchorTop | AnchorBottom},
    {"right and bottom move with the corner", AnchorRight | AnchorBottom},
    {"neither side keeps the relative centre", 0},
};

constexpr Box kAnchored{100, 60, 80, 30};

// Where an anchored control belongs in a client area of cw x ch, placed at
// kAnchored in one of w0 x h0.
Box Expected(int anchors, int w0, int h0, int cw, int ch) {
  auto axis = [](bool start, bool end, int pos, int len, int old, int now, int& outPos, int& outLen) {
    outPos = pos;
    outLen = len;
    if (start && end)
      outLen = len + now - old;
    else if (end)
      outPos = pos + now - old;
    else if (!start)
      outPos = static_cast<int>(std::lround((pos + len / 2.0) * now / old - len / 2.0));
  };
  Box b{};
  axis(anchors & AnchorLeft, anchors & AnchorRight, kAnchored.x, kAnchored.w, w0, cw, b.x, b.w);
  axis(anchors & AnchorTop, anchors & AnchorBottom, kAnchored.y, kAnchored.h, h0, ch, b.y, b.h);
  return b;
}

struct AnchoredButtons {
  TButton buttons[std::size(kAnchorCases)];
  explicit AnchoredButtons(TForm& form) {
    for (size_t i = 0; i < std::size(kAnchorCases); ++i) {
      buttons[i].SetLeft(kAnchored.x);
      buttons[i].SetTop(kAnchored.y);
      buttons[i].SetWidth(kAnchored.w);
      buttons[i].SetHeight(kAnchored.h);
      buttons[i].SetAnchors(kAnchorCases[i].anchors);
      buttons[i].SetParent(form.AsControl());
    }
  }
  void ExpectFor(int w0, int h0, HWND form) {
    RECT now = ClientOf(form);
    for (size_t i = 0; i < std::size(kAnchorCases); ++i) {
      SCOPED_TRACE(kAnchorCases[i].name);
      ExpectPlaced(buttons[i].Control, Expected(kAnchorCases[i].anchors, w0, h0, now.right, now.bottom));
    }
  }
};

}  // namespace

TEST(Anchors, FollowTheFormsSettersAndComeBack) {
  TForm& form = SharedForm();
  AnchoredButtons set(form);
  const RECT start = ClientOf(form.GetHandle());
  EXPECT_EQ(set.buttons[0].GetAnchors(), AnchorsDefault);
  form.SetWidth(600);
  form.SetHeight(420);
  ASSERT_EQ(ClientOf(form.GetHandle()).right, start.right + 120);
  set.ExpectFor(start.right, start.bottom, form.GetHandle());
  form.SetWidth(480);
  form.SetHeight(360);
  set.ExpectFor(start.right, start.bottom, form.GetHandle());
  for (TButton& b : set.buttons) ExpectPlaced(b.Control, kAnchored);
}

TEST(Anchors, FollowTheFrameTheMouseDragsWithinTheFormsConstraints) {
  TForm& form = SharedForm();
  AnchoredButtons set(form);
  const RECT start = ClientOf(form.GetHandle());
  DragAside(SizingCorner(form.GetHandle()), Offset(SizingCorner(form.GetHandle()), 70, 50));
  RECT now = ClientOf(form.GetHandle());
  ASSERT_GT(now.right, start.right + 40) << "the drag did not size the form";
  ASSERT_GT(now.bottom, start.bottom + 20);
  set.ExpectFor(start.right, start.bottom, form.GetHandle());

  // The frame stops at the form's constraints, both ways. (Wine's sizing
  // loop stops one pixel short of the greatest size; Windows stops at it.)
  form.SetConstraints({400, 300, 520, 390});
  EXPECT_EQ(form.GetWidth(), 520);  // applied at once
  DragAside(SizingCorner(form.GetHandle()), Offset(SizingCorner(form.GetHandle()), -300, -300));
  EXPECT_EQ(form.GetWidth(), 400);
  EXPECT_EQ(form.GetHeight(), 300);
  testing_support::PumpFor(300);
  DragAside(SizingCorner(form.GetHandle()), Offset(SizingCorner(form.GetHandle()), 200, 200));
  EXPECT_NEAR(form.GetWidth(), 520, 1);
  EXPECT_LE(form.GetWidth(), 520);
  EXPECT_NEAR(form.GetHeight(), 390, 1);
  EXPECT_LE(form.GetHeight(), 390);
  set.ExpectFor(start.right, start.bottom, form.GetHandle());
}

// One change of size is one pass: each child window moves once, and one
// that does not move is not touched.
TEST(Anchors, OneResizeMovesEachWindowOnce) {
  TForm& form = SharedForm();
  TPanel strip, still;
  TButton corner;
  strip.SetAlign(AlignTop);
  corner.SetAnchors(AnchorRight | AnchorBottom);
  for (TControl* c : {strip.AsControl(), still.AsControl(), corner.AsControl()}) c->SetParent(form.AsControl());
  testing_support::MessageSpy stripSpy(strip.GetHandle()), stillSpy(still.GetHandle()), cornerSpy(corner.GetHandle());
  form.SetWidth(520);
  EXPECT_EQ(stripSpy.Count(WM_WINDOWPOSCHANGED), 1);
  EXPECT_EQ(cornerSpy.Count(WM_WINDOWPOSCHANGED), 1);
  EXPECT_EQ(stillSpy.Count(WM_WINDOWPOSCHANGED), 0);
}

// ---- Margins and padding ----

TEST(Margins, AlignedControlsKeepTheirMarginsInsideThePadding) {
  TForm& form = SharedForm();
  form.SetPadding({5, 6, 7, 8});
  EXPECT_EQ(form.GetPadding().Bottom, 8);
  TPanel top, bottom, left, right, client;
  const struct {
    TPanel* panel;
    int align;
    TSpacing margins;
  } setup[] = {{&top, AlignTop, {1, 2, 3, 4}},
               {&bottom, AlignBottom, {2, 2, 2, 2}},
               {&left, AlignLeft, {3, 0, 0, 0}},
               {&right, AlignRight, {}},
               {&client, AlignClient, {1, 1, 1, 1}}};
  top.SetHeight(20);
  bottom.SetHeight(10);
  left.SetWidth(30);
  right.SetWidth(40);
  for (const auto& s : setup) {
    s.panel->SetMargins(s.margins);
    s.panel->SetAlign(s.align);
    s.panel->SetParent(form.AsControl());
  }
  EXPECT_EQ(top.GetMargins().Right, 3);
  const RECT c = ClientOf(form.GetHandle());
  const int cw = c.right, ch = c.bottom;
  ExpectPlaced(top.Control, {6, 8, cw - 16, 20});
  ExpectPlaced(bottom.Control, {7, ch - 20, cw - 16, 10});
  ExpectPlaced(left.Control, {8, 32, 30, ch - 54});
  ExpectPlaced(right.Control, {cw - 47, 32, 40, ch - 54});
  ExpectPlaced(client.Control, {39, 33, cw - 87, ch - 56});

  // A margin or a strip that changes lays the others out again.
  top.SetMargins({});
  bottom.SetVisible(0);
  ExpectPlaced(top.Control, {5, 6, cw - 12, 20});
  ExpectPlaced(client.Control, {39, 27, cw - 87, ch - 8 - 27 - 1});
}

// What the user sees: a client-aligned child of a group box leaves the
// frame and the caption showing, and the box's padding around it.
TEST(Margins, AGroupBoxKeepsItsAlignedChildrenInsideItsFrameAndBelowItsCaption) {
  TForm& form = SharedForm();
  TGroupBox box;
  TPanel fill;
  box.SetCaption("Group caption");
  box.SetLeft(20);
  box.SetTop(20);
  box.SetWidth(200);
  box.SetHeight(120);
  box.SetParent(form.AsControl());
  fill.SetBevelOuter(BevelNone);
  fill.SetColor(RGB(255, 0, 0));
  fill.SetAlign(AlignClient);
  fill.SetParent(box.AsControl());
  UpdateWindow(form.GetHandle());
  RedrawWindow(form.GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);

  const RECT r = RectInParent(fill.GetHandle());
  testing_support::Picture shot = testing_support::PictureOf(box.GetHandle());
  ASSERT_EQ(shot.Width, 200);
  const COLORREF red = RGB(255, 0, 0);
  EXPECT_EQ(shot.At(100, 70), red) << "the child fills the inside";
  // The frame's lines, all round, and the caption's row are not covered.
  for (int x : {0, 1, 198, 199}) EXPECT_NE(shot.At(x, 70), red) << "frame at x " << x;
  for (int y : {118, 119}) EXPECT_NE(shot.At(100, y), red) << "frame at y " << y;
  for (int x = 8; x < 60; ++x)
    for (int y = 0; y < 12; ++y)
      if (shot.At(x, y) == red) {
        ADD_FAILURE() << "the child covers the caption at " << x << "," << y;
        x = y = 100;
      }
  EXPECT_GE(r.top, 12);

  // Padding adds to the frame and caption.
  box.SetPadding({10, 10, 10, 10});
  const RECT padded = RectInParent(fill.GetHandle());
  EXPECT_EQ(padded.left, r.left + 10);
  EXPECT_EQ(padded.top, r.top + 10);
  EXPECT_EQ(padded.right, r.right - 10);
  EXPECT_EQ(padded.bottom, r.bottom - 10);
}

// ---- Constraints ----

TEST(Constraints, HoldForSettersAlignmentAndAnchors) {
  TForm& form = SharedForm();
  TPanel strip, side;
  TButton stretched;
  strip.SetConstraints({0, 25, 200, 0});
  strip.SetHeight(10);
  EXPECT_EQ(strip.GetHeight(), 25) << "a setter below the least height";
  strip.SetAlign(AlignTop);
  strip.SetParent(form.AsControl());
  EXPECT_EQ(RectInParent(strip.GetHandle()).right, 200) << "docked no wider than its greatest width";
  side.SetWidth(500);
  side.SetConstraints({0, 0, 150, 0});
  EXPECT_EQ(side.GetWidth(), 150) << "constraints apply at once";
  side.SetWidth(400);
  EXPECT_EQ(side.GetWidth(), 150);
  side.SetParent(form.AsControl());
  EXPECT_EQ(RectInParent(side.GetHandle()).right - RectInParent(side.GetHandle()).left, 150);

  stretched.SetLeft(10);
  stretched.SetTop(200);
  stretched.SetWidth(100);
  stretched.SetConstraints({60, 0, 160, 0});
  stretched.SetAnchors(AnchorLeft | AnchorRight | AnchorTop);
  stretched.SetParent(form.AsControl());
  form.SetWidth(700);
  EXPECT_EQ(stretched.GetWidth(), 160);
  form.SetWidth(200);
  EXPECT_EQ(stretched.GetWidth(), 60);
  form.SetWidth(480);
  EXPECT_EQ(stretched.GetWidth(), 100);
  EXPECT_EQ(RectInParent(stretched.GetHandle()).right, 110);

  form.SetConstraints({350, 0, 0, 0});
  form.SetWidth(100);
  EXPECT_EQ(form.GetWidth(), 350);
}

// ---- The splitter ----

namespace {

struct SplitterCase {
  const char* name;
  int align;
  int dx, dy;  // the drag
  int grows;   // what it does to the resized control's size
};

const SplitterCase kSplitterCases[] = {
    {"left", AlignLeft, 40, 0, 40},
    {"right", AlignRight, 40, 0, -40},
    {"top", AlignTop, 0, 30, 30},
    {"bottom", AlignBottom, 0, 30, -30},
};

int g_moved = 0;

}  // namespace

TEST(Splitter, TheMouseMovesTheBoundaryOnEveryEdge) {
  TForm& form = SharedForm();
  for (const SplitterCase& sc : kSplitterCases) {
    SCOPED_TRACE(sc.name);
    TPanel side, rest;
    TSplitter splitter;
    side.SetWidth(120);
    side.SetHeight(100);
    side.SetAlign(sc.align);
    splitter.SetAlign(sc.align);
    rest.SetAlign(AlignClient);
    g_moved = 0;
    splitter.OnMoved = [](TSplitter*) { ++g_moved; };
    // Rights read left to right, bottoms stack upwards: the splitter comes
    // before its control for a right one.
    if (sc.align == AlignRight) {
      splitter.SetParent(form.AsControl());
      side.SetParent(form.AsControl());
    } else {
      side.SetParent(form.AsControl());
      splitter.SetParent(form.AsControl());
    }
    rest.SetParent(form.AsControl());
    ASSERT_EQ(splitter.GetResized(), side.AsControl());
    const bool horizontal = sc.align == AlignLeft || sc.align == AlignRight;
    const int before = horizontal ? side.GetWidth() : side.GetHeight();
    const RECT s = RectInParent(splitter.GetHandle());
    EXPECT_EQ(horizontal ? s.right - s.left : s.bottom - s.top, 5);

    DragAside(Centre(splitter.Control), Offset(Centre(splitter.Control), sc.dx, sc.dy));
    const int after = horizontal ? side.GetWidth() : side.GetHeight();
    EXPECT_EQ(after, before + sc.grows);
    EXPECT_EQ(g_moved, 1);
    // The splitter and the rest follow the boundary.
    const RECT side2 = RectInParent(side.GetHandle()), split2 = RectInParent(splitter.GetHandle()),
               rest2 = RectInParent(rest.GetHandle());
    switch (sc.align) {
      case AlignLeft:
        EXPECT_EQ(split2.left, side2.right);
        EXPECT_EQ(rest2.left, split2.right);
        break;
      case AlignRight:
        EXPECT_EQ(split2.right, side2.left);
        EXPECT_EQ(rest2.right, split2.left);
        break;
      case AlignTop:
        EXPECT_EQ(split2.top, side2.bottom);
        EXPECT_EQ(rest2.top, split2.bottom);
        break;
      case AlignBottom:
        EXPECT_EQ(split2.bottom, side2.top);
        EXPECT_EQ(rest2.bottom, split2.top);
        break;
    }
  }
}

TEST(Splitter, StopsAtTheConstraintsAndTheLeastSizeAndTakesTheArrowKeys) {
  TForm& form = SharedForm();
  TPanel side, rest;
  TSplitter splitter;
  side.SetWidth(120);
  side.SetAlign(AlignLeft);
  side.SetConstraints({0, 0, 200, 0});
  splitter.SetMinSize(40);
  rest.SetAlign(AlignClient);
  rest.SetConstraints({150, 0, 0, 0});
  g_moved = 0;
  splitter.OnMoved = [](TSplitter*) { ++g_moved; };
  side.SetParent(form.AsControl());
  splitter.SetParent(form.AsControl());
  rest.SetParent(form.AsControl());

  DragAside(Centre(splitter.Control), Offset(Centre(splitter.Control), 150, 0));
  EXPECT_EQ(side.GetWidth(), 200) << "the side's greatest width";
  DragAside(Centre(splitter.Control), Offset(Centre(splitter.Control), -300, 0));
  EXPECT_EQ(side.GetWidth(), 40) << "the splitter's least size";
  EXPECT_EQ(g_moved, 2);

  // The client side keeps its least width: on a narrow form the side can
  // grow only into the room beyond it.
  side.SetConstraints({});
  const int client = ClientOf(form.GetHandle()).right;
  DragAside(Centre(splitter.Control), Offset(Centre(splitter.Control), 400, 0));
  EXPECT_EQ(rest.GetWidth(), 150);
  EXPECT_EQ(side.GetWidth(), client - 150 - 5);

  side.SetWidth(100);
  splitter.SetFocus();
  ASSERT_EQ(GetFocus(), splitter.GetHandle());
  testing_support::PressKeys({}, VK_RIGHT);
  testing_support::PumpUntil([&] { return side.GetWidth() != 100; }, 2000);
  EXPECT_EQ(side.GetWidth(), 108);
  testing_support::PressKeys({}, VK_LEFT);
  testing_support::PressKeys({}, VK_LEFT);
  testing_support::PumpUntil([&] { return side.GetWidth() == 92; }, 2000);
  EXPECT_EQ(side.GetWidth(), 92);
  EXPECT_EQ(g_moved, 6);
}

// ---- DPI ----

namespace {

struct DpiSet {
  TEdit edit;
  TPanel side;
  TButton corner;
  explicit DpiSet(TForm& form) {
    edit.SetLeft(310);
    edit.SetTop(40);
    edit.SetParent(form.AsControl());
    side.SetWidth(90);
    side.SetAlign(AlignLeft);
    side.SetMargins({4, 5, 6, 7});
    side.SetConstraints({50, 0, 0, 0});
    side.SetParent(form.AsControl());
    corner.SetLeft(300);
    corner.SetTop(250);
    corner.SetAnchors(AnchorRight | AnchorBottom);
    corner.SetParent(form.AsControl());
  }
  void ExpectDesign(const TForm& form) {
    EXPECT_EQ(form.Dpi, 96);
    ExpectPlaced(edit.Control, {310, 40, 121, 21});
    EXPECT_EQ(side.GetMargins().Bottom, 7);
    EXPECT_EQ(side.GetConstraints().MinWidth, 50);
    ExpectPlaced(side.Control, {4, 5, 90, ClientOf(form.Control.Handle).bottom - 12});
    ExpectPlaced(corner.Control, {300, 250, 75, 25});
  }
};

int g_dpiEvents = 0;

}  // namespace

TEST(Dpi, AnySequenceOfDpisComesBackToTheSamePixels) {
  TForm& form = SharedForm();
  ASSERT_EQ(form.Dpi, 96) << "the virtual screen is at 96 dpi";
  DpiSet set(form);
  set.ExpectDesign(form);
  for (const std::vector<int>& steps : {std::vector<int>{1, 96, 65535, 96}, std::vector<int>{144, 120, 97, 250, 96}}) {
    for (int dpi : steps) {
      form.ScaleToDpi(dpi);
      EXPECT_EQ(form.Dpi, dpi);
      if (dpi == 144) {
        ExpectPlaced(set.edit.Control, {465, 60, 182, 32});
        EXPECT_EQ(set.side.GetMargins().Left, 6);
        EXPECT_EQ(set.side.GetConstraints().MinWidth, 75);
        EXPECT_EQ(set.edit.GetFont().GetDpi(), 144);
      }
    }
    set.ExpectDesign(form);
  }
  EXPECT_EQ(set.edit.GetFont().GetDpi(), 96);
}

// A second program posts and sends WM_DPICHANGED with a wild rectangle
// pointer and DPIs of 1, 65535 and 144: the window's DPI never changed, so
// nothing moves, no rectangle is read and no event runs. It also asks the
// form for its size limits, which the system copies between the programs.
TEST(Dpi, ForgedChangesFromAnotherProgramChangeNothing) {
  TForm& form = SharedForm();
  DpiSet set(form);
  form.SetConstraints({300, 200, 0, 0});
  g_dpiEvents = 0;
  form.OnDpiChanged = [](TForm*, int, int) { ++g_dpiEvents; };
  const RECT window = [&] {
    RECT r{};
    GetWindowRect(form.GetHandle(), &r);
    return r;
  }();

  char exe[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  std::string path = exe;
  char args[96];
  std::snprintf(args, sizeof args, " forge %lx 300 200",
                static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(form.GetHandle())));
  std::string command = "\"" + path.substr(0, path.find_last_of("\\/") + 1) + "brimlo_layout_probe.exe\"" + args;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  const bool ended = testing_support::PumpUntil([&] { return WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0; }, 20000);
  DWORD code = 1;
  GetExitCodeProcess(pi.hProcess, &code);
  if (!ended) TerminateProcess(pi.hProcess, 1);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  testing_support::PumpFor(100);  // the posted ones

  ASSERT_TRUE(ended);
  EXPECT_EQ(code & 4, 0u) << "the other program read the form's least size";
  EXPECT_EQ(code & 8, 0u) << "the system refused the posted size question";
  EXPECT_EQ(code, 0u);
  EXPECT_TRUE(IsWindow(form.GetHandle()));
  set.ExpectDesign(form);
  RECT now{};
  GetWindowRect(form.GetHandle(), &now);
  EXPECT_TRUE(EqualRect(&now, &window));
  EXPECT_EQ(g_dpiEvents, 0);
  form.OnDpiChanged = nullptr;
}

// After a DPI change a new control is laid out for the form's DPI: its
// design position and size scaled, its font at the form's DPI, not the
// screen's. A form in real pixels scales only the font.
TEST(Dpi, AControlAddedAfterAChangeStartsAtTheFormsDpi) {
  TForm& form = SharedForm();
  form.ScaleToDpi(144);
  {
    TButton late;
    late.SetLeft(10);
    late.SetTop(20);
    late.SetParent(form.AsControl());
    ExpectPlaced(late.Control, {15, 30, 113, 38});
    EXPECT_EQ(late.GetFont().GetDpi(), 144);
    LOGFONTW lf{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(late.GetHandle(), WM_GETFONT, 0, 0)), sizeof lf, &lf);
    EXPECT_EQ(lf.lfHeight, -MulDiv(late.GetFont().GetSize(), 144, 72));
  }
  form.ScaleToDpi(96);

  TForm pixels;
  pixels.SetDesignDpi(0);
  pixels.SetParent(nullptr);
  EXPECT_EQ(pixels.GetDesignDpi(), 0);
  pixels.ScaleToDpi(144);
  TButton late;
  late.SetLeft(10);
  late.SetParent(pixels.AsControl());
  EXPECT_EQ(RectInParent(late.GetHandle()).left, 10);
  EXPECT_EQ(late.GetWidth(), 75);
  EXPECT_EQ(late.GetFont().GetDpi(), 144);
}

// A design DPI below the screen's scales the form when its window is made,
// as a 96-dpi design does on a monitor of more.
TEST(Dpi, TheWindowIsMadeAtTheDesignScaledToTheMonitor) {
  TForm form;
  TPanel strip;
  TButton corner;
  form.SetDesignDpi(64);  // 96 is 1.5 times it
  form.SetWidth(400);
  form.SetHeight(300);
  form.SetPadding({2, 2, 2, 2});
  strip.SetHeight(20);
  strip.SetAlign(AlignTop);
  strip.SetMargins({4, 4, 4, 4});
  strip.SetParent(form.AsControl());
  corner.SetLeft(200);
  corner.SetTop(150);
  corner.SetAnchors(AnchorRight | AnchorBottom);
  corner.SetParent(form.AsControl());
  form.SetParent(nullptr);
  ASSERT_EQ(form.Dpi, 96);
  RECT window{}, client = ClientOf(form.GetHandle());
  GetWindowRect(form.GetHandle(), &window);
  const int frameWidth = window.right - window.left - client.right;
  const int frameHeight = window.bottom - window.top - client.bottom;
  EXPECT_EQ(client.right, MulDiv(400 - frameWidth, 3, 2));
  EXPECT_EQ(client.bottom, MulDiv(300 - frameHeight, 3, 2));
  EXPECT_EQ(form.GetPadding().Left, 3);
  ExpectPlaced(strip.Control, {9, 9, client.right - 18, 30});
  // The corner keeps its distances to the right and bottom edges, scaled.
  const RECT c = RectInParent(corner.GetHandle());
  EXPECT_NEAR(client.right - c.right, MulDiv(400 - frameWidth - 275, 3, 2), 1);
  EXPECT_NEAR(client.bottom - c.bottom, MulDiv(300 - frameHeight - 175, 3, 2), 1);
  EXPECT_EQ(c.right - c.left, 113);
}

// ---- 144 dpi ----

namespace {

// Wine reads the screen's DPI from this value when a process starts (Windows
// only after the user signs in again, so there the test skips).
bool OnWine() { return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr; }

struct ProbeWindows {
  HWND form, strip, field, corner, words;
};

RECT WindowRect(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return r;
}

}  // namespace

// Sets the screen's DPI that programs started from now on read, and puts
// the old value back however the test ends.
class ScreenDpiForNewPrograms {
 public:
  explicit ScreenDpiForNewPrograms(DWORD dpi) {
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key_) !=
        ERROR_SUCCESS) {
      key_ = nullptr;
      return;
    }
    DWORD size = sizeof old_, type = 0;
    had_ = RegQueryValueExA(key_, "LogPixels", nullptr, &type, reinterpret_cast<BYTE*>(&old_), &size) == ERROR_SUCCESS;
    RegSetValueExA(key_, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
  }
  ~ScreenDpiForNewPrograms() {
    if (!key_) return;
    if (had_)
      RegSetValueExA(key_, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&old_), sizeof old_);
    else
      RegDeleteValueA(key_, "LogPixels");
    RegCloseKey(key_);
  }
  bool Set() const { return key_ != nullptr; }
  ScreenDpiForNewPrograms(const ScreenDpiForNewPrograms&) = delete;
  ScreenDpiForNewPrograms& operator=(const ScreenDpiForNewPrograms&) = delete;

 private:
  HKEY key_ = nullptr;
  DWORD old_ = 0;
  bool had_ = false;
};

TEST(Dpi, AProgramStartedAt144DpiShowsItsDesignScaledAndItsPixelsNot) {
  if (!OnWine()) GTEST_SKIP() << "144 dpi needs a new sign-in on Windows";
  int labelHeight[2] = {};
  {
  ScreenDpiForNewPrograms at144(144);
  ASSERT_TRUE(at144.Set());
  char exe[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  std::string path = exe;
  const std::string probe = "\"" + path.substr(0, path.find_last_of("\\/") + 1) + "brimlo_layout_probe.exe\"";
  for (int design = 1; design >= 0; --design) {
    SCOPED_TRACE(design ? "design" : "pixels");
    testing_support::Process app;
    ASSERT_TRUE(app.Start((probe + (design ? " design" : " pixels")).c_str()));
    ProbeWindows w{};
    w.form = testing_support::WaitForWindow(app.Id(), nullptr, design ? "Probe design" : "Probe pixels", 10000);
    ASSERT_NE(w.form, nullptr);
    w.strip = testing_support::FindChild(w.form, nullptr, "strip");
    w.field = testing_support::FindChild(w.form, TEdit::WindowClassName, nullptr);  // its only edit
    w.corner = testing_support::FindChild(w.form, nullptr, "corner");
    w.words = testing_support::FindChild(w.form, nullptr, "Words");
    ASSERT_TRUE(w.strip && w.field && w.corner && w.words);
    auto scaled = [&](int v) { return design ? MulDiv(v, 144, 96) : v; };
    const RECT window = WindowRect(w.form), client = ClientOf(w.form);
    const int frameWidth = window.right - window.left - client.right;
    const int frameHeight = window.bottom - window.top - client.bottom;
    EXPECT_EQ(window.left, scaled(40));
    EXPECT_EQ(client.right, scaled(480 - frameWidth));
    EXPECT_EQ(client.bottom, scaled(320 - frameHeight));
    const RECT strip = RectInParent(w.strip), field = RectInParent(w.field), corner = RectInParent(w.corner);
    EXPECT_EQ(strip.left, scaled(4));
    EXPECT_EQ(strip.top, scaled(4));
    EXPECT_EQ(strip.bottom - strip.top, scaled(30));
    EXPECT_EQ(strip.right, client.right - scaled(4));
    EXPECT_EQ(field.left, scaled(20));
    EXPECT_EQ(field.top, scaled(100));
    EXPECT_EQ(field.right - field.left, scaled(121));
    EXPECT_EQ(field.bottom - field.top, scaled(21));
    EXPECT_NEAR(client.right - corner.right, scaled(480 - frameWidth - 380), 1);
    EXPECT_NEAR(client.bottom - corner.bottom, scaled(320 - frameHeight - 225), 1);
    EXPECT_EQ(corner.right - corner.left, scaled(80));
    labelHeight[design] = RectInParent(w.words).bottom - RectInParent(w.words).top;
    PostMessageA(w.form, WM_CLOSE, 0, 0);
    DWORD code = 1;
    EXPECT_TRUE(app.WaitForExit(10000, &code));
    EXPECT_EQ(code, 0u);
  }
  }
  // Fonts are in points: at 144 dpi both programs draw their text taller
  // than this program at 96 does (a label takes the height of its text:
  // 16 pixels to the em against 11, plus the same leading).
  TForm& form = SharedForm();
  TLabel words;
  words.SetCaption("Words");
  words.SetParent(form.AsControl());
  const int at96 = words.GetHeight();
  EXPECT_GE(labelHeight[1], at96 + 4);
  EXPECT_EQ(labelHeight[0], labelHeight[1]);
}
