// The up-down button: a superclass of the common controls' up-down control,
// two arrows that step Position between Min and Max. An associated edit
// shows Position as its text, steps it with the Up and Down keys while it
// has the focus (through RunMessageLoop or IsFormMessage), and gives
// Position its number when the user types one.
#pragma once

#include "brimlo/controls/edit.h"
#include "brimlo/controls/face.h"

namespace brimlo {

// Directions of a step (the Up or Right arrow, the Down or Left one).
constexpr int UpDownNext = 1;
constexpr int UpDownPrevious = -1;

// Orientation values.
constexpr int UpDownVertical = 0;
constexpr int UpDownHorizontal = 1;

// The up-down button (see the file's comment), declared as a variable and
// placed with SetParent; the common properties come from ControlFace.
struct TUpDown : ControlFace<TUpDown> {
  // The record, in order.
  TControl Control;
  TMadeOnUse<TCursor> Cursor;  // made on first use (GetCursor)
  TFontSlot Font;  // made on first use (GetFont)
  int Min = 0;
  int Max = 100;
  int Position = 0;
  int Increment = 1;
  int Wrap = 0;
  int Orientation = UpDownVertical;
  TEdit* Associate = nullptr;
  // The direction of the step under way (between the system's notice
  // before it and the one after).
  int Stepping = 0;
  // Before each step by the user (arrow clicked, held or a key in the
  // associated edit), with its direction; setting AllowChange to 0 refuses
  // it. Not for SetPosition.
  void (*OnChanging)(TUpDown* sender, int& AllowChange, int Direction) = nullptr;
  // After each step the user made, with its direction.
  void (*OnClick)(TUpDown* sender, int Direction) = nullptr;

  // The name of the window class the library registers for the kind (what
  // GetClassName answers for its windows).
  static constexpr const char* WindowClassName = "TUpDown";

  // 17 x 21, 0 .. 100 at 0, steps of 1, no wrap, vertical, no tab stop; no
  // window until it gets a parent.
  TUpDown();
  // Destroys the window first, while the members its last messages reach
  // still live.
  ~TUpDown();
  TUpDown(const TUpDown&) = delete;
  TUpDown& operator=(const TUpDown&) = delete;

  // Setting Min above Max (or Max below Min) moves the other bound along;
  // Position stays within them.
  int GetMin() const { return Min; }
  void SetMin(int value);
  int GetMax() const { return Max; }
  void SetMax(int value);
  // Read back from the window (which reads the associated edit's number).
  // Setting it shows the number in the edit.
  int GetPosition();
  void SetPosition(int value);
  // How far one step moves (values below 1 act as 1).
  int GetIncrement() const { return Increment; }
  void SetIncrement(int value);
  // Whether a step past Max goes round to Min (and past Min to Max).
  int GetWrap() const { return Wrap; }
  void SetWrap(int value);
  // UpDownVertical or UpDownHorizontal.
  int GetOrientation() const { return Orientation; }
  void SetOrientation(int value);
  // The edit that shows Position (null: none). The up-down moves to the
  // edit's right side when both have the same parent, and takes the edit's
  // height. Takes effect when both have windows (at once, or when the later
  // of the two gets its window through this up-down's creation); clear it
  // (or delete the up-down) before deleting the edit.
  TEdit* GetAssociate() const { return Associate; }
  void SetAssociate(TEdit* value);
};

}  // namespace brimlo
