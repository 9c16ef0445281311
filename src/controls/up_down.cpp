/*
 * Keeps an up-down control's range, position, step and buddy edit in a record that works with or
 * without a window. Setters change the record first and pass it on when a window exists; the
 * creation message replays the whole record into a new window. A user's step arrives as two
 * messages: the notification stores the direction in Stepping and may refuse the step, then the
 * scroll message compares positions and raises OnClick.
 */
#include "brimlo/controls/up_down.h"

#include "controls/kinds.h"
#include "controls/machinery.h"

#include <string>

namespace brimlo {

namespace {


void ApplyRange(TUpDown& up) {
  if (up.Position < up.Min) up.Position = up.Min;
  if (up.Position > up.Max) up.Position = up.Max;
  if (!up.Control.Handle) return;
  // The range goes before the position because the control limits a new position to the range it
  // holds at that moment.
  SendMessageW(up.Control.Handle, UDM_SETRANGE32, static_cast<WPARAM>(up.Min), up.Max);
  SendMessageW(up.Control.Handle, UDM_SETPOS32, 0, up.Position);
}

// Sends without checking for a window, so callers must have one.
void ApplyIncrement(const TUpDown& up) {
  UDACCEL accel{0, static_cast<UINT>(up.Increment)};
  SendMessageW(up.Control.Handle, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
}

void ApplyAssociate(TUpDown& up) {
  if (!up.Control.Handle) return;
  TEdit* edit = up.Associate;
  HWND buddy = edit && edit->Control.Handle && IsWindow(edit->Control.Handle) ? edit->Control.Handle : nullptr;
  // A null buddy detaches the previous edit.
  SendMessageW(up.Control.Handle, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
  if (!buddy) return;
  // Left and Top are relative to the parent, so the edit's coordinates only fit a control that
  // shares it.
  if (edit->Control.Parent == up.Control.Parent) {
    up.Control.Left = edit->Control.Left + edit->Control.Width;
    up.Control.Top = edit->Control.Top;
    up.Control.Height = edit->Control.Height;
    MoveWindow(up.Control.Handle, up.Control.Left, up.Control.Top, up.Control.Width, up.Control.Height, TRUE);
  }
  // The edit shows the position from now on (the system writes it only
  // when the position changes).
  SendMessageW(up.Control.Handle, UDM_SETPOS32, 0, up.Position);
  edit->Control.SetText(std::to_string(up.Position).c_str());
}

int DirectionOf(int delta) { return delta < 0 ? UpDownPrevious : UpDownNext; }

void Handle(TUpDown& up, WindowMessage& m) {
  switch (m.msg) {
    case WM_CONTROL_CREATED:
      ApplyIncrement(up);
      ApplyRange(up);
      ApplyAssociate(up);
      break;
    case WM_REFLECT_NOTIFY:
      if (static_cast<UINT>(m.wParam) == UDN_DELTAPOS) {
        const NMUPDOWN* change = reinterpret_cast<const NMUPDOWN*>(m.lParam);
        int allow = 1;
        up.Stepping = DirectionOf(change->iDelta);
        if (up.OnChanging) up.OnChanging(&up, allow, up.Stepping);
        // Non-zero refuses the step.
        m.result = allow ? 0 : 1;
      } else {
        m.result = 0;
      }
      return;
    case WM_REFLECT_VSCROLL:
    case WM_REFLECT_HSCROLL: {
      // One scroll after each step, and an end of scrolling when the arrow
      // is let go.
      if (m.wParam != SB_THUMBPOSITION) {
        m.result = 0;
        return;
      }
      // The field still holds the value from before the step; GetPosition below overwrites it from
      // the window, so this copy must come first.
      const int before = up.Position;
      const int direction = up.Stepping ? up.Stepping : UpDownNext;
      up.Stepping = 0;
      if (up.GetPosition() != before && up.OnClick) up.OnClick(&up, direction);
      m.result = 0;
      return;
    }
  }
  CallBaseProc(ClassOf<TUpDown>(), m);
}

}  // namespace

TUpDown::TUpDown() : Control(UpDownKind) {
  StartKind<TUpDown, Handle>(*this);
}

TUpDown::~TUpDown() { Control.DestroyControl(); }

void TUpDown::SetMin(int value) {
  GetPosition();
  Min = value;
  // The other bound gives way: with 0 to 10, SetMin(20) makes both bounds 20, and ApplyRange moves
  // the position to 20.
  if (Max < Min) Max = Min;
  ApplyRange(*this);
}

void TUpDown::SetMax(int value) {
  GetPosition();
  Max = value;
  if (Min > Max) Min = Max;
  ApplyRange(*this);
}

int TUpDown::GetPosition() {
  if (HasLiveWindow(Control)) {
    BOOL error = FALSE;
    const int position = static_cast<int>(SendMessageW(Control.Handle, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)));
    // On error the last known position stays.
    if (!error) Position = position;
  }
  return Position;
}

void TUpDown::SetPosition(int value) {
  Position = value;
  ApplyRange(*this);
}

void TUpDown::SetIncrement(int value) {
  Increment = value > 0 ? value : 1;
  if (Control.Handle) ApplyIncrement(*this);
}

void TUpDown::SetWrap(int value) {
  Wrap = value ? 1 : 0;
  DWORD style = Control.GetStyle() & ~static_cast<DWORD>(UDS_WRAP);
  Control.SetStyle(Wrap ? style | UDS_WRAP : style);
}

void TUpDown::SetOrientation(int value) {
  value = value == UpDownHorizontal ? UpDownHorizontal : UpDownVertical;
  if (value == Orientation) return;
  // Saves the user's latest position, which the creation message sends to the new window.
  GetPosition();
  Orientation = value;
  DWORD style = Control.GetStyle() & ~static_cast<DWORD>(UDS_HORZ);
  Control.Style = value == UpDownHorizontal ? style | UDS_HORZ : style;
  // The arrows are laid out at creation.
  if (Control.Handle) Control.RecreateHandle();
}

void TUpDown::SetAssociate(TEdit* value) {
  // Refreshes Position first, since ApplyAssociate writes it back to the control and into the
  // edit.
  GetPosition();
  Associate = value;
  ApplyAssociate(*this);
}

}  // namespace brimlo
