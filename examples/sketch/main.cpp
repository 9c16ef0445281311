// Sketch: a small drawing program. The mouse draws strokes into an
// off-screen bitmap that the paint handler copies to the window; pictures
// are opened and saved as 24-bit BMP files through the file dialogs.
#include <brimlo/brimlo.h>

#include <algorithm>
#include <string>

using namespace brimlo;

namespace {

constexpr int kPictureWidth = 480;
constexpr int kPictureHeight = 360;
constexpr int kWidths[] = {1, 3, 5, 9};
constexpr int kWidthCount = sizeof kWidths / sizeof kWidths[0];
constexpr const char* kWidthCaptions[kWidthCount] = {"&1 pixel", "&3 pixels", "&5 pixels", "&9 pixels"};
constexpr const char* kWidthTexts[kWidthCount] = {"1 pixel", "3 pixels", "5 pixels", "9 pixels"};
constexpr const char* kFilter = "Bitmaps (*.bmp)|*.bmp|All files (*.*)|*.*";

TForm MainForm;
TMenuItem FileMenu, FileNew, FileOpen, FileSave, FileSaveAs, FileLine, FileExit;
TMenuItem PenMenu, PenColour, PenLine, PenWidths[kWidthCount];
TPanel Tools;
TRadioButton PenTool, EraserTool;
TCheckBox StraightLines;
TLabel WidthLabel;
TComboBox WidthBox;
TBitmap Picture;
TOpenDialog OpenDialog;
TSaveDialog SaveDialog;
TColorDialog ColourDialog;

std::string FileName;  // empty while the picture was never saved
bool Modified = false;
COLORREF InkColour = RGB(0, 0, 0);
int InkWidth = 3;
bool Drawing = false;
POINT Start{}, Last{};
int Dpi = 96;  // of the form's monitor, for what the layout does not scale

int Scaled(int pixelsAt96) { return MulDiv(pixelsAt96, Dpi, 96); }

// The picture's left edge in the form's client area: right of the tools.
int PictureLeft() { return Tools.GetWidth(); }

void UpdateCaption() {
  std::string name = FileName.empty() ? "Untitled" : FileName.substr(FileName.find_last_of("\\/") + 1);
  MainForm.SetCaption(("Sketch - " + name + (Modified ? " *" : "")).c_str());
}

void RepaintPicture(RECT area) {
  OffsetRect(&area, PictureLeft(), 0);
  InvalidateRect(MainForm.GetHandle(), &area, FALSE);
}

void NewPicture() {
  Picture.SetHandle(nullptr);
  Picture.SetWidth(kPictureWidth);
  Picture.SetHeight(kPictureHeight);
  TCanvas* canvas = Picture.GetCanvas();
  if (canvas) {
    // The first drawing gives the bitmap its white image.
    canvas->Pen.SetColor(RGB(255, 255, 255));
    canvas->Brush.SetColor(RGB(255, 255, 255));
    canvas->Rectangle(0, 0, kPictureWidth, kPictureHeight);
  }
  FileName.clear();
  Modified = false;
  UpdateCaption();
  InvalidateRect(MainForm.GetHandle(), nullptr, TRUE);
}

// What the library could not do since it was last cleared: it reports
// through the failure handler and otherwise leaves things as they were.
const char* Failed = nullptr;

void NoteFailure(const char* what, unsigned long) { Failed = what; }

bool SaveTo(const std::string& name) {
  Failed = nullptr;
  Picture.SaveToFile(name.c_str());
  if (Failed) {
    MessageBoxA(MainForm.GetHandle(), ("Could not save " + name).c_str(), "Sketch", MB_OK | MB_ICONERROR);
    return false;
  }
  FileName = name;
  Modified = false;
  UpdateCaption();
  return true;
}

bool SaveAs() {
  SaveDialog.SetFileName(FileName.c_str());
  return SaveDialog.Execute() && SaveTo(SaveDialog.GetFileName());
}

bool Save() { return FileName.empty() ? SaveAs() : SaveTo(FileName); }

// Whether the current picture may go: saved, or the user let it go.
bool MayDiscard() {
  if (!Modified) return true;
  std::string name = FileName.empty() ? "Untitled" : FileName;
  int answer = MessageBoxA(MainForm.GetHandle(), ("Save changes to " + name + "?").c_str(), "Sketch",
                           MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDYES) return Save();
  return answer == IDNO;
}

void OpenFile(const std::string& name) {
  TBitmap loaded;
  Failed = nullptr;
  loaded.LoadFromFile(name.c_str());
  if (Failed || !loaded.GetHandle()) {
    MessageBoxA(MainForm.GetHandle(), ("Could not open " + name).c_str(), "Sketch", MB_OK | MB_ICONERROR);
    return;
  }
  Picture.Assign(loaded);
  FileName = name;
  Modified = false;
  UpdateCaption();
  InvalidateRect(MainForm.GetHandle(), nullptr, TRUE);
}

void SelectWidth(int index) {
  if (index < 0 || index >= kWidthCount) return;
  InkWidth = kWidths[index];
  PenWidths[index].SetRadioChecked(1);
  WidthBox.SetItemIndex(index);
}

void NewClick(TMenuItem*) {
  if (MayDiscard()) NewPicture();
}

void OpenClick(TMenuItem*) {
  if (MayDiscard() && OpenDialog.Execute()) OpenFile(OpenDialog.GetFileName());
}

void SaveClick(TMenuItem*) { Save(); }
void SaveAsClick(TMenuItem*) { SaveAs(); }
void ExitClick(TMenuItem*) { PostMessageA(MainForm.GetHandle(), WM_CLOSE, 0, 0); }

void ColourClick(TMenuItem*) {
  ColourDialog.SetColor(InkColour);
  if (!ColourDialog.Execute()) return;
  InkColour = ColourDialog.GetColor();
  PenTool.SetChecked(1);
}

void WidthClick(TMenuItem* item) { SelectWidth(item->Tag); }
void WidthBoxChange(TComboBox* box) { SelectWidth(box->GetItemIndex()); }

// A line of the current tool from a to b, in picture coordinates.
void DrawLine(POINT a, POINT b) {
  TCanvas* canvas = Picture.GetCanvas();
  if (!canvas) return;
  canvas->Pen.SetColor(EraserTool.GetChecked() ? RGB(255, 255, 255) : InkColour);
  canvas->Pen.SetWidth(EraserTool.GetChecked() ? Scaled(12) : InkWidth);
  canvas->Line(a.x, a.y, b.x, b.y);
  // A single point: the pen's round end.
  if (a.x == b.x && a.y == b.y) canvas->Line(a.x, a.y, b.x + 1, b.y);
  int reach = canvas->Pen.GetWidth() / 2 + 2;
  RepaintPicture(RECT{(std::min)(a.x, b.x) - reach, (std::min)(a.y, b.y) - reach, (std::max)(a.x, b.x) + reach,
                      (std::max)(a.y, b.y) + reach});
  if (!Modified) {
    Modified = true;
    UpdateCaption();
  }
}

POINT InPicture(int x, int y) { return POINT{x - PictureLeft(), y}; }

void FormMouseDown(TForm* form, int button, int x, int y, int) {
  POINT p = InPicture(x, y);
  if (button != MouseLeft || p.x < 0 || p.y < 0 || p.x >= Picture.GetWidth() || p.y >= Picture.GetHeight())
    return;
  Drawing = true;
  Start = Last = p;
  form->SetMouseCapture(1);
  if (!StraightLines.GetChecked()) DrawLine(p, p);
}

void FormMouseMove(TForm* form, int x, int y, int) {
  if (!Drawing) return;
  // Another window took the mouse (a menu, a message box): the stroke ends.
  if (!form->GetMouseCapture()) {
    Drawing = false;
    return;
  }
  POINT p = InPicture(x, y);
  if (!StraightLines.GetChecked()) DrawLine(Last, p);
  Last = p;
}

void FormMouseUp(TForm* form, int button, int x, int y, int) {
  if (button != MouseLeft || !Drawing) return;
  Drawing = false;
  POINT p = InPicture(x, y);
  DrawLine(StraightLines.GetChecked() ? Start : Last, p);
  form->SetMouseCapture(0);
}

void FormDpiChanged(TForm*, int, int newDpi) { Dpi = newDpi; }

void FormPaint(TForm*, HDC dc) { Picture.Draw(dc, PictureLeft(), 0); }

void FormClose(TForm*, int& action) {
  if (!MayDiscard()) {
    action = CloseNone;
    return;
  }
  PostQuitMessage(0);
}

void AddItem(TMenuItem& parent, TMenuItem& item, const char* caption, const char* shortCut,
             void (*onClick)(TMenuItem*)) {
  item.SetCaption(caption);
  if (shortCut) item.SetShortCut(TextToShortCut(shortCut));
  item.OnClick = onClick;
  parent.Add(&item);
}

void BuildMenu() {
  FileMenu.SetCaption("&File");
  AddItem(FileMenu, FileNew, "&New", "Ctrl+N", NewClick);
  AddItem(FileMenu, FileOpen, "&Open...", "Ctrl+O", OpenClick);
  AddItem(FileMenu, FileSave, "&Save", "Ctrl+S", SaveClick);
  AddItem(FileMenu, FileSaveAs, "Save &As...", "Ctrl+Shift+S", SaveAsClick);
  AddItem(FileMenu, FileLine, "-", nullptr, nullptr);
  AddItem(FileMenu, FileExit, "E&xit", nullptr, ExitClick);
  PenMenu.SetCaption("&Pen");
  AddItem(PenMenu, PenColour, "&Colour...", "Ctrl+K", ColourClick);
  AddItem(PenMenu, PenLine, "-", nullptr, nullptr);
  for (int i = 0; i < kWidthCount; ++i) {
    AddItem(PenMenu, PenWidths[i], kWidthCaptions[i], nullptr, WidthClick);
    PenWidths[i].Tag = i;
  }
  MainForm.MainMenu.Add(&FileMenu);
  MainForm.MainMenu.Add(&PenMenu);
}

// In 96-dpi pixels: the form scales them for its monitor.
void Place(TControl* control, int left, int top, int width, int height) {
  control->SetLeft(left);
  control->SetTop(top);
  control->SetWidth(width);
  control->SetHeight(height);
}

void BuildTools() {
  Tools.SetWidth(124);
  Tools.SetAlign(AlignLeft);
  Tools.SetBevelOuter(BevelNone);
  Tools.SetParent(MainForm.AsControl());
  PenTool.SetCaption("Pe&n");
  Place(PenTool.AsControl(), 10, 10, 104, 20);
  PenTool.SetParent(Tools.AsControl());
  PenTool.SetChecked(1);
  EraserTool.SetCaption("&Eraser");
  Place(EraserTool.AsControl(), 10, 34, 104, 20);
  EraserTool.SetParent(Tools.AsControl());
  StraightLines.SetCaption("S&traight lines");
  Place(StraightLines.AsControl(), 10, 64, 110, 20);
  StraightLines.SetParent(Tools.AsControl());
  WidthLabel.SetCaption("&Width:");
  Place(WidthLabel.AsControl(), 10, 96, 104, 16);
  WidthLabel.SetParent(Tools.AsControl());
  WidthBox.SetStyle(ComboDropDownList);
  Place(WidthBox.AsControl(), 10, 114, 104, 24);
  WidthBox.SetParent(Tools.AsControl());
  for (const char* text : kWidthTexts) WidthBox.Items.Add(text);
  WidthBox.OnChange = WidthBoxChange;
}

// Gives the form's client area room for the tools and the picture.
void FitClientArea() {
  HWND hwnd = MainForm.GetHandle();
  RECT client{};
  GetClientRect(hwnd, &client);
  int wantWidth = PictureLeft() + kPictureWidth, wantHeight = (std::max)(kPictureHeight, Scaled(150));
  MainForm.SetWidth(MainForm.GetWidth() + wantWidth - client.right);
  MainForm.SetHeight(MainForm.GetHeight() + wantHeight - client.bottom);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  SetFailureHandler(NoteFailure);

  OpenDialog.SetFilter(kFilter);
  OpenDialog.SetDefaultExt("bmp");
  OpenDialog.SetTitle("Open a picture");
  SaveDialog.SetFilter(kFilter);
  SaveDialog.SetDefaultExt("bmp");
  SaveDialog.SetTitle("Save the picture");
  ColourDialog.SetOptions(CC_FULLOPEN);

  MainForm.OnPaint = FormPaint;
  MainForm.OnClose = FormClose;
  MainForm.OnMouseDown = FormMouseDown;
  MainForm.OnMouseMove = FormMouseMove;
  MainForm.OnMouseUp = FormMouseUp;
  BuildMenu();
  MainForm.OnDpiChanged = FormDpiChanged;
  MainForm.SetParent(nullptr);
  // The tools are laid out in 96-dpi pixels, which the form scales for its
  // monitor, also when it moves to another one; the eraser and the least
  // height follow the same DPI here.
  Dpi = MainForm.Dpi;
  OpenDialog.SetOwner(MainForm.AsControl());
  SaveDialog.SetOwner(MainForm.AsControl());
  ColourDialog.SetOwner(MainForm.AsControl());
  BuildTools();
  SelectWidth(1);
  NewPicture();
  FitClientArea();
  MainForm.SetCenter(1);
  MainForm.SetVisible(1);
  return RunMessageLoop();
}
