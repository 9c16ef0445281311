// The group box: a superclass of the system "Button" (BS_GROUPBOX) that draws
// a frame with its Caption and holds children. Children given the group box
// as their parent lie inside it; aligned ones stay inside the frame and
// below the caption (measured in the box's font), then inside the Padding.
// Their notifications come back to them as on a form. It takes no focus; its
// access key focuses the first control inside it.
#pragma once

#include "brimlo/controls/face.h"

namespace brimlo {

// A group box, declared as a variable and placed with SetParent; the common
// properties come from ControlFace.
struct TGroupBox : ControlFace<TGroupBox> {
  // The record, in order.
  TControl Control;
  TMadeOnUse<TCursor> Cursor;  // made on first use (GetCursor)
  TFontSlot Font;  // made on first use (GetFont)

  // The name of the window class the library registers for the kind
  // (what GetClassName answers for its windows).
  static constexpr const char* WindowClassName = "TGroupBox";

  // 185 x 105, the button-face colour; no window until it gets a parent.
  TGroupBox();
  // Destroys the window first, while the members its last messages reach
  // still live.
  ~TGroupBox();
  TGroupBox(const TGroupBox&) = delete;
  TGroupBox& operator=(const TGroupBox&) = delete;

  // Kept free inside the client area by the aligned children (inside
  // the frame and below the caption, which come first).
  TSpacing GetPadding() const { return Control.GetPadding(); }
  void SetPadding(const TSpacing& value) { Control.SetPadding(value); }
};

}  // namespace brimlo
