// What a kind of window is, written once per kind (the rows are in
// src/controls/kinds.cpp): the class it registers, the system class it
// derives from or its own class, the state of a new record, and what the
// window procedure protocol and the keyboard do with it. Registration, the
// protocol (src/controls/machinery.h) and the message loop read these
// fields; nothing asks a window its class name.
#pragma once

#include "brimlo/core/control.h"

namespace brimlo {

// Capabilities of a kind (KindDescription::Traits).
enum KindTrait : unsigned {
  // Holds children: their notifications (commands, WM_NOTIFY, colour and
  // owner-draw requests) go back to the child they concern.
  KindHoldsChildren = 1u << 0,
  // The window takes the kind's Font when it is made and whenever the font changes.
  KindTakesFont = 1u << 1,
  // Colour requests are answered with the control's Color brush and Font's colour.
  KindPaintsColor = 1u << 2,
  // A top-level form: the message loop handles the keyboard of its controls.
  KindForm = 1u << 3,
  // Enter presses it while it has the focus, and as Default or Cancel it
  // takes Enter or Esc anywhere on the form (its record is a TButton).
  KindPushButton = 1u << 4,
  // One of the radio buttons of its parent: one tab stop per group, the
  // arrow keys move and check within the group.
  KindRadioButton = 1u << 5,
  // A text field: Tab leaves it even though it asks for Tab, Enter stays
  // only in a multi-line field made to take it.
  KindTextField = 1u << 6,
  // Has a list that drops down: while it is open, Enter and Esc are its own.
  KindDropsDown = 1u << 7,
  // Its caption's access key (the character after '&') presses it.
  KindAccessKey = 1u << 8,
  // Its access key does not press it but moves the focus to the next tab stop.
  KindLabelsNext = 1u << 9,
  // Keys the control keeps from the form's keyboard while it has the focus.
  KindWantsEnter = 1u << 10,
  KindWantsTab = 1u << 11,
  KindWantsArrows = 1u << 12,
  KindWantsAllKeys = 1u << 13,
  // Scrolls from its children (a track bar, an up-down button) go back to
  // the child as WM_REFLECT_HSCROLL / WM_REFLECT_VSCROLL.
  KindReflectsScrolls = 1u << 14,
  // Ctrl+Tab and Ctrl+Shift+Tab show its next and previous page (its record
  // is a TPageControl).
  KindSwitchesPages = 1u << 15,
  // An up-down button: Up and Down in its associated control go to it (its
  // record is a TUpDown).
  KindStepsAssociate = 1u << 16,
  // Aligned to the bottom, it takes the parent's bottom edge before every
  // other control aligned there (a status bar).
  KindKeepsBottom = 1u << 17,
  // Its frame and caption lie inside its client area: the layout keeps
  // aligned children inside them (a group box).
  KindFramesChildren = 1u << 18,
};

struct KindDescription {
  // The class registered for the kind (its WindowClassName).
  const char* ClassName;
  // The system class it superclasses; null for a class of the library's own,
  // which ends in the default window procedure.
  const char* SystemClass;
  // Common-control classes (ICC_*) to register before the class is read.
  DWORD CommonControls;
  // A class of its own: its class style and background (a system colour
  // index + 1, 0 for none); its cursor is the arrow.
  UINT ClassStyle;
  int Background;
  // A new record: styles, size and colour (a system colour index).
  DWORD Style;
  DWORD ExStyle;
  int Width;
  int Height;
  int Color;
  unsigned Traits;
};

// Whether a control's kind has every trait of traits; false for a record of
// no library kind.
inline bool Has(const TControl* control, unsigned traits) {
  return control && control->Kind && (control->Kind->Traits & traits) == traits;
}

}  // namespace brimlo
