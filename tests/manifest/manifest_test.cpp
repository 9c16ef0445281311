// The library in an executable whose manifest asks for the UTF-8 code page,
// per-monitor DPI awareness and version 6 of the common controls. Texts are
// checked through the system's wide functions, so a round trip of bytes that
// the system took for other characters would fail.
#include <gtest/gtest.h>

#include "brimlo/brimlo.h"
#include "support.h"

#include <string>
#include <vector>

using namespace brimlo;

namespace {

struct Sample {
  const char* utf8;
  const wchar_t* wide;
};
const Sample Samples[] = {
    {"été", L"\u00e9t\u00e9"},
    {"Größe", L"Gr\u00f6\u00dfe"},
    {"日本語", L"\u65e5\u672c\u8a9e"},
    {"✓ ok 😀", L"\u2713 ok \U0001F600"},
};

std::wstring WindowTextW(HWND window) {
  wchar_t buffer[256] = {};
  GetWindowTextW(window, buffer, 256);
  return buffer;
}

std::wstring ToolTextW(const TControl& c) {
  wchar_t buffer[256] = {};
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = c.GetToolInfo().hwnd;
  ti.uId = c.GetToolInfo().uId;
  ti.lpszText = buffer;
  SendMessageW(c.GetToolTipHandle(), TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&ti));
  return buffer;
}

// The first item of a list box or combo box, read by the wide message.
std::wstring FirstItemW(HWND window, UINT getText) {
  wchar_t buffer[256] = {};
  SendMessageW(window, getText, 0, reinterpret_cast<LPARAM>(buffer));
  return buffer;
}

std::wstring MenuTextW(HMENU menu, int position) {
  wchar_t buffer[256] = {};
  GetMenuStringW(menu, static_cast<UINT>(position), buffer, 256, MF_BYPOSITION);
  return buffer;
}

// The loaded comctl32's path.
std::wstring CommonControlsPath() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(GetModuleHandleA("comctl32.dll"), path, MAX_PATH);
  return path;
}

}  // namespace

TEST(Manifest, CodePageIsUtf8) { EXPECT_EQ(GetACP(), static_cast<UINT>(CP_UTF8)); }

// Version 6 lives in the side-by-side store, version 5 in the system folder.
// Wine's version 6 answers DllGetVersion with 5.81, so the test reads what
// can be seen instead: where the DLL came from, and that the library's push
// button, a superclass of "Button", understands a message that only version
// 6's button knows (BCM_GETIDEALSIZE).
TEST(Manifest, CommonControlsAreVersion6) {
  std::wstring path = CommonControlsPath();
  for (wchar_t& ch : path) ch = static_cast<wchar_t>(towlower(ch));
  EXPECT_NE(path.find(L"\\winsxs\\"), std::wstring::npos);

  TForm form;
  TButton button;
  form.SetParent(nullptr);
  button.SetText("Größe");
  button.SetParent(form.AsControl());
  SIZE ideal{};
  EXPECT_TRUE(SendMessageA(button.GetHandle(), BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)));
  EXPECT_GT(ideal.cx, 0);
}

// The manifest's per-monitor awareness reaches the thread. The functions
// exist since Windows 10 1607 (and in Wine); older systems skip.
TEST(Manifest, ThreadIsPerMonitorDpiAware) {
  HMODULE user32 = GetModuleHandleA("user32.dll");
  using ContextFn = HANDLE(WINAPI*)();
  using AwarenessFn = int(WINAPI*)(HANDLE);
  auto context = reinterpret_cast<ContextFn>(
      reinterpret_cast<void*>(GetProcAddress(user32, "GetThreadDpiAwarenessContext")));
  auto awareness = reinterpret_cast<AwarenessFn>(
      reinterpret_cast<void*>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
  if (!context || !awareness) GTEST_SKIP() << "no DPI awareness contexts on this system";
  EXPECT_EQ(awareness(context()), 2);  // DPI_AWARENESS_PER_MONITOR_AWARE
}

// Captions, texts, hints, menu captions and list items.
TEST(Utf8, TextsRoundTripThroughWindowsMenusAndTips) {
  for (const Sample& s : Samples) {
    SCOPED_TRACE(s.utf8);
    TForm form;
    TButton button;
    TEdit edit;
    TListBox list;
    TComboBox combo;
    TMenuItem item;
    form.SetCaption(s.utf8);
    form.SetParent(nullptr);
    button.SetText(s.utf8);
    button.SetHint(s.utf8);
    button.SetParent(form.AsControl());
    item.SetCaption(s.utf8);
    form.MainMenu.Add(&item);
    edit.SetText(s.utf8);
    edit.SetParent(form.AsControl());
    list.Items.Add(s.utf8);
    list.SetParent(form.AsControl());
    combo.SetParent(form.AsControl());
    combo.Items.Add(s.utf8);

    EXPECT_EQ(WindowTextW(form.GetHandle()), s.wide);
    EXPECT_EQ(form.GetCaption(), s.utf8);
    EXPECT_EQ(WindowTextW(button.GetHandle()), s.wide);
    EXPECT_EQ(button.GetText(), s.utf8);
    EXPECT_EQ(ToolTextW(button.Control), s.wide);
    EXPECT_EQ(MenuTextW(form.MainMenu.GetHandle(), 0), s.wide);
    EXPECT_EQ(WindowTextW(edit.GetHandle()), s.wide);
    EXPECT_EQ(FirstItemW(list.GetHandle(), LB_GETTEXT), s.wide);
    EXPECT_EQ(FirstItemW(combo.GetHandle(), CB_GETLBTEXT), s.wide);
    combo.SetItemIndex(0);
    EXPECT_EQ(combo.GetText(), s.utf8);

    // Text the system set in wide characters reads back as UTF-8.
    SetWindowTextW(button.GetHandle(), s.wide);
    EXPECT_EQ(button.GetText(), s.utf8);
  }
}

// The canvas measures characters, not bytes, and draws them where it said.
TEST(Utf8, CanvasMeasuresAndDrawsCharacters) {
  TForm form;
  form.SetWidth(400);
  form.SetHeight(200);
  form.SetParent(nullptr);
  form.SetVisible(1);
  testing_support::PumpFor(50);
  TCanvas& canvas = form.Canvas;
  HDC dc = GetDC(form.GetHandle());
  HGDIOBJ previous = SelectObject(dc, canvas.Font.Handle);
  for (const Sample& s : Samples) {
    SCOPED_TRACE(s.utf8);
    SIZE wide{};
    GetTextExtentPoint32W(dc, s.wide, lstrlenW(s.wide), &wide);
    EXPECT_EQ(canvas.TextWidth(s.utf8), wide.cx);
  }
  SelectObject(dc, previous);
  ReleaseDC(form.GetHandle(), dc);

  // "é" in black on white: every dark pixel lies inside the measured width,
  // where the A function would have drawn two characters of the ANSI page.
  RECT client{};
  GetClientRect(form.GetHandle(), &client);
  canvas.Brush.SetColor(RGB(255, 255, 255));
  canvas.Pen.SetColor(RGB(255, 255, 255));
  canvas.Rectangle(client);
  canvas.Font.SetSize(28);
  canvas.TextOut(10, 10, "éé", RGB(255, 255, 255));
  const int width = canvas.TextWidth("éé");
  const int height = canvas.TextHeight("éé");
  ASSERT_GT(width, 0);
  ASSERT_LT(width, canvas.TextWidth("Ã©Ã©"));
  dc = GetDC(form.GetHandle());
  int rightmostInk = -1;
  for (int x = 10; x < 10 + 3 * width; ++x)
    for (int y = 10; y < 10 + height; ++y)
      if (GetRValue(GetPixel(dc, x, y)) < 128) rightmostInk = x;
  ReleaseDC(form.GetHandle(), dc);
  EXPECT_GT(rightmostInk, 10 + width / 2);
  EXPECT_LT(rightmostInk, 10 + width);
}

// A face name longer than the description's 31 units is cut between two
// characters, never inside one.
TEST(Utf8, LongFontNamesAreCutBetweenCharacters) {
  struct {
    std::string name;
    std::wstring face;  // what the font's wide description holds
  } cases[] = {
      {std::string(40, 'a'), std::wstring(31, L'a')},
      {[] { std::string s; for (int i = 0; i < 40; ++i) s += "é"; return s; }(), std::wstring(31, L'\u00e9')},
      // 15 pairs take 30 units: a 16th would not fit whole.
      {[] { std::string s; for (int i = 0; i < 20; ++i) s += "😀"; return s; }(),
       [] { std::wstring s; for (int i = 0; i < 15; ++i) s += L"\U0001F600"; return s; }()},
      {"a" + [] { std::string s; for (int i = 0; i < 20; ++i) s += "😀"; return s; }(),
       L"a" + [] { std::wstring s; for (int i = 0; i < 15; ++i) s += L"\U0001F600"; return s; }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TFont font;
    font.SetName(c.name.c_str());
    EXPECT_EQ(font.GetName(), c.name);
    LOGFONTW lf{};
    ASSERT_EQ(GetObjectW(font.Handle, sizeof lf, &lf), static_cast<int>(sizeof lf));
    EXPECT_EQ(std::wstring(lf.lfFaceName), c.face);
    // The description reads back as whole UTF-8 characters.
    TFont copy;
    copy.SetHandle(font.Handle);
    std::wstring back(c.face.size() * 2 + 1, L'\0');
    back.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, copy.GetName().c_str(), -1,
                                                        &back[0], static_cast<int>(back.size())) - 1));
    EXPECT_EQ(back, c.face);
  }
}

// Files whose names and contents are UTF-8: string lists, bitmaps, cursors
// and icons load and save under them, and the system sees those names.
TEST(Utf8, FileNamesRoundTrip) {
  for (const Sample& s : Samples) {
    SCOPED_TRACE(s.utf8);
    const std::string base = std::string("utf8 ") + s.utf8;
    const std::wstring wideBase = std::wstring(L"utf8 ") + s.wide;

    TStringList lines;
    lines.Add(s.utf8);
    lines.Add("second");
    lines.SaveToFile((base + ".txt").c_str());
    EXPECT_NE(GetFileAttributesW((wideBase + L".txt").c_str()), INVALID_FILE_ATTRIBUTES);
    TStringList loaded;
    loaded.LoadFromFile((base + ".txt").c_str());
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(loaded.GetStrings(0), s.utf8);

    TBitmap bitmap;
    HDC screen = GetDC(nullptr);
    bitmap.SetHandle(CreateCompatibleBitmap(screen, 7, 5));
    ReleaseDC(nullptr, screen);
    bitmap.SaveToFile((base + ".bmp").c_str());
    EXPECT_NE(GetFileAttributesW((wideBase + L".bmp").c_str()), INVALID_FILE_ATTRIBUTES);
    TBitmap reloaded;
    reloaded.LoadFromFile((base + ".bmp").c_str());
    ASSERT_NE(reloaded.Handle, nullptr);
    EXPECT_EQ(reloaded.GetWidth(), 7);
    EXPECT_EQ(reloaded.GetHeight(), 5);

    ASSERT_TRUE(CopyFileW(L"probe.cur", (wideBase + L".cur").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(L"probe.ico", (wideBase + L".ico").c_str(), FALSE));
    TCursor cursor;
    cursor.LoadFromFile((base + ".cur").c_str());
    EXPECT_NE(cursor.Handle, LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)));
    EXPECT_GT(cursor.Width, 0);
    TIcon icon;
    icon.LoadFromFile((base + ".ico").c_str());
    EXPECT_NE(icon.Handle, LoadIconA(nullptr, MAKEINTRESOURCEA(32517)));  // IDI_WINLOGO
    EXPECT_GT(icon.Width, 0);

    for (const wchar_t* ext : {L".txt", L".bmp", L".cur", L".ico"}) DeleteFileW((wideBase + ext).c_str());
  }
}

namespace {
int g_clicks = 0;
void CountClick(TButton*) { ++g_clicks; }
}  // namespace

// Version 6's button still reaches the library's events.
TEST(Manifest, Version6ButtonsRaiseTheirEvents) {
  TForm form;
  TButton button;
  form.SetParent(nullptr);
  button.OnClick = CountClick;
  button.SetParent(form.AsControl());
  form.SetVisible(1);
  g_clicks = 0;
  SendMessageA(button.GetHandle(), BM_CLICK, 0, 0);
  EXPECT_EQ(g_clicks, 1);
}
