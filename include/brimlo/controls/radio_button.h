// The radio button: a superclass of the system "Button". The radio buttons
// with the same parent form one group, in which exactly one is checked once
// the user has clicked one (or one was checked in code): checking a button,
// by a click, Space, its access key, an arrow key or SetChecked(1), unchecks
// the others of its group. Tab reaches a group at its checked button (the
// first one when none is), and the arrow keys move the focus and the check
// within the group. The system keeps WS_TABSTOP (TabStop) on the checked
// button of a group only.
#pragma once

#include "brimlo/controls/face.h"

namespace brimlo {

// A radio button, declared as a variable and placed with SetParent; the common
// properties come from ControlFace.
struct TRadioButton : ControlFace<TRadioButton> {
  // The record, in order.
  TControl Control;
  TMadeOnUse<TCursor> Cursor;  // made on first use (GetCursor)
  TFontSlot Font;  // made on first use (GetFont)
  int Checked = 0;
  // After each click by the user (also on a button that was checked
  // already), once the group is updated; SetChecked raises nothing.
  void (*OnClick)(TRadioButton* button) = nullptr;

  // The name of the window class the library registers for the kind
  // (what GetClassName answers for its windows).
  static constexpr const char* WindowClassName = "TRadioButton";

  // 113 x 17, unchecked; no window until it gets a parent.
  TRadioButton();
  // Destroys the window first, while the members its last messages reach
  // still live.
  ~TRadioButton();
  TRadioButton(const TRadioButton&) = delete;
  TRadioButton& operator=(const TRadioButton&) = delete;

  // 0 or 1, read back from the window. Any value but 0 checks the button and
  // unchecks the rest of its group; 0 unchecks this one only.
  int GetChecked();
  void SetChecked(int value);
};

}  // namespace brimlo
