// The edit field: a superclass of the system "Edit" holding text the user
// types, one line or (MultiLine) several with word wrap.
#pragma once

#include "brimlo/controls/face.h"

#include <string>

namespace brimlo {

// An edit field, declared as a variable and placed with SetParent; the common
// properties come from ControlFace.
struct TEdit : ControlFace<TEdit> {
  // The record, in order.
  TControl Control;
  TMadeOnUse<TCursor> Cursor;  // made on first use (GetCursor)
  TFontSlot Font;  // made on first use (GetFont)
  int MaxLength = 0;
  int ReadOnly = 0;
  char PasswordChar = 0;
  int MultiLine = 0;
  // After every change of the text: typing, pasting, SetText and SelText.
  void (*OnChange)(TEdit* edit) = nullptr;

  // The name of the window class the library registers for the kind
  // (what GetClassName answers for its windows).
  static constexpr const char* WindowClassName = "TEdit";

  // 121 x 21, sunken edge, the window colour, a tab stop, one line that
  // scrolls sideways; no window until it gets a parent. Text (the face's)
  // reads back what the user typed.
  TEdit();
  // Destroys the window first, while the members its last messages reach
  // still live.
  ~TEdit();
  TEdit(const TEdit&) = delete;
  TEdit& operator=(const TEdit&) = delete;

  // The most characters the user may type; 0 for no limit (the system's
  // own). Text set in code is not cut.
  int GetMaxLength() const { return MaxLength; }
  void SetMaxLength(int value);
  // 0 or 1, read back from the window: the user can select and copy, not change.
  int GetReadOnly();
  void SetReadOnly(int value);
  // A character shown in place of each typed one on a single-line field; 0
  // shows the text. Read back from the window.
  char GetPasswordChar();
  void SetPasswordChar(char value);
  // 0 or 1. Several lines with word wrap, a vertical scroll bar, and Enter
  // starting a new line (so it no longer presses the form's Default button).
  // Changing it makes the window anew with the current text.
  int GetMultiLine() const { return MultiLine; }
  void SetMultiLine(int value);

  // The selection, in UTF-16 units from the start of the text (a character
  // beyond the Basic Multilingual Plane, an emoji, counts two); without a
  // window 0 and "". Setting SelStart selects nothing from there on;
  // SelLength extends from SelStart; SelText replaces the selection (or
  // inserts at the caret) and leaves the caret after the new text.
  int GetSelStart();
  void SetSelStart(int value);
  int GetSelLength();
  void SetSelLength(int value);
  std::string GetSelText();
  void SetSelText(const char* value);
  // Selects the whole text.
  void SelectAll();
};

}  // namespace brimlo
