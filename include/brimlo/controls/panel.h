// The panel: a plain container window of the library's own class. Children
// given the panel as their parent lie inside it, and Align works inside it as
// it does on a form (the whole client area, bevels included); the panel hands
// its children's notifications back to them as a form does, so a check box
// on a panel gets its OnClick. It paints its Color, its bevels and its
// Caption, centred, in its Font.
#pragma once

#include "brimlo/controls/face.h"

namespace brimlo {

// BevelOuter and BevelInner values.
constexpr int BevelNone = 0;
constexpr int BevelLowered = 1;
constexpr int BevelRaised = 2;

// A panel, declared as a variable and placed with SetParent; the common
// properties come from ControlFace.
struct TPanel : ControlFace<TPanel> {
  // The record, in order.
  TControl Control;
  TMadeOnUse<TCursor> Cursor;  // made on first use (GetCursor)
  TFontSlot Font;  // made on first use (GetFont)
  int BevelOuter = BevelRaised;
  int BevelInner = BevelNone;

  // The name of the window class the library registers for the kind
  // (what GetClassName answers for its windows).
  static constexpr const char* WindowClassName = "TPanel";

  // 185 x 41, raised outer bevel, the button-face colour, no tab stop; no
  // window until it gets a parent.
  TPanel();
  // Destroys the window first, while the members its last messages reach
  // still live.
  ~TPanel();
  TPanel(const TPanel&) = delete;
  TPanel& operator=(const TPanel&) = delete;

  // Kept free inside the client area by the aligned children.
  TSpacing GetPadding() const { return Control.GetPadding(); }
  void SetPadding(const TSpacing& value) { Control.SetPadding(value); }

  // Each bevel is one pixel wide; values other than the three act as
  // BevelNone. The panel repaints at once.
  int GetBevelOuter() const { return BevelOuter; }
  void SetBevelOuter(int value);
  // The inner bevel, inside the outer one (BevelOuter above).
  int GetBevelInner() const { return BevelInner; }
  void SetBevelInner(int value);
};

}  // namespace brimlo
