// The track bar: a superclass of the common controls' track bar, a thumb
// that the user slides between Min and Max with the mouse or the arrow,
// Page Up/Down, Home and End keys.
#pragma once

#include "brimlo/controls/face.h"

namespace brimlo {

// Orientation values.
constexpr int TrackHorizontal = 0;
constexpr int TrackVertical = 1;

// The track bar (see the file's comment), declared as a variable and placed
// with SetParent; the common properties come from ControlFace.
struct TTrackBar : ControlFace<TTrackBar> {
  // The record, in order.
  TControl Control;
  TMadeOnUse<TCursor> Cursor;  // made on first use (GetCursor)
  TFontSlot Font;  // made on first use (GetFont)
  int Min = 0;
  int Max = 10;
  int Position = 0;
  int Frequency = 1;
  int Orientation = TrackHorizontal;
  int LineSize = 1;
  int PageSize = 2;
  // After each move of the thumb by the user (mouse, keys, wheel) that
  // changed Position; not for SetPosition, SetMin or SetMax.
  void (*OnChange)(TTrackBar* sender) = nullptr;

  // The name of the window class the library registers for the kind (what
  // GetClassName answers for its windows).
  static constexpr const char* WindowClassName = "TTrackBar";

  // 150 x 45, 0 .. 10 at 0, a tick at every value, a tab stop; no window
  // until it gets a parent.
  TTrackBar();
  // Destroys the window first, while the members its last messages reach
  // still live.
  ~TTrackBar();
  TTrackBar(const TTrackBar&) = delete;
  TTrackBar& operator=(const TTrackBar&) = delete;

  // Setting Min above Max (or Max below Min) moves the other bound along;
  // Position stays within them.
  int GetMin() const { return Min; }
  void SetMin(int value);
  int GetMax() const { return Max; }
  void SetMax(int value);
  // Read back from the window.
  int GetPosition();
  void SetPosition(int value);
  // A tick every Frequency values (values below 1 act as 1).
  int GetFrequency() const { return Frequency; }
  void SetFrequency(int value);
  // TrackHorizontal or TrackVertical (Min at the top). Changing it swaps
  // Width and Height.
  int GetOrientation() const { return Orientation; }
  void SetOrientation(int value);
  // How far an arrow key, and Page Up/Down or a click beside the thumb, move.
  int GetLineSize() const { return LineSize; }
  void SetLineSize(int value);
  // How far Page Up/Down and a click beside the thumb move (LineSize above is
  // the arrow keys').
  int GetPageSize() const { return PageSize; }
  void SetPageSize(int value);
};

}  // namespace brimlo
