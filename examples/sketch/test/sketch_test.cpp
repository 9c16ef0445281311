// The sketch, started as its own process and driven from outside as a user
// would, with the test kit alone: it draws, picks a colour, saves through
// the save dialog, checks the pixels of the written file, opens it again and
// exits through the save question. Then the layout at 144 dpi.
//
//   sketch_test [--shot picture.bmp]
//
// sketch.exe must lie beside sketch_test.exe. Exit code 0 when every check
// held; each failed check prints a line.
#include <brimlo/testkit.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace brimlo::testkit;

namespace {

int g_failures = 0;

bool Check(bool ok, const std::string& what) {
  if (!ok) {
    ++g_failures;
    std::printf("FAILED: %s\n", what.c_str());
    std::fflush(stdout);
  }
  return ok;
}

std::string Beside(const char* name) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder = path;
  return folder.substr(0, folder.find_last_of('\\') + 1) + name;
}

// A colour of the screen at a point of the window's client area.
COLORREF ShownAt(HWND window, int x, int y) {
  RECT r{};
  GetWindowRect(window, &r);
  POINT p = ClientToScreenPoint(window, x, y);
  return PictureOf(window).At(p.x - r.left, p.y - r.top);
}

// The colour edits of the colour dialog (the system's ids).
constexpr int kRedEdit = 706, kGreenEdit = 707, kBlueEdit = 708;

void TypeInto(HWND edit, const char* text) {
  Click(edit);
  PumpFor(100);
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(edit, EM_SETSEL, 0, -1, SMTO_ABORTIFHUNG, 2000, &ignored);
  TypeText(text);
}

struct Sketch {
  Process process;
  HWND form = nullptr;
  HWND tools = nullptr;
  int toolsWidth = 0;

  bool Start() {
    if (!Check(process.Start(("\"" + Beside("sketch.exe") + "\"").c_str()), "sketch.exe starts")) return false;
    form = WaitForWindow(process.Id(), "TForm", "Sketch - Untitled", 10000);
    if (!Check(form != nullptr, "a form captioned \"Sketch - Untitled\"")) return false;
    tools = FindChild(form, "TPanel", nullptr);
    if (!Check(tools != nullptr, "the tool panel")) return false;
    // The program lays out its panel once the form shows.
    RECT panel{}, client{};
    PumpUntil([&] {
      GetWindowRect(tools, &panel);
      GetClientRect(form, &client);
      return panel.bottom - panel.top == client.bottom;
    });
    toolsWidth = panel.right - panel.left;
    return Check(BringToFront(form), "the form comes to the front");
  }

  POINT AtPicture(int x, int y) const { return ClientToScreenPoint(form, toolsWidth + x, y); }
  COLORREF PictureShownAt(int x, int y) const { return ShownAt(form, toolsWidth + x, y); }
  bool CaptionBecomes(const std::string& caption) const {
    return PumpUntil([&] { return TextOf(form) == caption; }, 5000);
  }
  HWND Dialog(const char* caption) const { return WaitForWindow(process.Id(), "#32770", caption, 5000); }
};

// The tool panel lies on the left of the client area, as wide as 124 pixels
// are at 96 dpi, and each of its controls lies inside it, apart from the
// others and as large as its layout asks for at this dpi.
void CheckLayout(const Sketch& s, int dpi) {
  const std::string at = " at " + std::to_string(dpi) + " dpi";
  RECT client{};
  GetClientRect(s.form, &client);
  RECT panel{};
  GetWindowRect(s.tools, &panel);
  MapWindowPoints(nullptr, s.form, reinterpret_cast<POINT*>(&panel), 2);
  Check(panel.left == 0 && panel.top == 0 && panel.bottom == client.bottom,
        "the panel fills the left edge" + at + ": " + std::to_string(panel.right) + " x " +
            std::to_string(panel.bottom) + " in " + std::to_string(client.right) + " x " +
            std::to_string(client.bottom));
  Check(panel.right - panel.left == MulDiv(124, dpi, 96), "the panel is 124 pixels at 96 dpi, scaled" + at);
  Check(client.right >= panel.right + 480 && client.bottom >= 360, "room for the 480 x 360 picture" + at);

  const struct {
    const char* cls;
    const char* text;
    int width, height;  // at 96 dpi
  } controls[] = {{"TRadioButton", "Pe&n", 104, 20},       {"TRadioButton", "&Eraser", 104, 20},
                  {"TCheckBox", "S&traight lines", 110, 20}, {"TLabel", "&Width:", 0, 0},
                  {"TComboBox", nullptr, 104, 0}};
  std::vector<RECT> placed;
  for (const auto& c : controls) {
    std::string name = std::string(c.cls) + " " + (c.text ? c.text : "") + at;
    HWND h = FindChild(s.tools, c.cls, c.text);
    if (!Check(h != nullptr, name + " exists")) continue;
    RECT r{};
    GetWindowRect(h, &r);
    MapWindowPoints(nullptr, s.tools, reinterpret_cast<POINT*>(&r), 2);
    Check(r.left >= 0 && r.top >= 0 && r.right <= panel.right - panel.left && r.bottom <= panel.bottom - panel.top,
          name + " lies inside the panel");
    if (c.width) Check(r.right - r.left == MulDiv(c.width, dpi, 96), name + " has its scaled width");
    if (c.height) Check(r.bottom - r.top == MulDiv(c.height, dpi, 96), name + " has its scaled height");
    for (const RECT& other : placed) {
      RECT both{};
      Check(!IntersectRect(&both, &r, &other), name + " overlaps no other control");
    }
    placed.push_back(r);
  }
}

std::string TempFolder() {
  char path[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, path);
  return path;
}

bool IsBmpOf24Bits(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  unsigned char header[30] = {};
  size_t n = std::fread(header, 1, sizeof header, f);
  std::fclose(f);
  return n == sizeof header && header[0] == 'B' && header[1] == 'M' && header[28] == 24 && header[29] == 0;
}

constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kChosen = RGB(220, 30, 40);

void DrawSaveOpenAndExit(const char* shot) {
  Sketch s;
  if (!s.Start()) return;
  CheckLayout(s, 96);

  // A black stroke (the pen's first colour), three pixels wide.
  Drag(s.AtPicture(40, 60), s.AtPicture(300, 60), 12);
  Check(s.CaptionBecomes("Sketch - Untitled *"), "a stroke marks the picture modified");
  Check(PumpUntil([&] { return s.PictureShownAt(170, 60) == kBlack; }), "the stroke shows on the screen");
  Check(s.PictureShownAt(170, 90) == kWhite, "the rest of the picture is white");

  // A colour typed into the colour dialog, then a second stroke with it.
  Check(PickMenuItem(s.form, {"&Pen", "&Colour..."}), "Pen > Colour... is picked");
  HWND colours = s.Dialog(nullptr);
  if (Check(colours != nullptr, "the colour dialog opens")) {
    TypeInto(GetDlgItem(colours, kRedEdit), "220");
    TypeInto(GetDlgItem(colours, kGreenEdit), "30");
    TypeInto(GetDlgItem(colours, kBlueEdit), "40");
    PumpFor(200);
    Check(PressDialogButton(colours, IDOK), "OK in the colour dialog");
    Check(PumpUntil([&] { return !IsWindow(colours); }, 5000), "the colour dialog closes");
  }
  BringToFront(s.form);
  Drag(s.AtPicture(40, 200), s.AtPicture(300, 200), 12);
  Check(PumpUntil([&] { return s.PictureShownAt(170, 200) == kChosen; }), "the second stroke has the chosen colour");

  // The widest pen from the combo box (Alt+W reaches it through its label)
  // and straight lines from the check box (Alt+T): a thick diagonal.
  HWND widths = FindByLabel(s.tools, "Width:");
  HWND straight = FindByCaption(s.tools, "Straight lines", "TCheckBox");
  PressShortcut("Alt+W");
  Check(PumpUntil([&] { return FocusOf(s.form) == widths; }), "Alt+W focuses the widths");
  PressKeys({}, VK_END);
  Check(PumpUntil([&] { return SelectedIndexOf(widths) == 3; }), "End picks the last width");
  PressShortcut("Alt+T");
  Check(PumpUntil([&] { return CheckStateOf(straight) == BST_CHECKED; }),
        "Alt+T checks Straight lines");
  Drag(s.AtPicture(330, 40), s.AtPicture(450, 320), 12);
  Check(PumpUntil([&] { return s.PictureShownAt(390, 180) == kChosen; }), "the diagonal shows");

  // Saved through the save dialog under a name beyond ASCII (typed as
  // Unicode characters; the sketch takes UTF-8).
  const std::string name = "sketch \xE9t\xE9.bmp";  // this test's code page
  const std::string path = TempFolder() + name;
  DeleteFileA(path.c_str());
  Check(PressShortcut("Ctrl+S"), "Ctrl+S");
  HWND save = s.Dialog("Save the picture");
  if (Check(save != nullptr, "Save on an untitled picture opens the save dialog")) {
    TypeText((path + "\n").c_str());
    Check(s.CaptionBecomes("Sketch - " + name), "the caption names the saved file, without *");
  }
  Picture file = ReadBmpFile(path.c_str());
  Check(IsBmpOf24Bits(path), "the file is a 24-bit BMP");
  if (Check(file.Width == 480 && file.Height == 360, "the file holds the 480 x 360 picture")) {
    Check(file.At(170, 60) == kBlack && file.At(40, 60) == kBlack && file.At(299, 60) == kBlack,
          "the black stroke is in the file");
    Check(file.At(170, 59) == kBlack && file.At(170, 61) == kBlack && file.At(170, 63) == kWhite,
          "the stroke is three pixels wide");
    Check(file.At(170, 200) == kChosen, "the coloured stroke is in the file");
    // Nine pixels across, measured along a row: 9 / sin of the slope.
    int across = 0;
    for (int x = 370; x < 410; ++x) across += file.At(x, 180) == kChosen;
    Check(across >= 9 && across <= 12, "the diagonal is nine pixels wide (" + std::to_string(across) + " in its row)");
    int stray = 0;  // between the two strokes, left of the diagonal
    for (int y = 70; y < 190; ++y)
      for (int x = 0; x < 320; ++x) stray += file.At(x, y) != kWhite;
    Check(stray == 0 && file.At(0, 0) == kWhite && file.At(479, 359) == kWhite,
          "the rest of the file is white (" + std::to_string(stray) + " stray pixels)");
  }

  // New empties the picture; Open brings the file back.
  Check(PickMenuItem(s.form, {"&File", "&New"}), "File > New");
  Check(s.CaptionBecomes("Sketch - Untitled"), "New names no file");
  Check(PumpUntil([&] { return s.PictureShownAt(170, 60) == kWhite; }), "New shows a white picture");
  Check(PressShortcut("Ctrl+O"), "Ctrl+O");
  HWND open = s.Dialog("Open a picture");
  if (Check(open != nullptr, "Ctrl+O opens the open dialog")) {
    TypeText((path + "\n").c_str());
    Check(s.CaptionBecomes("Sketch - " + name), "the caption names the opened file");
    Check(PumpUntil([&] { return s.PictureShownAt(170, 60) == kBlack && s.PictureShownAt(170, 200) == kChosen; }),
          "the opened picture shows both strokes");
    Check(s.PictureShownAt(170, 130) == kWhite, "the opened picture keeps its white");
  }

  // The eraser, chosen on the panel, wipes a part of the black stroke.
  Click(FindChild(s.tools, "TRadioButton", "&Eraser"));
  PumpFor(200);
  Drag(s.AtPicture(100, 40), s.AtPicture(100, 80), 6);
  Check(s.CaptionBecomes("Sketch - " + name + " *"), "erasing marks the picture modified");
  if (shot && *shot) {
    PumpFor(300);
    Check(SaveScreenshot(s.form, shot), std::string("screenshot ") + shot);
  }

  // Exit asks about the change; Yes saves it and the program ends with 0.
  Check(PickMenuItem(s.form, {"&File", "E&xit"}), "File > Exit");
  HWND question = s.Dialog("Sketch");
  if (Check(question != nullptr, "Exit asks first")) {
    Check(MessageBoxText(question) == "Save changes to " + path + "?", "the question names the file");
    Check(PressDialogButton(question, IDYES), "Yes");
  }
  DWORD code = 1;
  Check(s.process.WaitForExit(10000, &code), "the sketch ends after Yes");
  Check(code == 0, "exit code 0");
  file = ReadBmpFile(path.c_str());
  Check(file.At(100, 60) == kWhite && file.At(170, 60) == kBlack, "the erased part was saved on the way out");
  DeleteFileA(path.c_str());
}

// Wine reads the screen's DPI from this value when a process starts; Windows
// only after the user signs in again, so there this part is skipped.
bool OnWine() { return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr; }

void LayoutAt144Dpi() {
  if (!OnWine()) {
    std::printf("skipped: 144 dpi needs a new sign-in on Windows\n");
    return;
  }
  HKEY desktop = nullptr;
  if (!Check(RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                           &desktop) == ERROR_SUCCESS,
             "the desktop settings open"))
    return;
  DWORD old = 0, size = sizeof old, type = 0;
  bool had = RegQueryValueExA(desktop, "LogPixels", nullptr, &type, reinterpret_cast<BYTE*>(&old), &size) ==
             ERROR_SUCCESS;
  DWORD dpi = 144;
  RegSetValueExA(desktop, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
  {
    Sketch s;
    if (s.Start()) {
      CheckLayout(s, 144);
      // Closing an unchanged picture asks nothing.
      PostMessageA(s.form, WM_CLOSE, 0, 0);
      DWORD code = 1;
      Check(s.process.WaitForExit(10000, &code) && code == 0, "an unchanged picture closes at once");
    }
  }
  if (had)
    RegSetValueExA(desktop, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&old), sizeof old);
  else
    RegDeleteValueA(desktop, "LogPixels");
  RegCloseKey(desktop);
}

}  // namespace

int main(int argc, char** argv) {
  const char* shot = nullptr;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--shot") == 0) shot = argv[i + 1];
  DrawSaveOpenAndExit(shot);
  LayoutAt144Dpi();
  if (g_failures) std::printf("%d checks failed\n", g_failures);
  return g_failures ? 1 : 0;
}
