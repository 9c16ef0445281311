// The check box: a superclass of the system "Button" that the user checks
// and unchecks by clicking, by Space while it has the focus or by its access
// key; with AllowGrayed a third, grayed state follows checked.
#pragma once

#include "brimlo/controls/face.h"

namespace brimlo {

// State values (those of BM_GETCHECK).
constexpr int CheckUnchecked = 0;
constexpr int CheckChecked = 1;
constexpr int CheckGrayed = 2;

// A check box, declared as a variable and placed with SetParent; the common
// properties come from ControlFace.
struct TCheckBox : ControlFace<TCheckBox> {
  // The record, in order.
  TControl Control;
  TMadeOnUse<TCursor> Cursor;  // made on first use (GetCursor)
  TFontSlot Font;  // made on first use (GetFont)
  int State = CheckUnchecked;
  int AllowGrayed = 0;
  // After every change by the user; setting Checked or State raises nothing.
  void (*OnClick)(TCheckBox* box) = nullptr;

  // The name of the window class the library registers for the kind
  // (what GetClassName answers for its windows).
  static constexpr const char* WindowClassName = "TCheckBox";

  // 97 x 17, a tab stop, unchecked; no window until it gets a parent.
  TCheckBox();
  // Destroys the window first, while the members its last messages reach
  // still live.
  ~TCheckBox();
  TCheckBox(const TCheckBox&) = delete;
  TCheckBox& operator=(const TCheckBox&) = delete;

  // Checked reads 1 for CheckChecked only; setting it gives CheckChecked
  // (any value but 0) or CheckUnchecked.
  int GetChecked();
  void SetChecked(int value);
  // Read back from the window. CheckGrayed needs AllowGrayed, and every value
  // other than the three acts as CheckChecked.
  int GetState();
  void SetState(int value);
  // 0 or 1; turning it off makes a grayed box checked.
  int GetAllowGrayed() const { return AllowGrayed; }
  void SetAllowGrayed(int value);
};

}  // namespace brimlo
