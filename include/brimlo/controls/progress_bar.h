// The progress bar: a superclass of the common controls' progress bar that
// fills from Min to Max as Position grows.
#pragma once

#include "brimlo/controls/face.h"

namespace brimlo {

// A progress bar, declared as a variable and placed with SetParent; the common
// properties come from ControlFace.
struct TProgressBar : ControlFace<TProgressBar> {
  // The record, in order.
  TControl Control;
  TMadeOnUse<TCursor> Cursor;  // made on first use (GetCursor)
  TFontSlot Font;  // made on first use (GetFont)
  int Min = 0;
  int Max = 100;
  int Position = 0;
  int Step = 10;

  // The name of the window class the library registers for the kind
  // (what GetClassName answers for its windows).
  static constexpr const char* WindowClassName = "TProgressBar";

  // 150 x 17, 0 .. 100 at 0, steps of 10, no tab stop; no window until it
  // gets a parent.
  TProgressBar();
  // Destroys the window first, while the members its last messages reach
  // still live.
  ~TProgressBar();
  TProgressBar(const TProgressBar&) = delete;
  TProgressBar& operator=(const TProgressBar&) = delete;

  // Setting Min above Max (or Max below Min) moves the other bound along.
  // Position stays within them. Min, Max and Position read back from the
  // window, so they tell a range or position that someone else set with the
  // system's messages (this program or another).
  int GetMin();
  void SetMin(int value);
  int GetMax();
  void SetMax(int value);
  // Kept within Min .. Max.
  int GetPosition();
  void SetPosition(int value);
  // How far StepIt advances Position.
  int GetStep() const { return Step; }
  void SetStep(int value);
  // Advances Position by Step; past Max it wraps round to Min (past Min, for
  // a negative Step, round to Max), as the system's bar does.
  void StepIt();
};

}  // namespace brimlo
