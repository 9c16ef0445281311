// Inside the library: a control's out-of-line layout values and the steps
// that the setters, window creation and the DPI change share with the pass.
#pragma once

#include "brimlo/core/control.h"

namespace brimlo {

// The values each layout field had at one DPI, per DPI unit, and the value
// the last scaling gave it: a field that still holds that value scales
// from the first, so rounding never accumulates; one that changed since
// (a setter, the pass) starts again from what it holds.
struct ExactScale {
  static constexpr int Fields = 22;
  double PerDpi[Fields];
  int Seen[Fields];
};

struct TLayoutState {
  int Anchors = AnchorsDefault;
  TSpacing Margins;
  TSpacing Padding;
  TSizeConstraints Constraints;
  // The anchors' reference: the parent's client size and the control's
  // rectangle when the application last placed it; OriginWidth is -1 until
  // the parent had a client area to measure.
  int OriginParentWidth = -1;
  int OriginParentHeight = -1;
  int OriginLeft = 0;
  int OriginTop = 0;
  int OriginWidth = 0;
  int OriginHeight = 0;
  // The DPI the values are in since the control was last scaled; 0 when it
  // never was (it is then at its parent's DPI, or its design DPI).
  int Dpi = 0;
  // Of a top-level control: see TControl::SetDesignDpi.
  int DesignDpi = 96;
  ExactScale* Exact = nullptr;  // owned; made by the first scaling

  TLayoutState() = default;
  ~TLayoutState() { delete Exact; }
  TLayoutState(const TLayoutState&) = delete;
  TLayoutState& operator=(const TLayoutState&) = delete;
};

// The control's layout state, made with the defaults on first use.
TLayoutState& LayoutOf(TControl& control);

// Frees the control's layout state (the record is being reset or destroyed).
void DropLayout(TControl& control);

// Width and height within the control's constraints.
int ConstrainWidth(const TControl& control, int width);
int ConstrainHeight(const TControl& control, int height);

// After a setter changed the control's geometry: an anchored control takes
// its distances again; an aligned one has its parent lay it out again.
void GeometryChanged(TControl& control);

// Before the control's window is made or moved under another parent: a
// control not yet at its parent's layout DPI is scaled to it (from its
// design DPI when it was never scaled).
void MatchParentDpi(TControl& control);

// The design DPI of the top-level control above (or at) control: 0 for
// real pixels.
int DesignDpiOf(const TControl& control);

// Scales the control's own layout values (its position and size too when
// withGeometry) from the DPI it is at to dpi, then those of everything under
// it, and moves the windows under it; see TControl::ScaleChildrenForDpi. The
// caller lays the control out afterwards, once its own size is right.
void ScaleTree(TControl& control, int from, int to, bool withGeometry);

// The window's DPI as the system has it (GetDpiForWindow, looked up at run
// time: Windows 10 1607 and later); 0 where the system cannot say.
int WindowDpi(HWND window);

}  // namespace brimlo
