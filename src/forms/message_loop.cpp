// The keyboard of the library's forms: shortcuts, Tab order, radio groups,
// Default and Cancel buttons and access keys, then the message loop. What a
// control does with keys comes from its kind's traits (core/kind.h), never
// from its class name.
#include "brimlo/forms/message_loop.h"

#include "brimlo/controls/button.h"
#include "brimlo/controls/up_down.h"
#include "brimlo/forms/form.h"
#include "controls/kinds.h"
#include "core/liveness.h"
#include "core/window_proc.h"
#include "lists/wide_text.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace brimlo {

namespace {

using Controls = std::vector<TControl*>;

TForm* FormOf(HWND hwnd) {
  HWND root = hwnd ? GetAncestor(hwnd, GA_ROOT) : nullptr;
  TControl* control = root ? ControlOfWindow(root) : nullptr;
  return Has(control, KindForm) ? reinterpret_cast<TForm*>(control) : nullptr;
}

// The library control that holds window (a combo box for its edit field).
TControl* ControlAt(HWND window, const TForm& form) {
  for (; window && window != form.Control.Handle; window = GetParent(window))
    if (TControl* control = ControlOfWindow(window)) return control;
  return nullptr;
}

// Every windowed control of the form, each container followed by its children.
void Collect(const TControl& parent, Controls& out) {
  for (TControl* child : ChildrenOf(parent)) {
    if (!child->Handle) continue;
    out.push_back(child);
    Collect(*child, out);
  }
}

// Visible, and enabled together with every container it lies in.
bool Usable(const TControl* control) {
  if (!IsWindowVisible(control->Handle)) return false;
  for (; control; control = control->Parent)
    if (control->Handle && !IsWindowEnabled(control->Handle)) return false;
  return true;
}

DWORD ButtonType(const TControl* control) {
  return static_cast<DWORD>(GetWindowLongA(control->Handle, GWL_STYLE)) & BS_TYPEMASK;
}

bool IsPushButton(const TControl* control) {
  return Has(control, KindPushButton) && (ButtonType(control) == BS_PUSHBUTTON || ButtonType(control) == BS_DEFPUSHBUTTON);
}

// The radio buttons of control's group: its usable radio siblings.
Controls RadioGroup(const TControl* control) {
  Controls group;
  if (!control->Parent) return group;
  for (TControl* sibling : ChildrenOf(*control->Parent))
    if (sibling->Handle && Has(sibling, KindRadioButton) && Usable(sibling)) group.push_back(sibling);
  return group;
}

bool IsChecked(const TControl* control) {
  return SendMessageA(control->Handle, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The tab stop of each radio group that one key press meets: the group's
// checked radio button, else its first. Each group is looked at once, so that
// a key press costs time linear in the number of controls however large the
// groups are.
class RadioStops {
 public:
  const TControl* Of(const TControl* radio) {
    auto found = Stops.find(radio->Parent);
    if (found != Stops.end()) return found->second;
    const TControl* stop = nullptr;
    for (const TControl* sibling : ChildrenOf(*radio->Parent)) {
      if (!sibling->Handle || !Has(sibling, KindRadioButton) || !Usable(sibling)) continue;
      if (!stop) stop = sibling;
      if (IsChecked(sibling)) {
        stop = sibling;
        break;
      }
    }
    Stops.emplace(radio->Parent, stop);
    return stop;
  }

 private:
  std::unordered_map<const TControl*, const TControl*> Stops;
};

bool IsTabStop(const TControl* control, RadioStops& radios) {
  if (!Usable(control)) return false;
  if (!Has(control, KindRadioButton))
    return (GetWindowLongA(control->Handle, GWL_STYLE) & WS_TABSTOP) != 0;
  return control->Parent && radios.Of(control) == control;
}

void FocusControl(const TControl* control) {
  SetFocus(control->Handle);
  if (SendMessageW(control->Handle, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
    SendMessageA(control->Handle, EM_SETSEL, 0, -1);
}

// A push button is pressed where it is, as the click its parent hands back
// to it; the focus stays. Check boxes and radio buttons take the system's
// click, which changes their state first.
void Press(const TControl* control) {
  HWND h = control->Handle;
  if (IsPushButton(control)) {
    SendPrivate(h, WM_REFLECT_COMMAND, BN_CLICKED, static_cast<LPARAM>(GetDlgCtrlID(h)));
    return;
  }
  SetFocus(h);
  SendMessageA(h, BM_CLICK, 0, 0);
}

// The next tab stop after position from (-1: before the first), in
// direction +1 or -1.
TControl* NextStop(const Controls& all, int from, int direction, const TControl* current) {
  int n = static_cast<int>(all.size());
  if (n == 0) return nullptr;
  if (from < 0) from = direction > 0 ? -1 : n;
  RadioStops radios;
  for (int step = 1; step <= n; ++step) {
    int i = ((from + direction * step) % n + n) % n;
    if (all[i] != current && IsTabStop(all[i], radios)) return all[i];
  }
  return nullptr;
}

int IndexIn(const Controls& all, const TControl* control) {
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i] == control) return static_cast<int>(i);
  return -1;
}

bool MoveInRadioGroup(TControl* current, int direction) {
  Controls group = RadioGroup(current);
  int at = IndexIn(group, current);
  if (at < 0 || group.size() < 2) return false;
  int n = static_cast<int>(group.size());
  TControl* next = group[((at + direction) % n + n) % n];
  SetFocus(next->Handle);
  if (!IsChecked(next)) Press(next);
  return true;
}

TControl* FindButton(const Controls& all, int TButton::*flag) {
  for (TControl* control : all)
    if (Has(control, KindPushButton) && reinterpret_cast<TButton*>(control)->*flag && Usable(control))
      return control;
  return nullptr;
}

// Ctrl+Tab and Ctrl+Shift+Tab: the page control that holds the focus, else
// the form's first usable one, shows its next (previous) page.
bool SwitchPage(const Controls& all, TControl* current, int direction) {
  TControl* pages = nullptr;
  for (TControl* c = current; c && !pages; c = c->Parent)
    if (Has(c, KindSwitchesPages) && Usable(c)) pages = c;
  for (size_t i = 0; i < all.size() && !pages; ++i)
    if (Has(all[i], KindSwitchesPages) && Usable(all[i])) pages = all[i];
  if (!pages || !SwitchToNextPage) return false;
  SwitchToNextPage(*pages, direction > 0);
  return true;
}

// The up-down button whose associated edit is control, or null.
TControl* UpDownOf(const Controls& all, const TControl* control) {
  for (TControl* c : all)
    if (Has(c, KindStepsAssociate) && reinterpret_cast<TUpDown*>(c)->Associate &&
        reinterpret_cast<TUpDown*>(c)->Associate->AsControl() == control && Usable(c))
      return c;
  return nullptr;
}

bool DialogKey(TForm& form, MSG& msg) {
  WPARAM key = msg.wParam;
  if (key != VK_TAB && key != VK_RETURN && key != VK_ESCAPE && key != VK_LEFT && key != VK_RIGHT && key != VK_UP &&
      key != VK_DOWN)
    return false;
  TControl* current = ControlAt(msg.hwnd, form);
  // Asked without the message: given one, the system's text fields turn to
  // dialog habits of their own (Esc in a multi-line field would close the
  // form behind our back).
  LRESULT code = SendMessageW(msg.hwnd, WM_GETDLGCODE, 0, 0);
  bool textField = current && current->Handle == msg.hwnd && Has(current, KindTextField);
  // What the focused control's kind keeps for itself.
  auto wants = [&](unsigned trait) { return current && current->Handle == msg.hwnd && Has(current, trait); };
  Controls all;
  Collect(form.Control, all);
  switch (key) {
    case VK_TAB: {
      int direction = (GetKeyState(VK_SHIFT) & 0x8000) ? -1 : 1;
      if ((GetKeyState(VK_CONTROL) & 0x8000) && !(GetKeyState(VK_MENU) & 0x8000))
        return SwitchPage(all, current, direction);
      if ((!textField && (code & DLGC_WANTTAB)) || wants(KindWantsTab) || wants(KindWantsAllKeys) ||
          (GetKeyState(VK_MENU) & 0x8000))
        return false;
      TControl* next = NextStop(all, IndexIn(all, current), direction, current);
      if (next) FocusControl(next);
      return true;
    }
    case VK_RETURN:
    case VK_ESCAPE: {
      // A multi-line field says it wants every key; it takes Enter only when
      // made to.
      DWORD style = static_cast<DWORD>(GetWindowLongA(msg.hwnd, GWL_STYLE));
      bool keeps = textField ? key == VK_RETURN && (style & ES_MULTILINE) && (style & ES_WANTRETURN)
                             : (code & DLGC_WANTMESSAGE) != 0;
      if (keeps || wants(KindWantsAllKeys) || (key == VK_RETURN && wants(KindWantsEnter))) return false;
      if (Has(current, KindDropsDown) &&
          SendMessageA(current->Handle, CB_GETDROPPEDSTATE, 0, 0))
        return false;
      TControl* button = nullptr;
      if (key == VK_RETURN)
        button = current && IsPushButton(current) ? current : FindButton(all, &TButton::Default);
      else
        button = FindButton(all, &TButton::Cancel);
      if (!button) return false;
      Press(button);
      return true;
    }
    default:
      // Up and Down in an up-down button's edit go to the button itself, so
      // that its steps come from its own window, as its notices must.
      if (textField && (key == VK_UP || key == VK_DOWN))
        if (TControl* upDown = UpDownOf(all, current)) {
          SendMessageA(upDown->Handle, WM_KEYDOWN, key, msg.lParam);
          return true;
        }
      if (wants(KindWantsArrows) || wants(KindWantsAllKeys) || !Has(current, KindRadioButton)) return false;
      return MoveInRadioGroup(current, key == VK_RIGHT || key == VK_DOWN ? 1 : -1);
  }
}

wchar_t Upper(wchar_t c) {
  // One character goes through CharUpperW in the pointer's low word.
  return static_cast<wchar_t>(reinterpret_cast<ULONG_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(c)))));
}

// The access key of a window's caption: the character after a single "&",
// in capitals; 0 for none.
wchar_t AccessKeyOf(HWND window) {
  WideString text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  const int length = GetWindowTextW(window, &text[0], static_cast<int>(text.size()));
  for (int i = 0; i + 1 < length; ++i) {
    if (text[i] != L'&') continue;
    if (text[i + 1] != L'&') return Upper(text[i + 1]);
    ++i;
  }
  return 0;
}

bool AccessKey(TForm& form, MSG& msg) {
  bool alt = msg.message == WM_SYSCHAR;
  // A character of a W loop: one UTF-16 unit.
  const wchar_t typed = static_cast<wchar_t>(msg.wParam);
  if (typed <= L' ') return false;
  if (!alt && (SendMessageW(msg.hwnd, WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS))
    return false;
  Controls all;
  Collect(form.Control, all);
  const wchar_t wanted = Upper(typed);
  for (size_t i = 0; i < all.size(); ++i) {
    TControl* control = all[i];
    if (!Has(control, KindAccessKey) || !Usable(control) || AccessKeyOf(control->Handle) != wanted) continue;
    if (!Has(control, KindLabelsNext)) {
      Press(control);
      return true;
    }
    if (TControl* next = NextStop(all, static_cast<int>(i), 1, nullptr)) FocusControl(next);
    return true;
  }
  return false;
}

// Whether the focused window is a text field (an edit, a combo box's edit)
// that uses the key itself: the key then edits instead of running a shortcut.
bool IsEditingKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || (GetKeyState(VK_MENU) & 0x8000)) return false;
  if (!(SendMessageW(msg.hwnd, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)) return false;
  const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  const bool writable = !(GetWindowLongA(msg.hwnd, GWL_STYLE) & ES_READONLY);
  switch (msg.wParam) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
      return true;
    case VK_DELETE:
    case VK_BACK:
      return writable;
    case VK_INSERT:  // Ctrl+Ins copies, Shift+Ins pastes
      return ctrl || (shift && writable);
    case 'A':
    case 'C':
      return ctrl;
    case 'X':
    case 'V':
    case 'Z':
      return ctrl && writable;
    default:
      return false;
  }
}

// The high surrogate of a character outside the Basic Multilingual Plane,
// while its low one is still to come (the system types such a character as
// two WM_CHAR messages).
thread_local wchar_t t_highSurrogate = 0;

// A WM_CHAR of a W loop on the form: the whole character, once it is
// complete, goes to OnTypedText. Returns false when the handler deleted the
// form (with it the window the character was for).
bool Typed(TForm& form, WPARAM unit) {
  const wchar_t c = static_cast<wchar_t>(unit);
  wchar_t text[2] = {c, 0};
  size_t length = 1;
  if (c >= 0xD800 && c <= 0xDBFF) {
    t_highSurrogate = c;
    return true;
  }
  if (c >= 0xDC00 && c <= 0xDFFF) {
    // A low surrogate without its high one is no character.
    if (!t_highSurrogate) return true;
    text[0] = t_highSurrogate;
    text[1] = c;
    length = 2;
  }
  t_highSurrogate = 0;
  // Control characters (Backspace, Enter, Esc...) are keys, not text.
  if (c < 0x20 || c == 0x7F || !form.OnTypedText) return true;
  const std::string typed = AnsiFromWide(text, length);
  Watch alive(&form);
  form.OnTypedText(&form, typed.c_str());
  return alive.Alive();
}

}  // namespace

bool IsFormMessage(MSG& msg) {
  UINT m = msg.message;
  // The system sends it; a posted one is forged, and its pointer is never
  // read.
  if (m == WM_DPICHANGED) return FormOf(msg.hwnd) != nullptr;
  if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN && m != WM_CHAR && m != WM_SYSCHAR) return false;
  TForm* form = FormOf(msg.hwnd);
  if (!form || !IsWindowEnabled(form->Control.Handle)) return false;
  if (m == WM_CHAR && !Typed(*form, msg.wParam)) return true;
  if (m == WM_CHAR || m == WM_SYSCHAR) return AccessKey(*form, msg);
  // An editing key skips the shortcuts only: a field's own dialog keys (the
  // arrows of an up-down's edit) still work.
  const bool editing = IsEditingKey(msg);
  if (editing && msg.wParam == 'A') {
    // Not every system's edit selects all by itself.
    SendMessageW(msg.hwnd, EM_SETSEL, 0, -1);
    return true;
  }
  if (!editing)
    if (HACCEL table = form->UpdateAccelerators())
      if (TranslateAcceleratorW(form->Control.Handle, table, &msg)) return true;
  return m == WM_KEYDOWN && DialogKey(*form, msg);
}

int RunMessageLoop() {
  MSG msg;
  BOOL got;
  // A W loop: the system hands every typed character over whole, in UTF-16.
  while ((got = GetMessageW(&msg, nullptr, 0, 0)) != 0) {
    if (got == -1) return -1;
    if (IsFormMessage(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

}  // namespace brimlo
