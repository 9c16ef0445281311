/*
 * Runs a single-line or multi-line text field on a system edit window. The fields hold the
 * settings while there is no window, and Apply sends them to a new one when WM_CONTROL_CREATED
 * arrives. Setters store the value and pass it on if a handle exists; the getters for read-only
 * and the password character refresh the field from a live window first. The selection is kept by
 * the window alone, so without one its getters give 0 or an empty string and its setters do
 * nothing.
 */
#include "brimlo/controls/edit.h"

#include "controls/kinds.h"
#include "controls/machinery.h"
#include "lists/wide_text.h"

namespace brimlo {

namespace {

constexpr DWORD SingleLineStyle = ES_AUTOHSCROLL;
constexpr DWORD MultiLineStyle = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL;


void Apply(TEdit& edit, HWND hwnd) {
  // A limit of 0 asks the edit for the largest limit it supports; it does not forbid typing.
  SendMessageA(hwnd, EM_LIMITTEXT, static_cast<WPARAM>(edit.MaxLength > 0 ? edit.MaxLength : 0), 0);
  SendMessageA(hwnd, EM_SETREADONLY, edit.ReadOnly ? TRUE : FALSE, 0);
  // Through BYTE a char above 127 stays a small positive code: 0xB7 goes out as 183 and is not
  // sign-extended.
  if (!edit.MultiLine) SendMessageA(hwnd, EM_SETPASSWORDCHAR, static_cast<BYTE>(edit.PasswordChar), 0);
}

void Selection(const TEdit& edit, DWORD& start, DWORD& end) {
  start = end = 0;
  // The positions come back through the pointers because the packed return value has just 16 bits
  // for each.
  if (HasLiveWindow(edit.Control))
    SendMessageW(edit.Control.Handle, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
}

bool Handle(TEdit& edit, WindowMessage& m) {
  switch (m.msg) {
    case WM_CONTROL_CREATED:
      Apply(edit, m.hwnd);
      return false;
    case WM_REFLECT_COMMAND:
      if (m.wParam == EN_CHANGE && edit.OnChange) edit.OnChange(&edit);
      m.result = 0;
      return true;
  }
  return false;
}

}  // namespace

TEdit::TEdit() : Control(EditKind) { StartKind<TEdit, Handle>(*this); }

TEdit::~TEdit() { Control.DestroyControl(); }

void TEdit::SetMaxLength(int value) {
  MaxLength = value > 0 ? value : 0;
  if (Control.Handle) SendMessageA(Control.Handle, EM_LIMITTEXT, static_cast<WPARAM>(MaxLength), 0);
}

int TEdit::GetReadOnly() {
  if (HasLiveWindow(Control)) ReadOnly = (GetWindowLongA(Control.Handle, GWL_STYLE) & ES_READONLY) ? 1 : 0;
  return ReadOnly;
}

void TEdit::SetReadOnly(int value) {
  ReadOnly = value ? 1 : 0;
  if (Control.Handle) SendMessageA(Control.Handle, EM_SETREADONLY, ReadOnly, 0);
}

char TEdit::GetPasswordChar() {
  if (HasLiveWindow(Control) && !MultiLine)
    PasswordChar = static_cast<char>(SendMessageA(Control.Handle, EM_GETPASSWORDCHAR, 0, 0));
  return PasswordChar;
}

void TEdit::SetPasswordChar(char value) {
  PasswordChar = value;
  if (Control.Handle && !MultiLine) {
    SendMessageA(Control.Handle, EM_SETPASSWORDCHAR, static_cast<BYTE>(value), 0);
    InvalidateRect(Control.Handle, nullptr, TRUE);
  }
}

void TEdit::SetMultiLine(int value) {
  value = value ? 1 : 0;
  if (value == MultiLine) return;
  Control.GetText();
  MultiLine = value;
  // Both style sets are cleared before one is added, so nothing of the old mode stays. An existing
  // edit does not take a change of ES_MULTILINE, hence the new window, where Apply sends the
  // limit, read-only state and password character again.
  DWORD style = Control.GetStyle() & ~(SingleLineStyle | MultiLineStyle | ES_PASSWORD);
  Control.Style = style | (MultiLine ? MultiLineStyle : SingleLineStyle);
  if (Control.Handle) Control.RecreateHandle();
}

int TEdit::GetSelStart() {
  DWORD start, end;
  Selection(*this, start, end);
  return static_cast<int>(start);
}

void TEdit::SetSelStart(int value) {
  // Start and end are equal, so this drops the selection and places the caret. Call it before
  // SetSelLength, which extends from the current start.
  if (Control.Handle) SendMessageW(Control.Handle, EM_SETSEL, static_cast<WPARAM>(value), value);
}

int TEdit::GetSelLength() {
  DWORD start, end;
  Selection(*this, start, end);
  return static_cast<int>(end - start);
}

void TEdit::SetSelLength(int value) {
  if (!Control.Handle) return;
  int start = GetSelStart();
  // With start 3 and value 4 the range is 3 to 7; a negative value counts as 0 and leaves an empty
  // selection.
  SendMessageW(Control.Handle, EM_SETSEL, static_cast<WPARAM>(start), start + (value > 0 ? value : 0));
}

std::string TEdit::GetSelText() {
  DWORD start, end;
  Selection(*this, start, end);
  if (end <= start) return std::string();
  // The positions count the window's characters, which need not be bytes.
  int length = GetWindowTextLengthW(Control.Handle);
  WideString text(static_cast<size_t>(length) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(Control.Handle, &text[0], length + 1)));
  if (start >= text.size()) return std::string();
  // The end is cut to the text actually read: start 2 and end 9 in a text of 5 give 3 characters.
  return AnsiFromWide(text.data() + start, std::min<size_t>(end, text.size()) - start);
}

void TEdit::SetSelText(const char* value) {
  if (Control.Handle)
    SendMessageW(Control.Handle, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(WideFromAnsi(value).c_str()));
}

void TEdit::SelectAll() {
  if (Control.Handle) SendMessageW(Control.Handle, EM_SETSEL, 0, -1);
}

}  // namespace brimlo
