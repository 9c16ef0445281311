#include "brimlo/core/control.h"

#include <gtest/gtest.h>

#include "support.h"
#include "test_kinds.h"

using brimlo::TControl;
using testing_support::PumpUntil;
using testing_support::TTestButton;
using testing_support::PopupStyle;
using testing_support::TTestWindow;

namespace {

// The text the tooltip holds for the control's tool.
std::string ToolText(TControl& c) {
  char buf[256] = {};
  TOOLINFOA ti{};
  ti.cbSize = TTTOOLINFOA_V2_SIZE;
  ti.uFlags = TTF_IDISHWND;
  ti.hwnd = c.GetToolInfo().hwnd;
  ti.uId = reinterpret_cast<UINT_PTR>(c.Handle);
  ti.lpszText = buf;
  SendMessageA(c.GetToolTipHandle(), TTM_GETTEXTA, sizeof buf, reinterpret_cast<LPARAM>(&ti));
  return buf;
}

int ToolCount(HWND tip) { return static_cast<int>(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0)); }

struct TooltipSearch {
  HWND owner;
  int found;
};

BOOL CALLBACK CountTooltip(HWND w, LPARAM p) {
  auto* s = reinterpret_cast<TooltipSearch*>(p);
  char cls[64] = {};
  GetClassNameA(w, cls, sizeof cls);
  if (GetWindow(w, GW_OWNER) == s->owner && lstrcmpiA(cls, TOOLTIPS_CLASSA) == 0) ++s->found;
  return TRUE;
}

// The tooltip windows of this thread that the window owns.
int TooltipsOwnedBy(HWND owner) {
  TooltipSearch search{owner, 0};
  EnumThreadWindows(GetCurrentThreadId(), CountTooltip, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The window of the tool whose tip the tooltip shows now, or null.
HWND CurrentTool(HWND tip) {
  TOOLINFOA ti{};
  ti.cbSize = TTTOOLINFOA_V2_SIZE;
  if (!SendMessageA(tip, TTM_GETCURRENTTOOLA, 0, reinterpret_cast<LPARAM>(&ti))) return nullptr;
  return reinterpret_cast<HWND>(ti.uId);
}

void MoveAway(TControl& c) {
  SetCursorPos(0, 0);
  SendMessageA(c.Handle, WM_MOUSEMOVE, 0, MAKELPARAM(-1, -1));
}

// Rests the mouse on the control and waits for the shared tooltip to show
// this control's tip; leaves the tip up when asked.
bool HoverShowsTip(TControl& c, HWND tip, DWORD waitMs, bool leaveUp = false) {
  RECT r{};
  GetWindowRect(c.Handle, &r);
  POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  SetCursorPos(centre.x, centre.y);
  POINT local = centre;
  ScreenToClient(c.Handle, &local);
  // The control's window procedure relays this to the tooltip.
  SendMessageA(c.Handle, WM_MOUSEMOVE, 0, MAKELPARAM(local.x, local.y));
  bool shown = PumpUntil([&] { return IsWindowVisible(tip) && CurrentTool(tip) == c.Handle; }, waitMs);
  if (leaveUp) return shown;
  // Move away so the next hover starts fresh.
  MoveAway(c);
  PumpUntil([&] { return !IsWindowVisible(tip); }, 2000);
  return shown;
}

// A form with two hinted buttons and one without a hint.
struct Windowed {
  TTestWindow form{PopupStyle};
  TTestButton first, second, plain;
  TControl& f() { return form.Control; }
  TControl& a() { return first.Control; }
  TControl& b() { return second.Control; }
  void Create() {
    f().SetParent(nullptr);
    int top = 10;
    for (TControl* c : {&a(), &b(), &plain.Control}) {
      c->SetTop(top);
      top += 40;
      c->SetParent(&f());
    }
  }
};

}  // namespace

TEST(ToolTip, OneTooltipOfTheTopLevelControlServesEveryHint) {
  Windowed w;
  w.a().SetHint("first");
  w.b().SetHint("second");
  EXPECT_EQ(w.a().GetToolTipHandle(), nullptr);
  w.Create();
  HWND tip = w.f().GetToolTipHandle();
  ASSERT_NE(tip, nullptr);
  char cls[64] = {};
  GetClassNameA(tip, cls, sizeof cls);
  EXPECT_STREQ(cls, TOOLTIPS_CLASSA);
  EXPECT_EQ(GetWindow(tip, GW_OWNER), w.f().Handle);
  EXPECT_EQ(TooltipsOwnedBy(w.f().Handle), 1);
  EXPECT_EQ(ToolCount(tip), 2);
  EXPECT_EQ(w.a().GetToolTipHandle(), tip);
  EXPECT_EQ(w.b().GetToolTipHandle(), tip);
  EXPECT_EQ(ToolText(w.a()), "first");
  EXPECT_EQ(ToolText(w.b()), "second");
  // No hint, no tool: neither the form nor the plain button has one.
  EXPECT_EQ(w.plain.Control.GetToolTipHandle(), nullptr);
  EXPECT_EQ(w.plain.Control.GetToolInfo().uId, 0u);
  EXPECT_EQ(w.f().GetToolInfo().uId, 0u);

  TControl& a = w.a();
  EXPECT_EQ(a.GetToolInfo().cbSize, sizeof(void*) == 4 ? 44u : 64u);  // TOOLINFOA without lpReserved
  // The tooltip does not subclass the window: its procedure stays the class's.
  EXPECT_EQ(a.GetToolInfo().uFlags, UINT(TTF_IDISHWND));
  EXPECT_EQ(GetWindowLongPtrA(a.Handle, GWLP_WNDPROC), static_cast<LONG_PTR>(GetClassLongPtrA(a.Handle, GCLP_WNDPROC)));
  EXPECT_EQ(a.GetToolInfo().hwnd, w.f().Handle);
  EXPECT_EQ(a.GetToolInfo().uId, reinterpret_cast<UINT_PTR>(a.Handle));
  EXPECT_EQ(a.GetToolInfo().hinst, GetModuleHandleA(nullptr));

  // The top-level control's own hint joins the same tooltip; it has no parent
  // and leaves the owner field alone.
  w.f().SetHint("form");
  EXPECT_EQ(ToolCount(tip), 3);
  EXPECT_EQ(w.f().GetToolInfo().hwnd, nullptr);
  EXPECT_EQ(ToolText(w.f()), "form");
}

TEST(ToolTip, NoHintMakesNoTooltipWindow) {
  Windowed w;
  w.Create();
  EXPECT_EQ(w.f().GetToolTipHandle(), nullptr);
  EXPECT_EQ(TooltipsOwnedBy(w.f().Handle), 0);
  // The first hint makes it, later ones share it.
  w.b().SetHint("late");
  ASSERT_NE(w.f().GetToolTipHandle(), nullptr);
  w.a().SetHint("later");
  EXPECT_EQ(w.a().GetToolTipHandle(), w.f().GetToolTipHandle());
  EXPECT_EQ(TooltipsOwnedBy(w.f().Handle), 1);
  EXPECT_EQ(ToolCount(w.f().GetToolTipHandle()), 2);
}

TEST(ToolTip, HintChangesReachTheToolAndTheRecordAtOnce) {
  Windowed w;
  w.a().SetHint("abc");  // short: kept inside the string object
  w.b().SetHint("other");
  w.Create();
  TControl& a = w.a();
  HWND tip = w.f().GetToolTipHandle();
  // Short to long to longer to short: every step moves Hint's characters.
  const std::string texts[] = {"abc", std::string(40, 'L'), std::string(70, 'M'), "x"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    a.SetHint(text.c_str());
    EXPECT_EQ(a.GetHint(), text);
    EXPECT_EQ(ToolText(a), text);
    EXPECT_EQ(ToolCount(tip), 2);
    EXPECT_STREQ(a.GetToolInfo().lpszText, a.GetHint().c_str());
  }
  // An empty hint takes the tool out; the other control keeps its own.
  a.SetHint(nullptr);
  EXPECT_EQ(a.GetHint(), "");
  EXPECT_EQ(a.GetToolInfo().lpszText, nullptr);
  EXPECT_EQ(a.GetToolTipHandle(), nullptr);
  EXPECT_EQ(ToolCount(tip), 1);
  EXPECT_EQ(ToolText(w.b()), "other");
  a.SetHint("back");
  EXPECT_EQ(ToolCount(tip), 2);
  EXPECT_EQ(ToolText(a), "back");

  // A destroyed window takes its tool along; without a window the record
  // still follows the stored text, and the new window gets it.
  a.DestroyHandle();
  EXPECT_EQ(ToolCount(tip), 1);
  a.SetHint(std::string(50, 'Z').c_str());
  EXPECT_STREQ(a.GetToolInfo().lpszText, a.GetHint().c_str());
  a.CreateHandle();
  EXPECT_EQ(ToolCount(tip), 2);
  EXPECT_EQ(ToolText(a), std::string(50, 'Z'));
}

TEST(ToolTip, TheTooltipGoesWithItsTopLevelWindow) {
  Windowed w;
  w.f().SetHint("form");
  w.a().SetHint("button");
  w.Create();
  HWND old = w.f().GetToolTipHandle();
  w.f().RecreateHandle();
  EXPECT_FALSE(IsWindow(old));
  // The form's new window has a new tooltip; the buttons' windows went with
  // the old one, and the form's new window made them again, each with its
  // tool in the new tooltip.
  ASSERT_TRUE(IsWindow(w.f().GetToolTipHandle()));
  EXPECT_NE(w.f().GetToolTipHandle(), old);
  ASSERT_NE(w.a().Handle, nullptr);
  EXPECT_EQ(GetParent(w.a().Handle), w.f().Handle);
  EXPECT_EQ(ToolCount(w.f().GetToolTipHandle()), 2);
  EXPECT_EQ(w.a().GetToolTipHandle(), w.f().GetToolTipHandle());
}

TEST(ToolTip, MovingAControlMovesItsToolToTheNewTopLevelTooltip) {
  Windowed w;
  w.a().SetHint("first");
  w.b().SetHint("second");
  w.Create();
  TTestWindow other{PopupStyle};
  other.Control.SetHint("other form");
  other.Control.SetParent(nullptr);
  HWND oldTip = w.f().GetToolTipHandle(), newTip = other.Control.GetToolTipHandle();

  w.a().SetParent(&other.Control);
  EXPECT_EQ(w.a().GetToolTipHandle(), newTip);
  EXPECT_EQ(ToolCount(oldTip), 1);
  EXPECT_EQ(ToolCount(newTip), 2);
  EXPECT_EQ(ToolText(w.a()), "first");
  EXPECT_TRUE(HoverShowsTip(w.a(), newTip, 3000));

  // A top-level control that becomes a child hands its tools on; the
  // tooltip it owned goes.
  w.f().SetStyle(WS_CHILD | WS_VISIBLE);
  w.f().SetParent(&other.Control);
  EXPECT_FALSE(IsWindow(oldTip));
  EXPECT_EQ(w.b().GetToolTipHandle(), newTip);
  EXPECT_EQ(ToolCount(newTip), 3);
}

TEST(ToolTip, ShowHintSwitchesOneControlsTipOffAndOn) {
  Windowed w;
  w.a().SetHint("hover text");
  w.b().SetHint("neighbour");
  // Stored only: a new window starts with its hint on whatever ShowHint says.
  w.a().SetShowHint(0);
  w.Create();
  TControl& a = w.a();
  HWND tip = w.f().GetToolTipHandle();
  ASSERT_TRUE(HoverShowsTip(a, tip, 3000)) << "no tip although the hint starts on";
  EXPECT_EQ(ToolText(a), "hover text");

  a.SetShowHint(0);
  EXPECT_FALSE(HoverShowsTip(a, tip, 1500));
  // The neighbour on the same tooltip still shows its tip.
  EXPECT_TRUE(HoverShowsTip(w.b(), tip, 3000));
  // Changing the text while off keeps it off.
  a.SetHint("still off");
  EXPECT_FALSE(HoverShowsTip(a, tip, 1500));
  a.SetShowHint(1);
  EXPECT_EQ(a.GetShowHint(), 1);
  EXPECT_TRUE(HoverShowsTip(a, tip, 3000));
  EXPECT_EQ(ToolText(a), "still off");
}

TEST(ToolTip, TheTipHidesWithItsControl) {
  Windowed w;
  w.a().SetHint("hover text");
  w.Create();
  HWND tip = w.f().GetToolTipHandle();
  ASSERT_TRUE(HoverShowsTip(w.a(), tip, 3000, true));
  w.a().SetVisible(0);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(tip); }, 2000));
  MoveAway(w.a());
}

TEST(ToolTip, AReinitialisedRecordLeavesNoToolOrTooltipBehind) {
  Windowed w;
  w.a().SetHint("first");
  w.b().SetHint("second");
  w.Create();
  HWND tip = w.f().GetToolTipHandle();
  HWND button = w.a().Handle;
  w.a().InitControlFromHandle(button);
  EXPECT_EQ(ToolCount(tip), 1);
  EXPECT_EQ(w.a().GetToolTipHandle(), nullptr);
  // The top-level record owned the tooltip: it goes with what the record forgets.
  w.f().InitControlFromHandle(w.f().Handle);
  EXPECT_FALSE(IsWindow(tip));
  EXPECT_EQ(w.f().GetToolTipHandle(), nullptr);
}
