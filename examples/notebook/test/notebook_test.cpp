// The notebook, started as its own process and driven from outside as a
// user would, with the test kit alone: tool bar clicks and its drop-down
// menu, pages switched with Ctrl+Tab, the track bar and the up-down button
// from the keyboard, the status bar's panels and timer, then the exit.
//
//   notebook_test [--shot picture.bmp]
//
// notebook.exe must lie beside notebook_test.exe. Exit code 0 when every
// check held; each failed check prints a line.
#include <brimlo/testkit.h>

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>

using namespace brimlo::testkit;

namespace {

// Run goes through the checks in a fixed order, and later steps build on the window state that
// earlier ones left, such as the caret, the open page and the note's text. Check adds failures to
// g_failures, from which main makes the exit code; a failed check usually lets the run go on, but
// a missing process or main window ends it. Control state is read back with Ask when the answer
// fits the message result, and with AskRemote when the control fills a structure. Input takes
// effect in the other process some time later, so results are mostly polled with PumpUntil.
int g_failures = 0;

// Hands ok back so that a caller can guard steps that make no sense after a failure.
bool Check(bool ok, const std::string& what) {
  if (!ok) {
    ++g_failures;
    std::printf("FAILED: %s\n", what.c_str());
    std::fflush(stdout);
  }
  return ok;
}

// The + 1 keeps the backslash, so "C:\t\notebook_test.exe" gives "C:\t\" plus name; without any
// backslash npos + 1 wraps to 0 and the bare name remains.
std::string Beside(const char* name) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder = path;
  return folder.substr(0, folder.find_last_of('\\') + 1) + name;
}

// Sends a message whose lParam points at a T, through a copy of it in the
// window's process; the answer comes back into value.
template <class T>
bool AskRemote(HWND window, UINT msg, WPARAM wParam, T& value) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  // Allocating and freeing memory in the other process needs the operation right, copying in and
  // out the read and write rights.
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
  if (!process) return false;
  // Windows does not carry structures across processes for these control messages, so the pointer
  // must be valid in the window's own process. T travels as raw bytes and needs the same layout on
  // both sides.
  void* remote = VirtualAllocEx(process, nullptr, sizeof(T), MEM_COMMIT, PAGE_READWRITE);
  DWORD_PTR answer = 0;
  // Each step runs only if the one before it worked. True means the round trip succeeded; the
  // control's own answer to the message is dropped.
  bool ok = remote && WriteProcessMemory(process, remote, &value, sizeof(T), nullptr) &&
            SendMessageTimeoutW(window, msg, wParam, reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG, 5000,
                                &answer) &&
            ReadProcessMemory(process, remote, &value, sizeof(T), nullptr);
  // MEM_RELEASE demands a size of 0 and frees the whole allocation.
  if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  return ok;
}

// For messages that carry no pointer. A timeout or failure yields 0, just like a genuine answer of
// 0.
LRESULT Ask(HWND window, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(window, msg, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &answer);
  return static_cast<LRESULT>(answer);
}

std::string Utf8(const wchar_t* text) {
  char out[512] = {};
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out, sizeof out, nullptr, nullptr);
  return out;
}

// SB_GETTEXTW is given no buffer size, so a panel's text must fit in 256 units with its
// terminator.
struct Text {
  wchar_t units[256];
};

std::string PanelText(HWND status, int part) {
  Text t{};
  if (!AskRemote(status, SB_GETTEXTW, static_cast<WPARAM>(part), t)) return "(no answer)";
  return Utf8(t.units);
}

// The rectangle is in the tool bar's client coordinates, and stays all zero if the request fails.
RECT ButtonRect(HWND tools, int index) {
  RECT r{};
  AskRemote(tools, TB_GETITEMRECT, static_cast<WPARAM>(index), r);
  return r;
}

bool ButtonChecked(HWND tools, int index) {
  TBBUTTON b{};
  return AskRemote(tools, TB_GETBUTTON, static_cast<WPARAM>(index), b) && (b.fsState & TBSTATE_CHECKED);
}

void ClickButton(HWND tools, int index, bool arrow = false) {
  RECT r = ButtonRect(tools, index);
  // A button from 100 to 140 is clicked at x = 120, or at 136 for the arrow on its right edge.
  ClickAt(ClientToScreenPoint(tools, arrow ? r.right - 4 : (r.left + r.right) / 2, (r.top + r.bottom) / 2));
}

RECT RectIn(HWND window, HWND parent) {
  RECT r{};
  GetWindowRect(window, &r);
  // A RECT is mapped as its two corner points, from the screen (nullptr) to the parent's client
  // area.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void Run(const char* shot) {
  Process process;
  // The quotes keep a path with spaces together as one program name.
  if (!Check(process.Start(("\"" + Beside("notebook.exe") + "\"").c_str()), "notebook.exe starts")) return;
  HWND form = WaitForWindow(process.Id(), "TForm", "Notebook", 10000);
  if (!Check(form != nullptr, "a form captioned \"Notebook\"")) return;
  HWND tools = FindChild(form, "TToolBar", nullptr);
  HWND pages = FindChild(form, "TPageControl", nullptr);
  HWND status = FindChild(form, "TStatusBar", nullptr);
  // The page is looked up only if its parent was found; one check below then covers all the
  // handles.
  HWND textPage = pages ? FindChild(pages, "TTabSheet", "&Text") : nullptr;
  HWND formatPage = pages ? FindChild(pages, "TTabSheet", "&Format") : nullptr;
  HWND note = textPage ? FindChild(textPage, "TEdit", nullptr) : nullptr;
  if (!Check(tools && pages && status && textPage && formatPage && note, "tool bar, pages, status bar and note"))
    return;
  Check(BringToFront(form), "the form comes to the front");

  // What the system's controls report, and where the layout put them.
  Check(Ask(tools, TB_BUTTONCOUNT) == 9, "nine tool buttons");
  Check(Ask(pages, TCM_GETITEMCOUNT) == 3 && Ask(pages, TCM_GETCURSEL) == 0, "three tabs, the first selected");
  Check(Ask(status, SB_GETPARTS) == 3, "three status panels");
  RECT client{};
  GetClientRect(form, &client);
  RECT t = RectIn(tools, form), p = RectIn(pages, form), s = RectIn(status, form);
  // Equal edges mean that the three neither overlap nor leave a gap.
  Check(t.top == 0 && p.top == t.bottom && p.bottom == s.top && s.bottom == client.bottom,
        "tool bar on top, pages between, status bar at the bottom");
  Check(IsWindowVisible(textPage) && !IsWindowVisible(formatPage), "only the text page shows");
  Check(PanelText(status, 0) == "10 words", "the word count: " + PanelText(status, 0));
  Check(ButtonChecked(tools, 4) && !ButtonChecked(tools, 5), "Left is down");

  // Bold, then Centre of the alignment group.
  ClickButton(tools, 2);
  Check(PumpUntil([&] { return ButtonChecked(tools, 2); }), "Bold goes down on a click");
  ClickButton(tools, 5);
  Check(PumpUntil([&] { return ButtonChecked(tools, 5) && !ButtonChecked(tools, 4); }),
        "Centre goes down, Left comes up");

  // Typing counts words in the status bar.
  Click(note);
  PumpFor(100);
  // The click may put the caret anywhere in the text; Ctrl+End takes it to the end.
  PressKeys({VK_CONTROL}, VK_END);
  // The leading space starts a new word, so the count goes from 10 to 11.
  TypeText(" Zoë");
  Check(PumpUntil([&] { return PanelText(status, 0) == "11 words"; }), "the count follows: " + PanelText(status, 0));

  // The drop-down menu of Templates, with the keyboard.
  ClickButton(tools, 8, true);
  DWORD thread = GetWindowThreadProcessId(form, nullptr);
  if (Check(PumpUntil([&] { return OpenMenuWindow(thread) != nullptr; }), "the templates menu opens")) {
    // Down highlights an entry, which Return then picks.
    PressKeys({}, VK_DOWN);
    PressKeys({}, VK_RETURN);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    Check(PumpUntil([&] { return TextOf(note).rfind("Dear Zoë,", 0) == 0; }),
          "the letter template fills the note: " + TextOf(note));
    Check(PanelText(status, 0) == "7 words", "the count of the letter: " + PanelText(status, 0));
  }

  // Ctrl+Tab to the format page; its controls from the keyboard.
  Click(note);
  PumpFor(100);
  PressKeys({VK_CONTROL}, VK_TAB);
  Check(PumpUntil([&] { return Ask(pages, TCM_GETCURSEL) == 1 && IsWindowVisible(formatPage) &&
                               !IsWindowVisible(textPage); }),
        "Ctrl+Tab shows the format page");
  HWND zoom = FindChild(formatPage, "TTrackBar", nullptr);
  HWND spin = FindChild(formatPage, "TUpDown", nullptr);
  HWND size = FindChild(formatPage, "TEdit", nullptr);
  if (Check(zoom && spin && size, "track bar, up-down and its edit")) {
    Check(reinterpret_cast<HWND>(Ask(spin, UDM_GETBUDDY)) == size && TextOf(size) == "10",
          "the up-down's edit shows its position: " + TextOf(size));
    // The Alt shortcut must move the focus to the track bar before Right is pressed; the pause
    // gives it time.
    PressKeys({VK_MENU}, 'Z');
    PumpFor(100);
    PressKeys({}, VK_RIGHT);
    Check(PumpUntil([&] { return Ask(zoom, TBM_GETPOS) == 105; }), "Right moves the zoom by its line size");
    Check(PumpUntil([&] { return PanelText(status, 1) == "Zoom 105 %"; }), "the zoom panel follows");
    PressKeys({VK_MENU}, 'S');
    PumpFor(100);
    PressKeys({}, VK_UP);
    Check(PumpUntil([&] { return TextOf(size) == "11"; }), "Up steps the size: " + TextOf(size));
    Check(Ask(spin, UDM_GETPOS32) == 11, "the up-down reports 11");
  }

  // The timer keeps the clock panel going.
  const std::string clock = PanelText(status, 2);
  // Any change from the text read before counts, within 3 seconds.
  Check(PumpUntil([&] { return PanelText(status, 2) != clock; }, 3000), "the clock ticks: " + clock);

  PressKeys({VK_CONTROL, VK_SHIFT}, VK_TAB);
  Check(PumpUntil([&] { return Ask(pages, TCM_GETCURSEL) == 0 && IsWindowVisible(textPage); }),
        "Ctrl+Shift+Tab goes back to the text page");
  MoveMouseTo(ClientToScreenPoint(form, 300, 300));
  PumpFor(200);
  if (shot) Check(SaveScreenshot(form, shot), std::string("a screenshot in ") + shot);

  // Posting returns at once, so the wait below covers the whole shutdown.
  PostMessageW(form, WM_CLOSE, 0, 0);
  // Starts at 1 so that only an exit code really delivered can pass as 0.
  DWORD code = 1;
  Check(process.WaitForExit(5000, &code) && code == 0, "exit code 0 after closing");
}

}  // namespace

int main(int argc, char** argv) {
  const char* shot = nullptr;
  // Stopping one short keeps argv[i + 1] a real argument: a trailing --shot without a name is
  // ignored, and of several the last wins.
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--shot") == 0) shot = argv[i + 1];
  Run(shot);
  if (g_failures) std::printf("%d checks failed\n", g_failures);
  return g_failures ? 1 : 0;
}
