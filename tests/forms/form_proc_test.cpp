/*
 * Checks how a form's window procedure turns window messages into state, events and messages for
 * its children. The tests send a message or change the window through the system, then compare the
 * window itself with what the form reports. Where order or nesting matters, a test replaces a
 * window procedure and passes the remaining messages on to the former one. Handlers capture
 * nothing, so their findings go into statics and globals, which each test resets before it uses
 * them.
 */
#include "form_events.h"

#include "brimlo/controls/button.h"
#include "test_kinds.h"

#include <algorithm>

using brimlo::TForm;
using brimlo::TMenuItem;
using form_events::CloseAction;
using form_events::Count;
using form_events::Event;
using form_events::Events;
using form_events::Named;
using form_events::RecordAll;
using form_events::ShowForm;
using testing_support::MessageSpy;
using testing_support::PumpFor;
using testing_support::PumpUntil;
using testing_support::TTestWindow;

// Covers every action value the form tells apart, the case without a handler, and a value it does
// not know. Both 1 and 9 destroy the window, and without a handler the preset 1 stands.
TEST(FormClose, ActionsDecideWhatHappens) {
  enum Outcome { Open, Minimised, Hidden, Destroyed };
  struct Case {
    const char* name;
    bool handled;
    int action;
    Outcome outcome;
  } cases[] = {
      {"no OnClose", false, 1, Destroyed}, {"refused", true, 0, Open},      {"default", true, 1, Destroyed},
      {"minimise", true, 2, Minimised},    {"hide only", true, 3, Hidden}, {"unknown", true, 9, Destroyed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TForm f;
    if (c.handled) {
      CloseAction() = c.action;
      f.OnClose = [](TForm*, int& action) {
        EXPECT_EQ(action, 1) << "the action comes preset to 1";
        action = CloseAction();
      };
    }
    ShowForm(f);
    // Kept apart from the form, because the checks after the close still need the old handle once
    // the window may be gone.
    HWND hwnd = f.GetHandle();
    SendMessageA(hwnd, WM_CLOSE, 0, 0);
    PumpFor(20);
    EXPECT_EQ(IsWindow(hwnd) != 0, c.outcome != Destroyed);
    if (c.outcome != Destroyed) {
      // A minimised window still counts as visible to the system, so only the hidden outcome
      // expects false here.
      EXPECT_EQ(IsWindowVisible(hwnd) != 0, c.outcome != Hidden);
      EXPECT_EQ(IsIconic(hwnd) != 0, c.outcome == Minimised);
    }
    // The record survives its window and reads as hidden once it is gone.
    if (c.outcome == Destroyed || c.outcome == Hidden) {
      EXPECT_EQ(f.GetVisible(), 0);
    }
    if (c.outcome == Hidden) {
      // Hiding keeps the window, so showing the form again must bring back the same handle.
      f.SetVisible(1);
      EXPECT_TRUE(IsWindowVisible(hwnd));
    }
  }
}

TEST(FormClose, AClosedFormKeepsItsMenuBar) {
  TMenuItem file, open;
  open.Id = 10;
  TForm f;
  f.MainMenu.Add(&file);
  file.Add(&open);
  ShowForm(f);
  SendMessageA(f.GetHandle(), WM_CLOSE, 0, 0);
  // No OnClose is set, so WM_CLOSE destroys the window, and the menu checks below really run
  // without one.
  ASSERT_FALSE(IsWindow(f.GetHandle()));
  // The system destroys a window's menu bar with the window; the form's own
  // menu bar must stay usable for a new window.
  EXPECT_TRUE(IsMenu(f.MainMenu.Handle));
  EXPECT_TRUE(IsMenu(file.SubMenu));
  EXPECT_EQ(GetMenuItemCount(f.MainMenu.Handle), 1);
  // A new window does not take over the bar by itself here; SetWindow attaches the surviving menu
  // to the new handle.
  f.Control.CreateHandle();
  f.MainMenu.SetWindow(f.GetHandle());
  EXPECT_EQ(GetMenu(f.GetHandle()), f.MainMenu.Handle);
}

TEST(FormEvents, CreateRunsBeforeTheWindowIsShown) {
  static HWND seenWindow;
  static int seenVisible;
  // Statics outlive the test, so a repeated run would otherwise see old values. The -1 tells a
  // handler that did not run from a window that was hidden.
  seenWindow = nullptr;
  seenVisible = -1;
  TForm f;
  // Asked for before there is a window. SetParent then creates it, runs OnCreate and only
  // afterwards shows it, which is the order checked below.
  f.SetVisible(1);
  RecordAll(f);
  // Replaces the recorder that RecordAll has just set, so it has to add the Create event itself.
  f.OnCreate = [](TForm* form) {
    seenWindow = form->GetHandle();
    seenVisible = IsWindowVisible(form->GetHandle());
    form_events::Add("Create");
  };
  f.SetParent(nullptr);
  EXPECT_EQ(seenWindow, f.GetHandle()) << "the window exists and the form has its handle";
  EXPECT_EQ(seenVisible, 0);
  EXPECT_TRUE(IsWindowVisible(f.GetHandle()));
  ASSERT_GE(Events().size(), 2u);
  EXPECT_EQ(Events()[0].name, "Create");
  EXPECT_EQ(Events()[1].name, "Show");
  EXPECT_EQ(f.GetShowCmd(), SW_SHOW);
}

TEST(FormEvents, ShowAndHideFollowTheWindow) {
  TForm f;
  // Creates the window while the form is still hidden, so the two calls below are real changes and
  // give exactly one Show and one Hide.
  f.SetParent(nullptr);
  RecordAll(f);
  f.SetVisible(1);
  EXPECT_EQ(f.GetShowCmd(), SW_SHOW);
  f.SetVisible(0);
  EXPECT_EQ(f.GetShowCmd(), SW_HIDE);
  EXPECT_EQ(Count("Show"), 1);
  EXPECT_EQ(Count("Hide"), 1);
}

// The system uses the low four bits of a WM_SYSCOMMAND code itself, so SC_MAXIMIZE | 2 (0xF032)
// must be treated like 0xF030. A form that compared the full value would miss a maximise by double
// click on the caption.
TEST(FormEvents, SystemCommandsSetShowCmd) {
  struct Case {
    WPARAM command;
    int showCmd;
    // The system's own test for the state; null for restore, which has no such single function.
    BOOL(WINAPI* state)(HWND);
  } cases[] = {
      {SC_MAXIMIZE | 2, SW_SHOWMAXIMIZED, IsZoomed},  // low bits set, as for a caption double click
      {SC_RESTORE, SW_RESTORE, nullptr},
      {SC_MINIMIZE, SW_MINIMIZE, IsIconic},
  };
  TForm f;
  ShowForm(f);
  for (const Case& c : cases) {
    SendMessageA(f.GetHandle(), WM_SYSCOMMAND, c.command, 0);
    EXPECT_EQ(f.GetShowCmd(), c.showCmd) << std::hex << c.command;
    if (c.state) {
      EXPECT_TRUE(c.state(f.GetHandle())) << std::hex << c.command;
    }
  }
  SendMessageA(f.GetHandle(), WM_SYSCOMMAND, SC_RESTORE, 0);
  SendMessageA(f.GetHandle(), WM_SYSCOMMAND, 0xF1F0, 0);  // no state command: ShowCmd stays
  PumpFor(20);
  EXPECT_EQ(f.GetShowCmd(), SW_RESTORE);
}

// The child starts at 10 by 10 and must fill the client area after the resize. That area is
// smaller than the 420 by 330 window by its frame, so it is measured instead of written as a
// number. SetWindowPos delivers its size messages before it returns, so no pumping is needed.
TEST(FormEvents, ResizeLaysOutTheChildren) {
  TForm f;
  ShowForm(f);
  TTestWindow client(WS_CHILD | WS_VISIBLE, 10, 10);
  client.Control.SetParent(f.AsControl());
  client.Control.SetAlign(brimlo::AlignClient);
  RecordAll(f);
  SetWindowPos(f.GetHandle(), nullptr, 0, 0, 420, 330, SWP_NOMOVE | SWP_NOZORDER);
  RECT area, child;
  GetClientRect(f.GetHandle(), &area);
  GetClientRect(client.Control.Handle, &child);
  EXPECT_EQ(child.right, area.right);
  EXPECT_EQ(child.bottom, area.bottom);
  EXPECT_GE(Count("Resize"), 1);
}

namespace {
std::vector<WINDOWPOS> g_positions;
// g_depth counts the WM_WINDOWPOSCHANGED calls now running inside one another, and g_maxDepth
// keeps the highest count of a step.
int g_depth, g_maxDepth;
WNDPROC g_formProc;

// Stands in front of the form's procedure and copies each position before the form handles it. If
// the form moved its window from inside that handling, a second message would arrive before the
// first returned and the depth would reach 2.
LRESULT CALLBACK RecordPositions(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_WINDOWPOSCHANGED) return CallWindowProcA(g_formProc, hwnd, msg, wParam, lParam);
  g_positions.push_back(*reinterpret_cast<const WINDOWPOS*>(lParam));
  g_maxDepth = std::max(g_maxDepth, ++g_depth);
  LRESULT r = CallWindowProcA(g_formProc, hwnd, msg, wParam, lParam);
  --g_depth;
  return r;
}

bool SameRect(const WINDOWPOS& p, const RECT& r) {
  return p.x == r.left && p.y == r.top && p.cx == r.right - r.left && p.cy == r.bottom - r.top;
}
}  // namespace

// Runs moves, resizes and state changes one after another on the same window, each starting where
// the last one ended. After each, the form's geometry must equal the real window rectangle, and
// the window must not have passed through a half-applied one.
TEST(FormGeometry, RecordFollowsEveryMoveWithoutIntermediateRectangles) {
  TForm f;
  ShowForm(f);
  HWND hwnd = f.GetHandle();
  // Returns the form's former procedure, which RecordPositions calls for every message; without it
  // the form would stop working.
  g_formProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordPositions)));

  // The order matters. After drag 3 the window stands at x 52 with width 300, so its right edge is
  // at 352; the left edge step sets x 12 and width 340, which is 352 again.
  struct Step {
    const char* name;
    void (*run)(HWND);
  } steps[] = {
      {"drag 1", [](HWND h) { SetWindowPos(h, nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }},
      {"drag 2", [](HWND h) { SetWindowPos(h, nullptr, 45, 38, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }},
      {"drag 3", [](HWND h) { SetWindowPos(h, nullptr, 52, 47, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }},
      // The right edge stays where it is while x and width change together.
      {"left edge", [](HWND h) { SetWindowPos(h, nullptr, 12, 47, 340, 250, SWP_NOZORDER); }},
      {"all four", [](HWND h) { MoveWindow(h, 70, 90, 360, 280, TRUE); }},
      {"minimise", [](HWND h) { ShowWindow(h, SW_MINIMIZE); }},
      {"restore", [](HWND h) { ShowWindow(h, SW_RESTORE); }},
      {"maximise", [](HWND h) { ShowWindow(h, SW_MAXIMIZE); }},
      {"restore again", [](HWND h) { ShowWindow(h, SW_RESTORE); }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    RECT before;
    GetWindowRect(hwnd, &before);
    g_positions.clear();
    g_maxDepth = g_depth = 0;
    s.run(hwnd);
    PumpFor(30);
    RECT after;
    GetWindowRect(hwnd, &after);
    // Compares with the window as the system sees it, not with the numbers of the step, so
    // minimising and maximising are covered too.
    EXPECT_EQ(f.GetLeft(), after.left);
    EXPECT_EQ(f.GetTop(), after.top);
    EXPECT_EQ(f.GetWidth(), after.right - after.left);
    EXPECT_EQ(f.GetHeight(), after.bottom - after.top);
    EXPECT_LE(g_maxDepth, 1) << "the handler moved the window again from inside the message";
    for (const WINDOWPOS& p : g_positions) {
      // Judges only changes that both move and size. The drags carry SWP_NOSIZE and are covered by
      // the geometry checks above.
      if (p.flags & (SWP_NOMOVE | SWP_NOSIZE)) continue;
      // Each notification must show the old or the final rectangle. Applying x before the width in
      // the left edge step would show x 12 with width 300 in between, which is neither.
      EXPECT_TRUE(SameRect(p, after) || SameRect(p, before))
          << "passed through " << p.x << "," << p.y << " " << p.cx << "x" << p.cy;
    }
  }
  RECT restored;
  GetWindowRect(hwnd, &restored);
  // These are the values of the step named all four, so they have to survive minimising,
  // maximising and both restores.
  EXPECT_EQ(restored.left, 70);
  EXPECT_EQ(restored.top, 90);
  EXPECT_EQ(restored.right - restored.left, 360);
}

// The form must give the focus to its ActiveControl on activation, not keep it. A second top-level
// window first takes the foreground, so that coming back is a real activation; each change must
// raise its event exactly once.
TEST(FormEvents, ActivationFocusesTheActiveControl) {
  TForm f;
  ShowForm(f);
  TTestWindow child(WS_CHILD | WS_VISIBLE, 50, 20);
  child.Control.SetParent(f.AsControl());
  f.ActiveControl = &child.Control;
  RecordAll(f);
  HWND other = testing_support::MakePlainWindow();
  SetForegroundWindow(other);
  PumpUntil([&] { return GetForegroundWindow() == other; }, 1000);
  EXPECT_EQ(Count("Deactivate"), 1);
  SetForegroundWindow(f.GetHandle());
  PumpUntil([&] { return GetForegroundWindow() == f.GetHandle(); }, 1000);
  EXPECT_EQ(Count("Activate"), 1);
  EXPECT_EQ(GetFocus(), child.Control.Handle) << "focus " << GetFocus() << " form " << f.GetHandle();
  DestroyWindow(other);
}

namespace {
HWND g_client;
// Reads the pixel from the window's device context, so the window must be shown and the point must
// lie in its client area.
COLORREF PixelAt(HWND hwnd, int x, int y) {
  HDC dc = GetDC(hwnd);
  COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(hwnd, dc);
  return c;
}
}  // namespace

TEST(FormPaint, EraseFillsTheClientAreaWithTheColour) {
  const COLORREF colour = RGB(0, 128, 255);
  TForm f;
  f.SetColor(colour);
  ShowForm(f);
  HWND hwnd = f.GetHandle();
  RECT client;
  GetClientRect(hwnd, &client);
  HDC dc = GetDC(hwnd);
  // The answer is 0 although the background has been filled, so the pixels have to be checked
  // separately.
  EXPECT_EQ(SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 0);
  ReleaseDC(hwnd, dc);
  // The right and bottom of a client rectangle lie just outside it, so the last pixels are at
  // right - 1 and bottom - 1.
  const POINT points[] = {{0, 0}, {client.right - 1, 0}, {client.right / 2, client.bottom / 2},
                          {0, client.bottom - 1}, {client.right - 1, client.bottom - 1}};
  for (const POINT& p : points) EXPECT_EQ(PixelAt(hwnd, p.x, p.y), colour) << p.x << "," << p.y;
  // Saves a picture only when a check of this test has failed.
  if (::testing::Test::HasFailure()) testing_support::SaveScreenshot(hwnd, "form_erase");
}

TEST(FormPaint, PaintPreparesTheDeviceContext) {
  struct Seen {
    COLORREF text, back;
    int mode;
    HGDIOBJ font, brush;
  };
  // The handler captures nothing and the device context is only valid during the paint, so the
  // values are copied into a static here.
  static Seen seen;
  seen = {};
  TForm f;
  f.SetColor(RGB(200, 10, 10));
  f.Font.SetColor(RGB(0, 0, 90));
  // Notes what is selected on entry, before it draws. The form must have set the font, brush and
  // colours already, so that a handler can draw without preparing anything.
  f.OnPaint = [](TForm* form, HDC dc) {
    seen = {GetTextColor(dc), GetBkColor(dc), GetBkMode(dc), GetCurrentObject(dc, OBJ_FONT),
            GetCurrentObject(dc, OBJ_BRUSH)};
    // Paint a strip with the selected brush, as a handler would.
    PatBlt(dc, 0, 0, form->GetClientWidth(), 10, PATCOPY);
  };
  ShowForm(f);
  g_client = f.GetHandle();
  InvalidateRect(g_client, nullptr, TRUE);
  // Sends WM_PAINT at once for the invalidated area, so the values are there without pumping.
  UpdateWindow(g_client);
  EXPECT_EQ(seen.text, RGB(0, 0, 90));
  EXPECT_EQ(seen.back, RGB(200, 10, 10));
  EXPECT_EQ(seen.mode, OPAQUE);
  EXPECT_EQ(seen.font, f.Font.Handle);
  EXPECT_EQ(seen.brush, f.Control.Brush);
  // The point lies inside the strip of height 10 that the handler filled, so this reads what the
  // selected brush drew.
  EXPECT_EQ(PixelAt(g_client, 5, 5), RGB(200, 10, 10));
  EXPECT_EQ(SendMessageA(g_client, WM_PAINT, 0, 0), 0);
}

TEST(FormCursor, ClientAreaShowsTheFormsCursor) {
  HCURSOR arrow = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  HCURSOR cross = LoadCursorA(nullptr, MAKEINTRESOURCEA(32515));
  TForm f;
  ShowForm(f);
  HWND hwnd = f.GetHandle();
  brimlo::TCursor c;
  c.SetHandle(cross);
  f.SetCursor(c);
  TTestWindow child(WS_CHILD | WS_VISIBLE, 50, 20);
  child.Control.SetParent(f.AsControl());

  // Gives SetCursor a known earlier value: the message must answer with this arrow while the
  // cursor changes to the cross.
  SetCursor(arrow);
  EXPECT_EQ(SendMessageA(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
            reinterpret_cast<LRESULT>(arrow))
      << "answers with the previous cursor";
  EXPECT_EQ(GetCursor(), cross);

  // Over a child or outside the client area the system decides.
  SetCursor(arrow);
  // wParam names the window under the cursor and the low word of lParam the part hit. The form may
  // set its own cursor only when both say its own client area.
  SendMessageA(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(child.Control.Handle), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), arrow);
  SendMessageA(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCAPTION, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), arrow);

  // A form cursor without a handle answers 0 and changes nothing.
  c.SetHandle(nullptr);
  f.SetCursor(c);
  EXPECT_EQ(SendMessageA(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), 0);
  EXPECT_EQ(GetCursor(), arrow);
}

namespace {
std::vector<int> g_clicked;
void Clicked(TMenuItem* item) { g_clicked.push_back(item->Id); }
}  // namespace

// The search must cover the bar, submenus at any depth used here and the popup menu. Id 22 has no
// OnClick and 99 belongs to no item; both must be answered quietly with 0.
TEST(FormCommands, MenuCommandsFindTheirItem) {
  TForm f;
  TMenuItem file, open, recent, popupOnly, noClick;
  open.Id = 11;
  recent.Id = 12;
  popupOnly.Id = 21;
  noClick.Id = 22;
  open.OnClick = recent.OnClick = popupOnly.OnClick = Clicked;
  f.MainMenu.Add(&file);
  file.Add(&open);
  // Gives open a drop-down of its own, so picking it opens that instead of sending id 11.
  open.Add(&recent);  // two levels below the bar
  f.PopupMenu.Add(&popupOnly);
  f.PopupMenu.Add(&noClick);
  f.SetParent(nullptr);
  struct Case {
    WORD code, id;
    std::vector<int> clicked;
  } cases[] = {
      // 11 opens a drop-down: its entry sends no command, and its id none.
      {0, 11, {}}, {0, 12, {12}}, {0, 21, {21}}, {0, 22, {}}, {0, 99, {}}, {0, 0xFFFF, {}},
      {1, 11, {}}, {1, 12, {12}},  // an accelerator runs its item as a pick does
      {2, 11, {}},
  };
  for (const Case& c : cases) {
    g_clicked.clear();
    // The id is the low word and the code the high word. lParam 0 marks a command that comes from
    // no control.
    EXPECT_EQ(SendMessageA(f.GetHandle(), WM_COMMAND, MAKEWPARAM(c.id, c.code), 0), 0);
    EXPECT_EQ(g_clicked, c.clicked) << "code " << c.code << " id " << c.id;
  }
}

// A click closes a modal form only if it yields a result. The button's own ModalResult comes
// first, so 4 beats the property's 7; with an own result of 0 the property counts, and with
// neither the form stays open.
TEST(FormCommands, ModalFormClosesOnAButtonClick) {
  struct Case {
    const char* name;
    int modal;
    bool libraryButton;
    int own;        // the button's ModalResult
    bool property;  // a "ModalResult" property of 7
    bool closes;
    int result;
  } cases[] = {
      {"modal, button with the property", 1, true, 0, true, true, 7},
      {"modal, button's own result wins over the property", 1, true, 4, true, true, 4},
      {"modal, button's own result", 1, true, 3, false, true, 3},
      {"modal, button without result stays", 1, true, 0, false, false, 0},
      {"not modal", 0, true, 3, true, false, 0},
      {"modal, system button that is no control of ours", 1, false, 0, true, false, 0},
  };
  static int clicks;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TForm f;
    ShowForm(f);
    brimlo::TButton button;
    clicks = 0;
    button.OnClick = [](brimlo::TButton*) { ++clicks; };
    button.ModalResult = c.own;
    HWND buttonWindow;
    if (c.libraryButton) {
      button.SetParent(f.AsControl());
      buttonWindow = button.GetHandle();
    } else {
      // Made directly through the system, so the library has no control for it, and even its
      // property of 7 must not close the form.
      buttonWindow = CreateWindowExA(0, "Button", "plain", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 60, 20,
                                     f.GetHandle(), reinterpret_cast<HMENU>(77), GetModuleHandleA(nullptr), nullptr);
    }
    if (c.property) SetPropA(buttonWindow, "ModalResult", reinterpret_cast<HANDLE>(7));
    // Set by hand instead of through ShowModal, so the test does not enter a modal loop and can
    // send the click itself.
    f.Modal = c.modal;
    SendMessageA(buttonWindow, BM_CLICK, 0, 0);
    PumpFor(20);
    EXPECT_EQ(IsWindow(f.GetHandle()) == 0, c.closes);
    EXPECT_EQ(f.ModalResult, c.result);
    // OnClick runs first, whether the form then closes or not.
    if (c.libraryButton) {
      EXPECT_EQ(clicks, 1);
    }
    // A property should be removed before its window is destroyed. In the cases that closed the
    // form the button has gone with it, hence the check.
    if (c.property && IsWindow(buttonWindow)) RemovePropA(buttonWindow, "ModalResult");
  }
}

namespace {
// A child that answers the reflected messages with values of its own.
WNDPROC g_childProc;
std::vector<testing_support::SpiedMessage> g_reflected;
// Catches the range of reflected messages and answers with 0x5000 plus the message number. Such a
// value can be told from an ordinary 0 or 1, so it shows that the form returned the child's answer
// and not its own.
LRESULT CALLBACK AnswerReflected(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg >= brimlo::WM_REFLECT_CTLCOLOR && msg <= brimlo::WM_REFLECT_OWNERDRAW) {
    g_reflected.push_back({msg, wParam, lParam});
    return 0x5000 + msg;
  }
  return CallWindowProcA(g_childProc, hwnd, msg, wParam, lParam);
}
}  // namespace

// A control notifies its parent, and the form sends that back to the control as a reflected
// message. This happens only while the notification really comes from the child, and not for
// menus, which share the measure and draw messages with controls.
TEST(FormReflection, ChildNotificationsGoBackToTheChild) {
  TForm f;
  f.SetParent(nullptr);
  HWND hwnd = f.GetHandle();
  TTestWindow child(WS_CHILD | WS_VISIBLE, 50, 20);
  // Set before SetParent creates the window. MEASUREITEMSTRUCT has no window handle, only the id,
  // so 300 is all that links that message to the child.
  child.Control.Id = 300;
  child.Control.SetParent(f.AsControl());
  HWND c = child.Control.Handle;
  g_childProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(c, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AnswerReflected)));

  NMHDR header{c, 300, 0xFFF0u};
  MEASUREITEMSTRUCT measure{ODT_BUTTON, 300, 0, 0, 0, 0};
  MEASUREITEMSTRUCT measureMenu{ODT_MENU, 300, 0, 0, 0, 0};
  DRAWITEMSTRUCT draw{};
  draw.CtlType = ODT_BUTTON;
  draw.hwndItem = c;
  DRAWITEMSTRUCT drawMenu = draw;
  drawMenu.CtlType = ODT_MENU;
  HDC dc = GetDC(hwnd);
  const WPARAM dcParam = reinterpret_cast<WPARAM>(dc);
  const LPARAM cParam = reinterpret_cast<LPARAM>(c);

  struct Case {
    const char* name;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    UINT reflected;  // 0: not reflected
    WPARAM reflectedWParam;
    // False for measure and draw, where the child's answer is not compared.
    bool returnsAnswer;
  } cases[] = {
      {"command", WM_COMMAND, MAKEWPARAM(300, 5), cParam, brimlo::WM_REFLECT_COMMAND, 5, true},
      {"notify", WM_NOTIFY, 300, reinterpret_cast<LPARAM>(&header), brimlo::WM_REFLECT_NOTIFY, 0xFFF0u, true},
      {"ctlcolor msgbox", WM_CTLCOLORMSGBOX, dcParam, cParam, brimlo::WM_REFLECT_CTLCOLOR, dcParam, true},
      {"ctlcolor edit", WM_CTLCOLOREDIT, dcParam, cParam, brimlo::WM_REFLECT_CTLCOLOR, dcParam, true},
      {"ctlcolor static", WM_CTLCOLORSTATIC, dcParam, cParam, brimlo::WM_REFLECT_CTLCOLOR, dcParam, true},
      {"measure", WM_MEASUREITEM, 300, reinterpret_cast<LPARAM>(&measure), brimlo::WM_REFLECT_OWNERDRAW, 300, false},
      {"measure menu", WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measureMenu), 0, 0, false},
      {"draw", WM_DRAWITEM, 300, reinterpret_cast<LPARAM>(&draw), brimlo::WM_REFLECT_OWNERDRAW, 300, false},
      {"draw menu", WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&drawMenu), 0, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Sent by anyone but the child itself, nothing is reflected.
    g_reflected.clear();
    // The same message sent by the test itself must not reach the child, even though its
    // parameters name it.
    SendMessageA(hwnd, k.msg, k.wParam, k.lParam);
    EXPECT_TRUE(g_reflected.empty());
    g_reflected.clear();
    LRESULT result = testing_support::NotifyFromChild(c, k.msg, k.wParam, k.lParam);
    if (!k.reflected) {
      EXPECT_TRUE(g_reflected.empty());
      continue;
    }
    ASSERT_EQ(g_reflected.size(), 1u);
    EXPECT_EQ(g_reflected[0].msg, k.reflected);
    EXPECT_EQ(g_reflected[0].wParam, k.reflectedWParam);
    // WM_COMMAND is repacked: MAKEWPARAM(300, 5) arrives with the code 5 in wParam and the id 300
    // in lParam. The other messages keep their lParam.
    EXPECT_EQ(g_reflected[0].lParam, k.msg == WM_COMMAND ? 300 : k.lParam);
    if (k.returnsAnswer) {
      EXPECT_EQ(result, static_cast<LRESULT>(0x5000 + k.reflected));
    }
  }
  ReleaseDC(hwnd, dc);

  // Malformed notifications without their structure are answered, not followed.
  for (UINT msg : {UINT(WM_NOTIFY), UINT(WM_MEASUREITEM), UINT(WM_DRAWITEM), UINT(WM_WINDOWPOSCHANGED)}) {
    g_reflected.clear();
    testing_support::NotifyFromChild(c, msg, 0, 0);
    EXPECT_TRUE(g_reflected.empty()) << msg;
  }
}

// When the system cancels a mouse operation, a form that holds the capture must let go and report
// a left release, so that a drag in progress can end.
TEST(FormMouse, CancelModeReleasesTheCaptureWithALeftRelease) {
  TForm f;
  ShowForm(f);
  RecordAll(f);
  HWND hwnd = f.GetHandle();
  EXPECT_EQ(SendMessageA(hwnd, WM_CANCELMODE, 0, 0), 0);
  EXPECT_TRUE(Named("MouseUp").empty()) << "without the capture nothing happens";
  SetCapture(hwnd);
  SendMessageA(hwnd, WM_CANCELMODE, 0, 0);
  EXPECT_EQ(GetCapture(), nullptr);
  // No real mouse position goes with this release, so it is reported at (-1, -1) with no keys
  // held.
  EXPECT_EQ(Named("MouseUp"), (std::vector<Event>{{"MouseUp", 0, -1, -1, 0}}));
}
