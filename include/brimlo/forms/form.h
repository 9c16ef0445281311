// The top-level form: its record, construction, window creation, its own
// properties and its window procedure with every event.
#pragma once

#include "brimlo/controls/face.h"
#include "brimlo/core/dispatch.h"
#include "brimlo/graphics/canvas.h"
#include "brimlo/menus/main_menu.h"
#include "brimlo/menus/popup_menu.h"

#include <string>
#include <vector>

namespace brimlo {

// What OnClose's Action asks for.
constexpr int CloseNone = 0;      // refuse: the form stays open
constexpr int CloseFree = 1;      // hide and destroy the window (the preset)
constexpr int CloseMinimize = 2;  // minimise
constexpr int CloseHide = 3;      // only hide

// BorderStyle values.
constexpr int BorderNone = 0;        // a popup without caption or frame
constexpr int BorderSingle = 1;      // caption, thin frame
constexpr int BorderDialog = 2;      // dialog frame, system menu cut down
constexpr int BorderSizeable = 3;    // the preset
constexpr int BorderSizeToolWin = 4; // sizeable tool window
constexpr int BorderToolWindow = 5;

// The button argument of OnMouseDown and OnMouseUp.
constexpr int MouseLeft = 0;
constexpr int MouseRight = 1;
constexpr int MouseMiddle = 2;

// A form: a top-level window of the library's own class that holds controls,
// with a menu bar, a popup menu, a canvas and the events of its window.
// SetParent(nullptr) makes its window.
struct TForm : ControlFace<TForm> {
  // The record, in order.
  TControl Control;
  int ShowCmd;
  TIcon Icon;
  TCursor Cursor;
  TFont Font;
  int Center;
  int BorderStyle;
  std::string Caption;
  int Modal;
  int AlphaBlend;
  int AlphaBlendValue;  // low 8 bits used
  TControl* ActiveControl;  // not owned
  TCanvas Canvas;
  TPopupMenu PopupMenu;
  TMainMenu MainMenu;
  int ModalResult;
  // The accelerator table built from the shortcuts of MainMenu's items (owned),
  // and the entries it was built from.
  HACCEL Accelerators = nullptr;
  std::vector<ACCEL> AcceleratorEntries;  // see Accelerators
  // The window inside the form that had the focus when the form was last
  // deactivated: activation gives it the focus again (unless ActiveControl
  // is set, which takes it instead), so the keyboard stays where the user
  // left it, also after a modal form. A form activated while it is hidden
  // gives the focus to nothing.
  HWND LastFocus = nullptr;
  // The DPI the form and its children are laid out for: its monitor's when
  // the window was made, then the one of each real DPI change (and of
  // ScaleToDpi).
  int Dpi;

  // Once the form's window is made.
  void (*OnCreate)(TForm* form);
  // When the window paints, with the paint device context (the canvas draws on
  // the window too).
  void (*OnPaint)(TForm* form, HDC dc);
  // Action comes preset to CloseFree; see the Close constants. The handler
  // may delete the form (Action is then not read); so may the OnClick of a
  // control on it, and any event while ShowModal runs. Events of a form run
  // only while it lives.
  void (*OnClose)(TForm* form, int& Action);
  // When the form becomes the active window (after the focus went back to
  // ActiveControl or to where it was).
  void (*OnActivate)(TForm* form);
  // When the form stops being the active window.
  void (*OnDeactivate)(TForm* form);
  // When the window's size changed, after the children were aligned.
  void (*OnResize)(TForm* form);
  // When the window is about to show.
  void (*OnShow)(TForm* form);
  // When the window is about to hide.
  void (*OnHide)(TForm* form);
  // On WM_TIMER for the form's window: the timer's id and the message's
  // lParam.
  void (*OnTimer)(TForm* form, int timerId, int timerProc);
  // Position comes preset to the scroll position; what the event stores there
  // is not read back.
  void (*OnScroll)(TForm* form, int scrollCode, int& Position);
  // Button MouseLeft, MouseRight or MouseMiddle; client coordinates; MK_ key
  // state.
  void (*OnMouseDown)(TForm* form, int button, int x, int y, int keys);
  // When a mouse button is released over the form (as OnMouseDown).
  void (*OnMouseUp)(TForm* form, int button, int x, int y, int keys);
  // When the mouse moves over the form: client coordinates and the MK_ key
  // state.
  void (*OnMouseMove)(TForm* form, int x, int y, int keys);
  // Direction +1, -1 or 0; screen coordinates.
  void (*OnMouseWheel)(TForm* form, int direction, int x, int y, int keys);
  // A character typed on the form's own window (not on one of its
  // controls), when it is one byte in the process code page: under the
  // UTF-8 manifest ASCII only. Any other character (é under UTF-8, 日, an
  // emoji) raises no OnKeyPress: OnTypedText has it whole.
  void (*OnKeyPress)(TForm* form, char key);
  // On WM_KEYDOWN for the form's own window: the virtual key, twice.
  void (*OnKeyDown)(TForm* form, WORD key, int keyCode);
  // On WM_KEYUP for the form's own window: the virtual key, twice.
  void (*OnKeyUp)(TForm* form, WORD key, int keyCode);
  // After a real DPI change (WM_DPICHANGED) scaled and moved the form (see
  // GetDpi); not after ScaleToDpi.
  void (*OnDpiChanged)(TForm* form, int oldDpi, int newDpi);
  // Every character typed on the form, into any of its controls (an edit,
  // the field of a combo box) or the form itself, whole, as text in the
  // process code page (UTF-8 under the manifest: "é", "日", "😀" are 2, 3
  // and 4 bytes; a character outside the Basic Multilingual Plane, typed as
  // two surrogates, comes once, whole). Raised by IsFormMessage, so by
  // RunMessageLoop and ShowModal, before the control gets the character;
  // a handler may delete the form. Control characters (Backspace, Enter,
  // Esc, Tab) are keys and do not come here. Without the manifest a
  // character that the code page cannot hold comes as what the system makes
  // of it there ("?").
  void (*OnTypedText)(TForm* form, const char* text) = nullptr;

  // The name of the window class the library registers for forms (what
  // GetClassName answers for their windows).
  static constexpr const char* WindowClassName = "TForm";

  TForm();
  ~TForm();
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  // WindowClassName, as a string.
  std::string FormClassName() const { return WindowClassName; }

  // SetParent(nullptr) (from the face) creates the top-level window. Every
  // window the form gets shows the menu bar and receives the popup menu's
  // commands; when the window is destroyed, by the form or by anyone, the
  // record forgets it (Handle reads null).

  void SetHandle(HWND) {}  // A form's window is its own: the setter changes nothing.
  // The icon of the caption and the task bar; SetIcon shares the source's
  // handle (TIcon::Assign).
  TIcon& GetIcon() { return Icon; }
  void SetIcon(const TIcon& icon);
  // The title, read back from the window.
  std::string GetCaption();
  void SetCaption(const char* value);
  // 0 or 1; setting it non-zero centres the form in the work area now, at
  // its current size.
  int GetCenter() const { return Center; }
  void SetCenter(int value);
  // The frame, one of the Border constants (BorderSizeable by default):
  // setting it gives the window that frame's styles and system menu.
  int GetBorderStyle() const { return BorderStyle; }
  void SetBorderStyle(int value);
  // How the window shows (a SW_* value such as SW_SHOWNORMAL or SW_MAXIMIZE),
  // applied at once to a visible window.
  int GetShowCmd() const { return ShowCmd; }
  void SetShowCmd(int value);
  // 0 or 1: whether the window is drawn with the opacity AlphaBlendValue (a
  // layered window).
  int GetAlphaBlend() const { return AlphaBlend; }
  void SetAlphaBlend(int value);
  // The opacity for AlphaBlend, 0 (transparent) to 255 (opaque).
  int GetAlphaBlendValue() const { return AlphaBlendValue; }
  void SetAlphaBlendValue(int value);
  // The control that gets the focus when the form is activated (not owned;
  // null: the one that had it last); setting it focuses the control.
  TControl* GetActiveControl() const { return ActiveControl; }
  // Stores control and focuses it while the form is visible; a hidden form
  // focuses it when it is shown and activated.
  void SetActiveControl(TControl* control);
  // The DPI of the form's monitor: GetDpiForWindow where the system has it
  // (Windows 10 1607 and later), else the window's LOGPIXELSY; the screen's
  // without a window.
  //
  // When the window is made, a form whose DesignDpi (96 unless set) differs
  // from its monitor's DPI is scaled to that DPI once: the position and
  // client area of the form, the position, size, margins, padding, anchors
  // and constraints of every control on it, the padding and constraints of
  // the form, and every font left at the screen's DPI (TFont::Dpi 0) or
  // given one. A control that gets its window later is scaled the same way
  // when it is new (its values are still at the design DPI) and its font
  // takes the form's Dpi. With DesignDpi 0 everything stays as given, in
  // real pixels.
  //
  // On WM_DPICHANGED the form asks the system for the window's DPI and
  // acts only when that differs from Dpi (a message with another DPI, or
  // one posted or sent by another thread or program, changes nothing): it
  // scales as ScaleToDpi does, takes the suggested rectangle only when the
  // system itself sent the message, and raises OnDpiChanged.
  int GetDpi();
  // Scales every control on the form, the form's padding and constraints
  // and its fonts from Dpi to dpi, as a real DPI change does, leaving the
  // form's window as it is; Dpi reads dpi afterwards. Each value is scaled
  // from what it was at the DPI it was last given (a setter's value, or the
  // design value), so any sequence of DPIs that comes back gives back the
  // same pixels. Nothing for dpi <= 0 or dpi == Dpi.
  void ScaleToDpi(int dpi);
  // The DPI the form and everything on it are laid out in before the window
  // is made: 96 (the default) or any other; 0 lays out in real pixels,
  // never scaled to the monitor's DPI. Set it before the window is made.
  int GetDesignDpi() const { return Control.GetDesignDpi(); }
  void SetDesignDpi(int value) { Control.SetDesignDpi(value); }
  // Kept free inside the client area by the aligned controls. (The form's
  // Constraints, from the face, limit its window's size, also while the
  // user drags the frame: WM_GETMINMAXINFO.)
  TSpacing GetPadding() const { return Control.GetPadding(); }
  void SetPadding(const TSpacing& value) { Control.SetPadding(value); }

  // Cuts the system menu and drops the big icon for border style 2; gives
  // every other style the form's icon. Nothing without a window.
  void UpdateSystemMenu();
  // WM_CANCELMODE to every descendant of control, each child before its own
  // descendants.
  void CancelMode(TControl* control);

  // Does what the close box does: sends the window WM_CLOSE, so that OnClose
  // runs and its Action is carried out (CloseFree hides and destroys the
  // window, CloseHide hides it, CloseMinimize minimises it, CloseNone keeps
  // the form open). On a modal form ShowModal then returns ModalResult as it
  // stands. Nothing without a window. The form may be deleted by OnClose.
  void Close();

  // Shows the form and runs a nested message loop until the form is hidden
  // or its window destroyed; returns ModalResult. While it runs, the thread's
  // other top-level windows of the library that were enabled when it began
  // are disabled; exactly those are enabled again at the end (so a form shown
  // modally from another modal form leaves the outer one's disabled windows
  // disabled). The end goes as in the system's dialogs: those windows are
  // enabled just before the form is hidden (closed by Enter, Esc, a button,
  // the close box, Close, SetVisible(0) or DestroyWindow), then the window
  // that was active when ShowModal began is activated again and the control
  // that had the focus then gets it back, if it is still there, visible and
  // enabled; so the loop returns at once, also with a window manager. 0 at once for a form that is already visible or has no
  // window. An event may delete the form while the loop runs: the loop then
  // ends, gives the windows back and returns 0. The loop handles the form's
  // keys as RunMessageLoop does (IsFormMessage).
  int ShowModal();
  // The accelerator table of MainMenu's enabled items that have a ShortCut
  // (and a command id, own or automatic) and lie in no disabled drop-down,
  // made anew whenever those differ from the last call; null
  // when there are none. IsFormMessage calls it on each key press, except
  // for the editing keys of a focused text field: Del, Backspace, the
  // arrows, Home, End, Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+A and Ctrl+Z (see
  // IsFormMessage for the whole rule) edit the edit or editable combo box
  // that has the focus, and run their shortcuts anywhere else.
  HACCEL UpdateAccelerators();
  // Enabled := 0 / 1 on every other top-level window of this thread that is
  // bound to a control of the library.
  void DisableOtherWindows();
  void EnableOtherWindows();  // The reverse of DisableOtherWindows.
};

// Registers the form's window class under className; a second registration
// of the same name changes nothing.
ATOM RegisterFormClass(const char* className);

// The form's own message handling: FormWindowProc hands it every message of
// a bound window that the mouse filter lets through and the rules every kind
// shares (binding, cursor, the reflection of its children's notifications)
// leave unanswered.
void HandleFormMessage(TForm& form, WindowMessage& m);

// The window procedure of the "TForm" class.
LRESULT CALLBACK FormWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace brimlo
