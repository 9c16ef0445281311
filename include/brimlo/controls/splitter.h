// The splitter: a thin bar of the library's own class, aligned between two
// aligned controls, that moves the boundary between them. Aligned left or
// top it resizes the nearest visible control before it in its parent's
// child list with the same Align; aligned bottom likewise (bottoms stack
// upwards); aligned right the nearest one after it (rights read left to
// right). The user drags it with the left mouse button (the pointer shows
// the sizing arrows over it), or, while it has the focus (SetFocus, or Tab
// once its TabStop is set), presses the arrow keys of its axis, each press
// moving it KeyStep pixels. The control it
// resizes stays within its constraints and at least MinSize pixels, and so
// does the client-aligned control on its other side; the parent lays out
// again after each move.
#pragma once

#include "brimlo/controls/face.h"

namespace brimlo {

// A splitter, declared as a variable and placed with SetParent after the
// control it resizes; the common properties come from ControlFace.
struct TSplitter : ControlFace<TSplitter> {
  // The record, in order.
  TControl Control;
  TMadeOnUse<TCursor> Cursor;  // made on first use (GetCursor)
  TFontSlot Font;  // made on first use (GetFont)
  int MinSize = 30;
  int KeyStep = 8;
  // After the boundary moved: at the end of a drag that moved it and after
  // each key press that did.
  void (*OnMoved)(TSplitter* splitter) = nullptr;
  // 1 while the mouse drags it.
  int Dragging = 0;
  // Where the drag began, in screen coordinates.
  POINT DragStart{};
  // The size the resized control had when the drag began.
  int DragStartSize = 0;

  // The name of the window class the library registers for the kind
  // (what GetClassName answers for its windows).
  static constexpr const char* WindowClassName = "TSplitter";

  // 5 x 5 (aligned left, so 5 pixels wide), the button-face colour, no tab
  // stop; no window until it gets a parent.
  TSplitter();
  // Destroys the window first, while the members its last messages reach
  // still live.
  ~TSplitter();
  TSplitter(const TSplitter&) = delete;
  TSplitter& operator=(const TSplitter&) = delete;

  // The least size of the controls on both sides, in the form's design
  // pixels (scaled to its DPI as the rest of its layout is); negative values
  // act as 0.
  int GetMinSize() const { return MinSize; }
  void SetMinSize(int value) { MinSize = value > 0 ? value : 0; }
  // Design pixels per arrow key press.
  int GetKeyStep() const { return KeyStep; }
  void SetKeyStep(int value) { KeyStep = value > 0 ? value : 1; }
  // The control the splitter resizes now (see above); null when there is
  // none.
  TControl* GetResized() const;
  // Moves the boundary by delta pixels (right or down when positive) as a
  // drag would, within the limits; answers whether it moved. Raises no
  // event.
  bool MoveBy(int delta);
};

}  // namespace brimlo
