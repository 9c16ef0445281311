// The test kit: what a test of a Win32 application needs to drive it as a
// user would and to check what the user would see, with no test framework of
// its own (any framework, or a plain main, can call it). Link brimlo::testkit;
// it needs only user32, gdi32 and kernel32, not the library itself.
//
// Input goes through SendInput and SetCursorPos, so it reaches whichever
// window is in front and has the focus, as a user's would: bring the window
// to the front first (BringToFront, or a click on it). Every wait is bounded
// by a time in milliseconds and answers whether its condition held.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace brimlo {
namespace testkit {

// ---- Waiting ----

// Runs this thread's message loop until cond() holds or timeoutMs passed;
// answers whether cond() held. cond() is checked after each round of
// messages, so it may look at windows of this thread or of other processes.
bool PumpUntil(const std::function<bool()>& cond, DWORD timeoutMs = 2000);
// Dispatches whatever arrives (and whatever that posts) for ms milliseconds.
void PumpFor(DWORD ms);

// ---- Messages a window receives ----

// One message a MessageSpy recorded.
struct SpiedMessage {
  // The record: the message and its parameters, as the window received them.
  UINT msg;
  WPARAM wParam;  // the first parameter
  LPARAM lParam;  // the second parameter
};

// Subclasses a window of this process and records every message it receives
// with its parameters, then passes it on unchanged. A Unicode window stays
// one (its WM_CHAR carries UTF-16 units), an ANSI one stays ANSI. Removes itself when
// destroyed, whether before the window or after it.
class MessageSpy {
 public:
  // Starts recording the messages of hwnd.
  explicit MessageSpy(HWND hwnd);
  ~MessageSpy();
  MessageSpy(const MessageSpy&) = delete;
  MessageSpy& operator=(const MessageSpy&) = delete;

  // Every message recorded, oldest first.
  const std::vector<SpiedMessage>& Messages() const { return messages_; }
  // How many of the recorded messages have this number.
  int Count(UINT msg) const;
  // The first recorded message with this number, or null.
  const SpiedMessage* Find(UINT msg) const;
  // Forgets what was recorded.
  void Clear() { messages_.clear(); }

 private:
  static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
  HWND hwnd_;
  WNDPROC previous_;
  std::vector<SpiedMessage> messages_;
};

// ---- Message boxes ----

// While alive, answers every message box (and every other standard dialog
// window, class "#32770") that this thread shows, by clicking the button with
// this id (IDOK, IDYES, IDNO...), through a thread hook and a timer. Records
// how many were shown and the last one's text and caption, and calls OnShown
// (when set) with the box before answering it. One answerer at a time.
class MessageBoxAnswerer {
 public:
  // Starts answering with the button of this id.
  explicit MessageBoxAnswerer(int button);
  ~MessageBoxAnswerer();
  MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
  MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

  // How many boxes were shown.
  int Shown() const { return shown_; }
  // The last box's text.
  const std::string& Text() const { return text_; }
  // The last box's caption.
  const std::string& Caption() const { return caption_; }
  // Called with each box before it is answered (when set).
  std::function<void(HWND)> OnShown;
  // Called by the hook's timer once the box is up.
  void Seen(HWND box);

 private:
  int button_;
  int shown_ = 0;
  std::string text_, caption_;
  HHOOK hook_;
};

// The text of a message box (its static control 0xFFFF), of any process.
std::string MessageBoxText(HWND box);
// Clicks the button with this id in a dialog or message box of any process;
// false when there is no such button or the dialog does not answer in time.
bool PressDialogButton(HWND dialog, int id, DWORD timeoutMs = 5000);

// ---- Finding windows ----

// The window's text as WM_GETTEXT answers it, for a window of any process:
// an edit field's contents, a button's or label's caption, a form's title,
// an editable combo box's text. In the process code page (UTF-8 under a
// UTF-8 manifest); empty when the window does not answer within 2 s.
std::string TextOf(HWND window);
// A caption as the user reads it: without the '&' before an access key
// ("&&" reads as one '&') and without a shortcut after a tab character.
// PlainCaption("Save &As...\tCtrl+Shift+S") is "Save As...".
std::string PlainCaption(const char* caption);
// A visible top-level window of process pid (0: this process) whose class and
// caption equal the given ones exactly; a null class or caption matches any.
// Null when there is none.
HWND FindProcessWindow(DWORD pid, const char* className, const char* caption);
// FindProcessWindow, retried while the message loop runs, for timeoutMs.
HWND WaitForWindow(DWORD pid, const char* className, const char* caption, DWORD timeoutMs = 5000);
// A descendant of parent (any depth, in z-order) with this class and text
// (exactly); a null class or text matches any. Null when there is none.
HWND FindChild(HWND parent, const char* className, const char* text);
// A descendant of parent (any depth, in z-order) whose caption reads like
// caption, the access keys' '&' ignored on both sides ("Save" and "&Save"
// find "&Save"), of class className unless that is null. Null when none.
HWND FindByCaption(HWND parent, const char* caption, const char* className = nullptr);
// The control that a label names, as a user finds an edit by the "&Name:"
// before it: the label is the first descendant of parent whose caption reads
// like label ('&' ignored on both sides), and its control the next sibling
// after it in Tab order (z-order) that is a tab stop, the control that the
// label's access key focuses. Null when there is no such label or no tab stop
// follows it.
HWND FindByLabel(HWND parent, const char* label);
// The descendant of parent that is the index-th (from 0) of class className
// (any class when null) in Tab order: each window before its own children,
// siblings in z-order, the order in which Tab walks a form's controls. Null
// when there are fewer.
HWND FindInTabOrder(HWND parent, const char* className, int index);
// The window of a drop-down or popup menu that thread has open, or null.
HWND OpenMenuWindow(DWORD thread);
// Makes the window the foreground window and waits until it is.
bool BringToFront(HWND window, DWORD timeoutMs = 2000);

// ---- What the user sees ----
// For windows of any process, without touching their state. A window that
// does not answer within 2 s reads as the value for none.

// BST_UNCHECKED (0), BST_CHECKED (1) or BST_INDETERMINATE (2): the mark of a
// check box or radio button; -1 when the window is none.
int CheckStateOf(HWND button);
// The selected item of a list box (single selection) or combo box, from 0;
// -1 when none is selected or the window is neither. Known by the system's
// class behind the window (RealGetWindowClass), or its name: "ListBox",
// "ComboBox", the library's "TListBox" and "TComboBox".
int SelectedIndexOf(HWND list);
// That item's text (not an editable combo box's edit text: TextOf reads
// that); empty when none is selected.
std::string SelectedTextOf(HWND list);
// The window with the keyboard focus in the thread that owns window (from
// GetGUIThreadInfo): for a form of another program, the control that typed
// keys reach once the form is in front. Null when that thread has none.
HWND FocusOf(HWND window);
// Whether a user can click or type into window: it and every parent up to
// its top-level window are enabled (IsWindowEnabled looks at the window
// alone, though a control on a disabled form takes no input).
bool IsEnabledToUser(HWND window);
// Whether the window shows: it and every parent are visible (WS_VISIBLE) and
// its top-level window is not minimized. Says nothing about windows in front
// of it.
bool IsVisibleToUser(HWND window);

// ---- Input ----

// Centre of a window, in screen coordinates.
POINT CentreOf(HWND window);
// A point of a window's client area in screen coordinates.
POINT ClientToScreenPoint(HWND window, int x, int y);
// Puts the pointer at a screen point and reports a move there.
void MoveMouseTo(POINT screen);
// Presses and releases the left (or right) button at a screen point.
void ClickAt(POINT screen, bool right = false);
// Clicks the centre of a control.
void Click(HWND control);
// Presses the left button at from, moves to to in steps even moves, and
// releases it there.
void Drag(POINT from, POINT to, int steps = 8);
// Holds the keys of held down in order, taps key, and releases them in
// reverse order: PressKeys({VK_CONTROL}, 'S').
void PressKeys(std::initializer_list<WORD> held, WORD key);
// Presses a shortcut written as menus show it: modifiers "Ctrl+", "Shift+",
// "Alt+" in any order, then a letter, a digit, F1..F24 or one of Enter, Esc,
// Tab, Space, Backspace, Del, Ins, Home, End, PgUp, PgDn, Left, Right, Up,
// Down (any case). False, and nothing pressed, for a text it cannot read.
bool PressShortcut(const char* shortcut);
// Types text (bytes in the process code page, UTF-8 under a UTF-8 manifest)
// into whatever has the focus, every character as a Unicode packet
// (KEYEVENTF_UNICODE: the window gets WM_KEYDOWN with VK_PACKET, then
// WM_CHAR); a character beyond the Basic Multilingual Plane, such as an
// emoji, arrives as its two UTF-16 surrogates, one WM_CHAR each, as input
// methods send it. "\n" (or "\r\n") presses Enter and "\t" presses Tab, as
// keys. An ANSI window gets each character through its code page, so one
// that the code page cannot hold arrives as '?'.
void TypeText(const char* text);
// Picks a menu bar entry of window as a user would with the keyboard: Alt and
// the first caption's mnemonic (the letter after '&'), then the mnemonic of
// each following caption, waiting for each drop-down to open. Captions may be
// given without '&' when the window belongs to this process: the mnemonic is
// then read from the menu, and a missing caption is refused before any key is
// pressed. Another process's menus cannot be read (not under Wine at least),
// so there every caption must carry its '&'. Answers whether every level
// opened and the menu closed after the last pick.
bool PickMenuItem(HWND window, std::initializer_list<const char*> captions, DWORD timeoutMs = 3000);

// ---- Pictures ----

// Pixels as COLORREF values (RGB(r, g, b)), row by row from the top.
struct Picture {
  // The record: the size, and Width * Height pixels.
  int Width = 0;
  int Height = 0;
  std::vector<COLORREF> Pixels;  // Width * Height colours, row by row from the top
  // CLR_INVALID outside the picture.
  COLORREF At(int x, int y) const;
  // The same size and the same pixels (operator==), or not (operator!=).
  bool operator==(const Picture& other) const;
  bool operator!=(const Picture& other) const { return !(*this == other); }
};

// What the screen shows in the window's rectangle (frame included), as it is
// now; empty when the window has no area.
Picture PictureOf(HWND window);
// An uncompressed 24- or 32-bit BMP file; empty when the file cannot be read
// or is another format.
Picture ReadBmpFile(const char* path);
// Writes a 24-bit BMP of what the screen shows in the window's rectangle;
// false when there is nothing to take or the file cannot be written.
bool SaveScreenshot(HWND window, const char* path);

// ---- The application under test ----

// Starts a program as its own process and ends it, when it is still running,
// once the object goes.
class Process {
 public:
  Process() = default;
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Runs the command line (program path first, quoted if it holds spaces)
  // and waits up to timeoutMs until it waits for input. False when it cannot
  // start; a process started before is ended first.
  bool Start(const char* commandLine, DWORD timeoutMs = 10000);
  // The process id (0 before Start).
  DWORD Id() const { return info_.dwProcessId; }
  // Whether the process started and has not ended.
  bool Running() const;
  // Waits for the process to end; false when it is still running. exitCode
  // (when given) receives its exit code.
  bool WaitForExit(DWORD timeoutMs, DWORD* exitCode = nullptr);
  // Ends it at once with exit code 1, if it runs.
  void Terminate();

 private:
  PROCESS_INFORMATION info_{};
};

}  // namespace testkit
}  // namespace brimlo
