// The edit field and the label, driven by real keys.
#include "controls_fixture.h"

using namespace brimlo;
using namespace controls_test;
using testing_support::PressKey;
using brimlo::testkit::TypeText;

namespace {
int g_changes;
std::string g_seenText;
// Takes the text from the control inside the handler, so a test can see whether GetText is already
// up to date when OnChange is raised.
void RecordChange(TEdit* e) {
  ++g_changes;
  g_seenText = e->GetText();
}
}  // namespace

TEST(Edit, TypedTextArrivesInTextAndOnChange) {
  ShownForm f;
  TEdit edit;
  Place(edit, f.AsControl(), 10, 10);
  ASSERT_NE(edit.GetHandle(), nullptr);
  // Three style bits are masked and two expected, so the comparison also shows that a new field is
  // not multi-line.
  EXPECT_EQ(StyleOf(edit.GetHandle()) & (WS_TABSTOP | ES_AUTOHSCROLL | ES_MULTILINE), DWORD(WS_TABSTOP | ES_AUTOHSCROLL));
  EXPECT_TRUE(GetWindowLongA(edit.GetHandle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  g_changes = 0;
  edit.OnChange = RecordChange;
  edit.SetFocus();
  TypeText("Hi there");
  EXPECT_TRUE(PumpUntil([&] { return edit.GetText() == "Hi there"; }));
  EXPECT_EQ(g_changes, 8) << "one change per key";
  EXPECT_EQ(g_seenText, "Hi there") << "Text reads the new text inside OnChange";

  // Backspace is a change too; setting Text in code raises one.
  PressKey(VK_BACK);
  EXPECT_TRUE(PumpUntil([&] { return edit.GetText() == "Hi ther"; }));
  edit.SetText("set");
  // Eight typed keys, one Backspace and one SetText make ten. Nothing is pumped after SetText, so
  // its change has to be raised before the call returns.
  EXPECT_EQ(g_changes, 10);
  EXPECT_EQ(g_seenText, "set");
}

TEST(Edit, MaxLengthReadOnlyAndPasswordChar) {
  ShownForm f;
  TEdit edit;
  // Both properties are set before the field has a window and must be applied when it gets one.
  edit.SetMaxLength(3);
  edit.SetPasswordChar('*');
  Place(edit, f.AsControl(), 10, 10);
  edit.SetFocus();
  TypeText("abcdef");
  PumpUntil([&] { return edit.GetText().size() >= 3; });
  // The wait above ends at the third character. The extra time lets the remaining keys arrive, so
  // a limit that failed to hold would show.
  PumpFor(100);
  EXPECT_EQ(edit.GetText(), "abc") << "typing stops at MaxLength";
  EXPECT_EQ(edit.GetPasswordChar(), '*');
  EXPECT_EQ(SendMessageA(edit.GetHandle(), EM_GETPASSWORDCHAR, 0, 0), '*');
  edit.SetText("longer than three");
  EXPECT_EQ(edit.GetText(), "longer than three") << "text set in code is not cut";

  edit.SetReadOnly(1);
  EXPECT_EQ(edit.GetReadOnly(), 1);
  EXPECT_TRUE(StyleOf(edit.GetHandle()) & ES_READONLY);
  // Lifts the length limit, so that only the read-only state can keep the next key out.
  edit.SetMaxLength(0);
  TypeText("x");
  PumpFor(150);
  EXPECT_EQ(edit.GetText(), "longer than three") << "a read-only field takes no keys";
  edit.SetPasswordChar(0);
  EXPECT_EQ(edit.GetPasswordChar(), 0);
}

TEST(Edit, MultiLineWrapsTakesEnterAndKeepsTheText) {
  ShownForm f;
  TEdit edit;
  edit.SetText("kept");
  Place(edit, f.AsControl(), 10, 10);
  HWND single = edit.GetHandle();
  edit.SetMultiLine(1);
  // An assertion, since everything below asks this window.
  ASSERT_NE(edit.GetHandle(), nullptr);
  EXPECT_NE(edit.GetHandle(), single) << "a new window";
  EXPECT_FALSE(IsWindow(single));
  DWORD style = StyleOf(edit.GetHandle());
  EXPECT_TRUE(style & ES_MULTILINE);
  EXPECT_TRUE(style & WS_VSCROLL);
  EXPECT_FALSE(style & ES_AUTOHSCROLL) << "lines wrap";
  EXPECT_EQ(edit.GetText(), "kept");
  // The exchange of windows must not enter the field in the form's children a second time.
  EXPECT_EQ(f.form.Control.GetChildCount(), 1);
  // The new handle has to lead back to the same control, and the next check shows that it was
  // given the control's font.
  EXPECT_EQ(ControlOfWindow(edit.GetHandle()), edit.AsControl());
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(edit.GetHandle(), WM_GETFONT, 0, 0)), edit.GetFont().Handle);

  edit.SetFocus();
  // Puts the caret after the four characters of "kept", so the typed text is appended.
  SendMessageA(edit.GetHandle(), EM_SETSEL, 4, 4);
  TypeText("\nnext");
  EXPECT_TRUE(PumpUntil([&] { return edit.GetText() == "kept\r\nnext"; })) << edit.GetText();
  edit.SetText("a long line of words that cannot fit into one line of this narrow field");
  // The text holds no line break, so more than one line can come only from wrapping.
  EXPECT_GT(SendMessageA(edit.GetHandle(), EM_GETLINECOUNT, 0, 0), 1);
}

TEST(Edit, TextReadsWhatTheWindowHoldsAndKeepsItAfterTheWindow) {
  // Texts the window holds, put there in UTF-16 by the system's own call,
  // short and long (the long ones are read through the record's room), with
  // characters this process's code page cannot hold: Text is the bytes the
  // system's conversion gives for the window's whole text.
  ShownForm f;
  TEdit edit;
  edit.SetMultiLine(1);
  edit.SetMaxLength(0x7FFFFFFE);
  Place(edit, f.AsControl(), 10, 10);
  // Lines of 60 units: the system lays out a visible field's long lines slowly.
  std::wstring lines, mixed;
  // 500 lines of 58 letters and a line break make 30,000 units.
  for (int i = 0; i < 500; ++i) lines += std::wstring(58, wchar_t('a' + i % 26)) + L"\r\n";
  // Each index that leaves 59 on division by 60 gives a line break. Of the others, multiples of
  // 101 give an accented letter, a Cyrillic one and a surrogate pair, and the rest a plain letter.
  // Characters of different byte lengths are thus spread over the whole text.
  for (int i = 0; i < 3000; ++i)
    mixed += i % 60 == 59 ? std::wstring(L"\r\n") : i % 101 ? std::wstring(1, wchar_t('a' + i % 26)) : std::wstring(L"\xE9\x416\xD83D\xDE00");
  // Besides an empty text there are two on either side of a power of two, one with half a
  // surrogate pair, and a short text after the long ones, which would show remains of the longer
  // text before it.
  const std::wstring texts[] = {L"",
                                L"short",
                                L"\x416\x65E5 \xE9\x100 \xD83D\xDE00 lone \xD83D!",
                                std::wstring(255, L'w'),
                                std::wstring(256, L'w'),
                                lines + std::wstring(50, L'\x416'),
                                mixed,
                                L"after a long one"};
  std::string last;
  for (const std::wstring& text : texts) {
    ASSERT_TRUE(SetWindowTextW(edit.GetHandle(), text.c_str()));
    // First makes sure that the window holds exactly what was put in, so a failure further down
    // lies in the reading and not in the setup. The length leaves out the closing null, hence the
    // extra unit.
    const int length = GetWindowTextLengthW(edit.GetHandle());
    std::wstring held(static_cast<size_t>(length) + 1, L'\0');
    held.resize(static_cast<size_t>(GetWindowTextW(edit.GetHandle(), &held[0], length + 1)));
    ASSERT_EQ(held, text);
    std::string expected;
    // WideCharToMultiByte fails for a source of no characters, so for an empty text the expected
    // string simply stays empty. Otherwise the first call gives the size in bytes and the second
    // fills it.
    if (!held.empty()) {
      const int n = WideCharToMultiByte(CP_ACP, 0, held.data(), static_cast<int>(held.size()), nullptr, 0, nullptr, nullptr);
      expected.resize(static_cast<size_t>(n));
      WideCharToMultiByte(CP_ACP, 0, held.data(), static_cast<int>(held.size()), &expected[0], n, nullptr, nullptr);
    }
    last = edit.GetText();
    EXPECT_EQ(last, expected) << text.size() << " units";
    // Reading must not change anything: a second read has to give the same bytes as the first.
    EXPECT_EQ(edit.GetText(), expected) << "read again, " << text.size() << " units";
  }
  // A long text last read, the window then made again and finally destroyed
  // from outside: the record has the text.
  SetWindowTextW(edit.GetHandle(), texts[6].c_str());
  last = edit.GetText();
  // Goes through a single-line window and back, and the line breaks in the text must survive both
  // exchanges.
  edit.SetMultiLine(0);
  edit.SetMultiLine(1);
  EXPECT_EQ(edit.GetText(), last);
  DestroyWindow(edit.GetHandle());
  // The control has to notice that its window is gone, yet still answer with the text last held.
  EXPECT_EQ(edit.GetHandle(), nullptr);
  EXPECT_EQ(edit.GetText(), last);
}

TEST(Edit, SelectionReadsAndReplaces) {
  ShownForm f;
  TEdit edit;
  EXPECT_EQ(edit.GetSelStart(), 0) << "no window";
  EXPECT_EQ(edit.GetSelText(), "");
  Place(edit, f.AsControl(), 10, 10);
  edit.SetText("hello world");
  // The start is set before the length, which is counted from it: 6 and 5 select "world".
  edit.SetSelStart(6);
  edit.SetSelLength(5);
  EXPECT_EQ(edit.GetSelStart(), 6);
  EXPECT_EQ(edit.GetSelLength(), 5);
  EXPECT_EQ(edit.GetSelText(), "world");
  edit.SetSelText("there");
  EXPECT_EQ(edit.GetText(), "hello there");
  // Replacing the selection leaves the caret behind the new text, at 6 + 5 = 11, with nothing
  // selected.
  EXPECT_EQ(edit.GetSelStart(), 11);
  EXPECT_EQ(edit.GetSelLength(), 0);
  edit.SelectAll();
  EXPECT_EQ(edit.GetSelText(), "hello there");
  // A negative length counts as zero. The selection is then empty, so the null text in the next
  // call has nothing to replace and the text stays as it is.
  edit.SetSelLength(-4);
  EXPECT_EQ(edit.GetSelLength(), 0);
  edit.SetSelText(nullptr);
  EXPECT_EQ(edit.GetText(), "hello there");
}

TEST(Edit, ColourAnswersTheFieldsPaint) {
  ShownForm f;
  TPanel panel;
  // An edit window asks its parent for its colours, so with a panel in between the question
  // reaches the panel first and must be passed on to the field.
  Place(panel, f.AsControl(), 0, 0);
  TEdit edit;
  edit.SetColor(RGB(255, 0, 0));
  Place(edit, panel.AsControl(), 10, 10);
  EXPECT_EQ(PixelAt(edit.GetHandle(), 100, 8), RGB(255, 0, 0)) << "through the panel's reflection";
}

TEST(Label, AutoSizeFollowsCaptionFontAndWordWrap) {
  ShownForm f;
  TLabel label;
  EXPECT_EQ(label.GetTabStop(), 0);
  // The height of one line in the default font, which the later heights are measured against.
  int emptyHeight = label.GetHeight();
  EXPECT_GT(emptyHeight, 0);
  label.SetCaption("A caption");
  int width = label.GetWidth();
  EXPECT_GT(width, 20) << "sized before it has a window";
  Place(label, f.AsControl(), 10, 10);
  RECT r;
  GetWindowRect(label.GetHandle(), &r);
  EXPECT_EQ(r.right - r.left, width);
  label.SetCaption("A much longer caption");
  EXPECT_GT(label.GetWidth(), width);
  // No caption is set here: the label must resize on the change of its font alone.
  label.GetFont().SetSize(20);
  EXPECT_GT(label.GetHeight(), emptyHeight) << "a bigger font";
  label.GetFont().SetSize(8);
  EXPECT_EQ(label.GetHeight(), emptyHeight);
  label.SetText("two\nlines");
  EXPECT_EQ(label.GetHeight(), 2 * emptyHeight);

  label.SetWordWrap(1);
  // With word wrap the width is fixed at 40 and only the height follows the text.
  label.SetWidth(40);
  label.SetCaption("words that wrap in a narrow label");
  EXPECT_EQ(label.GetWidth(), 40);
  EXPECT_GT(label.GetHeight(), 2 * emptyHeight);
  EXPECT_EQ(StyleOf(label.GetHandle()) & SS_TYPEMASK, DWORD(SS_LEFT));

  label.SetAutoSize(0);
  label.SetCaption("x");
  EXPECT_EQ(label.GetWidth(), 40);
  // The value 99 is no alignment and must fall back to the left one.
  struct {
    int alignment;
    DWORD style;
  } cases[] = {{TextAlignCenter, SS_CENTER}, {TextAlignRight, SS_RIGHT}, {TextAlignLeft, SS_LEFT}, {99, SS_LEFT}};
  for (const auto& c : cases) {
    label.SetAlignment(c.alignment);
    EXPECT_EQ(StyleOf(label.GetHandle()) & SS_TYPEMASK, c.style) << c.alignment;
  }
  label.SetWordWrap(0);
  EXPECT_EQ(StyleOf(label.GetHandle()) & SS_TYPEMASK, DWORD(SS_LEFTNOWORDWRAP));
}

namespace {

// The rightmost column of ink of text drawn in font at x = 0 with room to
// spare, as the label's window draws it; -1 for none.
int InkRightOf(HFONT font, const wchar_t* text) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP image = CreateCompatibleBitmap(screen, 400, 80);
  ReleaseDC(nullptr, screen);
  HGDIOBJ oldImage = SelectObject(dc, image);
  HGDIOBJ oldFont = SelectObject(dc, font);
  RECT all{0, 0, 400, 80};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text, -1, &all, DT_LEFT | DT_EXPANDTABS | DT_NOCLIP);
  int right = -1;
  // Columns are taken from left to right, so the last one assigned is the rightmost with ink.
  for (int x = 0; x < 400; ++x)
    for (int y = 0; y < 80; ++y)
      if (GetPixel(dc, x, y) != RGB(255, 255, 255)) right = x;
  // The former objects go back first, because a bitmap cannot be deleted while it is selected in a
  // device context. The font belongs to the caller and is kept.
  SelectObject(dc, oldFont);
  SelectObject(dc, oldImage);
  DeleteObject(image);
  DeleteDC(dc);
  return right;
}

}  // namespace

TEST(Label, AutoSizeLeavesRoomForTheLastGlyph) {
  ShownForm f;
  struct Case {
    const char* name;
    const wchar_t* text;
    int size, italic, bold;
  } cases[] = {
      {"digit", L"width 3", 0, 0, 0},
      {"italic", L"width 3f", 16, 1, 0},
      {"bold italic on two lines", L"Wolf\nlast f", 14, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLabel label;
    // A size of 0 in the table leaves the label's default size alone.
    if (c.size) label.GetFont().SetSize(c.size);
    label.GetFont().SetItalic(c.italic);
    label.GetFont().SetBold(c.bold);
    std::string caption;
    // The texts are plain ASCII, so cutting each character to one byte loses nothing.
    for (const wchar_t* p = c.text; *p; ++p) caption += static_cast<char>(*p);
    label.SetCaption(caption.c_str());
    Place(label, f.AsControl(), 10, 10);
    const int ink = InkRightOf(label.GetFont().Handle, c.text);
    ASSERT_GT(ink, 0);
    // Columns count from 0, so ink in column 59 needs a width of at least 60.
    EXPECT_GT(label.GetWidth(), ink) << "the last column of ink lies outside the label";
    // What the window shows: the same ink, nothing cut.
    RedrawWindow(label.GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PumpFor(50);
    testing_support::Picture shown = testing_support::PictureOf(label.GetHandle());
    // The upper right corner serves as the background colour, which works as long as no glyph
    // reaches that pixel.
    const COLORREF back = shown.At(shown.Width - 1, 0);
    int shownRight = -1;
    for (int x = 0; x < shown.Width; ++x)
      for (int y = 0; y < shown.Height; ++y)
        if (shown.At(x, y) != back) shownRight = x;
    // A smaller value would mean that the window cut the last glyph, even if the label's width
    // looked large enough.
    EXPECT_EQ(shownRight, ink);
  }
}
