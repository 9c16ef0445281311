// The status bar and the tool bar of the application window: what the
// system's controls report, the layout around them, and the user's clicks.
#include "bars_fixture.h"

using namespace bars_test;
using testing_support::ClickAt;
using testing_support::MoveMouseTo;
using testing_support::PressKey;

namespace {

std::wstring PartText(HWND bar, int part) {
  wchar_t buffer[128] = {};
  const LRESULT length = SendMessageW(bar, SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0);
  if (LOWORD(length) >= 128) return L"(too long)";
  SendMessageW(bar, SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(buffer));
  return buffer;
}

std::vector<int> Parts(HWND bar) {
  int edges[16] = {};
  const int n = static_cast<int>(SendMessageW(bar, SB_GETPARTS, 16, reinterpret_cast<LPARAM>(edges)));
  return std::vector<int>(edges, edges + n);
}

RECT ButtonRect(TToolButton& button) {
  RECT r{};
  SendMessageW(button.GetToolBar()->GetHandle(), TB_GETRECT, static_cast<WPARAM>(button.Id), reinterpret_cast<LPARAM>(&r));
  return r;
}

void ClickButton(TToolButton& button, int fromRight = -1) {
  RECT r = ButtonRect(button);
  const int x = fromRight < 0 ? (r.left + r.right) / 2 : r.right - fromRight;
  ClickClient(button.GetToolBar()->GetHandle(), x, (r.top + r.bottom) / 2);
}

bool Checked(TToolButton& button) {
  return SendMessageW(button.GetToolBar()->GetHandle(), TB_ISBUTTONCHECKED, static_cast<WPARAM>(button.Id), 0) != 0;
}

// Picks the first entry of the drop-down menu once it is open: the menu's
// modal loop runs inside the click, so a timer of this thread drives it.
void CALLBACK PickFirstEntry(HWND, UINT, UINT_PTR id, DWORD) {
  if (!testing_support::OpenMenuWindow(GetCurrentThreadId())) return;
  KillTimer(nullptr, id);
  PressKey(VK_DOWN);
  PressKey(VK_RETURN);
}

}  // namespace

TEST(Bars, StatusBarPanelsAndItsPlaceBelowEveryBottomControl) {
  App app;
  HWND bar = app.status.GetHandle();
  HWND form = app.form.GetHandle();
  RECT client{};
  GetClientRect(form, &client);
  // Below the footer that got its parent first, across the whole width.
  RECT statusRect = RectIn(bar, form);
  RECT footerRect = RectIn(app.footer.GetHandle(), form);
  EXPECT_EQ(statusRect.bottom, client.bottom);
  EXPECT_EQ(statusRect.left, 0);
  EXPECT_EQ(statusRect.right, client.right);
  EXPECT_EQ(footerRect.bottom, statusRect.top);
  EXPECT_EQ(app.status.GetHeight(), statusRect.bottom - statusRect.top);
  EXPECT_GT(app.status.GetHeight(), 10);
  // The page control fills what is left between the tool bar and the footer.
  RECT pagesRect = RectIn(app.pages.GetHandle(), form);
  RECT toolsRect = RectIn(app.tools.GetHandle(), form);
  EXPECT_EQ(toolsRect.top, 0);
  EXPECT_EQ(pagesRect.top, toolsRect.bottom);
  EXPECT_EQ(pagesRect.bottom, footerRect.top);

  // A resizable form: the grip shows.
  EXPECT_EQ(app.status.GetSizeGrip(), 1);
  EXPECT_TRUE(GetWindowLongW(bar, GWL_STYLE) & SBARS_SIZEGRIP);

  // Simple text, in UTF-8, painted before the setter returns.
  app.status.SetSimplePanel(1);
  app.status.SetSimpleText("Prêt — 3 éléments");
  EXPECT_TRUE(SendMessageW(bar, SB_ISSIMPLE, 0, 0));
  // In simple mode Wine answers the simple text for a part's index and
  // nothing for SB_SIMPLEID, so the test reads part 0.
  EXPECT_EQ(PartText(bar, 0), WideOf("Prêt — 3 éléments"));
  EXPECT_FALSE(GetUpdateRect(bar, nullptr, FALSE));

  // Panels: widths as edges, the last reaching the end, texts aligned by
  // the system's tabs.
  app.status.SetSimplePanel(0);
  EXPECT_FALSE(SendMessageW(bar, SB_ISSIMPLE, 0, 0));
  TStatusPanel* line = app.status.AddPanel();
  TStatusPanel* mode = app.status.AddPanel();
  TStatusPanel* file = app.status.AddPanel();
  line->SetWidth(80);
  mode->SetWidth(60);
  mode->SetAlignment(TextAlignCenter);
  file->SetWidth(30);
  line->SetText("Ligne 12");
  mode->SetText("INS");
  file->SetText("café.txt");
  EXPECT_FALSE(GetUpdateRect(bar, nullptr, FALSE));
  EXPECT_EQ(Parts(bar), (std::vector<int>{80, 140, -1}));
  EXPECT_EQ(PartText(bar, 0), L"Ligne 12");
  EXPECT_EQ(PartText(bar, 1), L"\tINS");
  EXPECT_EQ(PartText(bar, 2), WideOf("café.txt"));
  app.status.SetAutoSizeLast(0);
  EXPECT_EQ(Parts(bar), (std::vector<int>{80, 140, 170}));
  mode->SetAlignment(TextAlignRight);
  EXPECT_EQ(PartText(bar, 1), L"\t\tINS");
  // Deleting a panel moves the later ones along, texts and all.
  app.status.DeletePanel(0);
  EXPECT_EQ(app.status.GetPanelCount(), 2);
  EXPECT_EQ(file->GetIndex(), 1);
  EXPECT_EQ(Parts(bar), (std::vector<int>{60, 90}));
  EXPECT_EQ(PartText(bar, 0), L"\t\tINS");
  EXPECT_EQ(PartText(bar, 1), WideOf("café.txt"));

  // On a dialog-framed form there is nothing to size: no grip.
  TForm dialog;
  dialog.SetBorderStyle(BorderDialog);
  dialog.SetParent(nullptr);
  TStatusBar fixed;
  fixed.SetParent(dialog.AsControl());
  EXPECT_EQ(fixed.GetSizeGrip(), 0);
}

TEST(Bars, ToolBarButtonsAsTheSystemReportsThemAndAsTheUserClicksThem) {
  App app;
  HWND bar = app.tools.GetHandle();
  ASSERT_EQ(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0), 6);
  // The image list and its disabled twin are the bar's.
  EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessageW(bar, TB_GETIMAGELIST, 0, 0)), app.images.Handle);
  EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessageW(bar, TB_GETDISABLEDIMAGELIST, 0, 0)), app.grey.Handle);
  TBBUTTON b{};
  SendMessageW(bar, TB_GETBUTTON, 1, reinterpret_cast<LPARAM>(&b));
  EXPECT_TRUE(b.fsStyle & BTNS_SEP);
  SendMessageW(bar, TB_GETBUTTON, 3, reinterpret_cast<LPARAM>(&b));
  EXPECT_EQ(b.idCommand, app.right.Id);
  EXPECT_EQ(b.iBitmap, 2);
  EXPECT_EQ(b.fsStyle & BTNS_CHECKGROUP, BTNS_CHECKGROUP);
  EXPECT_TRUE(Checked(app.left));
  EXPECT_FALSE(Checked(app.right));
  EXPECT_FALSE(SendMessageW(bar, TB_ISBUTTONENABLED, static_cast<WPARAM>(app.off.Id), 0));
  // No captions shown: the buttons have no text.
  EXPECT_LE(SendMessageW(bar, TB_GETBUTTONTEXTW, static_cast<WPARAM>(app.newButton.Id), 0), 0);

  // Clicks: a push button, the other button of the check group (the first
  // comes up), a disabled button (nothing).
  ClickButton(app.newButton);
  ASSERT_TRUE(PumpForms([] { return !Events().empty(); }));
  ClickButton(app.right);
  ASSERT_TRUE(PumpForms([] { return Events().size() >= 2; }));
  ClickButton(app.off);
  PumpForms([] { return false; }, 150);
  EXPECT_EQ(Events(), (std::vector<std::string>{"click New", "click Right"}));
  EXPECT_TRUE(Checked(app.right));
  EXPECT_FALSE(Checked(app.left));
  EXPECT_EQ(app.right.GetDown(), 1);
  EXPECT_EQ(app.left.GetDown(), 0);
  // Code does what a click does in the group.
  app.left.SetDown(1);
  EXPECT_EQ(app.right.GetDown(), 0);
  app.off.SetEnabled(1);
  EXPECT_TRUE(SendMessageW(bar, TB_ISBUTTONENABLED, static_cast<WPARAM>(app.off.Id), 0));
  app.off.SetEnabled(0);

  // The drop-down arrow shows the button's menu; its entry runs.
  Events().clear();
  SetTimer(nullptr, 0, 30, PickFirstEntry);
  ClickButton(app.open, 4);
  ASSERT_TRUE(PumpForms([] { return !Events().empty(); }, 3000));
  EXPECT_EQ(Events(), (std::vector<std::string>{"menu first"}));
  // The face of the same button is a push button.
  Events().clear();
  ClickButton(app.open, (ButtonRect(app.open).right - ButtonRect(app.open).left) - 6);
  ASSERT_TRUE(PumpForms([] { return !Events().empty(); }));
  EXPECT_EQ(Events(), (std::vector<std::string>{"click Open"}));

  // The hint shows as the bar's tooltip while the mouse rests on a button.
  RECT r = ButtonRect(app.newButton);
  MoveMouseTo(testing_support::ClientToScreenPoint(bar, (r.left + r.right) / 2, (r.top + r.bottom) / 2));
  HWND tips = reinterpret_cast<HWND>(SendMessageW(bar, TB_GETTOOLTIPS, 0, 0));
  ASSERT_NE(tips, nullptr);
  EXPECT_TRUE(PumpForms([&] { return IsWindowVisible(tips) && testing_support::TextOf(tips) == "Néw file"; }, 4000))
      << testing_support::TextOf(tips);
  MoveMouseTo(testing_support::ClientToScreenPoint(app.form.GetHandle(), 200, 200));

  // Captions on: the buttons carry their texts and grow; the check state
  // and the order survive the new window.
  const int heightWithout = app.tools.GetHeight();
  app.tools.SetShowCaptions(1);
  bar = app.tools.GetHandle();
  wchar_t text[32] = {};
  SendMessageW(bar, TB_GETBUTTONTEXTW, static_cast<WPARAM>(app.right.Id), reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, L"Right");
  EXPECT_GT(app.tools.GetHeight(), heightWithout);
  EXPECT_TRUE(Checked(app.left));
  RECT toolsRect = RectIn(bar, app.form.GetHandle());
  EXPECT_EQ(RectIn(app.pages.GetHandle(), app.form.GetHandle()).top, toolsRect.bottom);
  EXPECT_EQ(app.tools.GetHeight(), toolsRect.bottom - toolsRect.top);

  // Too narrow for one row: the bar wraps onto more and grows; the page
  // control moves down below it.
  const int oneRow = app.tools.GetHeight();
  app.form.SetWidth(160);
  PumpForms([] { return false; }, 50);
  EXPECT_GT(SendMessageW(bar, TB_GETROWS, 0, 0), 1);
  EXPECT_GT(app.tools.GetHeight(), oneRow);
  toolsRect = RectIn(bar, app.form.GetHandle());
  EXPECT_EQ(app.tools.GetHeight(), toolsRect.bottom - toolsRect.top);
  EXPECT_EQ(RectIn(app.pages.GetHandle(), app.form.GetHandle()).top, toolsRect.bottom);

  // A button leaves the bar with its object.
  {
    TToolButton extra;
    extra.SetCaption("Extra");
    extra.SetToolBar(&app.tools);
    EXPECT_EQ(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0), 7);
    EXPECT_EQ(extra.GetIndex(), 6);
  }
  EXPECT_EQ(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0), 6);
  EXPECT_EQ(app.tools.GetButtonCount(), 6);
}

// At 144 dpi (ScaleToDpi and the new rectangle, as Wine's one screen never
// changes DPI): the bars take the heights of their larger fonts, the pages
// the area below the larger tabs, and the layout holds around them.
TEST(Bars, FollowTheFormToAnotherDpi) {
  App app;
  app.status.SetSimplePanel(1);
  app.status.SetSimpleText("Zoom ×1.5");
  HWND form = app.form.GetHandle();
  const int statusHeight = app.status.GetHeight();
  RECT tab{};
  SendMessageW(app.pages.GetHandle(), TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab));
  RECT window{};
  GetWindowRect(form, &window);
  RECT suggested{window.left, window.top, window.left + (window.right - window.left) * 3 / 2,
                 window.top + (window.bottom - window.top) * 3 / 2};
  // What a real WM_DPICHANGED does (the form takes one only from the system,
  // and Wine's screen never changes DPI): the scaling, then the system's
  // rectangle.
  app.form.ScaleToDpi(144);
  SetWindowPos(form, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  PumpForms([] { return false; }, 50);

  EXPECT_GT(app.status.GetHeight(), statusHeight);
  RECT client{};
  GetClientRect(form, &client);
  RECT statusRect = RectIn(app.status.GetHandle(), form);
  EXPECT_EQ(statusRect.bottom, client.bottom);
  EXPECT_EQ(statusRect.right, client.right);
  EXPECT_EQ(app.status.GetHeight(), statusRect.bottom - statusRect.top);
  EXPECT_EQ(RectIn(app.footer.GetHandle(), form).bottom, statusRect.top);
  RECT toolsRect = RectIn(app.tools.GetHandle(), form);
  EXPECT_EQ(RectIn(app.pages.GetHandle(), form).top, toolsRect.bottom);

  RECT bigTab{};
  SendMessageW(app.pages.GetHandle(), TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&bigTab));
  EXPECT_GT(bigTab.bottom - bigTab.top, tab.bottom - tab.top);
  RECT area{};
  GetClientRect(app.pages.GetHandle(), &area);
  SendMessageW(app.pages.GetHandle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  RECT page = RectIn(app.general.GetHandle(), app.pages.GetHandle());
  EXPECT_TRUE(EqualRect(&page, &area));
}
