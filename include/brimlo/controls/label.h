// The label: a superclass of the system "Static" showing its Caption. An "&"
// in the caption underlines the next character, the label's access key: the
// key (with Alt, or alone while the focus is on no text field) focuses the
// next control after the label in Tab order. "&&" shows one "&".
#pragma once

#include "brimlo/controls/face.h"

namespace brimlo {

// Alignment values.
constexpr int TextAlignLeft = 0;
constexpr int TextAlignRight = 1;
constexpr int TextAlignCenter = 2;

// A label, declared as a variable and placed with SetParent; the common
// properties come from ControlFace.
struct TLabel : ControlFace<TLabel> {
  // The record, in order.
  TControl Control;
  TMadeOnUse<TCursor> Cursor;  // made on first use (GetCursor)
  TFontSlot Font;  // made on first use (GetFont)
  int Alignment = TextAlignLeft;
  int AutoSize = 1;
  int WordWrap = 0;
  // The font AdjustSize last measured in: a window that gets the same font
  // (its creation, an equal font set again) is not measured again.
  HFONT MeasuredFont = nullptr;

  // The name of the window class the library registers for the kind
  // (what GetClassName answers for its windows).
  static constexpr const char* WindowClassName = "TLabel";

  // Sized to its (empty) caption, the button-face colour, no tab stop; no
  // window until it gets a parent.
  TLabel();
  // Destroys the window first, while the members its last messages reach
  // still live.
  ~TLabel();
  TLabel(const TLabel&) = delete;
  TLabel& operator=(const TLabel&) = delete;

  // Caption and Text are the same string; with AutoSize setting either
  // resizes the label.
  void SetCaption(const char* value);
  void SetText(const char* value) { SetCaption(value); }
  // Values other than the three act as TextAlignLeft.
  int GetAlignment() const { return Alignment; }
  void SetAlignment(int value);
  // 0 or 1. With AutoSize the label takes the size of its caption in its
  // font whenever the caption, the font or WordWrap change: without WordWrap
  // width and height, with WordWrap the height for the current width. Lines
  // break at line feeds in either case. The width leaves room for the ink
  // that the last glyph of a line puts past its advance (italics, smoothed
  // edges), so that nothing of it is cut.
  int GetAutoSize() const { return AutoSize; }
  void SetAutoSize(int value);
  // 0 or 1: whether a caption wider than the label breaks between words.
  int GetWordWrap() const { return WordWrap; }
  void SetWordWrap(int value);
  // Applies AutoSize now (what the setters do).
  void AdjustSize();
};

}  // namespace brimlo
