// Notebook: a note in a multi-line edit on the first of three pages, a tool
// bar (new, bold, three alignments of one group, a drop-down of templates),
// the text's size on an up-down button and its zoom on a track bar, and a
// status bar of three panels that a timer keeps up to date.
#include <brimlo/brimlo.h>

#include <string>

using namespace brimlo;

namespace {

TForm MainForm;
TImageList Images;
TToolBar Tools;
TToolButton NewButton, Gap1, BoldButton, Gap2, LeftButton, CentreButton, RightButton, Gap3, TemplateButton;
TPopupMenu Templates;
TMenuItem Letter, Shopping;
TPageControl Pages;
TTabSheet TextPage, FormatPage, AboutPage;
TEdit Note;
TLabel SizeLabel, ZoomLabel, AboutText;
TEdit SizeEdit;
TUpDown SizeSpin;
TTrackBar Zoom;
TStatusBar Status;
// Null until WinMain adds the panels to the status bar. ShowWords, ShowZoom and Tick use them
// without a check, so none of these may run before that.
TStatusPanel *WordsPanel, *ZoomPanel, *ClockPanel;
TTimer Clock;
int Seconds = 0;

// A 16 x 16 picture: a letter on a coloured square, magenta around it for
// the mask.
void AddImage(COLORREF colour, const wchar_t* letter) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made from the screen's context, not from dc: a new memory context holds a monochrome bitmap,
  // and one compatible with it would lose the colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, 16, 16};
  HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
  FillRect(dc, &all, magenta);
  DeleteObject(magenta);
  HBRUSH fill = CreateSolidBrush(colour);
  // Leaves a border one pixel wide in magenta, the colour AddMasked below is told to treat as
  // transparent.
  RECT inner{1, 1, 15, 15};
  FillRect(dc, &inner, fill);
  DeleteObject(fill);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  DrawTextW(dc, letter, -1, &inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // The bitmap has to leave the context before it is used elsewhere, and before the context is
  // deleted.
  SelectObject(dc, old);
  DeleteDC(dc);
  TBitmap picture;
  picture.SetHandle(bitmap);
  Images.AddMasked(picture, RGB(255, 0, 255));
}

// Counts the places where a word begins, so a run of blanks such as "\r\n" separates only once:
// the note's first text gives 10, an empty one "0 words". Looking at single bytes is enough in
// UTF-8, where no byte of a longer character equals a blank.
void ShowWords() {
  std::string text = Note.GetText();
  int words = 0;
  bool inWord = false;
  for (char c : text) {
    bool space = c == ' ' || c == '\r' || c == '\n' || c == '\t';
    if (!space && !inWord) ++words;
    inWord = !space;
  }
  WordsPanel->SetText((std::to_string(words) + (words == 1 ? " word" : " words")).c_str());
}

void ShowZoom() { ZoomPanel->SetText(("Zoom " + std::to_string(Zoom.GetPosition()) + " %").c_str()); }

// Works out the font afresh from the three controls, so bold, size and zoom can change in any
// order.
void ApplyFont() {
  TFont& font = Note.GetFont();
  // Multiplies before dividing, as 75 / 100 alone would be 0 in whole numbers. Size 10 at 150 %
  // gives 15, size 11 at 75 % gives 8, and the controls' ranges allow 3 to 96.
  font.SetSize(SizeSpin.GetPosition() * Zoom.GetPosition() / 100);
  font.SetBold(BoldButton.GetDown());
}

// The tool bar can be clicked from any page, so the text page is brought to the front for the
// emptied note.
void NewClick(TToolButton*) {
  Note.SetText("");
  ShowWords();
  Pages.SetActivePage(&TextPage);
}

void BoldClick(TToolButton*) { ApplyFont(); }

// Shared by the three grouped buttons, told apart by address. It aligns panel 2, the clock, not
// the note's text.
void AlignClick(TToolButton* button) {
  Status.GetPanel(2)->SetAlignment(button == &LeftButton ? TextAlignLeft
                                   : button == &CentreButton ? TextAlignCenter
                                                             : TextAlignRight);
}

// Serves both menu items: whatever is not Letter gets the shopping list. The text replaces the
// whole note, with "\r\n" because an edit control breaks lines only there.
void TemplateClick(TMenuItem* item) {
  Note.SetText(item == &Letter ? "Dear Zoë,\r\n\r\nthank you for the café." : "Milk\r\nBread\r\nCrème fraîche");
  ShowWords();
}

void NoteChange(TEdit*) { ShowWords(); }

void ZoomChange(TTrackBar*) {
  ShowZoom();
  ApplyFont();
}

void SizeClick(TUpDown*, int) { ApplyFont(); }

// Adds one second per tick, which holds only while the interval set in WinMain is 1000 ms.
void Tick(TTimer*) {
  ++Seconds;
  ClockPanel->SetText(("Open for " + std::to_string(Seconds) + " s").c_str());
}

// Closing the form does not end the program by itself; the quit message makes RunMessageLoop
// return.
void MainFormClose(TForm*, int&) { PostQuitMessage(0); }

// One row of the table in WinMain. Separators have image -1 and no click handler; the drop-down
// has none either, as its menu items do the work.
struct ButtonSetup {
  TToolButton* button;
  const char* caption;
  const char* hint;
  int style, image;
  void (*click)(TToolButton*);
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  MainForm.SetCaption("Notebook");
  MainForm.SetLeft(40);
  MainForm.SetTop(40);
  MainForm.SetWidth(560);
  MainForm.SetHeight(380);
  MainForm.OnClose = MainFormClose;
  MainForm.SetParent(nullptr);

  // The order of these calls gives the image indexes 0 to 5 that the button table below refers to.
  AddImage(RGB(40, 120, 200), L"N");
  AddImage(RGB(30, 30, 30), L"B");
  AddImage(RGB(0, 140, 90), L"L");
  AddImage(RGB(0, 140, 90), L"C");
  AddImage(RGB(0, 140, 90), L"R");
  AddImage(RGB(200, 100, 0), L"T");
  Tools.SetImages(&Images);
  Tools.SetShowCaptions(1);
  Tools.SetList(1);
  const ButtonSetup buttons[] = {
      {&NewButton, "New", "A new, empty note", ToolButtonButton, 0, NewClick},
      {&Gap1, "", "", ToolButtonSeparator, -1, nullptr},
      {&BoldButton, "Bold", "Bold text", ToolButtonCheck, 1, BoldClick},
      {&Gap2, "", "", ToolButtonSeparator, -1, nullptr},
      {&LeftButton, "Left", "Clock on the left", ToolButtonCheck, 2, AlignClick},
      {&CentreButton, "Centre", "Clock in the middle", ToolButtonCheck, 3, AlignClick},
      {&RightButton, "Right", "Clock on the right", ToolButtonCheck, 4, AlignClick},
      {&Gap3, "", "", ToolButtonSeparator, -1, nullptr},
      {&TemplateButton, "Templates", "Start from a template", ToolButtonDropDown, 5, nullptr},
  };
  for (const ButtonSetup& b : buttons) {
    b.button->SetCaption(b.caption);
    b.button->SetHint(b.hint);
    b.button->SetStyle(b.style);
    b.button->SetImageIndex(b.image);
    // Only the alignment buttons form a group, in which one is down at a time. Bold is a check
    // button as well but switches on its own.
    b.button->SetGrouped(b.button == &LeftButton || b.button == &CentreButton || b.button == &RightButton);
    b.button->OnClick = b.click;
    b.button->SetToolBar(&Tools);
  }
  LeftButton.SetDown(1);
  Letter.SetCaption("&Letter");
  Letter.OnClick = TemplateClick;
  Shopping.SetCaption("&Shopping list");
  Shopping.OnClick = TemplateClick;
  Templates.Add(&Letter);
  Templates.Add(&Shopping);
  TemplateButton.SetDropdownMenu(&Templates);
  Tools.SetParent(MainForm.AsControl());

  Pages.SetAlign(AlignClient);
  Pages.SetParent(MainForm.AsControl());
  TextPage.SetCaption("&Text");
  FormatPage.SetCaption("&Format");
  AboutPage.SetCaption("Über");
  for (TTabSheet* page : {&TextPage, &FormatPage, &AboutPage}) page->SetPageControl(&Pages);

  Note.SetMultiLine(1);
  Note.SetAlign(AlignClient);
  Note.SetText("Notes for Friday:\r\nthe café at nine, then the library.");
  // Attached after the first text is set, since NoteChange leads to WordsPanel, which is still
  // null here.
  Note.OnChange = NoteChange;
  Note.SetParent(TextPage.AsControl());

  SizeLabel.SetCaption("Text &size");
  SizeLabel.SetLeft(16);
  SizeLabel.SetTop(20);
  SizeLabel.SetParent(FormatPage.AsControl());
  SizeEdit.SetLeft(110);
  SizeEdit.SetTop(16);
  SizeEdit.SetWidth(50);
  SizeEdit.SetParent(FormatPage.AsControl());
  // The limits come before the position, so that 10 already lies within them when it is set.
  SizeSpin.SetMin(6);
  SizeSpin.SetMax(48);
  SizeSpin.SetPosition(10);
  SizeSpin.OnClick = SizeClick;
  SizeSpin.SetParent(FormatPage.AsControl());
  SizeSpin.SetAssociate(&SizeEdit);
  ZoomLabel.SetCaption("&Zoom");
  ZoomLabel.SetLeft(16);
  ZoomLabel.SetTop(64);
  ZoomLabel.SetParent(FormatPage.AsControl());
  Zoom.SetMin(50);
  Zoom.SetMax(200);
  // A mark every 25 from 50 to 200 makes seven. An arrow key moves the zoom by 5, a page step by
  // 25.
  Zoom.SetFrequency(25);
  Zoom.SetLineSize(5);
  Zoom.SetPageSize(25);
  Zoom.SetPosition(100);
  Zoom.SetLeft(104);
  Zoom.SetTop(56);
  Zoom.SetWidth(240);
  // Attached after the starting position for the same reason as the note's handler: ZoomChange
  // writes to ZoomPanel, which is added further down.
  Zoom.OnChange = ZoomChange;
  Zoom.SetParent(FormatPage.AsControl());

  AboutText.SetCaption("Notebook — a brimlo example: tool bar, pages, status bar and a timer.");
  AboutText.SetLeft(16);
  AboutText.SetTop(20);
  AboutText.SetParent(AboutPage.AsControl());

  // Panels are numbered in the order they are added, and AlignClick relies on the clock being the
  // third.
  WordsPanel = Status.AddPanel();
  WordsPanel->SetWidth(110);
  ZoomPanel = Status.AddPanel();
  ZoomPanel->SetWidth(110);
  ClockPanel = Status.AddPanel();
  ClockPanel->SetText("Open for 0 s");
  Status.SetParent(MainForm.AsControl());
  // Brings panels and font in line with the starting values, which were set before the handlers
  // were attached. It needs the panels, the size and the zoom to be ready.
  ShowWords();
  ShowZoom();
  ApplyFont();

  // Started last, when ClockPanel exists for the first tick to write to.
  Clock.OnTimer = Tick;
  Clock.SetInterval(1000);
  Clock.SetEnabled(1);

  MainForm.SetVisible(1);
  Note.SetFocus();
  return RunMessageLoop();
}
