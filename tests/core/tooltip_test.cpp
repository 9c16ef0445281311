#include "brimlo/core/control.h"

#include <gtest/gtest.h>

#include "support.h"
#include "test_kinds.h"

using brimlo::TControl;
using testing_support::PumpFor;
using testing_support::PumpUntil;
using testing_support::TTestButton;
using testing_support::PopupStyle;
using testing_support::RectInParent;
using testing_support::TTestWindow;

namespace {

// The text the tooltip holds for the control's tool.
std::string ToolText(TControl& c) {
  char buf[256] = {};
  TOOLINFOA ti{};
  ti.cbSize = TTTOOLINFOA_V2_SIZE;
  ti.uFlags = TTF_IDISHWND;
  ti.hwnd = c.ToolInfo.hwnd;
  ti.uId = reinterpret_cast<UINT_PTR>(c.Handle);
  ti.lpszText = buf;
  SendMessageA(c.ToolTipHandle, TTM_GETTEXTA, sizeof buf, reinterpret_cast<LPARAM>(&ti));
  return buf;
}

int ToolCount(TControl& c) {
  return static_cast<int>(SendMessageA(c.ToolTipHandle, TTM_GETTOOLCOUNT, 0, 0));
}

// Rests the mouse on the control and waits for its tip to come up.
bool HoverShowsTip(TControl& c, DWORD waitMs) {
  RECT r{};
  GetWindowRect(c.Handle, &r);
  POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  SetCursorPos(centre.x, centre.y);
  POINT local = centre;
  ScreenToClient(c.Handle, &local);
  // The tooltip's subclass of the control sees this and starts its timer.
  SendMessageA(c.Handle, WM_MOUSEMOVE, 0, MAKELPARAM(local.x, local.y));
  bool shown = PumpUntil([&] { return IsWindowVisible(c.ToolTipHandle) != FALSE; }, waitMs);
  // Move away so the next hover starts fresh.
  SetCursorPos(0, 0);
  SendMessageA(c.Handle, WM_MOUSEMOVE, 0, MAKELPARAM(-1, -1));
  PumpUntil([&] { return !IsWindowVisible(c.ToolTipHandle); }, 2000);
  return shown;
}

struct Windowed {
  TTestWindow form{PopupStyle};
  TTestButton button;
  TControl& b() { return button.Control; }
  void Create() {
    form.Control.SetParent(nullptr);
    button.Control.SetParent(&form.Control);
  }
};

}  // namespace

TEST(ToolTip, CreatedWithTheWindowAsItsOneTool) {
  Windowed w;
  w.b().SetHint("stored first");
  EXPECT_EQ(w.b().ToolTipHandle, nullptr);
  w.Create();
  TControl& b = w.b();
  ASSERT_NE(b.ToolTipHandle, nullptr);
  char cls[64] = {};
  GetClassNameA(b.ToolTipHandle, cls, sizeof cls);
  EXPECT_STREQ(cls, TOOLTIPS_CLASSA);
  EXPECT_EQ(ToolCount(b), 1);
  EXPECT_EQ(ToolText(b), "stored first");

  EXPECT_EQ(b.ToolInfo.cbSize, 44u);
  EXPECT_EQ(b.ToolInfo.uFlags, UINT(TTF_IDISHWND | TTF_SUBCLASS));
  EXPECT_EQ(b.ToolInfo.hwnd, w.form.Control.Handle);
  EXPECT_EQ(b.ToolInfo.uId, reinterpret_cast<UINT_PTR>(b.Handle));
  EXPECT_EQ(b.ToolInfo.hinst, GetModuleHandleA(nullptr));
  // A control without parent leaves the owner field alone.
  EXPECT_EQ(w.form.Control.ToolInfo.hwnd, nullptr);
  EXPECT_EQ(ToolCount(w.form.Control), 1);
  EXPECT_EQ(ToolText(w.form.Control), "");
  EXPECT_EQ(w.form.Control.ToolInfo.lpszText, nullptr);
}

TEST(ToolTip, HintChangesReachTheToolAndTheRecordAtOnce) {
  Windowed w;
  w.b().SetHint("abc");  // short: kept inside the string object
  w.Create();
  TControl& b = w.b();
  // Short to long to longer to short: every step moves Hint's characters.
  const std::string texts[] = {"abc", std::string(40, 'L'), std::string(70, 'M'), "x", ""};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    b.SetHint(text.c_str());
    EXPECT_EQ(b.GetHint(), text);
    EXPECT_EQ(ToolText(b), text);
    EXPECT_EQ(ToolCount(b), 1);
    EXPECT_EQ(b.ToolInfo.lpszText, text.empty() ? nullptr : b.Hint.c_str());
  }
  b.SetHint(nullptr);
  EXPECT_EQ(b.GetHint(), "");

  // Without a window the record still follows the stored text.
  b.SetHint("before");
  b.DestroyHandle();
  b.SetHint(std::string(50, 'Z').c_str());
  EXPECT_EQ(b.ToolInfo.lpszText, b.Hint.c_str());
  b.CreateHandle();
  EXPECT_EQ(ToolText(b), std::string(50, 'Z'));
}

TEST(ToolTip, NewWindowGetsANewTooltip) {
  Windowed w;
  w.Create();
  TControl& f = w.form.Control;
  HWND old = f.ToolTipHandle;
  f.RecreateHandle();
  EXPECT_NE(f.ToolTipHandle, old);
  EXPECT_FALSE(IsWindow(old));
  EXPECT_TRUE(IsWindow(f.ToolTipHandle));
  EXPECT_EQ(ToolCount(f), 1);
}

TEST(ToolTip, ShowHintSwitchesTheTipOffAndOn) {
  Windowed w;
  w.b().SetHint("hover text");
  // Stored only: a new tooltip starts active whatever ShowHint says.
  w.b().SetShowHint(0);
  w.Create();
  TControl& b = w.b();
  ASSERT_TRUE(HoverShowsTip(b, 3000)) << "no tip although the tooltip starts active";
  EXPECT_EQ(ToolText(b), "hover text");

  b.SetShowHint(0);
  EXPECT_FALSE(HoverShowsTip(b, 1500));
  b.SetShowHint(1);
  EXPECT_EQ(b.GetShowHint(), 1);
  EXPECT_TRUE(HoverShowsTip(b, 3000));
}
